// The sending station driven with the fake gateway: outcomes written into their rows, the
// balance, the switch between messages, a failed outcome save, and two stations on one queue.
#include "smslib/SmsFixture.h"

#include "smslib/notices/w_dsfs.h"

#include "runtime/core/Message.h"
#include "runtime/sms/SmsGateway.h"
#include "runtime/ui/EventHost.h"

#include <QTimer>

using namespace vq;
using namespace vq::test;

namespace {

class SmsStationDb : public SmsDb {
protected:
    // The station as the login opens it after a connection, with `balance` left on the account.
    void station(qint64 balance, const std::function<void(w_dsfs *)> &script, const QString &parm = QStringLiteral("0"))
    {
        fake.setDefault("Sms_KYSms", balance);
        drive<w_dsfs>(QStringLiteral("w_dsfs"), parm, script);
    }
    void queueNumbered(int n)
    {
        for (int i = 1; i <= n; ++i)
            queue(QStringLiteral("1380000000%1").arg(i), QStringLiteral("第%1条通知").arg(i));
    }
    // The timer's tick, without waiting a second for it.
    static void tick(w_dsfs *w) { w->trigger(QStringLiteral("timer")); }
    int sends() const { return int(fake.calls(QStringLiteral("Sms_Send")).size()); }
};

TEST_F(SmsStationDb, EachOutcomeIsWrittenIntoItsRowAndListedWithItsText)
{
    const qint64 results[] = {0, 1, -1, -2, -3, -4, -7};
    for (qint64 r : results) {
        queue(QStringLiteral("13800000000"), QStringLiteral("结果%1").arg(r));
        fake.script("Sms_Send", {r});
    }
    QStringList shown;
    station(100, [&](w_dsfs *w) {
        EXPECT_EQ(w->st_2->text(), QStringLiteral("100"));
        tick(w);
        EXPECT_EQ(w->dw_2->rowCount(), 7);
        EXPECT_EQ(sends(), 0);   // switched off: the rows wait in the list
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("开始发送"));
        click(w, QStringLiteral("pb_4"));
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("停止发送"));
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        EXPECT_EQ(w->st_2->text(), QStringLiteral("93"));   // failures count too
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            shown << cellText(w, QStringLiteral("dw_1"), row, QStringLiteral("fdb_cgbs"));
        EXPECT_FALSE(grab(w, QStringLiteral("w_dsfs.png")).isEmpty());
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("发送成功"), QStringLiteral("发送成功"), QStringLiteral("接口未初始化"),
                                  QStringLiteral("发送超时"), QStringLiteral("发送失败，可能是帐号过期或余额不足"),
                                  QStringLiteral("发送失败，发送的信息内容中含有敏感关键字，禁止发送"), QStringLiteral("-7")}));
    EXPECT_EQ(stored(QStringLiteral("fdb_cgbs, fdn_fhh, case when fdd_cgsj is null then 'no time' when fdd_cgsj >= fdd_tjsj then 'timed' else 'bad' end")),
              (QStringList{QStringLiteral("1|1000|timed"), QStringLiteral("1|1001|timed"), QStringLiteral("-1|null|no time"),
                           QStringLiteral("-2|null|no time"), QStringLiteral("-3|null|no time"), QStringLiteral("-4|null|no time"),
                           QStringLiteral("-7|null|no time")}));
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Send")).value(0), QStringLiteral("Sms_Send|13800000000|结果0"));
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_DisConnect")).size(), 1);
}

