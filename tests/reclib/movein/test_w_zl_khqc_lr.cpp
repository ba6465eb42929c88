// The move-out dialog as the move-out page opens it by name: the live registration of the
// customer in the room, the move-out date and reason it asks for, the ended registration it saves,
// and its answers.

#include "support/UiHarness.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class MoveOutDialogDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ts = QStringLiteral("提示信息");
        // Opened by name, as by no menu item: no module an earlier test chose guards its save.
        gs_mk_id.clear();
        for (const char *sql : {
                 "insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000007', '前台甲')",
                 "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm) values ('001001001001', '101', '001')",
                 "insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100001', '张三')",
                 "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100001', 'KH00100001', 0)",
                 // He lived here before, moved out, and came back as a tenant.
                 "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs, fds_qcyy) "
                 "values ('001202001010001', 'KH00100001', '001001001001', '0', 1, '出售')",
                 "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs, fds_zlbm) "
                 "values ('001202003010001', 'KH00100001', '001001001001', '1', 0, '001202003010001')",
             })
            ASSERT_EQ(test::seedAsStored(db(), QString::fromUtf8(sql)), 0) << sql << ": " << db().SQLErrText.toStdString();
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        message().StringParm.clear();
    }
    QString openFor(const QString &customer, std::function<void(ui::Window *)> script)
    {
        gstru_cs cs;
        cs.s[1] = customer;
        cs.s[2] = QStringLiteral("001001001001");
        cs.s[3] = QStringLiteral("001202003010001");
        message().StringParm = QStringLiteral("untouched");
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *w) {
            ran = true;
            script(w);
        });
        open(QStringLiteral("w_zl_khqc_lr"), QVariant::fromValue(cs));
        EXPECT_TRUE(ran);
        return message().StringParm;
    }
    static ui::DwControl *form(ui::Window *w) { return control<ui::DwControl>(w, QStringLiteral("dw_1")); }
    // "date|reason|deleted" of a registration.
    QString registration(const char *djbh)
    {
        auto c = reader().open(QStringLiteral("select fdd_qcrq, fds_qcyy, fdb_scbs from tb_zl_rzdjb where fds_djbh = ?"),
                           {QString::fromLatin1(djbh)});
        if (c->fetch() != 0)
            return QStringLiteral("none");
        return QStringLiteral("%1|%2|%3").arg(c->value(0).toDateTime().date().toString(Qt::ISODate),
                                              c->value(1).toString().trimmed(), c->value(2).toString());
    }
};

TEST_F(MoveOutDialogDb, DateAndReasonAreRequiredThenTheLiveRegistrationEnds)
{
    const QString answer = openFor(QStringLiteral("KH00100001"), [&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("客户迁出录入"));
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_khqc_lr.png")).isEmpty());
        ui::DwControl *dw = form(w);
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_djbh")), QStringLiteral("001202003010001"));
        // The date is proposed as the server's today.
        EXPECT_EQ(dw->getItemDateTime(1, QStringLiteral("fdd_qcrq")).date(), db().serverNow().date());
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_khbm")), QStringLiteral("张三"));
        struct Case { const char *date, *reason, *message, *column; };
        const Case refusals[] = {
            {nullptr, "", "请输入迁出原因", "fds_qcyy"},
            {"1900-01-01", "退租", "请输入迁出日期", "fdd_qcrq"},
            {"", "退租", "请输入迁出日期", "fdd_qcrq"},
        };
        for (const Case &c : refusals) {
            SCOPED_TRACE(c.message);
            if (c.date && !*c.date) {
                dw->dataStore()->setItem(1, QStringLiteral("fdd_qcrq"), QVariant(QMetaType(QMetaType::QDateTime)));
            } else if (c.date) {
                ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_qcrq"), QString::fromLatin1(c.date)));
            }
            if (*c.reason) {
                ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QString::fromUtf8(c.reason)));
            }
            responder.answer(1, QString::fromUtf8(c.message));
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(c.column));
            EXPECT_EQ(registration("001202003010001"), QStringLiteral("||0"));
        }
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_qcrq"), QStringLiteral("1900-01-02")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(registration("001202003010001"), QStringLiteral("1900-01-02|退租|1"));
    // The history of his earlier stay is left as it was.
    EXPECT_EQ(registration("001202001010001"), QStringLiteral("|出售|1"));
}

TEST_F(MoveOutDialogDb, AMoveOutTheServerRefusesAtCommitIsToldAndTheDialogStaysOpen)
{
    // A check the server runs only at commit, as a serialization failure is told there too.
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite has no check deferred to the commit";
    ASSERT_EQ(db().execute(QStringLiteral("create function refuse_at_commit() returns trigger language plpgsql as "
                                          "'begin raise exception ''refused''; end'")),
              0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("create constraint trigger refuse_at_commit after update on tb_zl_rzdjb "
                                          "deferrable initially deferred for each row execute function refuse_at_commit()")),
              0)
        << db().SQLErrText.toStdString();
    const QString answer = openFor(QStringLiteral("KH00100001"), [&](ui::Window *w) {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        responder.answer(1, QStringLiteral("保存数据失败...!1"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isVisible());
        // The close over the typing kept asks; No closes storing nothing.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(registration("001202003010001"), QStringLiteral("||0"));
}

TEST_F(MoveOutDialogDb, ClosingAnswersNothingAndWithoutARegistrationNothingCanBeSaved)
{
    EXPECT_EQ(openFor(QStringLiteral("KH00100001"), [&](ui::Window *w) {
                  ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
                  // 关闭 over the typing asks; No closes it storing nothing.
                  responder.answer(2, QStringLiteral("有数据未存盘"));
                  ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
              }),
              QString());
    EXPECT_EQ(registration("001202003010001"), QStringLiteral("||0"));
    EXPECT_EQ(openFor(QStringLiteral("KH00100009"), [&](ui::Window *w) {
                  EXPECT_EQ(form(w)->rowCount(), 1);
                  EXPECT_FALSE(control<QWidget>(w, QStringLiteral("cb_1"))->isEnabled());
                  // A customer without an account: the prepayments' payer list holds nobody else's.
                  dw::DataStore *accounts = nullptr;
                  ASSERT_EQ(control<ui::DwControl>(w, QStringLiteral("dw_2"))->dataStore()->getChild(QStringLiteral("fds_zhbm"), accounts), 1);
                  EXPECT_EQ(accounts->rowCount(), 0);
                  ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
              }),
              QString());
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
