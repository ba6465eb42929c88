// The download of the centre's shared tables and the upload of the site's own rows, pressed in the
// window as the operator does and read back on the other database: the catalogue's order and
// kinds, the operators of two business points, a failing table left as it was, full and
// incremental uploads beside another site's rows, money as stored, and the transfer log's rules.
#include "synclib/TransferFixture.h"

#include "fun/conditions/f_setwhere.h"
#include "finlib/charges/w_cs_fylr.h"
#include "finlib/receipts/refund_post.h"
#include "synclib/transfer/table_copy.h"
#include "fun/transactions/numbering.h"
#include "fun/globals.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QDateTime kOld(QDate(2020, 1, 1), QTime(8, 0));

} // namespace

class TransfersDb : public TransferDb {
protected:
    w_xt_sjsc *ready()
    {
        pointAtCentre();
        return openTransfer();
    }
    // The content and mode buttons as the operator clicks them.
    static void choose(w_xt_sjsc *w, int kind, bool incremental)
    {
        ui::RadioButton *content[] = {w->rb_20, w->rb_21, w->rb_22, w->rb_23};
        content[kind]->click();
        (incremental ? w->rb_12 : w->rb_11)->click();
    }
    void developer(Transaction &t, const QString &code, const QString &name, const QString &site, const QVariant &entered)
    {
        ASSERT_EQ(t.execute("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fds_ywdbm, fdd_srsj, fdb_scbs) values (?, ?, ?, ?, 0)",
                            {code, name, site, entered}),
                  0)
            << t.SQLErrText.toStdString();
    }
    void logRow(const QString &site, int kind, const QDateTime &at)
    {
        ASSERT_EQ(centre->execute("insert into tb_gy_synclib (fds_ywdbm, fdn_lx, fdd_cssj) values (?, ?, ?)", {site, kind, at}), 0)
            << centre->SQLErrText.toStdString();
    }
    QStringList logOf(const QString &site)
    {
        return rows(*centre, QStringLiteral("select fdn_lx from tb_gy_synclib where fds_ywdbm = ? order by fdn_lx"), {site});
    }
};

TEST_F(TransfersDb, TheCatalogueComesByKindThenPlaceAndEachButtonTakesItsKinds)
{
    ASSERT_EQ(db().execute("delete from tb_gy_systable"), 0);
    struct Row { const char *table; int kind, place; };
    for (const Row &r : {Row{"t_21", 2, 1}, Row{"t_12", 1, 2}, Row{"t_11", 1, 1}, Row{"t_31", 3, 1}, Row{"t_01", 0, 1},
                         Row{"t_41", 4, 1}, Row{"t_51", 5, 1}})
        ASSERT_EQ(db().execute("insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values (?, 'k', ?, ?)",
                               {QString::fromLatin1(r.table), r.kind, r.place}),
                  0);
    struct Case { const char *condition; QStringList tables; };
    const Case cases[] = {
        {"fdn_lx > 0 and fdn_lx <> 4", {"t_11", "t_12", "t_21", "t_31", "t_51"}},
        {"fdn_lx = 1", {"t_11", "t_12"}},
        {"fdn_lx = 0", {"t_01"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        dw::DataStore ds(QStringLiteral("d_pk2"));
        ds.setTransObject(&sqlca());
        gf_setwhere(&ds, QString::fromLatin1(c.condition));
        QStringList got;
        for (int r = 1; r <= ds.rowCount(); ++r)
            got << ds.getItemString(r, QStringLiteral("fds_table")).trimmed();
        EXPECT_EQ(got, c.tables);
    }
    // "全部" fails at the first table it takes, the lowest kind's lowest place.
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    responder.answer(1);
    const QStringList said = press(w, "cb_1");
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.first(), QStringLiteral("上传失败! 2\r\n表名：t_11\r\n错误提示：表 t_11 不存在"));
    EXPECT_TRUE(logOf(QStringLiteral("001")).isEmpty());
    // A stored name that is no plain name never enters a statement.
    const QString hostile = QStringLiteral("tb_zl_kfsb; drop table tb_gy_synclib");
    ASSERT_EQ(db().execute("insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values (?, 'k', 1, 0)", {hostile}), 0);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("上传失败! 2\r\n表名：") + hostile + QStringLiteral("\r\n错误提示：传输目录中的表名不合法：") + hostile});
    EXPECT_EQ(centre->selectValue("select count(*) from tb_gy_synclib").toInt(), 0);
    EXPECT_EQ(centre->SQLCode, 0);
}

TEST_F(TransfersDb, TheDownloadReplacesTheSharedTablesAndOnlyTheCentralOperators)
{
    // Site: its own operators and a stale copy of a central one; the centre: its operators and a
    // fee category renamed.
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    ASSERT_EQ(db().execute("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_ywdbm, fdb_scbs, fdb_gzz) "
                           "values ('90000002', 'C02', '旧总部', '900', 0, 0)"), 0);
    for (const char *op : {"90000001", "90000003"})
        ASSERT_EQ(centre->execute("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_ywdbm, fdb_scbs, fdb_gzz) "
                                  "values (?, 'C', '总部', '900', 0, 0)", {QString::fromLatin1(op)}), 0);
    ASSERT_EQ(centre->execute("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_ywdbm, fdb_scbs, fdb_gzz) "
                              "values ('80000001', 'D', '别处', '800', 0, 0)"), 0);
    ASSERT_EQ(centre->execute("update tb_zl_yjfyb set fds_yjfymc = ? where fds_yjfybm = '001001'", {QStringLiteral("常规")}), 0);
    ASSERT_EQ(centre->execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdn_qfje) values ('00100100199', '001001001', ?, 12.3456)",
                              {QStringLiteral("总部标准")}), 0);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    const QStringList siteOperators = rows(reader(), QStringLiteral("select fds_czybm from tb_gy_czyb where fds_ywdbm = '001' order by fds_czybm"));
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_4"), QStringList{QStringLiteral("数据下载成功!")});
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("提示信息"));
    EXPECT_EQ(rows(reader(), QStringLiteral("select fds_czybm from tb_gy_czyb where fds_ywdbm = '001' order by fds_czybm")), siteOperators);
    EXPECT_EQ(rows(reader(), QStringLiteral("select fds_czybm, fds_ywdbm from tb_gy_czyb where fds_ywdbm <> '001' order by fds_czybm")),
              (QStringList{"90000001|900", "90000003|900"}));
    EXPECT_EQ(reader().selectValue("select fds_yjfymc from tb_zl_yjfyb where fds_yjfybm = '001001'").toString().trimmed(), QStringLiteral("常规"));
    EXPECT_EQ(Decimal::fromVariant(reader().selectValue("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100100199'"))->toString(4),
              QStringLiteral("12.3456"));
    EXPECT_FALSE(w->p_1->isVisible());
    EXPECT_TRUE(w->cb_4->isEnabled());
}