TEST_F(SmsStationDb, TheBalanceStopsTheSending)
{
    queueNumbered(3);
    // Nothing left: the switch turns, nothing goes out, nothing is said.
    station(0, [&](w_dsfs *w) {
        tick(w);
        click(w, QStringLiteral("pb_4"));
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("停止发送"));
        EXPECT_EQ(w->dw_2->rowCount(), 3);
    });
    EXPECT_EQ(sends(), 0);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    // One left: one message, the balance at 0, the other two still listed.
    station(1, [&](w_dsfs *w) {
        tick(w);
        click(w, QStringLiteral("pb_4"));
        EXPECT_EQ(w->st_2->text(), QStringLiteral("0"));
        EXPECT_EQ(SmsDb::column(w->dw_2, QStringLiteral("fds_tel")),
                  (QStringList{QStringLiteral("13800000002"), QStringLiteral("13800000003")}));
        EXPECT_EQ(w->dw_1->rowCount(), 1);
    });
    EXPECT_EQ(sends(), 1);
    EXPECT_EQ(stored(QStringLiteral("fdb_cgbs")), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    // A failure code read as the balance is a large number, which goes on counting down.
    station(-1, [&](w_dsfs *w) {
        EXPECT_EQ(w->st_2->text(), QStringLiteral("4294967295"));
        tick(w);
        click(w, QStringLiteral("pb_4"));
        EXPECT_EQ(w->st_2->text(), QStringLiteral("4294967293"));
    });
    EXPECT_EQ(sends(), 3);
}

TEST_F(SmsStationDb, TheTimerSendsWhatIsQueuedWhileSendingIsOn)
{
    station(10, [&](w_dsfs *w) {
        click(w, QStringLiteral("pb_4"));
        queue(QStringLiteral("13900000000"), QStringLiteral("新排队"));
        EXPECT_TRUE(waitFor([&] { return sends() == 1; }, 5000));
        EXPECT_TRUE(waitFor([&] { return w->dw_1->rowCount() == 1; }, 5000));
    });
    EXPECT_EQ(stored(QStringLiteral("fds_tel, fdb_cgbs")), QStringList{QStringLiteral("13900000000|1")});
}

TEST_F(SmsStationDb, TheSwitchTakesEffectBetweenTwoMessages)
{
    queueNumbered(5);
    station(10, [&](w_dsfs *w) {
        tick(w);
        // Switched off while the second message goes out: it is completed, the rest wait.
        int n = 0;
        FakeSms::during() = [&](const QString &op) {
            if (op == QStringLiteral("Sms_Send") && ++n == 2)
                click(w, QStringLiteral("pb_4"));
        };
        click(w, QStringLiteral("pb_4"));
        FakeSms::during() = nullptr;
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("开始发送"));
        EXPECT_EQ(w->dw_2->rowCount(), 3);
    });
    EXPECT_EQ(sends(), 2);
    EXPECT_EQ(stored(QStringLiteral("fdb_cgbs, case when fdd_fssj is null then 'free' else 'claimed' end")),
              (QStringList{QStringLiteral("1|claimed"), QStringLiteral("1|claimed"), QStringLiteral("0|free"),
                           QStringLiteral("0|free"), QStringLiteral("0|free")}));
}

TEST_F(SmsStationDb, TwoClicksInOneYieldSendEachRowOnce)
{
    queueNumbered(4);
    station(10, [&](w_dsfs *w) {
        tick(w);
        int n = 0;
        // Off and on again, both clicks waiting for the loop's next yield: a second run starts inside
        // the first and empties the list.
        FakeSms::during() = [&](const QString &op) {
            if (op == QStringLiteral("Sms_Send") && ++n == 1)
                QTimer::singleShot(0, w, [w] {
                    click(w, QStringLiteral("pb_4"));
                    click(w, QStringLiteral("pb_4"));
                });
        };
        click(w, QStringLiteral("pb_4"));
        FakeSms::during() = nullptr;
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        EXPECT_EQ(w->dw_1->rowCount(), 4);
        EXPECT_EQ(w->st_2->text(), QStringLiteral("6"));
    });
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Send")),
              (QStringList{QStringLiteral("Sms_Send|13800000001|第1条通知"), QStringLiteral("Sms_Send|13800000002|第2条通知"),
                           QStringLiteral("Sms_Send|13800000003|第3条通知"), QStringLiteral("Sms_Send|13800000004|第4条通知")}));
}

