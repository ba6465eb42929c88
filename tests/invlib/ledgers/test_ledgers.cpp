// The rental ledger and the stock alarm, opened by name as nothing in the program opens them: what
// each lists for its warehouse, customer, alarm kind and search choice, and the lists printed into
// PDFs.
#include "invlib/InventoryFixture.h"

#include "invlib/ledgers/w_kcgl_zltz.h"
#include "invlib/ledgers/w_rck_kcbj.h"
#include "stocklib/common/uo_ckxz.h"
#include "syslib/settings/uo_cmd_help.h"

#include <QHash>

using namespace vq;
using namespace vq::test;

namespace {

QString rowsOf(ui::DwControl *dw, const char *columns)
{
    QStringList out;
    for (int r = 1; r <= dw->rowCount(); ++r) {
        QStringList cells;
        for (const QString &c : QString::fromLatin1(columns).split(u' '))
            cells << (c.startsWith(QLatin1String("=")) ? dw->describe(QStringLiteral("Evaluate('string(%1, \"0.00\")', %2)").arg(c.mid(1)).arg(r))
                                                       : dw->dataStore()->getItemString(r, c).trimmed());
        out << cells.join(u'|');
    }
    return out.join(u'/');
}

class RentalLedgerDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        execute("insert into tb_zl_khzlb (fds_khbm, fds_khmc) values ('K0000001', '张三'), ('K0000002', '李五')");
        const QString k1 = QStringLiteral("K0000001"), k2 = QStringLiteral("K0000002"), k3 = QStringLiteral("K0000003");
        const QString main = QStringLiteral("00101"), branch = QStringLiteral("00102");
        struct Doc { const char *key; const char *type; const char *warehouse; QDate date; QString customer; const char *part; const char *qty; bool approved; };
        const Doc docs[] = {
            {"001202601050001", "06", "00101", {2026, 1, 5}, k1, "00000001", "10", true},
            {"001202601100001", "07", "00101", {2026, 1, 10}, k1, "00000001", "4", true},    // partly returned
            {"001202601030001", "06", "00101", {2026, 1, 3}, k1, "00000003", "5", true},
            {"001202601020001", "07", "00101", {2026, 1, 2}, k1, "00000003", "2", true},     // before the first issue
            {"001202601100002", "07", "00101", {2026, 1, 10}, k2, "00000002", "3", true},    // never lent
            {"001202601060001", "06", "00102", {2026, 1, 6}, k3, "00000001", "1", true},     // no name row
            {"001202601070001", "06", "00101", {2026, 1, 7}, k2, "00000004", "0", true},     // lent nothing
            {"001202601080001", "06", "00101", {2026, 1, 8}, k1, "00000001", "100", false},  // not approved
        };
        for (const Doc &d : docs) {
            addDocument(QString::fromLatin1(d.key), QString::fromLatin1(d.type), d.type[1] == '6' ? 1 : 0, QString::fromLatin1(d.warehouse), d.date,
                        {{QString::fromLatin1(d.part), QString::fromLatin1(d.qty), QStringLiteral("2")}}, QString(), d.customer);
            if (d.approved)
                execute("update tb_kcgl_rckzd set fdb_fhbz = 1 where fds_rckdbm = ?", {QString::fromLatin1(d.key)});
        }
        (void)main;
        (void)branch;
        frame = loginHolding(allRights());
    }
    w_kcgl_zltz *openLedger() { return dynamic_cast<w_kcgl_zltz *>(ui::openSheet(QStringLiteral("w_kcgl_zltz"))); }
};

const char *kLedger = "v_tb_kcgl_rckmx_fds_khbm v_tb_kcgl_rckmx_fds_ckbm tb_zl_wlml_fds_wlbh fdn_zlsl fdn_zlje fdn_thsl fdn_thje =fdn_whsl =fdn_whje";