TEST_F(TransfersDb, AFailingTableIsLeftAsItWasWithOneMessageAndTheOthersStillCome)
{
    // The fee items differ in their columns at the two ends.
    ASSERT_EQ(centre->execute("alter table tb_zl_ejfyb add column fds_extra char(1)"), 0) << centre->SQLErrText.toStdString();
    ASSERT_EQ(centre->execute("update tb_zl_ejfyb set fds_ejfymc = ?", {QStringLiteral("改过")}), 0);
    ASSERT_EQ(centre->execute("update tb_zl_yjfyb set fds_yjfymc = ?", {QStringLiteral("总部类")}), 0);
    ASSERT_EQ(centre->execute("delete from tb_zl_fybzb where fds_fybzbm <> '00100100401'"), 0);
    const QStringList items = rows(reader(), QStringLiteral("select fds_ejfybm, fds_ejfymc from tb_zl_ejfyb order by fds_ejfybm"));
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    // While the box stands the transfer is under way: its buttons are off and it will not close.
    bool duringRun = false;
    responder.answer(1, QStringLiteral("tb_zl_ejfyb"), [&] {
        duringRun = true;
        EXPECT_FALSE(w->cb_1->isEnabled());
        EXPECT_FALSE(w->cb_3->isEnabled());
        EXPECT_TRUE(w->p_1->isVisible());
        EXPECT_FALSE(shot(w, QStringLiteral("w_xt_sjsc_running.png")).isEmpty());
        w->close();
        EXPECT_TRUE(w->isOpen());
    });
    responder.answer(1, QStringLiteral("数据下载成功!"));
    const QStringList said = press(w, "cb_4");
    ASSERT_EQ(said.size(), 2) << said.join(u'\n').toStdString();
    EXPECT_TRUE(duringRun);
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_EQ(said.at(0), QStringLiteral("表 tb_zl_ejfyb 在两个数据库中的列不一致"));
    EXPECT_EQ(responder.messages().at(0).title, gs_ts);
    EXPECT_EQ(rows(reader(), QStringLiteral("select fds_ejfybm, fds_ejfymc from tb_zl_ejfyb order by fds_ejfybm")), items);
    EXPECT_EQ(rows(reader(), QStringLiteral("select distinct fds_yjfymc from tb_zl_yjfyb")), QStringList{QStringLiteral("总部类")});
    EXPECT_EQ(rows(reader(), QStringLiteral("select fds_fybzbm from tb_zl_fybzb")),
              rows(*centre, QStringLiteral("select fds_fybzbm from tb_zl_fybzb")));
}

TEST_F(TransfersDb, AFullUploadReplacesTheSitesRowsAndNoOtherSitesMoneyAsStored)
{
    struct Receivable { const char *code; const char *amount; };
    const Receivable mine[] = {{"0012026010100001", "0.01"}, {"0012026010100002", "-500.00"}, {"0012026010100003", "9999999999999.99"},
                               {"0012026010100004", "12345.67"}};
    // The site's stored receivables, their room not among the rows sent.
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().tiesOff(), 0);
    for (const Receivable &r : mine)
        ASSERT_EQ(db().execute("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_ywdbm) values (?, 'R1', '001001001', ?, '001')",
                               {QString::fromLatin1(r.code), QVariant::fromValue(*Decimal::parse(r.amount))}),
                  0);
    ASSERT_EQ(db().commit(), 0);
    // At the centre: a stale row of this site and one of another site.
    ASSERT_EQ(centre->execute("insert into tb_cw_ysmxb (fds_ysbm, fdn_ysje, fds_ywdbm) values ('0012019010100009', 1, '001')"), 0);
    ASSERT_EQ(centre->execute("insert into tb_cw_ysmxb (fds_ysbm, fdn_ysje, fds_ywdbm) values ('0022026010100001', 7.77, '002')"), 0);
    logRow(QStringLiteral("002"), 0, kOld);
    // The payer accounts catalogued as finance data: a full upload skips them.
    ASSERT_EQ(db().execute("update tb_gy_systable set fdn_lx = 3, fdn_sx = 9 where fds_table = 'tb_zl_khzhb'"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs, fds_ywdbm) values ('K001', '王五', '0', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'K001')"), 0);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 3, false);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    QStringList expected;
    for (const Receivable &r : mine)
        expected << QString::fromLatin1(r.code) + u'|' + QString::fromLatin1(r.amount);
    expected << QStringLiteral("0022026010100001|7.77");
    QStringList got;
    auto c = centre->open(QStringLiteral("select fds_ysbm, fdn_ysje from tb_cw_ysmxb order by fds_ysbm"));
    while (c->fetch() == 0)
        got << c->value(0).toString().trimmed() + u'|' + Decimal::fromVariant(c->value(1))->toString(2);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(logOf(QStringLiteral("001")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(centre->selectValue("select count(*) from tb_zl_khzhb").toInt(), 0);
    // The incremental one runs from the kind's time and does not skip them: an account opened since
    // carries the site's code and its entry time, given by the database, and goes up.
    ASSERT_EQ(db().execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs, fds_ywdbm) values ('K002', '赵六', '0', 0, '001')"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100002', 'K002')"), 0);
    choose(w, 3, true);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    EXPECT_EQ(rows(*centre, QStringLiteral("select fds_zhbm, fds_khbm, fds_ywdbm from tb_zl_khzhb")), QStringList{"00100002|K002|001"});
}

// More rows than one statement carries: every one arrives with its own values, the last few too.
TEST_F(TransfersDb, AFullUploadOfManyRowsSendsEachRowWithItsOwnValues)
{
    QStringList expected;
    // The site's stored receivables, their rooms not among the rows sent.
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().tiesOff(), 0);
    for (int i = 1; i <= 263; ++i) {
        const QString code = QStringLiteral("00120260101%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString room = QStringLiteral("R%1").arg(i);
        const QString amount = QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(db().execute("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_ywdbm) values (?, ?, '001001001', ?, '001')",
                               {code, room, QVariant::fromValue(*Decimal::parse(amount.toLatin1().constData()))}),
                  0);
        expected << code + u'|' + room + u'|' + amount;
    }
    ASSERT_EQ(db().commit(), 0);
    expected.sort();
    logRow(QStringLiteral("002"), 0, kOld);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 3, false);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    QStringList got;
    auto c = centre->open(QStringLiteral("select fds_ysbm, fds_fcbm, fdn_ysje from tb_cw_ysmxb where fds_ywdbm = '001' order by fds_ysbm"));
    while (c->fetch() == 0)
        got << c->value(0).toString().trimmed() + u'|' + c->value(1).toString().trimmed() + u'|' + Decimal::fromVariant(c->value(2))->toString(2);
    EXPECT_EQ(got, expected);
}