TEST_F(SmsStationDb, AFailedOutcomeSaveStopsTheSendingAndTheRowIsNeverSentAgain)
{
    queueNumbered(3);
    auto other = secondConnection();
    station(10, [&](w_dsfs *w) {
        tick(w);
        // While the first message goes out, its row is renumbered elsewhere: the outcome finds no row.
        int n = 0;
        FakeSms::during() = [&](const QString &op) {
            if (op == QStringLiteral("Sms_Send") && ++n == 1)
                other->execute(QStringLiteral("update tb_dx_xsffb set id = id + 100 where fds_tel = '13800000001'"));
        };
        responder.answer(1, QStringLiteral("短信发送结果保存失败！"));
        click(w, QStringLiteral("pb_4"));
        FakeSms::during() = nullptr;
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("开始发送"));
        EXPECT_EQ(SmsDb::column(w->dw_2, QStringLiteral("fds_tel")),
                  (QStringList{QStringLiteral("13800000002"), QStringLiteral("13800000003")}));
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        EXPECT_EQ(w->st_2->text(), QStringLiteral("10"));
        EXPECT_EQ(sends(), 1);
        // Switched on again: the others go, the one that may have gone out is not sent twice.
        click(w, QStringLiteral("pb_4"));
        tick(w);
        EXPECT_EQ(w->dw_2->rowCount(), 0);
    });
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("短信发送结果保存失败！")});
    EXPECT_EQ(sends(), 3);
    EXPECT_EQ(stored(QStringLiteral("fds_tel, fdb_cgbs, case when fdd_fssj is null then 'free' else 'claimed' end")),
              (QStringList{QStringLiteral("13800000002|1|claimed"), QStringLiteral("13800000003|1|claimed"),
                           QStringLiteral("13800000001|0|claimed")}));
}

// A gateway that raises (the library lacks the entry point, or its layer throws) sends nothing: no
// row stays claimed, the sending stops, and once the library is mended each row goes out once.
TEST_F(SmsStationDb, AGatewayThatRaisesLeavesNoClaimAndTheRowGoesOnceMended)
{
    queueNumbered(2);
    station(10, [&](w_dsfs *w) {
        tick(w);
        sms::useLibrary(QStringLiteral("libsqlite3.so.0"));
        error().Text.clear();
        click(w, QStringLiteral("pb_4"));
        EXPECT_EQ(error().Text, QStringLiteral("外部函数 Sms_Send 在动态库 libsqlite3.so.0 中不存在"));
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("开始发送"));
        EXPECT_EQ(stored(QStringLiteral("fds_tel, case when fdd_fssj is null then 'free' else 'claimed' end")),
                  (QStringList{QStringLiteral("13800000001|free"), QStringLiteral("13800000002|free")}));

        sms::useLibrary(QStringLiteral(VQ_FAKE_SMS));
        FakeSms::during() = [](const QString &op) {
            if (op == QStringLiteral("Sms_Send"))
                throw ui::RuntimeError(QStringLiteral("网关调用异常"));
        };
        error().Text.clear();
        click(w, QStringLiteral("pb_4"));
        FakeSms::during() = nullptr;
        EXPECT_EQ(error().Text, QStringLiteral("网关调用异常"));
        EXPECT_EQ(w->pb_4->text(), QStringLiteral("开始发送"));
        EXPECT_EQ(w->dw_2->rowCount(), 2);
        EXPECT_EQ(stored(QStringLiteral("fds_tel, case when fdd_fssj is null then 'free' else 'claimed' end")),
                  (QStringList{QStringLiteral("13800000001|free"), QStringLiteral("13800000002|free")}));

        click(w, QStringLiteral("pb_4"));
        EXPECT_EQ(w->dw_2->rowCount(), 0);
    });
    EXPECT_EQ(stored(QStringLiteral("fds_tel, fdb_cgbs, case when fdd_fssj is null then 'free' else 'claimed' end")),
              (QStringList{QStringLiteral("13800000001|1|claimed"), QStringLiteral("13800000002|1|claimed")}));
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Send")),
              (QStringList{QStringLiteral("Sms_Send|13800000001|第1条通知"), QStringLiteral("Sms_Send|13800000001|第1条通知"),
                           QStringLiteral("Sms_Send|13800000002|第2条通知")}));
}

