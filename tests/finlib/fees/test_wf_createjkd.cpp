// The payment-notice view: built from the live fee items, read by column name, wide enough for
// large amounts, and kept through a rollback of the caller's work.

#include "finlib/fees/wf_createjkd.h"

#include "finlib/NoticeSources.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/UiHarness.h"
#include "support/TieParents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

namespace {

class NoticeViewDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ts = QStringLiteral("提示信息");
        ASSERT_TRUE(work.isValid());
        gs_workpath = work.path() + QLatin1Char('/');
                ASSERT_EQ(test::createNoticeSources(db()), QString());
        exec("update tb_zl_ejfyb set fdb_scbs = 1");   // the shipped items aside: two of the test's own
        item("801002001", "水费", "走表类");
        item("801001001", "物业费", "周期类");
        exec("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_sjyl, fdn_dj, fdn_gtl, fdd_cbrq) "
             "values ('C1', 'R1', '801002001', '202612', 100, 110, 10, 2.5, 1, '2026-12-05 00:00:00'), "
             "('C2', 'R1', '801002001', '202612', 110, 130, 20, 3.5, 2, '2026-12-20 00:00:00')");
        ASSERT_EQ(test::addReceivables(db(), {{"801002001", "25", "C1"}, {"801002001", "70", "C2"}, {"801001001", "0", ""}}),
                  QString());
        // A receivable of an item that is not there, as a stored database may hold one.
        ASSERT_EQ(db().begin(), 0);
        ASSERT_EQ(db().tiesOff(), 0);
        ASSERT_EQ(test::addReceivables(db(), {{"009009009", "1000000", ""}}), QString());
        ASSERT_EQ(db().commit(), 0);
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        gs_workpath.clear();
    }
    void exec(const char *sql)
    {
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << db().SQLErrText.toStdString();
    }
    void item(const char *code, const char *name, const char *type)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values (?, ?, ?, 0)"),
                               {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(type)}),
                  0)
            << db().SQLErrText.toStdString();
    }
    // The view's one row by lower-case column name; its names in order.
    QMap<QString, QVariant> row(QStringList *names = nullptr)
    {
        QMap<QString, QVariant> out;
        auto c = reader().open(QStringLiteral("select * from v_cw_jkqd"));
        if (c->fetch() != 0) {
            ADD_FAILURE() << db().SQLErrText.toStdString();
            return out;
        }
        for (int i = 0; i < c->columnCount(); ++i) {
            out.insert(c->column(i).name.toLower(), c->value(i));
            if (names)
                *names << c->column(i).name.toLower();
        }
        EXPECT_EQ(c->fetch(), 100);
        return out;
    }
    static QString dec(const QVariant &v)
    {
        return v.isNull() ? QStringLiteral("null") : Decimal::fromVariant(v).value_or(Decimal(-1)).normalized().toString();
    }
    QTemporaryDir work;
};