// The centre refuses one of the site's rows: its delete of the site's old rows is undone with the
// copy, nothing of the site's new rows stays, the kind is not logged as sent; once the centre takes
// them, the next upload sends them all.
TEST_F(TransfersDb, AFullUploadRefusedAtTheCentreLeavesItsRowsAsTheyWereAndTheNextOneSendsThem)
{
    // The site's stored receivables, their room not among the rows sent.
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().tiesOff(), 0);
    for (const char *code : {"0012026010100001", "0012026010100002"})
        ASSERT_EQ(db().execute("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_ywdbm) values (?, 'R1', '001001001', 12.34, '001')",
                               {QString::fromLatin1(code)}),
                  0);
    ASSERT_EQ(db().commit(), 0);
    ASSERT_EQ(centre->execute("insert into tb_cw_ysmxb (fds_ysbm, fdn_ysje, fds_ywdbm) values ('0012019010100009', 1, '001')"), 0);
    ASSERT_EQ(centre->execute("insert into tb_cw_ysmxb (fds_ysbm, fdn_ysje, fds_ywdbm) values ('0022026010100001', 7.77, '002')"), 0);
    const bool pg = centre->dbms() == Dbms::PostgreSQL;
    const QStringList refuse =
        pg ? QStringList{QStringLiteral("create function f_test_refuse() returns trigger language plpgsql as $$ begin "
                                        "if new.fds_ysbm = '0012026010100002' then raise exception '中心拒收'; end if; return new; end $$"),
                         QStringLiteral("create trigger tr_test_refuse before insert on tb_cw_ysmxb for each row execute function f_test_refuse()")}
           : QStringList{QStringLiteral("create trigger tr_test_refuse before insert on tb_cw_ysmxb when new.fds_ysbm = '0012026010100002' "
                                        "begin select raise(abort, '中心拒收'); end")};
    for (const QString &sql : refuse)
        ASSERT_EQ(centre->execute(sql), 0) << centre->SQLErrText.toStdString();
    ASSERT_EQ(centre->commit(), 0);
    logRow(QStringLiteral("002"), 0, kOld);
    const QString atCentre = QStringLiteral("select fds_ysbm, fdn_ysje from tb_cw_ysmxb order by fds_ysbm");
    const QStringList before = rows(*centre, atCentre);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 3, false);
    responder.answer(1);
    const QStringList said = press(w, "cb_1");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("上传失败! 2\r\n表名：tb_cw_ysmxb\r\n错误提示：")) && said.first().contains(QStringLiteral("中心拒收")))
        << said.first().toStdString();
    EXPECT_EQ(rows(*centre, atCentre), before);
    EXPECT_EQ(logOf(QStringLiteral("001")), QStringList{});
    ASSERT_EQ(centre->execute(QStringLiteral("drop trigger tr_test_refuse") + (pg ? QStringLiteral(" on tb_cw_ysmxb") : QString())), 0);
    ASSERT_EQ(centre->commit(), 0);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    EXPECT_EQ(rows(*centre, atCentre),
              (QStringList{QStringLiteral("0012026010100001|12.34"), QStringLiteral("0012026010100002|12.34"), QStringLiteral("0022026010100001|7.77")}));
}

TEST_F(TransfersDb, AnIncrementalUploadSendsWhatChangedSinceTheLastStartAndRemovesWhatWentAway)
{
    for (const char *code : {"001001", "001002", "001003"})
        developer(db(), QString::fromLatin1(code), QStringLiteral("开发商") + QString::fromLatin1(code), QStringLiteral("001"), kOld);
    developer(*centre, QStringLiteral("002001"), QStringLiteral("开发商001001"), QStringLiteral("002"), kOld);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 1, false);
    responder.answer(1);
    ASSERT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    const QDateTime began = centre->selectValue("select fdd_cssj from tb_gy_synclib where fds_ywdbm = '001' and fdn_lx = 1").toDateTime();
    ASSERT_TRUE(began.isValid());
    // Changed a millisecond after the upload began (the same second), changed before it, deleted, added.
    ASSERT_EQ(db().execute("update tb_zl_kfsb set fds_kfsmc = '甲改', fdd_srsj = ? where fds_kfsbm = '001001'", {began.addMSecs(1)}), 0);
    ASSERT_EQ(db().execute("update tb_zl_kfsb set fds_kfsmc = '丙改', fdd_srsj = ? where fds_kfsbm = '001003'", {began.addSecs(-1)}), 0);
    ASSERT_EQ(db().execute("delete from tb_zl_kfsb where fds_kfsbm = '001002'"), 0);
    developer(db(), QStringLiteral("001004"), QStringLiteral("丁"), QStringLiteral("001"), began.addSecs(2));
    choose(w, 1, true);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    EXPECT_EQ(rows(*centre, QStringLiteral("select fds_kfsbm, fds_kfsmc, fds_ywdbm from tb_zl_kfsb order by fds_kfsbm")),
              (QStringList{"001001|甲改|001", "001003|开发商001003|001", "001004|丁|001", "002001|开发商001001|002"}));
    EXPECT_EQ(w->idt_last, began);
    EXPECT_GE(centre->selectValue("select fdd_cssj from tb_gy_synclib where fds_ywdbm = '001' and fdn_lx = 1").toDateTime(), began);
}

TEST_F(TransfersDb, TheLogRefusesOrdersAndRecordsAsItsRulesSay)
{
    const QDateTime a(QDate(2025, 1, 1), QTime(9, 0)), b(QDate(2025, 2, 1), QTime(9, 0)), c(QDate(2025, 3, 1), QTime(9, 0));
    struct LogRow { const char *site; int kind; QDateTime at; };
    struct Case {
        const char *name;
        QList<LogRow> before;
        int kind;
        bool incremental;
        QString said;
        QStringList after;       // the site's kinds afterwards
        QString kindZeroAt = QString();   // the kind-0 time afterwards, when it matters
    };
    const QString done = QStringLiteral("数据上传完成!");
    const Case cases[] = {
        {"incremental without rows", {}, 0, true, QStringLiteral("初次上传不能使用增量上传!"), {}},
        {"property data first", {}, 2, false, QStringLiteral("首次传输房产资料前，请先对基础数据进行传输！"), {}},
        {"property data after another site's base data", {{"002", 1, a}}, 2, false, done, {"2"}},
        {"finance data after base data only", {{"001", 1, a}}, 3, false,
         QStringLiteral("首次传输财务数据前，请先对基础数据和房产资料进行传输！"), {"1"}},
        {"finance data after base and property data", {{"001", 1, a}, {"001", 2, a}}, 3, false, done, {"1", "2", "3"}},
        {"finance data after one kind-0 row anywhere", {{"002", 0, a}}, 3, false, done, {"3"}},
        {"finance data after base data of two sites", {{"002", 1, a}, {"003", 1, a}}, 3, false, done, {"3"}},
        {"everything leaves one row", {{"001", 1, a}, {"001", 2, a}, {"001", 3, a}}, 0, false, done, {"0"}},
        {"the fourth kind moves kind 0 to the earliest", {{"001", 0, a}, {"001", 1, b}, {"001", 2, c}}, 3, false, done,
         {"0", "1", "2", "3"}, b.toString(Qt::ISODate)},
        {"a repeated kind updates its row", {{"001", 1, a}}, 1, false, done, {"1"}},
    };
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(centre->execute("delete from tb_gy_synclib"), 0);
        for (const LogRow &r : k.before)
            logRow(QString::fromLatin1(r.site), r.kind, r.at);
        choose(w, k.kind, k.incremental);
        responder.answer(1);
        EXPECT_EQ(press(w, "cb_1"), QStringList{k.said});
        EXPECT_EQ(logOf(QStringLiteral("001")), k.after);
        if (!k.kindZeroAt.isEmpty()) {
            EXPECT_EQ(centre->selectValue("select fdd_cssj from tb_gy_synclib where fds_ywdbm = '001' and fdn_lx = 0").toDateTime().toString(Qt::ISODate),
                      k.kindZeroAt);
        }
        if (k.said == done && k.kind == 1) {
            EXPECT_GT(centre->selectValue("select fdd_cssj from tb_gy_synclib where fds_ywdbm = '001' and fdn_lx = 1").toDateTime(), a);
        }
    }
}

