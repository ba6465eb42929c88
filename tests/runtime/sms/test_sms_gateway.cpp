// The gateway layer against the fake client library: each operation hands its arguments over as
// code-page-936 text and gives back the library's 32 bits unchanged; a missing library or entry
// point is a run-time error at the call.
#include "support/FakeSms.h"

#include "runtime/sms/SmsGateway.h"
#include "runtime/ui/EventHost.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

struct Result {
    const char *name;
    qint64 scripted;
    quint32 raw;
    qint32 kept;
};

const Result kResults[] = {
    {"zero", 0, 0u, 0},           {"one", 1, 1u, 1},      {"minus_one", -1, 0xFFFFFFFFu, -1},
    {"minus_two", -2, 0xFFFFFFFEu, -2}, {"minus_three", -3, 0xFFFFFFFDu, -3}, {"minus_four", -4, 0xFFFFFFFCu, -4},
    {"minus_nine", -9, 0xFFFFFFF7u, -9}, {"all_bits", 0xFFFFFFFFll, 0xFFFFFFFFu, -1},
};

TEST(SmsGateway, EveryOperationGivesBackTheLibrarysThirtyTwoBits)
{
    FakeSms fake;
    for (const Result &r : kResults) {
        SCOPED_TRACE(r.name);
        for (const char *op : {"Sms_Connect", "Sms_Send", "Sms_KYSms", "Sms_DisConnect", "Sms_Status", "Sms_Get"})
            fake.script(op, {r.scripted});
        qint32 id = -5;
        QString no, msg, time;
        const quint32 got[] = {sms::Sms_Connect(QStringLiteral("gw"), 1, QStringLiteral("a"), QStringLiteral("p"), 3, 0),
                               sms::Sms_Send(QStringLiteral("13800000000"), QStringLiteral("x"), id),
                               sms::Sms_KYSms(),
                               sms::Sms_DisConnect(),
                               sms::Sms_Status(0),
                               sms::Sms_Get(no, msg, time)};
        for (quint32 g : got) {
            EXPECT_EQ(g, r.raw);
            EXPECT_EQ(sms::asSigned(g), r.kept);
        }
        // The message id is written only for an accepted message.
        EXPECT_EQ(id != -5, r.kept >= 0);
    }
}

TEST(SmsGateway, StringsGoAsCodePage936AndNumbersAsPassed)
{
    FakeSms fake;
    qint32 id = 0;
    sms::Sms_Connect(QStringLiteral("网关.example"), 12345, QStringLiteral("帐号"), QStringLiteral("密码'x"), 3, 0);
    sms::Sms_Send(QStringLiteral("13800000000"), QStringLiteral("您好，物业费已到期"), id);
    sms::Sms_Status(0);
    QString no = QStringLiteral("1"), msg, time;
    sms::Sms_Get(no, msg, time);
    EXPECT_EQ(fake.calls(), (QStringList{QStringLiteral("Sms_Connect|网关.example|12345|帐号|密码'x|3|0"),
                                         QStringLiteral("Sms_Send|13800000000|您好，物业费已到期"),
                                         QStringLiteral("Sms_Status|0"), QStringLiteral("Sms_Get|1||")}));
    EXPECT_EQ(id, 1000);
    // What the library wrote back into the by-reference texts.
    EXPECT_EQ(no, QStringLiteral("13800000000"));
    EXPECT_EQ(time, QStringLiteral("2026-01-02 03:04:05"));
}

TEST(SmsGateway, AMissingLibraryOrEntryPointIsARuntimeError)
{
    FakeSms fake;
    sms::useLibrary(QDir::temp().filePath(QStringLiteral("no-such-sms-library.so")));
    try {
        sms::Sms_KYSms();
        ADD_FAILURE() << "no error";
    } catch (const ui::RuntimeError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("no-such-sms-library"))) << e.what();
    }
    // A library that is there but lacks the function.
    sms::useLibrary(QStringLiteral("libsqlite3.so.0"));
    try {
        sms::Sms_Status(0);
        ADD_FAILURE() << "no error";
    } catch (const ui::RuntimeError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Sms_Status"))) << e.what();
    }
    // Pointed back at the fake, the calls reach it again.
    sms::useLibrary(QStringLiteral(VQ_FAKE_SMS));
    EXPECT_EQ(sms::Sms_KYSms(), 100u);
}

} // namespace