TEST_F(SmsStationDb, TwoStationsOnOneQueueSendEachRowOnce)
{
    queueNumbered(4);
    station(10, [&](w_dsfs *a) {
        tick(a);
        EXPECT_EQ(a->dw_2->rowCount(), 4);
        // A second station reads the same queue and sends it first, one row while the first
        // station sends another.
        station(10, [&](w_dsfs *b) {
            tick(b);
            EXPECT_EQ(b->dw_2->rowCount(), 4);
            int n = 0;
            FakeSms::during() = [&](const QString &op) {
                if (op == QStringLiteral("Sms_Send") && ++n == 2) {
                    FakeSms::during() = nullptr;
                    QTimer::singleShot(0, a, [a] { a->trigger(QStringLiteral("ue_send")); });
                }
            };
            click(a, QStringLiteral("pb_4"));
            FakeSms::during() = nullptr;
            click(b, QStringLiteral("pb_4"));
            processEvents();
        });
        click(a, QStringLiteral("pb_4"));
        click(a, QStringLiteral("pb_4"));
        EXPECT_EQ(a->dw_2->rowCount(), 0);
    });
    QStringList sent = fake.calls(QStringLiteral("Sms_Send"));
    sent.sort();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("Sms_Send|13800000001|第1条通知"), QStringLiteral("Sms_Send|13800000002|第2条通知"),
                                 QStringLiteral("Sms_Send|13800000003|第3条通知"), QStringLiteral("Sms_Send|13800000004|第4条通知")}));
    EXPECT_EQ(stored(QStringLiteral("fdb_cgbs")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
}

TEST_F(SmsStationDb, AStationClosedDuringAYieldEndsItsLoopUntouched)
{
    queueNumbered(3);
    station(10, [&](w_dsfs *w) {
        tick(w);
        FakeSms::during() = [&](const QString &op) {
            if (op == QStringLiteral("Sms_Send"))
                QTimer::singleShot(0, w, [w] { w->close(); });
        };
        click(w, QStringLiteral("pb_4"));
        FakeSms::during() = nullptr;
    });
    EXPECT_EQ(sends(), 1);
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_DisConnect")).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("fdb_cgbs")), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(SmsStationDb, OfflineOnlyTheHistoryOpensAndTheStatusIsTold)
{
    queueNumbered(1);
    station(10, [&](w_dsfs *w) {
        for (const char *b : {"pb_1", "pb_3", "pb_4"})
            EXPECT_FALSE(control(w, QString::fromLatin1(b))->isEnabled()) << b;
        processEvents(1200);
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        EXPECT_EQ(w->st_2->text(), QStringLiteral("0"));
        EXPECT_TRUE(fake.calls().isEmpty());
        click(w, QStringLiteral("pb_2"));
        ui::Window *history = ui::findOpenWindow(QStringLiteral("w_dxlscx"));
        EXPECT_TRUE(history);
        if (history)
            history->close();
    }, QStringLiteral("-1"));
    EXPECT_EQ(fake.calls(), QStringList{QStringLiteral("Sms_DisConnect")});

    struct Case {
        qint64 result;
        const char *text;
    };
    const Case cases[] = {{0, "正常"}, {-1, "接口未初始化！"}, {-2, "等数据返回超时！"}, {-3, "找不到此短信！"}, {-4, "正常"}, {-9, "正常"},
                          {0xFFFFFFFFll, "接口未初始化！"}, {5, "正常"}};
    station(10, [&](w_dsfs *w) {
        for (const Case &c : cases) {
            responder.clear();
            fake.script("Sms_Status", {c.result});
            responder.answer(1);
            click(w, QStringLiteral("pb_1"));
            EXPECT_EQ(responder.messageTexts(), QStringList{QString::fromUtf8(c.text)}) << c.result;
        }
    });
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Status")).value(0), QStringLiteral("Sms_Status|0"));
}

} // namespace