TEST_F(TransfersDb, AnIncrementalUploadStartsFromTheKindsOwnTimeOrKindZerosOrSendsInFull)
{
    const QDateTime t0(QDate(2025, 6, 1), QTime(12, 0));
    // Rooms: one without an entry time, one entered after t0.
    ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_ywdbm, fdd_srsj, fdb_scbs) values ('001001001001', '001', null, 0)"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_ywdbm, fdd_srsj, fdb_scbs) values ('001001001002', '001', ?, 0)",
                           {t0.addDays(1)}), 0);
    struct Case { const char *name; QList<int> kinds; QStringList rooms; QStringList after; };
    const Case cases[] = {
        {"only base data: property data in full", {1}, {"001001001001", "001001001002"}, {"1", "2"}},
        {"only kind 0: from its time", {0}, {"001001001002"}, {"0", "2"}},
    };
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(centre->execute("delete from tb_gy_synclib"), 0);
        ASSERT_EQ(centre->execute("delete from tb_zl_fczlb"), 0);
        for (int kind : c.kinds)
            logRow(QStringLiteral("001"), kind, t0);
        choose(w, 2, true);
        responder.answer(1);
        EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
        EXPECT_EQ(rows(*centre, QStringLiteral("select fds_fcbm from tb_zl_fczlb order by fds_fcbm")), c.rooms);
        EXPECT_EQ(logOf(QStringLiteral("001")), c.after);
    }
}

// What the centre totals comes with the site's upload: a room of 王五 owing 150.00 物业管理费 for
// 202401, due 2024-01-10, of which a receipt of 2024-01-15 paid 100.00 with its late fee up to that
// day. After "全部" uploaded in full, the receivables list (000082) reads the same at the centre as
// at the site: 150.00 receivable, 100.00 paid, 50.00 owed; and on 2024-02-10 both owe the late fee
// of the 26 days since the collection at 0.05 % a day: 50.00 × 0.0005 × 26 = 0.65.
TEST_F(TransfersDb, AfterAnUploadTheCentresReceivablesListIsTheSites)
{
    const qint64 run = clock::offset();
    struct Back {
        qint64 run;
        ~Back() { clock::set(QDateTime::currentDateTime().addMSecs(run)); }
    } back{run};
    clock::set(QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
    for (Transaction *c : {&db(), &reader(), centre.get()})
        if (c->dbms() == Dbms::PostgreSQL) {
            ASSERT_EQ(c->execute(QStringLiteral("select set_config('vq.clock_offset', ?, false)"), {QStringLiteral("%1 milliseconds").arg(clock::offset())}), 0);
            c->commit();
        }
    for (Transaction *t : {&db(), centre.get()}) {
        ASSERT_EQ(t->execute("update tb_zl_ejfyb set fdn_zljll = 0.05, fdn_jsrq = 0 where fds_ejfybm = '001001004'"), 0) << t->SQLErrText.toStdString();
        t->commit();
    }
    for (const char *sql : {
             "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', 0, '001')",
             "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', '01', 0, '001')",
             "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs, fds_ywdbm) values ('001001', '住宅', 0, '001')",
             "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')",
             "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs, fds_ywdbm) "
             "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 0, '001')",
             "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_zjm, fdb_scbs) values ('KH00100001', '王五', '0', 'WW', 0)",
             "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100001', 'KH00100001', 0)",
             "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_ywdbm) "
             "values ('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0, '001')",
             "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
             "values ('001001001001001001004', '001001001001', '001001004', '00100100401', 150, '00100001')",
             "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')",
             "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_ywdbm) "
             "values ('0012024010100001', '00100001', '001001001001', '202401', '001001004', 150, '2024-01-10', '001')",
             "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje, fds_yf, fdd_sfrq, fds_sjzt, fds_xmbm, fds_ywdbm) "
             "values ('001202401150001', '2024-0000001', '00100001', '001001001001', 100, 100, '202401', '2024-01-15', '0', '001001', '001')",
             "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) "
             "values ('00120240115000101', '001202401150001', '001001004', 100, '202401', '0012024010100001', '001')",
             "insert into tb_cw_zljmx (fds_sklsh, fds_ysbm, fdn_zlj, fdd_zlrq, fds_zljbm) "
             "values ('001202401150001', '0012024010100001', 0.25, '2024-01-15', '0012024011500010012024010100001')"})
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
    auto report = [](Transaction &t) {
        dw::DataStore ds(QStringLiteral("d_rept_yskylb"));
        ds.setTransObject(&t);
        ds.retrieve();
        QStringList out;
        for (int r = 1; r <= ds.rowCount(); ++r) {
            QStringList cells;
            for (const char *c : {"fds_xmmc", "fds_dlmc", "fds_fjh", "fds_khmc", "fdn_ysje", "fdn_yfje", "fdn_sqje"})
                cells << ds.getItemString(r, QString::fromLatin1(c)).trimmed();
            out << cells.join(u'|');
        }
        return out;
    };
    const QStringList want{QStringLiteral("花园|A座|1-101|王五|150.00|100.00|50.00")};
    ASSERT_EQ(report(reader()), want);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 0, false);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    EXPECT_EQ(report(*centre), want);
    for (Transaction *t : {&reader(), centre.get()}) {
        QVariantList owed;
        ASSERT_EQ(t->selectInto(QStringLiteral("select fdn_sqje, fdn_zlj from v_cw_qkmxb where fds_ysbm = '0012024010100001'"), {}, owed), 0);
        EXPECT_EQ(Decimal::fromVariant(owed.value(0)).value_or(Decimal(-1)).toString(2) + u'|'
                      + Decimal::fromVariant(owed.value(1)).value_or(Decimal(-1)).toString(2),
                  QStringLiteral("50.00|0.65"))
            << (t == centre.get() ? "centre" : "site");
    }
}

