// The fee selection in its receivable mode, opened by name with the parameter the lease page
// fills: the fee items it offers, the payer it proposes, its checks in their order, the code a new
// receivable is saved under, a failed save that keeps the dialog, and its answers.

#include "support/UiHarness.h"

#include "finlib/common/receivable_codes.h"
#include "fun/globals.h"
#include "reclib/roomfees/fee_choice.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoomOne = QStringLiteral("001001001001");   // project 001, one current payer
const QString kRoomTwo = QStringLiteral("001001001002");   // project 001, two current payers
const QString kRoomNoMonth = QStringLiteral("002001001001"); // project 002, no accounting month

class FeeSelectionDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        gs_czybm = QStringLiteral("00000007");
        gs_ts = QStringLiteral("提示信息");
        today = db().serverNow().date();
        exec("insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000007', '出纳甲')");
        exec("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm) values ('001001001001', '101', '001'), "
             "('001001001002', '102', '001'), ('002001001001', '201', '002')");
        exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001', '202603')");
        exec("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_scbs) values "
             "('001003002', '001003', '旧押金', '一次性', 1), ('001003003', '001003', '钥匙押金', '一次性', 0)");
        // Customer, account, room, registration kind, moved out.
        struct Payer { const char *n, *room, *kind; int scbs; };
        const Payer payers[] = {{"1", "001001001001", "0", 0}, {"4", "001001001001", "0", 1}, {"2", "001001001002", "0", 0},
                                {"3", "001001001002", "1", 0}, {"5", "002001001001", "0", 0}};
        for (const Payer &p : payers) {
            const QString n = QString::fromLatin1(p.n);
            run(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values (?, ?)"), {"KH0010000" + n, "客户" + n});
            run(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)"), {"0010000" + n, "KH0010000" + n});
            run(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values (?, ?, ?, ?, ?)"),
                {"00120260101000" + n, "KH0010000" + n, QString::fromLatin1(p.room), QString::fromLatin1(p.kind), p.scbs});
        }
        // Codes already used: today's seventh at this business point, and codes that do not count.
        const QString used[][2] = {{prefix() + "00007", "001001004"}, {"002" + today.toString("yyyyMMdd") + "00050", "001001005"},
                                   {QStringLiteral("0012020010100090"), "001002001"}};
        for (const auto &u : used)
            run(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje) "
                               "values (?, '001001001002', '00100002', ?, 10)"),
                {u[0], u[1]});
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ywdbm.clear();
        gs_czybm.clear();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        message().StringParm.clear();
    }
    void exec(const char *sql) { run(QString::fromUtf8(sql)); }
    void run(const QString &sql, const QVariantList &args = {})
    {
        ASSERT_EQ(db().execute(sql, args), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    QString prefix() const { return QStringLiteral("001") + today.toString(QStringLiteral("yyyyMMdd")); }

    // What the lease page passes for a deposit of lease L001 in the room.
    static fee_choice_parm depositOf(const QString &room, const QString &payer = QString(), const QString &change = QString())
    {
        fee_choice_parm p;
        p.d[1] = 1;
        p.s[1] = room;
        p.s[2] = payer;
        p.s[3] = QStringLiteral("ddw_ejfyb");
        p.s[4] = QStringLiteral("fds_ejfymc");
        p.s[5] = QStringLiteral("fds_ejfybm");
        p.s[7] = QStringLiteral("001202603010001");
        p.s[8] = change;
        p.fees.categories = {QStringLiteral("001003")};
        p.fees.liveOnly = true;
        return p;
    }
    // Opens it by name and answers what it answered.
    QString openWith(const QVariant &parm, std::function<void(ui::Window *)> script)
    {
        message().StringParm = QStringLiteral("untouched");
        bool ran = false;
        responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *w) {
            ran = true;
            script(w);
        });
        open(QStringLiteral("w_cw_fyxz"), parm);
        EXPECT_TRUE(ran);
        return message().StringParm;
    }
    static ui::DwControl *form(ui::Window *w) { return control<ui::DwControl>(w, QStringLiteral("dw_1")); }
    static QStringList offered(ui::Window *w, const QString &column, const QString &code)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (form(w)->dataStore()->getChild(column, child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, code).trimmed();
        out.sort();
        return out;
    }
    // The stored receivable as "payer|room|month|item|amount|due|clrq|lease|operator|point".
    QString stored(const QString &code)
    {
        auto c = reader().open(QStringLiteral("select fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_zlbm, "
                                          "fds_czybm, fds_ywdbm from tb_cw_ysmxb where fds_ysbm = ?"),
                           {code});
        if (c->fetch() != 0)
            return QStringLiteral("none");
        QStringList v;
        for (int i = 0; i < c->columnCount(); ++i) {
            const QVariant x = c->value(i);
            if (i == 4)
                v << Decimal::fromVariant(x)->round(2).toString(2);
            else if (i == 5 || i == 6)
                v << x.toDateTime().date().toString(Qt::ISODate);
            else
                v << x.toString().trimmed();
        }
        return v.join(QLatin1Char('|'));
    }
    int receivables() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(); }

    QDate today;
};