TEST_F(RentalLedgerDb, WhatEachCustomerStillHoldsFromTheFirstIssueOn)
{
    w_kcgl_zltz *w = openLedger();
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_EQ(w->title(), QStringLiteral("租赁台帐"));
    EXPECT_TRUE(w->pb_4->isVisible());
    QStringList entries;
    for (int i = 1; i <= w->ddlb_2->count(); ++i)
        entries << w->ddlb_2->text(i);
    EXPECT_EQ(entries.join(u','), QStringLiteral("张三,李五,K0000003,全部租赁客户"));
    EXPECT_EQ(w->ddlb_2->text(), QStringLiteral("全部租赁客户"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    struct Case { const char *customer; const char *warehouse; const char *text; const char *rows; };
    const Case cases[] = {
        // Sorted by customer, warehouse and part; the part never lent and the nothing lent held back.
        {"全部租赁客户", "全部仓库", "",
         "K0000001|00101|1001|10.00|20.00|4.00|8.00|6.00|12.00/K0000001|00101|2001|5.00|10.00|0.00|0.00|5.00|10.00/"
         "K0000003|00102|1001|1.00|2.00|0.00|0.00|1.00|2.00"},
        {"张三", "全部仓库", "", "K0000001|00101|1001|10.00|20.00|4.00|8.00|6.00|12.00/K0000001|00101|2001|5.00|10.00|0.00|0.00|5.00|10.00"},
        {"K0000003", "全部仓库", "", "K0000003|00102|1001|1.00|2.00|0.00|0.00|1.00|2.00"},
        {"李五", "全部仓库", "", ""},
        {"全部租赁客户", "分库", "", "K0000003|00102|1001|1.00|2.00|0.00|0.00|1.00|2.00"},
        {"全部租赁客户", "总库", "电", "K0000001|00101|2001|5.00|10.00|0.00|0.00|5.00|10.00"},
        {"全部租赁客户", "总库", "'", ""},
    };
    for (const Case &c : cases) {
        chooseEntry(w->ddlb_2, QString::fromUtf8(c.customer));
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        type(w, QStringLiteral("sle_1"), QString::fromUtf8(c.text));
        click(w, QStringLiteral("pb_2"));
        processEvents();
        EXPECT_EQ(rowsOf(w->dw_1, kLedger), QString::fromUtf8(c.rows)) << c.customer << " " << c.warehouse << " " << c.text;
    }

    chooseEntry(w->ddlb_2, QStringLiteral("全部租赁客户"));
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
    w->sle_1->clear();
    click(w, QStringLiteral("pb_2"));
    processEvents();
    EXPECT_FALSE(shot(w, QStringLiteral("w_kcgl_zltz.png")).isEmpty());
    // Each customer stands once at the head of its rows, on the screen and in print.
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("v_tb_kcgl_rckmx_fds_khbm")), QStringLiteral("张三|-|K0000003"));
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("tb_zl_wlml_fds_wlbh")), QStringLiteral("1001|2001|1001"));
    const QString text = printInto(workDir() + QStringLiteral("ledger.pdf"), [&] { click(w, QStringLiteral("pb_1")); }, false);
    const QString date = reader().serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    expectLines(text, {QStringLiteral("租赁台帐"), QStringLiteral("仓库：全部仓库 租赁客户：全部租赁客户 打印时间：") + date,
                       QStringLiteral("张三 1001 螺丝 个 10 20.00 4 8.00 6 12.00 总库"),
                       QStringLiteral("2001 电线 个 5 10.00 0 0.00 5 10.00 总库"),
                       QStringLiteral("K0000003 1001 螺丝 个 1 2.00 0 0.00 1 2.00 分库")});
    EXPECT_EQ(text.count(QStringLiteral("张三")), 1) << text.toStdString();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RentalLedgerDb, OneCustomerIsFixedAndNoneListsNothing)
{
    execute("update tb_kcgl_rckzd set fdb_fhbz = 0 where fds_khbm <> 'K0000001'");
    w_kcgl_zltz *w = openLedger();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ddlb_2->count(), 1);
    EXPECT_EQ(w->ddlb_2->text(), QStringLiteral("张三"));
    EXPECT_FALSE(w->ddlb_2->isEnabled());
    click(w, QStringLiteral("pb_2"));
    processEvents();
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    w->close();
    processEvents();

    execute("update tb_kcgl_rckzd set fdb_fhbz = 0");
    w = openLedger();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ddlb_2->count(), 0);
    click(w, QStringLiteral("pb_2"));
    processEvents();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    // An empty list prints nothing.
    click(w, QStringLiteral("pb_1"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

class StockAlarmDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        addStock(QStringLiteral("00101"), QStringLiteral("00000001"), "3", "3", "1", "一号架", 0, 5);    // 3 below 5, no upper
        addStock(QStringLiteral("00101"), QStringLiteral("00000002"), "3", "3", "1", nullptr, 0, 0);  // limits 0
        addStock(QStringLiteral("00101"), QStringLiteral("00000003"), "-2", "0", "0");                 // limits null
        addStock(QStringLiteral("00101"), QStringLiteral("00000004"), "5", "5", "1", nullptr, 9, 5);  // equal to the lower
        addStock(QStringLiteral("00101"), QStringLiteral("00000005"), "12", "12", "1", nullptr, 10, 2); // 12 above 10
        addStock(QStringLiteral("00102"), QStringLiteral("00000002"), "10", "10", "1", nullptr, 10, 0); // equal to the upper
        addStock(QStringLiteral("00102"), QStringLiteral("00000003"), "1", "1", "1", nullptr, 0, 2);
        execute("update tb_kcgl_kcb set fdn_kcsx = null, fdn_kcxx = null where fds_kcbm = '0010100000003'");
        execute("update tb_zl_wlml set fds_cx = '解放' where fds_wlbm = '00000001'");
        frame = loginHolding(allRights());
    }
};