// An older database holds a receipt header stored without a business point: 100.00 of 1-101's
// 150.00 of 202401, paid on 2024-01-15. It is the site's own: by a full upload, then after its
// refund in 202402 by an incremental one, the header and its refund stand at the centre under the
// site's point, and the centre's month-end of each month and its owing view read as the site's.
// Worked by hand: 202401 收本月 100.00, 本月欠款 50.00, owing 50.00; 202402 after the refund 往月应收
// 50.00, 收往月 -100.00, 往月欠款 150.00, 预交 0.00, owing 150.00.
TEST_F(TransfersDb, AReceiptHeaderWithoutABusinessPointIsTheSitesOwn)
{
    for (const char *sql : {
             "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', 0, '001')",
             "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', '01', 0, '001')",
             "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs, fds_ywdbm) "
             "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', 0, '001')",
             "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_zjm, fdb_scbs) values ('KH00100001', '王五', '0', 'WW', 0)",
             "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100001', 'KH00100001', 0)",
             "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')",
             "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')",
             "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_ywdbm) "
             "values ('0012024010100001', '00100001', '001001001001', '202401', '001001004', 150, '2024-01-10', '001')",
             "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje, fds_yf, fdd_sfrq, fds_sjzt, fds_xmbm, fds_ywdbm) "
             "values ('001202401150001', '2024-0000001', '00100001', '001001001001', 100, 100, '202401', '2024-01-15', '0', '001001', null)",
             "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) "
             "values ('00120240115000101', '001202401150001', '001001004', 100, '202401', '0012024010100001', '001')"})
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
    db().commit();
    // The month-end's figures of a month: 往月应收 本月应收 收本月 收往月 本月欠款 往月欠款 往月结转 预交 押金.
    auto monthEnd = [](Transaction &t, const char *month) {
        QStringList out;
        const QVector<QVariantList> rows = t.callProcedure(QStringLiteral("usp_tb_cw_yjcx"), {QString::fromLatin1(month), QStringLiteral("001001")});
        if (rows.size() == 1)
            for (int i = 2; i < rows.at(0).size(); ++i)
                out << Decimal::fromVariant(rows.at(0).at(i)).value_or(Decimal(-1)).toString(2);
        return out.join(u' ');
    };
    auto owing = [](Transaction &t) {
        return Decimal::fromVariant(t.selectValue(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_ysbm = '0012024010100001'")))
            .value_or(Decimal(-1))
            .toString(2);
    };
    auto headers = [this] {
        return rows(*centre, QStringLiteral("select fds_sklsh, fds_ywdbm from tb_cw_skzd where fds_sjh = '2024-0000001' order by fds_sklsh"), {});
    };
    const QString january = QStringLiteral("0.00 150.00 100.00 0.00 50.00 0.00 0.00 0.00 0.00");
    ASSERT_EQ(monthEnd(reader(), "202401"), january);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 0, false);
    responder.answer(1);
    ASSERT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    EXPECT_EQ(monthEnd(*centre, "202401"), january);
    EXPECT_EQ(owing(*centre), QStringLiteral("50.00"));
    EXPECT_EQ(headers(), QStringList{QStringLiteral("001202401150001|001")});
    EXPECT_TRUE(db().selectValue(QStringLiteral("select fds_ywdbm from tb_cw_skzd where fds_sklsh = '001202401150001'")).toString().trimmed().isEmpty())
        << "the site's header is left as stored";

    ASSERT_EQ(db().execute("update tb_cw_yjb set fds_yf = '202402'"), 0);
    db().commit();
    finlib::RefundOutcome out;
    const finlib::RefundRequest refund{QStringLiteral("001202401150001"), QDate(2024, 2, 5), QStringLiteral("收据1"), gs_czybm};
    ASSERT_EQ(saveRetrying(db(), [&] { return finlib::postRefund(db(), refund, out); }), 0) << db().SQLErrText.toStdString();
    const QString february = QStringLiteral("50.00 0.00 0.00 -100.00 0.00 150.00 0.00 0.00 0.00");
    ASSERT_EQ(monthEnd(reader(), "202402"), february);
    ASSERT_EQ(owing(reader()), QStringLiteral("150.00"));
    choose(w, 0, true);
    responder.answer(1);
    ASSERT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    const QStringList both = headers();
    ASSERT_EQ(both.size(), 2) << both.join(u',').toStdString();
    EXPECT_EQ(both.at(0), QStringLiteral("001202401150001|001"));
    EXPECT_EQ(both.at(1).section(u'|', 1), QStringLiteral("001")) << "the refund takes the site's point";
    EXPECT_EQ(monthEnd(*centre, "202401"), january);
    EXPECT_EQ(monthEnd(*centre, "202402"), february);
    EXPECT_EQ(owing(*centre), QStringLiteral("150.00"));
}

// Two sites each issued receipt 2026-0000701 on 2026-12-15 (receipt numbers are per site): 100.00
// of a 300.00 物业管理费 of 202612 due 2026-12-10, with its late fee collected up to that day, a
// 500.00 deposit and 600.00 paid ahead for 2027-01..2027-03 (200.00 a month). Site 002's rows are at
// the centre already. Site 001 refunds its receipt in 202701 and uploads it, in full, or by the
// incremental upload after a full one. On 2027-01-20, at 0.05 % a day, worked by hand:
//   site 002 (unchanged): owes 200.00, late fee 36 days since 2026-12-15: 200.00 × 0.0005 × 36 = 3.60;
//     its deposit settled by its receipt (owes 0.00, not returned); 600.00 held in three live months.
//   site 001 (refunded): owes 300.00, late fee 41 days since the due date: 300.00 × 0.0005 × 41 = 6.15;
//     its deposit went back (owes 0.00, returned); nothing held, no live month.
class TwoSitesDb : public TransfersDb {
protected:
    void SetUp() override
    {
        TransfersDb::SetUp();
        m_run = clock::offset();
        clock::set(QDateTime(QDate(2027, 1, 20), QTime(12, 0)));
        for (Transaction *c : {&db(), &reader(), centre.get()})
            if (c->dbms() == Dbms::PostgreSQL) {
                ASSERT_EQ(c->execute(QStringLiteral("select set_config('vq.clock_offset', ?, false)"),
                                     {QStringLiteral("%1 milliseconds").arg(clock::offset())}),
                          0);
                c->commit();
            }
        issue(*centre, QStringLiteral("002"));
        issue(db(), QStringLiteral("001"));
        ASSERT_EQ(db().execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202701')"), 0);
    }
    void TearDown() override
    {
        clock::set(QDateTime::currentDateTime().addMSecs(m_run));
        TransfersDb::TearDown();
    }
    static void issue(Transaction &t, const QString &site)
    {
        // A site's money as it stores it, its rooms and accounts not among the rows sent.
        ASSERT_EQ(t.begin(), 0);
        ASSERT_EQ(t.tiesOff(), 0);
        ASSERT_EQ(t.execute("update tb_zl_ejfyb set fdn_zljll = 0.05, fdn_jsrq = 0 where fds_ejfybm = '001001004'"), 0) << t.SQLErrText.toStdString();
        for (const char *sql : {
                 "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_ywdbm) "
                 "values ('S2026120100001', 'S00001', 'S001001001', '202612', '001001004', 300, '2026-12-10', 'S')",
                 "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_ywdbm) "
                 "values ('S2026120100002', 'S00001', 'S001001001', '202612', '001003001', 500, '2026-12-10', 'S')",
                 "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) "
                 "values ('S20261215000101', 'S202612150001', '001001004', 100, '202612', 'S2026120100001', 'S')",
                 "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) "
                 "values ('S20261215000102', 'S202612150001', '001003001', 500, '202612', 'S2026120100002', 'S')",
                 "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) "
                 "values ('S20261215000103', 'S202612150001', '001001004', 600, '2027-01-01', '2027-03-31', 'S')",
                 "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje, fds_yf, fdd_sfrq, fds_sjzt, fds_xmbm, fds_ywdbm) "
                 "values ('S202612150001', '2026-0000701', 'S00001', 'S001001001', 1200, 1200, '202612', '2026-12-15', '0', 'S001', 'S')",
                 "insert into tb_cw_zljmx (fds_sklsh, fds_ysbm, fdn_zlj, fdd_zlrq, fds_zljbm) "
                 "values ('S202612150001', 'S2026120100001', 0.75, '2026-12-15', 'S202612150001S2026120100001')"})
            ASSERT_EQ(t.execute(QString::fromUtf8(sql).replace(u'S', site)), 0) << sql << t.SQLErrText.toStdString();
        t.commit();
    }
    // What a site's money reads at a database, each figure at its scale.
    static QStringList figures(Transaction &t, const QString &site)
    {
        QStringList out;
        auto c = t.open(QStringLiteral("select fds_ysbm, fdn_sqje, fdn_zlj, fdb_thyj from v_cw_qkmxb where fds_ysbm like ? order by fds_ysbm"),
                        {site + u'%'});
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + u'|' + Decimal::fromVariant(c->value(1)).value_or(Decimal(-1)).toString(2) + u'|'
                       + Decimal::fromVariant(c->value(2)).value_or(Decimal(-1)).toString(2) + u'|' + c->value(3).toString();
        const QString room = site + QStringLiteral("001001001");
        auto amounts = [&t](const QString &sql, const QVariantList &params) {
            QStringList got;
            auto c = t.open(sql, params);
            while (c->fetch() == 0)
                got << (c->columnCount() == 2 ? c->value(0).toString().trimmed() + u'|' : QString())
                           + Decimal::fromVariant(c->value(c->columnCount() - 1)).value_or(Decimal(-1)).toString(2);
            return got.join(u',');
        };
        out << QStringLiteral("held ") + amounts(QStringLiteral("select fdn_ysje from v_cw_yjhzb where fds_fcbm = ?"), {room});
        out << QStringLiteral("live ")
                   + amounts(QStringLiteral("select fds_yjyf, fdn_ysje from tb_cw_ysjlb where fds_fcbm = ? and fdb_scbs = 0 order by fds_yjyf"), {room});
        return out;
    }
    void refundAndUpload(bool incremental)
    {
        const QStringList standing002{"0022026120100001|200.00|3.60|0", "0022026120100002|0.00|0.00|0", "held 600.00",
                                      "live 202701|200.00,202702|200.00,202703|200.00"};
        const QStringList refunded001{"0012026120100001|300.00|6.15|0", "0012026120100002|0.00|0.00|1", "held ", "live "};
        ASSERT_EQ(figures(*centre, QStringLiteral("002")), standing002);
        w_xt_sjsc *w = ready();
        ASSERT_TRUE(w);
        if (incremental) {
            choose(w, 0, false);
            responder.answer(1);
            ASSERT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
            EXPECT_EQ(figures(*centre, QStringLiteral("002")), standing002);
        }
        finlib::RefundOutcome out;
        const finlib::RefundRequest refund{QStringLiteral("001202612150001"), QDate(2027, 1, 20), QStringLiteral("收据1"), gs_czybm};
        ASSERT_EQ(saveRetrying(db(), [&] { return finlib::postRefund(db(), refund, out); }), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(figures(reader(), QStringLiteral("001")), refunded001);
        choose(w, 0, incremental);
        responder.answer(1);
        EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
        EXPECT_EQ(figures(*centre, QStringLiteral("002")), standing002);
        EXPECT_EQ(figures(*centre, QStringLiteral("001")), refunded001);
        EXPECT_EQ(figures(reader(), QStringLiteral("001")), refunded001);
        EXPECT_EQ(centre->selectValue("select count(*) from tb_cw_skzd where fds_sjh = '2026-0000701'").toInt(), 3);
    }

private:
    qint64 m_run = 0;
};

TEST_F(TwoSitesDb, ARefundSentInFullLeavesTheOtherSitesReceiptOfTheSameNumberStanding)
{
    refundAndUpload(false);
}

TEST_F(TwoSitesDb, ARefundSentByTheIncrementalUploadLeavesTheOtherSitesReceiptStanding)
{
    refundAndUpload(true);
}

// Two linked receivables of one room over the same prepaid months: 450.00 paid ahead for
// 2026-12..2027-02 and the quarter's 450.00 raised (entry 2026-12-28, linked to February) go to the
// centre by a full upload; January's 150.00 is raised later (entry 2027-01-28, linked to January,
// its code the smaller) and goes by the incremental upload. Each month is taken by the receivable
// raised first, by the entry time both hold alike: at either database 450.00 taken up, all of it by
// the quarter, and nothing held; the centre's take-ups are the site's row for row.
TEST_F(TransfersDb, TwoReceivablesOverTheSameMonthsTakeTheSameAtTheCentreAsAtTheSite)
{
    // The site's rooms and accounts are not among the rows here.
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().tiesOff(), 0);
    for (const char *sql : {
             "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje, fds_yf, fdd_sfrq, fds_sjzt, fds_xmbm, fds_ywdbm) "
             "values ('001202612150001', '2026-0000701', '00100001', '001001001001', 450, 450, '202612', '2026-12-15', '0', '001001', '001')",
             "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) "
             "values ('00120261215000101', '001202612150001', '001001004', 450, '2026-12-01', '2027-02-28', '001')"})
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
    const auto code = [this](const char *month) {
        return db().selectValue(QStringLiteral("select fds_mxbm from tb_cw_ysjlb where fds_yjyf = ?"), {QString::fromLatin1(month)}).toString().trimmed();
    };
    ASSERT_FALSE(code("202702").isEmpty());
    const QString raise = QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_mxbm, "
                                         "fdd_srsj, fds_ywdbm) values (?, '00100001', '001001001001', ?, '001001004', ?, ?, ?, ?, '001')");
    ASSERT_EQ(db().execute(raise, {QStringLiteral("0012026122800002"), QStringLiteral("202612"), 450, QDateTime(QDate(2026, 12, 28), QTime(0, 0)),
                                   code("202702"), QDateTime(QDate(2026, 12, 28), QTime(9, 0))}),
              0)
        << db().SQLErrText.toStdString();
    db().commit();
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    choose(w, 0, false);
    responder.answer(1);
    ASSERT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    // The site's rooms and accounts are not among the rows here.
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().tiesOff(), 0);
    ASSERT_EQ(db().execute(raise, {QStringLiteral("0012026122800001"), QStringLiteral("202701"), 150, QDateTime(QDate(2027, 1, 28), QTime(0, 0)),
                                   code("202701"), QDateTime(QDate(2027, 1, 28), QTime(9, 0))}),
              0)
        << db().SQLErrText.toStdString();
    db().commit();
    // Rows as "code|...|amount", the amount at its scale.
    const auto amounts = [](Transaction &t, const char *sql) {
        QStringList out;
        auto c = t.open(QString::fromLatin1(sql));
        while (c->fetch() == 0) {
            QStringList cells;
            for (int i = 0; i + 1 < c->columnCount(); ++i)
                cells << c->value(i).toString().trimmed();
            cells << Decimal::fromVariant(c->value(c->columnCount() - 1)).value_or(Decimal(-1)).toString(2);
            out << cells.join(u'|');
        }
        return out;
    };
    const char *takeUps = "select fds_ysbm, fds_yf, fdn_je from v_cw_ysmxb_yjdk order by fds_ysbm, fds_yf";
    const char *now = "select fds_ysbm, fdn_je from v_cw_ysmxb_yjje order by fds_ysbm";
    const QStringList site = amounts(reader(), takeUps);
    ASSERT_FALSE(site.isEmpty());
    EXPECT_EQ(amounts(reader(), now), (QStringList{QStringLiteral("0012026122800001|0.00"), QStringLiteral("0012026122800002|450.00")}));
    EXPECT_EQ(rows(reader(), QStringLiteral("select count(*) from v_cw_yjhzb")), QStringList{QStringLiteral("0")});
    choose(w, 0, true);
    responder.answer(1);
    ASSERT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
    EXPECT_EQ(amounts(*centre, takeUps), site);
    EXPECT_EQ(amounts(*centre, now), (QStringList{QStringLiteral("0012026122800001|0.00"), QStringLiteral("0012026122800002|450.00")}));
    EXPECT_EQ(rows(*centre, QStringLiteral("select count(*) from v_cw_yjhzb")), QStringList{QStringLiteral("0")});
}