TEST_F(FeeSelectionDb, WhatANewEntryOffersAndProposes)
{
    struct Case {
        const char *name;
        QString room;
        fee_choice fees;
        QStringList items;      // the fee items offered
        QString payer;          // proposed
        QString month;
    };
    fee_choice deposits;
    deposits.categories = {QStringLiteral("001003")};
    deposits.liveOnly = true;
    fee_choice none;
    none.categories = {QStringLiteral("009999")};
    fee_choice arrears;   // what the room fees page offers for arrears
    arrears.notCategories = {QStringLiteral("001003")};
    arrears.notItems = {QStringLiteral("001004001")};
    arrears.liveOnly = true;
    const Case cases[] = {
        {"live deposits, the room's one current payer taken", kRoomOne, deposits, {"001003001", "001003003"}, "00100001", "202603"},
        {"two current payers: none taken", kRoomTwo, deposits, {"001003001", "001003003"}, "", "202603"},
        {"nothing qualifies: one empty entry", kRoomOne, none, {""}, "00100001", "202603"},
        {"arrears items", kRoomOne, arrears,
         {"001001004", "001001005", "001002001", "001002002", "001002003", "001005001", "009009008", "009009009"}, "00100001", "202603"},
        {"a project without a month takes the start month", kRoomNoMonth, deposits, {"001003001", "001003003"}, "00100005", "000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fee_choice_parm p = depositOf(c.room);
        p.fees = c.fees;
        const QString answer = openWith(QVariant::fromValue(p), [&](ui::Window *w) {
            EXPECT_EQ(w->title(), QStringLiteral("费用选择"));
            EXPECT_EQ(form(w)->describe(QStringLiteral("title.text")), QStringLiteral("欠费录入"));
            EXPECT_EQ(offered(w, QStringLiteral("fds_ejfybm"), QStringLiteral("fds_ejfybm")), c.items);
            dw::DataStore *ds = form(w)->dataStore();
            ASSERT_EQ(ds->rowCount(), 1);
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), c.payer);
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_fcbm")), c.room);
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_yf")).trimmed(), c.month);
            EXPECT_EQ(ds->getItemDateTime(1, QStringLiteral("fdd_ysrq")).date(), today);
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zlbm")), QStringLiteral("001202603010001"));
            // Former payers are never offered.
            EXPECT_FALSE(offered(w, QStringLiteral("fds_zhbm"), QStringLiteral("fds_zhbm")).contains(QStringLiteral("00100004")));
            ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        });
        EXPECT_EQ(answer, QString());
    }
    EXPECT_EQ(responder.messages().size(), 0);
    EXPECT_EQ(receivables(), 3);
}

