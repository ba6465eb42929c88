// Test entry: an offscreen QApplication before any test runs, so window tests never need a display.
#include "runtime/core/Clock.h"
#include "runtime/core/Message.h"
#include "runtime/core/RegistrationScope.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The registries and the message and error objects are the process's: what a suite or a test
// registers is taken back when it ends, and each test starts with empty objects, so that the tests
// run in any order, and again in the same process, meet them as the program's start left them.
class ProcessStateTakenBack : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite &) override { m_suite = std::make_unique<vq::RegistrationScope>(); }
    void OnTestSuiteEnd(const ::testing::TestSuite &) override { m_suite.reset(); }
    void OnTestStart(const ::testing::TestInfo &) override
    {
        vq::message().clear();
        vq::error().clear();
        m_test = std::make_unique<vq::RegistrationScope>();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { m_test.reset(); }

    std::unique_ptr<vq::RegistrationScope> m_suite, m_test;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    // The run's clock: noon of the day it starts, running on, so no test sees midnight pass. A test
    // that needs another time sets it (and opens its PostgreSQL connections afterwards).
    vq::clock::set(QDateTime(QDate::currentDate(), QTime(12, 0)));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateTakenBack);
    return RUN_ALL_TESTS();
}