// The centre raises 物业管理费标准 from 150.00 to 200.00 a month. Downloaded at the site, the rooms on
// that standard charge 200.00 at once, as after the fee-item editor's save; a room on a standard
// the download leaves as it was keeps its own 90.00. The next generation bills 200.00 and 90.00.
TEST_F(TransfersDb, ADownloadedStandardRepricesItsRoomsAndTheNextGenerationBillsThem)
{
    for (Transaction *t : {&db(), centre.get()}) {
        ASSERT_EQ(t->execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdn_ysrq, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdb_scbs) "
                             "values ('00100100499', '001001004', '商铺标准', 0, 88, 0, 0, 0, 1, 0)"),
                  0)
            << t->SQLErrText.toStdString();
        ASSERT_EQ(t->execute("update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = ?, fdn_sfkqy = 0, fdn_sfzq = 1 where fds_fybzbm = '00100100401'",
                             {QVariant::fromValue(*Decimal::parse(t == centre.get() ? "200" : "150"))}),
                  0);
    }
    for (const char *sql : {
             "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', 0, '001')",
             "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', '01', 0, '001')",
             "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs, fds_ywdbm) values ('000001', '住宅', 0, '001')",
             "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs, fds_ywdbm) values "
             "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '000001', 0, '001'), "
             "('001001001002', '1-102', '001001', '001001001', '1', '1', '2', '000001', 0, '001')",
             "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')",
             "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')",
             "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
             "('001001001001001001004', '001001001001', '001001004', '00100100401', 150, '00100001'), "
             "('001001001002001001004', '001001001002', '001001004', '00100100499', 90, '00100002')"})
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
    pointAtCentre();
    frame = loginHolding({QStringLiteral("05_11_01"), QStringLiteral("02_04_12"), QStringLiteral("02_04_13"), QStringLiteral("02_04_14")});
    ASSERT_TRUE(frame);
    // The module bar's row of "数据传输".
    auto *bar = qobject_cast<ui::DwControl *>(control(frame, QStringLiteral("dw_1")));
    ASSERT_TRUE(bar);
    int at = 0;
    for (int r = 1; r <= bar->rowCount(); ++r)
        if (bar->getItemString(r, QStringLiteral("mk_id")).trimmed() == QLatin1String("05_11"))
            at = r;
    ASSERT_GT(at, 0);
    const QRect cell = bar->cellRect(at, QStringLiteral("mk_name"));
    const QPointF point = cell.isEmpty() ? QPointF(20, ui::units::toPixelsY(88) * (at - 0.5)) : QPointF(cell.center());
    QWidget *v = bar->viewport();
    QMouseEvent down(QEvent::MouseButtonPress, point, v->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, point, v->mapToGlobal(point), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &up);
    processEvents();
    auto *w = dynamic_cast<w_xt_sjsc *>(ui::findOpenWindow(QStringLiteral("w_xt_sjsc")));
    ASSERT_TRUE(w);
    responder.answer(1);
    EXPECT_EQ(press(w, "cb_4"), QStringList{QStringLiteral("数据下载成功!")});
    EXPECT_EQ(rows(reader(), QStringLiteral("select fds_fcbm, fdn_je from tb_zl_fcfyb order by fds_fcbm")),
              (QStringList{"001001001001|200.00000", "001001001002|90.00000"}));
    w->forceClose();
    processEvents();

    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    auto *sheet = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    ASSERT_TRUE(sheet);
    sheet->tab_1->selectTab(2);
    processEvents();
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(sheet->tabpage_2, QStringLiteral("cb_11")));
    processEvents();
    responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
    ASSERT_TRUE(click(sheet->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(rows(reader(), QStringLiteral("select fds_fcbm, fds_yf, fdn_ysje from tb_cw_ysmxb order by fds_fcbm")),
              (QStringList{"001001001001|202401|200.00", "001001001002|202401|90.00"}));
    sheet->forceClose();
    processEvents();
}

// A site's stored receivable holds an amount past its column's scale: it arrives rounded to the
// column, as a bound write stores it, by the full upload and by the incremental one alike.
TEST_F(TransfersDb, BothUploadsStoreASitesAmountRoundedToItsColumn)
{
    ASSERT_EQ(seedAsStored(db(), "insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_ywdbm) "
                                 "values ('0012026120100001', 'R1', '001001001', 100.005, '001')"),
              0)
        << db().SQLErrText.toStdString();
    logRow(QStringLiteral("002"), 0, kOld);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    // As the centre holds it, not as a read rounds it.
    const QString stored = QStringLiteral("select cast(fdn_ysje as text) from tb_cw_ysmxb where fds_ywdbm = '001'");
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "增量上传" : "全部上传");
        ASSERT_EQ(centre->execute("delete from tb_cw_ysmxb"), 0);
        ASSERT_EQ(centre->execute("delete from tb_gy_synclib where fds_ywdbm = '001'"), 0);
        ASSERT_EQ(centre->commit(), 0);
        // The incremental one sends what was entered since the kind's last upload.
        if (incremental)
            logRow(QStringLiteral("001"), 3, kOld);
        choose(w, 3, incremental);
        responder.answer(1);
        EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
        EXPECT_EQ(rows(*centre, stored), QStringList{QStringLiteral("100.01")});
        EXPECT_EQ(rows(*centre, QStringLiteral("select fds_ysbm, fdn_ysje, fdn_sqje from v_cw_qkmxb")),
                  QStringList{QStringLiteral("0012026120100001|100.01|100.01")});
    }
}