TEST_F(FeeSelectionDb, ChecksRunInOrderThenTheDepositIsSavedUnderTheDaysNextCode)
{
    const QString answer = openWith(QVariant::fromValue(depositOf(kRoomTwo)), [&](ui::Window *w) {
        EXPECT_FALSE(grab(w, QStringLiteral("w_cw_fyxz.png")).isEmpty());
        ui::DwControl *dw = form(w);
        auto refusedAt = [&](const char *text, const char *column) {
            responder.answer(1, QString::fromUtf8(text));
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            EXPECT_TRUE(w->isVisible()) << text;
            EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(column)) << text;
        };
        refusedAt("客户名称不能为空，请检查！", "fds_zhbm");
        setField(dw, QStringLiteral("fds_zhbm"), QStringLiteral("00100003"));
        refusedAt("费用名称不能为空，请在收费标准维护中设置！", "fds_ejfybm");
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003003"));
        refusedAt("应收金额不能为空，请检查！", "fdn_ysje");
        // A typed 0 is refused at once.
        responder.answer(1, QStringLiteral("应收金额不能等于零，请检查！"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("0")));
        EXPECT_TRUE(dw->isItemNull(1, QStringLiteral("fdn_ysje")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("1500.50")));
        dw->dataStore()->setItem(1, QStringLiteral("fdd_ysrq"), QVariant(QMetaType(QMetaType::QDateTime)));
        refusedAt("应收日期不能为空，请检查！", "fdd_ysrq");
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2026-04-01")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messages().size(), 5);
    // The eighth of the day at this business point; the due date is also the second date.
    EXPECT_EQ(stored(prefix() + "00008"),
              QStringLiteral("00100003|001001001002|202603|001003003|1500.50|2026-04-01|2026-04-01|001202603010001|00000007|001"));
    EXPECT_EQ(receivables(), 4);
}

// The item or the room deleted on another workstation while the entry stands: the save refuses
// with nothing stored and the dialog keeps what was typed.
TEST_F(FeeSelectionDb, AnEntryWhoseItemOrRoomWasDeletedMeanwhileIsRefused)
{
    // The room's residents move out first, as the room's delete asks (the last case: nothing after it
    // needs them back).
    struct Case { const char *name; const char *before, *remove, *restore, *refusal; };
    const Case cases[] = {
        {"the item", nullptr, "update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = '001003003'",
         "update tb_zl_ejfyb set fdb_scbs = 0 where fds_ejfybm = '001003003'", "收费项目已被其他操作员删除（或修改），不能保存！"},
        {"the room", "update tb_zl_rzdjb set fdb_scbs = 1 where fds_fcbm = '001001001002'",
         "update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = '001001001002'",
         "update tb_zl_fczlb set fdb_scbs = 0 where fds_fcbm = '001001001002'", "房间已被其他操作员删除（或修改），不能保存！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = openWith(QVariant::fromValue(depositOf(kRoomTwo)), [&](ui::Window *w) {
            ui::DwControl *dw = form(w);
            setField(dw, QStringLiteral("fds_zhbm"), QStringLiteral("00100003"));
            setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003003"));
            ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("800")));
            auto other = secondConnection();
            if (c.before) {
                ASSERT_EQ(other->execute(QString::fromUtf8(c.before)), 0);
            }
            ASSERT_EQ(other->execute(QString::fromUtf8(c.remove)), 0) << other->SQLErrText.toStdString();
            responder.answer(1, QString::fromUtf8(c.refusal));
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("001003003"));
            EXPECT_FALSE(db().inTransaction());
            w->forceClose();
        });
        EXPECT_NE(answer, QStringLiteral("确定"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(receivables(), 3);
        run(QString::fromUtf8(c.restore));
    }
}

