// The import from the property-sales database as the super user runs it from the module bar: the
// sales database is a second local database; what the save stored is read on a second connection.

#include "syslib/salesimport/SalesFixture.h"

#include "support/DeclaredSaves.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Backend.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"
#include "syslib/salesimport/import_rows.h"
#include "syslib/salesimport/w_sltowy_interface.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

#include <QDir>
#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

const QString kDone = QStringLiteral("导出完毕，请超级用户重新登录授权即可使用...!");

} // namespace

class SalesImportRunDb : public SalesImportDb {
protected:
    void SetUp() override
    {
        SalesImportDb::SetUp();
        // Two metered fee items here, and one of another charge type.
        here(QStringLiteral("update tb_zl_ejfyb set fds_fylx = ? where fds_fylx = ? and fds_ejfybm not in ('001002001', '001002002')"),
             {QStringLiteral("周期类"), QStringLiteral("走表类")});
        salesDeveloper(QStringLiteral("K01"), QStringLiteral("甲开发"));
        salesDeveloper(QStringLiteral("K09"), QStringLiteral("旧开发"), 1);
        salesProject(QStringLiteral("900001"), QStringLiteral("一区"), QString(), QStringLiteral("K01"));
        salesProject(QStringLiteral("900002"), QStringLiteral("一区东"), QStringLiteral("900001"), QStringLiteral("K01"));
        salesProject(QStringLiteral("900009"), QStringLiteral("已删"), QString(), QStringLiteral("K01"), 1);
        salesType(QStringLiteral("900001"), QStringLiteral("住宅"));
        salesType(QStringLiteral("900002"), QStringLiteral("商铺"), 1);
        salesBuilding(QStringLiteral("900001001"), QStringLiteral("900001"), QStringLiteral("1号楼"));
        salesBuilding(QStringLiteral("900002001"), QStringLiteral("900002"), QStringLiteral("2号楼"));
        salesBuilding(QStringLiteral("900001009"), QStringLiteral("900001"), QStringLiteral("拆除"), 1);
        onSales(QStringLiteral("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc) values ('TX0001', 'TX0', ?)"), {QStringLiteral("三室两厅")});
        salesHouseType(QStringLiteral("H1"), QStringLiteral("TX0001"), {89.5, 70.25, 19.25, 0.215, 68});
        salesRoom(QStringLiteral("900001001101"), QStringLiteral("900001001"), QStringLiteral("900001"), QStringLiteral("900001"), QStringLiteral("H1"));
        salesRoom(QStringLiteral("900001001102"), QStringLiteral("900001001"), QStringLiteral("900001"), QStringLiteral("900002"), QString());
        salesRoom(QStringLiteral("900002001201"), QStringLiteral("900002001"), QStringLiteral("900002"), QStringLiteral("900001"), QStringLiteral("H9"));
        salesRoom(QStringLiteral("900002001209"), QStringLiteral("900002001"), QStringLiteral("900002"), QStringLiteral("900001"), QString(), 1);
        salesBuyer(QStringLiteral("0000000023"), QStringLiteral("张三"), 0, {QStringLiteral("900001001101"), QStringLiteral("900001001102")});
        salesBuyer(QStringLiteral("0000000031"), QStringLiteral("李四"), 1, {QStringLiteral("900002001201")});
        salesBuyer(QStringLiteral("0000000040"), QStringLiteral("已删客户"), 0, {QStringLiteral("900001001101")}, QStringLiteral("0"), 1);
        salesBuyer(QStringLiteral("0000000050"), QStringLiteral("退房"), 0, {QStringLiteral("900001001102")}, QStringLiteral("1"));
        salesBuyer(QStringLiteral("0000000060"), QStringLiteral("无资料"), 0, {QStringLiteral("900002001201")}, QStringLiteral("0"), 0, false);
    }

    // One whole run as the operator makes it: fields, box, Start, and the closing message.
    void importAll(bool customers)
    {
        responder.clear();
        responder.answer(1, kDone);
        openImport([&](ui::Window *w) { start(w, customers); });
        EXPECT_EQ(responder.messageTexts(), QStringList{kDone});
        EXPECT_EQ(ui::findOpenWindow(QStringLiteral("w_sltowy_interface")), nullptr);
    }
};