// A SQLite site's receipt with a blank date is refused by either upload in the words a SQLite centre
// gives, at a PostgreSQL centre too (there before the server sees it): the transfer's box reads the
// same at either kind of centre, and the centre's receipts stay as they were.
TEST_F(TransfersDb, ABlankDateIsRefusedInTheSameWordsAtEitherKindOfCentre)
{
    FreshDatabase siteFile(Dbms::SQLite);
    ASSERT_TRUE(siteFile.ok()) << siteFile.error().toStdString();
    std::unique_ptr<Transaction> site = siteFile.open();
    ASSERT_TRUE(site);
    ASSERT_EQ(seedAsStored(*site, "insert into tb_cw_skzd (fds_sklsh, fds_ywdbm, fdd_sfrq, fdd_srsj) values ('001202612010001', '001', '', ?)",
                           {QDateTime::currentDateTime()}),
              0)
        << site->SQLErrText.toStdString();
    ASSERT_EQ(centre->execute("insert into tb_cw_skzd (fds_sklsh, fds_ywdbm, fdd_sfrq) values ('001201901010001', '001', ?)", {kOld}), 0)
        << centre->SQLErrText.toStdString();
    ASSERT_EQ(centre->commit(), 0);
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "增量上传" : "全部上传");
        UploadTable u{QStringLiteral("tb_cw_skzd"), QStringLiteral("fds_sklsh"), QStringLiteral("001"), incremental, kOld};
        EXPECT_EQ(uploadTable(*site, *centre, u), QStringLiteral("“tb_cw_skzd.fdd_sfrq”是日期时间，不能保存空文本，没有保存"));
        EXPECT_EQ(rows(*centre, QStringLiteral("select fds_sklsh from tb_cw_skzd")), QStringList{QStringLiteral("001201901010001")});
    }
}