// Letters in the amount are refused without a word: the field keeps them and the keyboard, and the
// entry keeps no amount.
TEST_F(FeeSelectionDb, LettersInTheAmountAreRefusedInTheFieldWithoutAWord)
{
    openWith(QVariant::fromValue(depositOf(kRoomOne)), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("15x")));
        EXPECT_EQ(dw->getColumnName(), QStringLiteral("fdn_ysje"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje")), QStringLiteral("15x"));
        EXPECT_TRUE(dw->isItemNull(1, QStringLiteral("fdn_ysje")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("15")));
        // 关闭 over the amount typed asks, the refusals told nothing; No closes storing nothing.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("有数据未存盘, 是否存盘 ?")});
    EXPECT_EQ(receivables(), 3);
}

TEST_F(FeeSelectionDb, AnEntryWithoutRoomIsRefusedFirst)
{
    const QString answer = openWith(QVariant::fromValue(depositOf(QString())), [&](ui::Window *w) {
        responder.answer(1, QStringLiteral("房间号不能为空，请检查！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FeeSelectionDb, AChangeKeepsItemPayerAndCode)
{
    const QString code = prefix() + "00007";
    const QString answer = openWith(QVariant::fromValue(depositOf(kRoomTwo, QStringLiteral("00100002"), code)), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_ysbm")), code);
        EXPECT_EQ(dw->describe(QStringLiteral("fds_ejfybm.protect")), QStringLiteral("1"));
        EXPECT_EQ(dw->describe(QStringLiteral("fds_zhbm.protect")), QStringLiteral("1"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("-50")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2026-05-02")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    // The fee item was not one the list offers; a change leaves it and the payer as they were.
    EXPECT_EQ(stored(code), QStringLiteral("00100002|001001001002||001001004|-50.00|2026-05-02|2026-05-02|||"));
    EXPECT_EQ(receivables(), 3);
}

TEST_F(FeeSelectionDb, AFailedSaveKeepsTheDialogAndItsInput)
{
    // The database refuses a second receivable of the item for the room.
    exec("create unique index tb_test_one_per_item on tb_cw_ysmxb (fds_fcbm, fds_ejfybm)");
    const QString answer = openWith(QVariant::fromValue(depositOf(kRoomTwo, QStringLiteral("00100002"))), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003001"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("800")));
        run(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm) values ('X1', ?, '001003001')"), {kRoomTwo});
        // Told in the program's words alone; the database's text goes to the error log.
        responder.answer(1, QStringLiteral("保存失败，请检查输入数据！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dw->getItemNumber(1, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("800.00"));
        // Once the obstacle is gone the same input saves.
        exec("delete from tb_cw_ysmxb where fds_ysbm = 'X1'");
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(stored(prefix() + "00008").section(QLatin1Char('|'), 0, 4), QStringLiteral("00100002|001001001002|202603|001003001|800.00"));
}

// The server's clock stops answering on the dialog's connection: getdate() gives nothing.
void stopServerClock(Transaction &t, bool stopped)
{
    if (t.dbms() == Dbms::PostgreSQL) {
        // The failed save's log row is written on a connection of its own, which makes getdate() anew.
        if (!stopped) {
            ASSERT_EQ(t.execute(QStringLiteral("drop function if exists getdate()")), 0) << t.SQLErrText.toStdString();
        }
        ASSERT_EQ(t.execute(stopped ? QStringLiteral("alter function getdate() rename to getdate_stopped")
                                    : QStringLiteral("alter function getdate_stopped() rename to getdate")),
                  0)
            << t.SQLErrText.toStdString();
        return;
    }
    sqlite3 *handle = static_cast<SqliteBackend *>(t.backend())->handle();
    if (stopped)
        ASSERT_EQ(sqlite3_create_function(handle, "getdate", 0, SQLITE_UTF8, nullptr,
                                          [](sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }, nullptr,
                                          nullptr),
                  SQLITE_OK);
    else
        ASSERT_EQ(SqliteBackend::registerFunctions(handle), SQLITE_OK);
}

// Without the server's date a new code would carry no day ("00100001" for every save): the save
// is refused and nothing is stored; once the clock answers, the same input saves.
TEST_F(FeeSelectionDb, ANewEntryIsNotCodedWhileTheServersDateCannotBeRead)
{
    const QString answer = openWith(QVariant::fromValue(depositOf(kRoomTwo, QStringLiteral("00100002"))), [&](ui::Window *w) {
        ui::DwControl *dw = form(w);
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003003"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("300")));
        stopServerClock(db(), true);
        responder.answer(1, QStringLiteral("保存失败，请检查输入数据！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->isVisible());
        stopServerClock(db(), false);
        EXPECT_EQ(receivables(), 3) << "nothing stored";
        EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where length(fds_ysbm) < 16")).toInt(), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored(prefix() + "00008").section(QLatin1Char('|'), 0, 4), QStringLiteral("00100002|001001001002|202603|001003003|300.00"));
}

// One save's codes follow the day's highest at the business point; a save needing more than are
// left gets none.
TEST_F(FeeSelectionDb, ASavesReceivableCodesAreConsecutiveAndNeverPassTheDaysLast)
{
    struct Case { const char *name; const char *highest; int count; QStringList tails; bool usedUp; };
    const Case cases[] = {
        {"after the seventh", nullptr, 3, {"00008", "00009", "00010"}, false},
        {"the day's last", "99998", 1, {"99999"}, false},
        {"one more than are left", nullptr, 2, {}, true},
        {"all used", "99999", 1, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.highest) {
            ASSERT_EQ(test::seedAsStored(db(), QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje) "
                                                              "values (?, 'X', 'X', 1)"),
                                         {prefix() + QString::fromLatin1(c.highest)}),
                      0);
        }
        CodesUsedUp usedUp;
        QStringList tails;
        for (const QString &code : receivableCodes(db(), c.count, usedUp)) {
            EXPECT_EQ(code.left(11), prefix());
            tails << code.mid(11);
        }
        EXPECT_EQ(tails, c.tails);
        EXPECT_EQ(bool(usedUp), c.usedUp);
    }
}

// A save that has read the server's day already hands it on: its codes carry that day, and the
// clock is not asked again (stopped here, it could not answer); without one it is asked.
TEST_F(FeeSelectionDb, ASavesCodesCarryTheDayItHasRead)
{
    struct Case { const char *name; QDate day; bool clockStopped; QStringList codes; };
    const Case cases[] = {
        {"a day given, the clock stopped", QDate(2025, 2, 28), true, {"0012025022800001", "0012025022800002"}},
        {"no day, the clock stopped", QDate(), true, {}},
        {"no day, the clock asked", QDate(), false, {prefix() + "00008", prefix() + "00009"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clockStopped)
            stopServerClock(db(), true);
        CodesUsedUp usedUp;
        EXPECT_EQ(receivableCodes(db(), 2, usedUp, c.day), c.codes);
        EXPECT_FALSE(usedUp);
        if (c.clockStopped)
            stopServerClock(db(), false);
    }
}

TEST_F(FeeSelectionDb, AModeNoOpenerPassesSaysSo)
{
    gstru_cs cs;
    cs.d[1] = 5;
    cs.s[1] = kRoomOne;
    responder.answer(1, QStringLiteral("该功能暂未提供！"));
    message().StringParm = QStringLiteral("untouched");
    open(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(cs));
    EXPECT_EQ(message().StringParm, QString());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(receivables(), 3);
}

} // namespace