TEST_F(SalesImportRunDb, AFirstImportKeepsTheSalesCodesAndRecordsEveryPair)
{
    importAll(true);

    EXPECT_EQ(rows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm, fds_xmmc, fds_sssj, fds_kfsbm, fdn_zdmj, fdn_hsmj, fdn_cwsl, fds_czybm, fds_ywdbm")),
              (QStringList{QStringLiteral("900001|一区||K01|1234.56|0.01|40|00000000|001"),
                           QStringLiteral("900002|一区东|900001|K01|1234.56|0.01|40|00000000|001")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm, fds_kfsmc, fds_frdb, fds_czybm, fds_ywdbm")),
              QStringList{QStringLiteral("K01|甲开发|王五|00000000|001")});
    EXPECT_EQ(rows(QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_dlbm, fds_xmbm, fds_dlmc, fdn_dlcs, fdn_jzmj, fds_kfsbm, fds_ywdbm")),
              (QStringList{QStringLiteral("900001001|900001|1号楼|18|9876.54|K01|001"), QStringLiteral("900002001|900002|2号楼|18|9876.54|K01|001")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_fczlb"),
                   QStringLiteral("fds_fcbm, fds_dlbm, fds_wylx, fds_fczt, fds_hxmc, fds_txmc, fdn_jzmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj, fdb_scbs")),
              (QStringList{QStringLiteral("900001001101|900001001|001001|2|H1户型|三室两厅|89.5|70.25|19.25|0.215|68|0"),
                           QStringLiteral("900001001102|900001001|001002|2|null|null|0|0|0|0|0|0"),
                           QStringLiteral("900002001201|900002001|001001|2|null|null|0|0|0|0|0|0")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs, fds_ywdbm")),
              (QStringList{QStringLiteral("001001|住宅|0|0|001"), QStringLiteral("001002|商铺|1|0|001")}));
    // Pairs numbered in the order the conversions made them; a first import keeps old = new.
    EXPECT_EQ(rows(QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz"), QStringLiteral("fds_bm = '037'")),
              (QStringList{QStringLiteral("037001|037|900001|900001|xm"), QStringLiteral("037002|037|900002|900002|xm"),
                           QStringLiteral("037003|037|900001001|900001001|dl"), QStringLiteral("037004|037|900002001|900002001|dl"),
                           QStringLiteral("037005|037|K01|K01|kfs")}));
    // A buyer of two rooms is one customer with a registration per room.
    EXPECT_EQ(rows(QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm, fds_khmc, fds_khlx, fds_khxb, fds_whcd, fds_gzdw, fds_lxdh, fs_sjhm, fds_yhzgx, fdb_scbs")),
              (QStringList{QStringLiteral("KH00100023|张三|0|男|03|某公司|6543210|null|户主|0"),
                           QStringLiteral("KH00100031|李四|0|女|03|某公司|6543210|null|户主|0")}));
    const QStringList regs = rows(QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_fcbm, fds_khbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_jdr, fdb_scbs"));
    EXPECT_EQ(regs, (QStringList{QStringLiteral("900001001101|KH00100023|0|1|1|超级用户|0"), QStringLiteral("900001001102|KH00100023|0|1|1|超级用户|0"),
                                 QStringLiteral("900002001201|KH00100031|0|1|1|超级用户|0")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh")),
              (QStringList{today + QStringLiteral("0001"), today + QStringLiteral("0002"), today + QStringLiteral("0003")}));
    EXPECT_EQ(count(QStringLiteral("tb_zl_cbdsb")), 6);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm"), QStringLiteral("fds_cbbm > ?"), {today + QStringLiteral("0005")}),
              QStringList{today + QStringLiteral("0006")});
    EXPECT_EQ(rows(QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_fcbm, fds_khbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs"), QStringLiteral("fds_fcbm = ?"),
                   {QStringLiteral("900002001201")}),
              (QStringList{QStringLiteral("900002001201|KH00100031|001002001|null|0|0"), QStringLiteral("900002001201|KH00100031|001002002|null|0|0")}));

    // A second run over the same sales data adds nothing.
    const QStringList before = counts();
    importAll(true);
    EXPECT_EQ(counts(), before);
}

// A second run after a parent was deleted here since the first: the rows it would write under that
// parent are refused as the ties would refuse them, once every row is in (the ties are off only for
// the order of the rows). The save fails as a failed save does, with its step's text and the tie's,
// and nothing of the run is stored: a building under the project, a project under the developer.
TEST_F(SalesImportRunDb, ASecondRunUnderAParentDeletedHereSinceStoresNothing)
{
    const struct {
        const char *parent;      // this system's row deleted between the runs
        const char *text;
    } cases[] = {
        {"update tb_zl_xmb set fdb_scbs = 1 where fds_xmbm = '900001'", "转换失败...!2\r\n该项目已被删除，不能保存!"},
        {"update tb_zl_kfsb set fdb_scbs = 1 where fds_kfsbm = 'K01'", "转换失败...!1\r\n该开发商已被删除，不能保存!"},
    };
    importAll(true);
    // What the second run brings: a building of the first project, with a room, and a project of the first developer.
    salesBuilding(QStringLiteral("900001003"), QStringLiteral("900001"), QStringLiteral("3号楼"));
    salesRoom(QStringLiteral("900001003301"), QStringLiteral("900001003"), QStringLiteral("900001"), QStringLiteral("900001"), QString());
    salesProject(QStringLiteral("900003"), QStringLiteral("二区"), QString(), QStringLiteral("K01"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parent);
        here(QStringLiteral("update tb_zl_xmb set fdb_scbs = 0"));
        here(QStringLiteral("update tb_zl_kfsb set fdb_scbs = 0"));
        here(QString::fromUtf8(c.parent));
        const QStringList before = counts();
        const QStringList pairs = rows(QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("fds_zdbm"), QStringLiteral("fds_bm = '037'"));
        responder.clear();
        responder.answer(1, QString::fromUtf8(c.text));
        bool stillOpen = false;
        openImport([&](ui::Window *w) {
            start(w, false);
            stillOpen = w->isVisible();
        });
        EXPECT_EQ(responder.messageTexts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(rows(QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("fds_zdbm"), QStringLiteral("fds_bm = '037'")), pairs);
        EXPECT_EQ(rows(QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_dlbm"), QStringLiteral("fds_dlbm = '900001003'")), QStringList{});
    }
    // With both parents live again the same run stores the building under its project.
    here(QStringLiteral("update tb_zl_xmb set fdb_scbs = 0"));
    here(QStringLiteral("update tb_zl_kfsb set fdb_scbs = 0"));
    importAll(false);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_dlbm, fds_xmbm"), QStringLiteral("fds_dlbm = '900001003'")),
              QStringList{QStringLiteral("900001003|900001")});
}

// PostgreSQL, interleaved: another workstation deletes the project, in a retried save of its own,
// while the second run's save is under way and about to write its building under it. The save's
// hold on the parent fails, the run stores nothing and says the buildings' step failed with the
// server's reason; the project stays deleted. (SQLite's one writer keeps the other workstation waiting.)
TEST_F(SalesImportRunDb, AParentDeletedWhileTheSaveRunsLeavesNothingStored)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite's one writer lets no other workstation write while the save runs";
    salesProject(QStringLiteral("900003"), QStringLiteral("二区"), QString(), QStringLiteral("K01"));
    importAll(false);
    salesBuilding(QStringLiteral("900003001"), QStringLiteral("900003"), QStringLiteral("5号楼"));
    const QStringList before = counts();
    std::unique_ptr<Transaction> other = secondConnection();
    bool deleted = false;
    setStatementTrace([&](const TracedStatement &st) {
        if (deleted || st.owner != &sqlca() || !st.sql.startsWith(u"INSERT INTO tb_zl_dlb"))
            return;
        deleted = true;
        // As the program deletes it: in a retried save of its own.
        EXPECT_EQ(saveRetrying(*other, [&] { return other->execute("update tb_zl_xmb set fdb_scbs = 1 where fds_xmbm = '900003'") == 0; }), 0)
            << other->SQLErrText.toStdString();
    });
    responder.clear();
    responder.answer(1, QStringLiteral("转换失败...!"));
    openImport([&](ui::Window *w) { start(w, false); });
    setStatementTrace({});
    EXPECT_TRUE(deleted);
    const QStringList texts = responder.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    // The buildings' step, with the server's refusal of the parent it could no longer hold.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("转换失败...!2\r\n")) && texts[0].size() > 12) << texts[0].toStdString();
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fdb_scbs"), QStringLiteral("fds_xmbm = '900003'")), QStringList{QStringLiteral("1")});
}

TEST_F(SalesImportRunDb, WithoutTheBoxNoCustomerIsImported)
{
    importAll(false);
    EXPECT_EQ(count(QStringLiteral("tb_zl_fczlb")), 3);
    EXPECT_EQ(count(QStringLiteral("tb_zl_khdab")), 0);
    EXPECT_EQ(count(QStringLiteral("tb_zl_rzdjb")), 0);
    EXPECT_EQ(count(QStringLiteral("tb_zl_cbdsb")), 0);
}

TEST_F(SalesImportRunDb, IntoAFilledSystemCodesFollowOnAndEarlierImportsAreSkipped)
{
    // Projects up to 007 and developers up to 004 of business point 001, another point's 009.
    here(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ywdbm, fdb_scbs) values ('001007', 'A7', '老区', '001', 1)"));
    here(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ywdbm) values ('002009', 'B9', '外区', '002')"));
    here(QStringLiteral("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fds_ywdbm) values ('001004', '本地开发', '001')"));
    // A building brought by an earlier run: it is skipped with its rooms.
    salesBuilding(QStringLiteral("900001002"), QStringLiteral("900001"), QStringLiteral("3号楼"));
    salesRoom(QStringLiteral("900001002301"), QStringLiteral("900001002"), QStringLiteral("900001"), QStringLiteral("900001"), QString());
    here(QStringLiteral("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_scbs) values ('037040', '037', '900001002', '001001002', 'dl', 0)"));
    // A deleted pair's number still counts.
    here(QStringLiteral("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_scbs) values ('037041', '037', '800001', '001006', 'xm', 1)"));
    here(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_dlbm, fds_xmbm) values ('001001002301', '001001002', '001001')"));
    // Live registrations here: customers follow KH00100057, registrations and start readings today's 0007 and 0012.
    here(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100057', '老客户')"));
    here(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00299999', '他处')"));
    here(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_ywdbm, fdb_scbs) values (?, 'KH00100057', '001001002301', '001', 0)"),
         {today + QStringLiteral("0007")});
    here(QStringLiteral("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fdb_scbs) values (?, '001001002301', 1)"), {today + QStringLiteral("0012")});
    // Its buyer makes nothing: the room has a live registration here.
    salesBuyer(QStringLiteral("0000000070"), QStringLiteral("王二"), 0, {QStringLiteral("900001002301")});
    // A sales type whose code a deleted type holds here comes back.
    here(QStringLiteral("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001002', '旧商铺', 1)"));

    importAll(true);

    EXPECT_EQ(rows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm, fds_xmmc, fds_sssj, fds_kfsbm"), QStringLiteral("fds_xmbm like '0010%'")),
              (QStringList{QStringLiteral("001007|老区||null"), QStringLiteral("001008|一区||001005"), QStringLiteral("001009|一区东|001008|001005")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm, fds_kfsmc")),
              (QStringList{QStringLiteral("001004|本地开发"), QStringLiteral("001005|甲开发")}));
    // Buildings carry the sales developer code; the one imported before is not brought again.
    EXPECT_EQ(rows(QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_dlbm, fds_xmbm, fds_kfsbm")),
              (QStringList{QStringLiteral("001008001|001008|K01"), QStringLiteral("001009001|001009|K01")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm, fds_xmbm, fds_dlbm")),
              (QStringList{QStringLiteral("001001002301|001001|001001002"), QStringLiteral("001008001101|001008|001008001"),
                           QStringLiteral("001008001102|001008|001008001"), QStringLiteral("001009001201|001009|001009001")}));
    EXPECT_EQ(rows(QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("fds_zdbm, fds_sjmc, fds_zjm, fds_bz"), QStringLiteral("fds_bm = '037' and fdb_scbs = 0")),
              (QStringList{QStringLiteral("037040|900001002|001001002|dl"), QStringLiteral("037042|900001|001008|xm"), QStringLiteral("037043|900002|001009|xm"),
                           QStringLiteral("037044|900001001|001008001|dl"), QStringLiteral("037045|900002001|001009001|dl"),
                           QStringLiteral("037046|K01|001005|kfs")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs")),
              (QStringList{QStringLiteral("001001|住宅|0|0"), QStringLiteral("001002|商铺|1|0")}));
    // The rooms' registrations follow on; the room that had one before gets none; each row a new customer.
    EXPECT_EQ(rows(QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh, fds_fcbm, fds_khbm"), QStringLiteral("fds_djbh > ?"), {today + QStringLiteral("0007")}),
              (QStringList{today + QStringLiteral("0008|001008001101|KH00100058"), today + QStringLiteral("0009|001008001102|KH00100059"),
                           today + QStringLiteral("0010|001009001201|KH00100060")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm, fds_khmc"), QStringLiteral("fds_khbm > 'KH00100057' and fds_khbm < 'KH002'")),
              (QStringList{QStringLiteral("KH00100058|张三"), QStringLiteral("KH00100059|张三"), QStringLiteral("KH00100060|李四")}));
    EXPECT_EQ(rows(QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm"), QStringLiteral("fds_cbbm > ?"), {today + QStringLiteral("0012")}).size(), 6);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_cbdsb"), QStringLiteral("max(fds_cbbm)")), QStringList{today + QStringLiteral("0018")});
}

TEST_F(SalesImportRunDb, ProjectsAndDevelopersAreRenumberedEachByItsOwnTable)
{
    const struct {
        const char *name;
        bool projectsHere, developersHere;
        QStringList projects;   // code|developer of the imported projects
        QString developer;
    } cases[] = {
        {"developers here only", false, true,
         {QStringLiteral("900001|001005"), QStringLiteral("900002|001005")}, QStringLiteral("001005")},
        {"projects here only", true, false,
         {QStringLiteral("001008|K01"), QStringLiteral("001009|K01")}, QStringLiteral("K01")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.projectsHere)
            here(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ywdbm) values ('001007', 'A7', '老区', '001')"));
        if (c.developersHere)
            here(QStringLiteral("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fds_ywdbm) values ('001004', '本地开发', '001')"));
        importAll(false);
        EXPECT_EQ(rows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm, fds_kfsbm"), QStringLiteral("fds_xmbm <> '001007'")), c.projects);
        EXPECT_EQ(rows(QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm"), QStringLiteral("fds_kfsbm <> '001004'")), QStringList{c.developer});
        for (const char *sql : {"delete from tb_zl_xmb", "delete from tb_zl_kfsb", "delete from tb_zl_dlb", "delete from tb_zl_fczlb",
                                "delete from tb_zl_wylxb", "delete from tb_gy_xtzdwh where fds_bm = '037'"})
            here(QString::fromLatin1(sql));
    }
}

TEST_F(SalesImportRunDb, ACodeOutgrowingItsColumnEndsTheRunWithNothingStored)
{
    const struct {
        const char *name;
        std::function<void()> plant;
    } cases[] = {
        {"project serial past 999", [this] {
             here(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ywdbm) values ('001998', 'Z', '满', '001')"));
         }},
        {"developer serial past 999", [this] {
             here(QStringLiteral("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fds_ywdbm) values ('001999', '满', '001')"));
         }},
        {"code-pair serial past 999", [this] {
             here(QStringLiteral("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_bz, fdb_scbs) values ('037997', '037', 'x', 'xm', 1)"));
         }},
        {"customer number past 99999", [this] {
             here(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00199998', '满')"));
             here(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_ywdbm, fdb_scbs) values ('00119990101001', 'KH00199998', 'R', '001', 0)"));
         }},
        {"registrations of the day past 9999", [this] {
             here(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_fcbm, fdb_scbs) values (?, 'R', 1)"), {today + QStringLiteral("9998")});
         }},
        {"start readings of the day past 9999", [this] {
             here(QStringLiteral("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fdb_scbs) values (?, 'R', 1)"), {today + QStringLiteral("9995")});
         }},
    };
    addSuperUser(QStringLiteral("S1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        const QStringList before = counts();
        responder.clear();
        responder.answer(1, QStringLiteral("导入编号超出范围"));
        auto script = [&](ui::Window *w) {
            start(w, true);
            EXPECT_TRUE(w->isVisible());
        };
        openImport(script);
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("导入编号超出范围，导入中止！")});
        EXPECT_EQ(counts(), before);
        // Each case alone: what it planted goes again.
        for (const char *sql : {"delete from tb_zl_xmb", "delete from tb_zl_kfsb", "delete from tb_gy_xtzdwh where fds_bm = '037'",
                                "delete from tb_zl_khdab", "delete from tb_zl_rzdjb", "delete from tb_zl_cbdsb"})
            here(QString::fromLatin1(sql));
    }
}

TEST_F(SalesImportRunDb, RoomCodesAreTheirBuildingsCodeAndTheirOwnLastThreeCharacters)
{
    // Without renumbering a room whose code does not begin with its building's still gets one that does;
    // a short type code stands whole behind the business point.
    salesRoom(QStringLiteral("X12"), QStringLiteral("900002001"), QStringLiteral("900002"), QStringLiteral("7"), QString());
    salesRoom(QStringLiteral("ABCDE9"), QStringLiteral("900002001"), QStringLiteral("900002"), QStringLiteral("4987"), QString());
    importAll(false);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm, fds_wylx"), QStringLiteral("fds_fjh in ('X12', 'DE9')")),
              (QStringList{QStringLiteral("900002001DE9|001987"), QStringLiteral("900002001X12|0017")}));
}

// A code the sales database holds with a trailing blank is the code: the room is stored under its
// building as the building is stored, without the blank.
TEST_F(SalesImportRunDb, ASalesCodeWithATrailingBlankIsStoredWithout)
{
    salesRoom(QStringLiteral("Y17"), QStringLiteral("900002001 "), QStringLiteral("900002 "), QStringLiteral("7"), QString());
    importAll(false);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm, fds_dlbm"), QStringLiteral("fds_fjh = 'Y17'")),
              QStringList{QStringLiteral("900002001Y17|900002001")});
}

TEST_F(SalesImportRunDb, CommonColumnsAreFoundByNameInTheTargetsSelect)
{
    ui::Window *opened = nullptr;
    responder.onWindow(QStringLiteral("w_sltowy_interface"), [&](ui::Window *win) {
        opened = win;
        auto *w = qobject_cast<w_sltowy_interface *>(win);
        ASSERT_TRUE(w);
        Transaction &s = w->salesTransaction();
        s.settings = sales().settings;
        ASSERT_EQ(s.connect(false), 0) << s.SQLErrText.toStdString();
        dw::DataStore source, target;
        ASSERT_EQ(w->wf_create(QStringLiteral("select fds_xmbm, fds_xmbm as fds_xm, fdn_zdmj, fdn_cwsl, fdd_srsj, fds_xmmc as other "
                                              "from tb_zl_xmb"),
                               source, s),
                  1);
        ASSERT_EQ(w->wf_create(QStringLiteral("select fds_xmbm, fdn_zdmj, fdn_cwsl, fdd_srsj from tb_zl_xmb"), target, sqlca()), 1);
        QStringList cols, types;
        w_sltowy_interface::wf_getzhzd(cols, target, types, source);
        EXPECT_EQ(cols, (QStringList{QStringLiteral("fds_xmbm"), QStringLiteral("fds_xm"), QStringLiteral("fdn_zdmj"), QStringLiteral("fdn_cwsl"),
                                     QStringLiteral("fdd_srsj")}));
        EXPECT_EQ(types, (QStringList{QStringLiteral("char"), QStringLiteral("char"), QStringLiteral("decimal"), QStringLiteral("long"),
                                      QStringLiteral("datetime")}));
        // A column the sales database lacks: the message names management areas whatever is imported.
        responder.answer(1, QStringLiteral("导入管理区域资料时出错... \r\n"));
        dw::DataStore missing;
        EXPECT_EQ(w->wf_create(QStringLiteral("select fds_nosuch from tb_zl_wylxb"), missing, s), -1);
        w->close();
    });
    ui::openWindow(QStringLiteral("w_sltowy_interface"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesImportRunDb, AFailureAtEachSaveLeavesNothing)
{
    const struct {
        const char *table;
        const char *text;
    } cases[] = {{"tb_zl_kfsb", "转换失败...!6"},  {"tb_zl_xmb", "转换失败...!1"},   {"tb_zl_dlb", "转换失败...!2"},
                 {"tb_zl_wylxb", "转换失败...!5"}, {"tb_zl_fczlb", "转换失败...!3"},  {"tb_zl_rzdjb", "转换失败...!5"},
                 {"tb_zl_cbdsb", "转换失败...!6"}, {"tb_zl_khdab", "转换失败...!7"},  {"tb_gy_xtzdwh", "转换失败...!4"}};
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    if (pg)
        here(QStringLiteral("create function refuse_import() returns trigger language plpgsql as $$ begin raise exception 'refused here'; end $$"));
    addSuperUser(QStringLiteral("S1"));
    const QStringList before = counts();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        if (pg)
            here(QStringLiteral("create trigger refuse before insert on %1 for each row execute function refuse_import()").arg(table));
        else
            here(QStringLiteral("create trigger refuse_%1 before insert on %1 begin select raise(abort, 'refused here'); end").arg(table));
        responder.clear();
        responder.answer(1, QString::fromUtf8(c.text));
        bool stillOpen = false;
        QString label;
        auto script = [&](ui::Window *w) {
            start(w, true);
            stillOpen = w->isVisible();
            // The sales database is let go after every run.
            EXPECT_FALSE(qobject_cast<w_sltowy_interface *>(w)->salesTransaction().isConnected());
            label = control(w, QStringLiteral("st_5"))->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        };
        openImport(script);
        const QStringList texts = responder.messageTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(c.text) + QStringLiteral("\r\n"))) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(QStringLiteral("refused here"))) << texts[0].toStdString();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(label, QStringLiteral("hidden"));
        EXPECT_EQ(counts(), before);
        if (pg)
            here(QStringLiteral("drop trigger refuse on %1").arg(table));
        else
            here(QStringLiteral("drop trigger refuse_%1").arg(table));
    }
}

TEST_F(SalesImportRunDb, TheFieldsAreCheckedAndARefusedConnectionIsNamed)
{
    const struct {
        const char *server;
        const char *database;
        QString message;
    } cases[] = {{"   ", "x", QStringLiteral("请输入服务器名称")},
                 {"", "", QStringLiteral("请输入服务器名称")},
                 {"srv", "  ", QStringLiteral("请输入数据库名称")},
                 {" /nowhere/at/all ", " nothing.db ", QStringLiteral("连接到售楼系统'/nowhere/at/all.nothing.db'出错\r\n请检查输入参数是否正确...!")}};
    openImport([&](ui::Window *w) {
        for (const auto &c : cases) {
            responder.clear();
            responder.answer(1);
            type(w, QStringLiteral("sle_server"), QString::fromUtf8(c.server));
            type(w, QStringLiteral("sle_db"), QString::fromUtf8(c.database));
            click(w, QStringLiteral("cb_1"));
            EXPECT_EQ(responder.messageTexts(), QStringList{c.message});
            EXPECT_TRUE(w->isVisible());
        }
    });
    EXPECT_EQ(count(QStringLiteral("tb_zl_xmb")), 0);
}

TEST_F(SalesImportRunDb, AQueryTheSalesDatabaseCannotAnswerEndsTheRunWithItsReason)
{
    onSales(QStringLiteral("drop view v_tb_xs_xsdjb"));
    const QStringList before = counts();
    responder.answer(1, QStringLiteral("导入管理区域资料时出错... \r\n"));
    openImport([&](ui::Window *w) {
        start(w, true);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(control(w, QStringLiteral("st_5"))->isVisible());
    });
    const QStringList texts = responder.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_GT(texts[0].size(), QStringLiteral("导入管理区域资料时出错... \r\n").size());
    EXPECT_EQ(counts(), before);
}

// A read that fails midway (here a row the sales database cannot compute) stops the run before
// anything is stored, and the message names the table; no "导出完毕".
TEST_F(SalesImportRunDb, AReadThatFailsMidwayStopsTheRunWithTheTableNamed)
{
    onSales(QStringLiteral("drop view v_tb_xs_xsdjb"));
    if (sales().dbms() == Dbms::PostgreSQL)
        onSales(QStringLiteral("create view v_tb_xs_xsdjb as select fds_khbm, fds_fcbm, "
                               "case when fds_khbm = '0000000031' then (1 / (length(fds_xszt) - 1))::text else fds_xszt end as fds_xszt "
                               "from tb_xs_xsdjb"));
    else
        onSales(QStringLiteral("create view v_tb_xs_xsdjb as select fds_khbm, fds_fcbm, "
                               "case when fds_khbm = '0000000031' then abs(-9223372036854775807 - 1) else fds_xszt end as fds_xszt "
                               "from tb_xs_xsdjb"));
    const QStringList before = counts();
    const QString head = QStringLiteral("读取表“tb_xs_khb”时出错，转换已停止，没有保存任何数据！\r\n");
    responder.answer(1, head);
    openImport([&](ui::Window *w) {
        start(w, true);
        EXPECT_TRUE(w->isVisible());
    });
    const QStringList texts = responder.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(head)) << texts[0].toStdString();
    EXPECT_GT(texts[0].size(), head.size());
    EXPECT_EQ(counts(), before);
}

// A value that its column here cannot hold stops the run with the row and the column named, the
// same on both backends (SQLite would store it, PostgreSQL refuse the save); nothing is stored.
TEST_F(SalesImportRunDb, AValueBeyondItsColumnStopsTheRunWithTheRowAndColumnNamed)
{
    const bool pg = sales().dbms() == Dbms::PostgreSQL;
    // The sales database's own columns hold what its program let through.
    if (pg) {
        onSales(QStringLiteral("drop view v_tb_xs_xsdjb"));
        onSales(QStringLiteral("alter table tb_xs_khb alter column fds_khmc type text"));
        onSales(QStringLiteral("create view v_tb_xs_xsdjb as select fds_khbm, fds_fcbm, fds_xszt from tb_xs_xsdjb"));
        onSales(QStringLiteral("alter table tb_zl_dlb alter column fdn_jzmj type varchar(20)"));
    }
    struct Case {
        const char *name;
        QString sql;
        QVariantList args;
        bool customers;
        QString message;
    };
    const Case cases[] = {
        {"a building's area that is no number", QStringLiteral("update tb_zl_dlb set fdn_jzmj = 'abc' where fds_dlbm = '900002001'"), {},
         false, QStringLiteral("表“tb_zl_dlb”第2行的“fdn_jzmj”的值“abc”不是有效的数值，转换已停止，没有保存任何数据！")},
        {"a buyer's name of 5,000 characters", QStringLiteral("update tb_xs_khb set fds_khmc = ? where fds_khbm = '0000000031'"),
         {QString(5000, QChar(u'名'))}, true,
         QStringLiteral("表“tb_xs_khb”第3行的“fds_khmc”长度超过50个字节，转换已停止，没有保存任何数据！")},
        {"26 Chinese characters are 52 bytes", QStringLiteral("update tb_xs_khb set fds_khmc = ? where fds_khbm = '0000000031'"),
         {QString(26, QChar(u'名'))}, true,
         QStringLiteral("表“tb_xs_khb”第3行的“fds_khmc”长度超过50个字节，转换已停止，没有保存任何数据！")},
    };
    const QStringList before = counts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        onSales(c.sql, c.args);
        responder.clear();
        responder.answer(1, c.message);
        openImport([&](ui::Window *w) {
            start(w, c.customers);
            EXPECT_TRUE(w->isVisible());
        });
        EXPECT_EQ(responder.messageTexts(), QStringList{c.message});
        EXPECT_EQ(counts(), before);
        // Put right for the next case.
        onSales(QStringLiteral("update tb_zl_dlb set fdn_jzmj = '9876.54'"));
        onSales(QStringLiteral("update tb_xs_khb set fds_khmc = '李四' where fds_khbm = '0000000031'"));
    }
    // 25 characters are 50 bytes: they fit.
    onSales(QStringLiteral("update tb_xs_khb set fds_khmc = ? where fds_khbm = '0000000031'"), {QString(25, QChar(u'名'))});
    importAll(true);
    EXPECT_EQ(rows(QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khmc"), QStringLiteral("fds_khmc like ?"), {QStringLiteral("名%")}),
              QStringList{QString(25, QChar(u'名'))});
}

// The house types are read with the rooms: a read that fails, or an area that is no number in a
// house type a room takes, stops the run with nothing stored; a house type no room takes is not looked at.
TEST_F(SalesImportRunDb, AHouseTypeThatCannotBeReadOrConvertedStopsTheRun)
{
    if (sales().dbms() == Dbms::PostgreSQL)
        onSales(QStringLiteral("alter table tb_zl_hxb alter column fdn_xsmj type varchar(20)"));
    // A type no room takes, with an area that is no number.
    salesHouseType(QStringLiteral("H7"), QStringLiteral("TX0001"), {QStringLiteral("abc"), 1, 1, 1, 1});
    auto refused = [&](const QString &message) {
        const QStringList before = counts();
        responder.clear();
        responder.answer(1, message);
        openImport([&](ui::Window *w) {
            start(w, false);
            EXPECT_TRUE(w->isVisible());
        });
        const QStringList texts = responder.messageTexts();
        EXPECT_EQ(counts(), before);
        return texts;
    };
    {
        SCOPED_TRACE("a house type's area that is no number");
        onSales(QStringLiteral("update tb_zl_hxb set fdn_xsmj = 'abc' where fds_hxbm = 'H1'"));
        const QString message = QStringLiteral("表“tb_zl_hxb”中户型“H1”的“fdn_xsmj”的值“abc”不是有效的数值，转换已停止，没有保存任何数据！");
        EXPECT_EQ(refused(message), QStringList{message});
    }
    {
        SCOPED_TRACE("put right, the type no room takes stays as it is");
        onSales(QStringLiteral("update tb_zl_hxb set fdn_xsmj = '89.5' where fds_hxbm = 'H1'"));
        importAll(false);
        EXPECT_EQ(rows(QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm, fdn_jzmj, fdn_tnmj"), QStringLiteral("fds_fcbm = '900001001101'")),
                  QStringList{QStringLiteral("900001001101|89.5|70.25")});
    }
    {
        SCOPED_TRACE("the house types unreadable");
        onSales(QStringLiteral("alter table tb_zl_hxb drop column fdn_tnmj"));
        const QString head = QStringLiteral("读取表“tb_zl_hxb”时出错，转换已停止，没有保存任何数据！\r\n");
        const QStringList texts = refused(head);
        ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts[0].startsWith(head)) << texts[0].toStdString();
        EXPECT_GT(texts[0].size(), head.size());
    }
}

// The rooms' house types are read after the rooms query has read the same table: that read failing
// on its own stops the run too. On SQLite a row whose house type is a number beyond any decimal
// fails its fetch midway (the rooms query never reads the column out); on PostgreSQL, which hands
// a result whole, the table becomes a view whose column fails in that read only.
TEST_F(SalesImportRunDb, TheRoomsHouseTypesFailingToReadAloneStopsTheRun)
{
    if (sales().dbms() == Dbms::SQLite) {
        onSales(QStringLiteral("alter table tb_zl_fczlb drop column fds_hxbm"));
        onSales(QStringLiteral("alter table tb_zl_fczlb add column fds_hxbm decimal(18,2)"));
        onSales(QStringLiteral("update tb_zl_fczlb set fds_hxbm = 1e300 where fds_fcbm = '900001001102'"));
    } else {
        onSales(QStringLiteral("alter table tb_zl_fczlb rename to tb_zl_fczlb_t"));
        onSales(QStringLiteral("alter table tb_zl_fczlb_t rename column fds_hxbm to fds_hxbm_t"));
        onSales(QStringLiteral("create view tb_zl_fczlb as select t.*, case when current_query() like "
                               "'%select fds_fcbm, fds_hxbm from tb_zl_fczlb%' and t.fds_fcbm = '900001001102' "
                               "then (1 / (length(t.fds_fcbm) - length(t.fds_fcbm)))::text else t.fds_hxbm_t end as fds_hxbm "
                               "from tb_zl_fczlb_t t"));
    }
    const QStringList before = counts();
    const QString head = QStringLiteral("读取表“tb_zl_fczlb”时出错，转换已停止，没有保存任何数据！\r\n");
    responder.clear();
    responder.answer(1, head);
    openImport([&](ui::Window *w) {
        start(w, false);
        EXPECT_TRUE(w->isVisible());
    });
    const QStringList texts = responder.messageTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(head)) << texts[0].toStdString();
    EXPECT_GT(texts[0].size(), head.size());
    EXPECT_EQ(counts(), before);
}

TEST_F(SalesImportRunDb, TheStartButtonIsTheRightsAndF1OpensTheHelp)
{
    QDir().mkpath(workDir() + QStringLiteral("help"));
    QFile help(workDir() + QStringLiteral("help/zomahelp.hlp"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    addSuperUser(QStringLiteral("S1"));
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    addOperator(QStringLiteral("00000002"), QStringLiteral("A02"), QStringLiteral("李四"), QStringLiteral("PW2"));
    for (const char *user : {"00000001", "00000002"})
        here(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, '05_10', '05', 'T')"), {QString::fromLatin1(user)});
    here(QStringLiteral("insert into user_power (user_id, gn_mk_id) values ('00000001', '05_10_08')"));
    db().commit();
    const struct {
        const char *number;
        const char *password;
        bool start;
    } cases[] = {{"GUEST", "s1", true}, {"A01", "pw1", true}, {"A02", "pw2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        responder.clear();
        bool shown = false;
        openImport(
            [&](ui::Window *w) {
                shown = control(w, QStringLiteral("cb_1"))->isVisible();
                if (c.start)
                    grab(w, QStringLiteral("w_sltowy_interface.png"));
                key(w, QStringLiteral("sle_server"), Qt::Key_F1);
            },
            QString::fromLatin1(c.number), QString::fromLatin1(c.password));
        EXPECT_EQ(shown, c.start);
        ASSERT_FALSE(responder.calls().isEmpty());
        const DialogCall &call = responder.calls().last();
        EXPECT_EQ(call.kind, QStringLiteral("help"));
        EXPECT_EQ(call.detail, QStringLiteral("售楼数据接口"));
        closeAllWindows();
    }
}

// The start button shows the right held at the open; the run reads it when it starts. Taken away
// at another workstation while the window stands, 开始 is refused and nothing is imported.
TEST_F(SalesImportRunDb, ARightTakenAwayMeanwhileRefusesTheRun)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    here(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '05_10', '05', 'T')"));
    here(QStringLiteral("insert into user_power (user_id, gn_mk_id) values ('00000001', '05_10_08')"));
    db().commit();
    const QStringList projects = rows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"));
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    openImport(
        [&](ui::Window *w) {
            ASSERT_TRUE(control(w, QStringLiteral("cb_1"))->isVisible());
            ASSERT_EQ(secondConnection()->execute(QStringLiteral("delete from user_power where user_id = '00000001'")), 0);
            responder.answer(1, noRight);
            start(w, true);
        },
        QStringLiteral("A01"), QStringLiteral("pw1"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{noRight});
    EXPECT_EQ(rows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm")), projects);
}

TEST(SalesImportTypeRule, BaseTypeNamesDecideWhatIsCopied)
{
    using salesimport::Copy;
    const struct {
        const char *type;
        Copy copy;
    } cases[] = {{"char", Copy::Text},      {"varchar", Copy::Text},     {"string", Copy::Text},        {"text", Copy::Text},
                 {"integer", Copy::Number}, {"smallint", Copy::Number},  {"numeric", Copy::Number},     {"decimal", Copy::Number},
                 {"long", Copy::Number},    {"double", Copy::Number},    {"datetime", Copy::DateTime},  {"date", Copy::DateTime},
                 {"int", Copy::Nothing},    {"number", Copy::Nothing},   {"real", Copy::Nothing},       {"time", Copy::Nothing},
                 {"Char", Copy::Nothing},   {"", Copy::Nothing}};
    for (const auto &c : cases)
        EXPECT_EQ(salesimport::copyOf(QString::fromLatin1(c.type)), c.copy) << c.type;
}

// Only 开始 stores: the fields name the sales database, and what a failed run converted is no one's
// typing. 张三, holding 05_10 and its 05_10_08, types the fields and starts a run that fails at the
// customers (the sales database's registrations cannot be read), with the projects, buildings,
// rooms and developers converted on the hidden pages; the close box closes unasked and stores none.
TEST_F(SalesImportRunDb, DeclaredSave_w_sltowy_interface)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    here(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '05_10', '05', 'T')"));
    here(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '05_10_08', '05_10')"));
    db().commit();
    onSales(QStringLiteral("drop view v_tb_xs_xsdjb"));
    ASSERT_TRUE(loginAs(QStringLiteral("A01"), QStringLiteral("pw1")));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sltowy_interface"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               openImport(inside, QStringLiteral("A01"), QStringLiteral("pw1"));
                           },
                       .type =
                           [&](ui::Window *w) {
                               responder.answer(1, QStringLiteral("导入管理区域资料时出错... \r\n"));
                               start(w, true);
                               EXPECT_EQ(responder.pending(), 0);
                               EXPECT_GT(control<ui::DwControl>(w, QStringLiteral("dw_3"))->rowCount(), 0);
                               EXPECT_GT(control<ui::DwControl>(w, QStringLiteral("dw_5"))->rowCount(), 0);
                           },
                       .stored =
                           [this] {
                               return QStringLiteral("%1|%2|%3|%4")
                                   .arg(count(QStringLiteral("tb_zl_kfsb")))
                                   .arg(count(QStringLiteral("tb_zl_xmb")))
                                   .arg(count(QStringLiteral("tb_zl_dlb")))
                                   .arg(count(QStringLiteral("tb_zl_fczlb")));
                           },
                       .before = QStringLiteral("0|0|0|0"),
                       .after = QStringLiteral("0|0|0|0"),
                       .closeButton = QStringLiteral("cb_3"),
                       .saveRight = QStringLiteral("05_10_08")});
}