// A site on an older build holds codes typed with a trailing blank: both uploads store them without
// it at the centre, and the incremental one still replaces the row it sent before.
TEST_F(TransfersDb, BothUploadsStoreASitesCodeWithoutItsTrailingBlank)
{
    if (db().dbms() == Dbms::PostgreSQL)
        GTEST_SKIP() << "the attached upload runs between two SQLite files";
    ASSERT_EQ(seedAsStored(db(), "insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_ywdbm) "
                                 "values ('0012026120100001 ', '003009001 ', '001001001 ', 150, '001')"),
              0)
        << db().SQLErrText.toStdString();
    logRow(QStringLiteral("002"), 0, kOld);
    logRow(QStringLiteral("001"), 3, kOld);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    const QString stored = QStringLiteral("select fds_ysbm, fds_fcbm, fds_ejfybm from tb_cw_ysmxb where fds_ywdbm = '001'");
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "增量上传" : "全部上传");
        choose(w, 3, incremental);
        responder.answer(1);
        EXPECT_EQ(press(w, "cb_1"), QStringList{QStringLiteral("数据上传完成!")});
        EXPECT_EQ(rows(*centre, stored), QStringList{QStringLiteral("0012026120100001|003009001|001001001")});
    }
}

// A receipt stored with a blank date (only a SQLite site can hold one) is refused at the centre by
// either upload with the same text, naming the column: its table stays as it was, and the table sent
// before it is kept.
TEST_F(TransfersDb, ABlankDateRefusesItsTableAloneByEitherUpload)
{
    if (db().dbms() == Dbms::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL holds no blank date";
    ASSERT_EQ(seedAsStored(db(), "insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_ywdbm) "
                                 "values ('0012026120100001', 'R1', '001001001', 150, '001')"),
              0);
    ASSERT_EQ(seedAsStored(db(), "insert into tb_cw_skzd (fds_sklsh, fds_ywdbm, fdd_sfrq) values ('0012026120100001', '001', '')"), 0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(centre->execute("insert into tb_cw_skzd (fds_sklsh, fds_ywdbm, fdd_sfrq) values ('0012019010100001', '001', ?)", {kOld}), 0);
    ASSERT_EQ(centre->commit(), 0);
    logRow(QStringLiteral("002"), 0, kOld);
    logRow(QStringLiteral("001"), 3, kOld);
    w_xt_sjsc *w = ready();
    ASSERT_TRUE(w);
    const QString receipts = QStringLiteral("select fds_sklsh from tb_cw_skzd");
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "增量上传" : "全部上传");
        ASSERT_EQ(centre->execute("delete from tb_cw_ysmxb"), 0);
        ASSERT_EQ(centre->commit(), 0);
        choose(w, 3, incremental);
        responder.answer(1);
        EXPECT_EQ(press(w, "cb_1"),
                  QStringList{QStringLiteral("上传失败! 2\r\n表名：tb_cw_skzd\r\n错误提示：“tb_cw_skzd.fdd_sfrq”是日期时间，不能保存空文本，没有保存")});
        EXPECT_EQ(rows(*centre, receipts), QStringList{QStringLiteral("0012019010100001")});
        EXPECT_EQ(rows(*centre, QStringLiteral("select fds_ysbm from tb_cw_ysmxb")), QStringList{QStringLiteral("0012026120100001")});
    }
}