TEST_F(NoticeViewDb, ColumnsPerItemByLetterAndCodeReadByName)
{
    responder.answer(1, QStringLiteral("成功!"));
    ASSERT_EQ(cw::wf_createjkd(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    QStringList names;
    const QMap<QString, QVariant> r = row(&names);
    const QStringList head = {"fds_fjh", "fds_xmmc", "fds_dlmc", "fds_lxmc", "fds_dyhm", "fds_fclc", "fds_fchm", "fds_khmc",
                              "fds_xmbm", "fds_dlbm", "fdn_jzmj", "fdn_tnmj", "fds_yf", "fds_fcbm", "fds_zhbm"};
    EXPECT_EQ(names.mid(0, 15), head);
    EXPECT_EQ(names.last(), QStringLiteral("fdn_hjje"));
    EXPECT_EQ(names.size(), 15 + 8 + 2 + 1);
    EXPECT_EQ(dec(r.value("a801002001")), QStringLiteral("95"));
    EXPECT_EQ(dec(r.value("b801002001")), QStringLiteral("100"));
    EXPECT_EQ(dec(r.value("c801002001")), QStringLiteral("130"));
    EXPECT_EQ(dec(r.value("d801002001")), QStringLiteral("30"));
    EXPECT_EQ(r.value("e801002001").toString(), QStringLiteral("水费"));
    EXPECT_EQ(dec(r.value("f801002001")), QStringLiteral("3"));
    EXPECT_EQ(dec(r.value("g801002001")), QStringLiteral("3"));
    EXPECT_TRUE(r.value("h801002001").toString().startsWith(QStringLiteral("2026-12-20")));
    // The zero receivable of the periodic item takes no part; its name still shows.
    EXPECT_EQ(dec(r.value("a801001001")), QStringLiteral("0"));
    EXPECT_EQ(r.value("e801001001").toString(), QStringLiteral("物业费"));
    EXPECT_FALSE(r.contains("b801001001"));
    // A million of an item without columns is in the total and overflows nothing.
    EXPECT_EQ(dec(r.value("fdn_hjje")), QStringLiteral("1000095"));
    EXPECT_EQ(r.value("fds_khmc").toString(), QStringLiteral("张三"));
    EXPECT_EQ(r.value("fds_lxmc").toString(), QStringLiteral("住宅"));
    // The statement goes to the work folder.
    QFile log(gs_workpath + QStringLiteral("v_cw_jkqd.sql"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).startsWith(QStringLiteral("create view v_cw_jkqd")));
}

TEST_F(NoticeViewDb, AMillionInOneItemAndAQuotedNameBuild)
{
    item("801001002", "O'Neil的费", "");
    ASSERT_EQ(test::addReceivables(db(), {{"801001002", "1000000", ""}}), QString());
    responder.answer(1, QStringLiteral("成功!"));
    ASSERT_EQ(cw::wf_createjkd(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    const QMap<QString, QVariant> r = row();
    EXPECT_EQ(dec(r.value("a801001002")), QStringLiteral("1000000"));
    EXPECT_EQ(r.value("e801001002").toString(), QStringLiteral("O'Neil的费"));
    EXPECT_FALSE(r.contains("b801001002"));   // no charge type: A and E only
    EXPECT_EQ(dec(r.value("fdn_hjje")), QStringLiteral("2000095"));
}

TEST_F(NoticeViewDb, ACodeThatIsNoPlainNameIsRefusedAndTheViewStays)
{
    responder.answer(1, QStringLiteral("成功!"));
    ASSERT_EQ(cw::wf_createjkd(), 0);
    item("1 or 1=1", "坏", "周期类");
    responder.answer(1, QStringLiteral("收费项目编码不合规则"));
    EXPECT_EQ(cw::wf_createjkd(), -1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(dec(row().value("a801002001")), QStringLiteral("95"));
}

TEST_F(NoticeViewDb, TheRebuildSurvivesARollbackOfTheCallersWork)
{
    responder.answer(1, QStringLiteral("成功!"));
    ASSERT_EQ(cw::wf_createjkd(), 0);
    item("801003001", "押金", "一次性");
    // The caller's work, then a rebuild, and the caller rolls back. The program rebuilds after its
    // commit; this caller keeps its transaction open around the rebuild on purpose.
    test::Responder::AllowingDialogsInTransaction allowed;
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("K9")}), 0);
    exec("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('Z9', 'K9')");
    if (db().dbms() == Dbms::PostgreSQL) {
        responder.answer(1, QStringLiteral("成功!"));
        EXPECT_EQ(cw::wf_createjkd(), 0);
    } else {
        // One writer: while the caller holds it the rebuild fails at once and says so.
        responder.answer(1, QStringLiteral("生成缴款通知单视图失败！"));
        EXPECT_EQ(cw::wf_createjkd(), -1);
    }
    ASSERT_EQ(db().rollback(), 0);
    if (db().dbms() == Dbms::SQLite) {
        responder.answer(1, QStringLiteral("成功!"));
        EXPECT_EQ(cw::wf_createjkd(), 0);
        ASSERT_EQ(db().begin(), 0);
        ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("K9")}), 0);
        exec("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('Z9', 'K9')");
        ASSERT_EQ(db().rollback(), 0);
    }
    EXPECT_EQ(responder.pending(), 0);
    const QMap<QString, QVariant> r = row();
    EXPECT_EQ(r.value("e801003001").toString(), QStringLiteral("押金"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from v_zl_khzhb where fds_zhbm = 'Z9'")).toInt(), 0);
}

} // namespace
