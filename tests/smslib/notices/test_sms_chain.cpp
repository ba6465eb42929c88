// The whole SMS chain as an operator goes through it: log in to the gateway, compose a message in
// the station, let the station's timer send it, and find it in the history; the row read back on a
// second connection.
#include "smslib/SmsFixture.h"

#include "smslib/notices/w_dsfs.h"
#include "smslib/notices/w_dx_login.h"
#include "smslib/notices/w_dxlr.h"
#include "smslib/notices/w_dxlscx.h"

using namespace vq;
using namespace vq::test;

namespace {

class SmsChainDb : public SmsDb {};

TEST_F(SmsChainDb, FromTheLoginToTheHistory)
{
    fake.setDefault("Sms_KYSms", 50);
    QStringList history;
    QString balance;
    drive<w_dx_login>(QStringLiteral("w_dx_login"), {}, [&](w_dx_login *login) {
        type(login, QStringLiteral("sle_6"), QStringLiteral("gw-pass"));
        responder.onWindow(QStringLiteral("w_dsfs"), [&](ui::Window *s) {
            auto *station = dynamic_cast<w_dsfs *>(s);
            ASSERT_TRUE(station);
            click(station, QStringLiteral("pb_3"));
            auto *compose = dynamic_cast<w_dxlr *>(ui::findOpenWindow(QStringLiteral("w_dxlr")));
            ASSERT_TRUE(compose);
            type(compose, QStringLiteral("sle_1"), QStringLiteral("13812345678"));
            type(compose, QStringLiteral("mle_1"), QStringLiteral("明日停水，请储水。"));
            click(compose, QStringLiteral("pb_1"));
            responder.answer(1, QStringLiteral("是否发送1条短信？"));
            click(compose, QStringLiteral("pb_5"));
            EXPECT_FALSE(ui::isValid(compose));
            click(station, QStringLiteral("pb_4"));
            // The station's own timer finds the new row and sends it.
            EXPECT_TRUE(waitFor([&] { return station->dw_1->rowCount() == 1; }, 5000));
            balance = station->st_2->text();
            click(station, QStringLiteral("pb_2"));
            auto *h = dynamic_cast<w_dxlscx *>(ui::findOpenWindow(QStringLiteral("w_dxlscx")));
            ASSERT_TRUE(h);
            click(h, QStringLiteral("pb_1"));
            history = SmsDb::column(h->dw_1, QStringLiteral("fds_text"));
            h->close();
            click(station, QStringLiteral("pb_5"));
        });
        click(login, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(balance, QStringLiteral("49"));
    EXPECT_EQ(history, QStringList{QStringLiteral("明日停水，请储水。")});
    EXPECT_EQ(fake.calls(), (QStringList{QStringLiteral("Sms_Connect|gw.example.cn|8801|wy01|gw-pass|3|0"), QStringLiteral("Sms_KYSms"),
                                         QStringLiteral("Sms_Send|13812345678|明日停水，请储水。"), QStringLiteral("Sms_DisConnect")}));
    EXPECT_EQ(stored(QStringLiteral("fds_tel, fds_text, fdb_cgbs, fdn_fhh, fds_czybm")),
              QStringList{QStringLiteral("13812345678|明日停水，请储水。|1|1000|00000007")});
    EXPECT_EQ(protectedProfileString(work.filePath(QStringLiteral("smslib.ini")), QStringLiteral("smslib"), QStringLiteral("UserID")),
              QStringLiteral("gw-pass"));
}

} // namespace