TEST_F(StockAlarmDb, RowsOutsideTheirNonZeroLimitsAreListed)
{
    auto *w = dynamic_cast<w_rck_kcbj *>(ui::openSheet(QStringLiteral("w_rck_kcbj")));
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_EQ(w->title(), QStringLiteral("库存报警"));
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_FALSE(w->pb_4->isVisible());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    struct Case { bool lower; const char *warehouse; const char *text; const char *rows; };
    const char *columns = "tb_kcgl_kcb_fds_ckbm tb_zl_wlml_fds_wlbh tb_kcgl_kcb_fdn_kcsl tb_zl_wlml_fdn_kcsx tb_zl_wlml_fdn_kcxx";
    const Case cases[] = {
        {true, "总库", "", "00101|1001|3.00|0|5"},
        {true, "全部仓库", "", "00101|1001|3.00|0|5/00102|2001|1.00|0|2"},
        {false, "总库", "", "00101|3001|12.00|10|2"},
        {false, "全部仓库", "", "00101|3001|12.00|10|2"},
        {true, "全部仓库", "电", "00102|2001|1.00|0|2"},
        {true, "全部仓库", "'", ""},
    };
    for (const Case &c : cases) {
        (c.lower ? w->rb_1 : w->rb_2)->click();
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        type(w, QStringLiteral("sle_1"), QString::fromUtf8(c.text));
        click(w, QStringLiteral("pb_2"));
        processEvents();
        QStringList rows = rowsOf(w->dw_1, columns).split(u'/', Qt::SkipEmptyParts);
        rows.sort();
        EXPECT_EQ(rows.join(u'/'), QString::fromUtf8(c.rows)) << c.lower << " " << c.warehouse << " " << c.text;
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('rowcount()', 0)")), QString::number(w->dw_1->rowCount()));
    }
    w->rb_1->click();
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
    w->sle_1->clear();
    click(w, QStringLiteral("pb_2"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_kcbj.png")).isEmpty());
    // Switching the kind alone reads nothing.
    w->rb_2->click();
    EXPECT_EQ(w->dw_1->rowCount(), 2);

    w->rb_1->click();
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    w->sle_1->clear();
    click(w, QStringLiteral("pb_2"));
    const QString text = printInto(workDir() + QStringLiteral("alarm.pdf"), [&] { click(w, QStringLiteral("pb_1")); }, false);
    const QString date = reader().serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    expectLines(text, {QStringLiteral("库存报警表"), QStringLiteral("仓库：总库 管理员：李四 打印时间：") + date,
                       QStringLiteral("1001 螺丝 解放 个 3 0 5 一号架 总库")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockAlarmDb, EachWarehouseIsShownOnlyWhereItChangesFromTheRowAbove)
{
    // A second part under its lower limit in the main warehouse.
    execute("update tb_kcgl_kcb set fdn_kcxx = 5 where fds_kcbm = '0010100000002'");
    auto *w = dynamic_cast<w_rck_kcbj *>(ui::openSheet(QStringLiteral("w_rck_kcbj")));
    ASSERT_TRUE(w);
    processEvents();
    w->rb_1->click();
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
    click(w, QStringLiteral("pb_2"));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    // The list keeps the stock table's order: the warehouse the row above shows is left out, a
    // change of warehouse shown.
    const QHash<QString, QString> names{{QStringLiteral("00101"), QStringLiteral("总库")}, {QStringLiteral("00102"), QStringLiteral("分库")}};
    QStringList expected;
    for (int r = 1; r <= 3; ++r) {
        const QString code = w->dw_1->dataStore()->getItemString(r, QStringLiteral("tb_kcgl_kcb_fds_ckbm")).trimmed();
        const bool same = r > 1 && code == w->dw_1->dataStore()->getItemString(r - 1, QStringLiteral("tb_kcgl_kcb_fds_ckbm")).trimmed();
        expected << (same ? QStringLiteral("-") : names.value(code));
    }
    EXPECT_EQ(expected.count(QStringLiteral("-")), 1) << "the main warehouse's two rows come together";
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("tb_kcgl_kcb_fds_ckbm")), expected.join(u'|'));

    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    click(w, QStringLiteral("pb_2"));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("tb_kcgl_kcb_fds_ckbm")), QStringLiteral("总库|-"));
    const bool screwFirst = w->dw_1->dataStore()->getItemString(1, QStringLiteral("tb_zl_wlml_fds_wlbh")).trimmed() == QLatin1String("1001");
    const QString text = printInto(workDir() + QStringLiteral("alarm.pdf"), [&] { click(w, QStringLiteral("pb_1")); }, false);
    const QString screw = QStringLiteral("1001 螺丝 解放 个 3 0 5 一号架"), washer = QStringLiteral("1002 垫片 个 3 0 5");
    expectLines(text, {screwFirst ? screw + QStringLiteral(" 总库") : screw, screwFirst ? washer : washer + QStringLiteral(" 总库")});
    EXPECT_EQ(text.count(QStringLiteral("总库")), 2) << "the heading's and the first row's\n" << text.toStdString();
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
