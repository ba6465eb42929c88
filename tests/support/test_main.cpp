// Test entry: an offscreen QApplication before any test runs, so window tests never need a display.
#include "runtime/core/Clock.h"

#include <QApplication>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
