// The receipt reports in the report browser, opened as the statistics selector opens them and
// printed to PDF: only confirmed order receipts (returns to supplier in their own report), the
// catalogue's current names against the names stored on the lines, and the totals.
#include "matlib/receipts/ReceiptsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReceiptReportDb : public ReceiptsDb {
protected:
    void SetUp() override
    {
        ReceiptsDb::SetUp();
        if (HasFatalFailure())
            return;
        storeReceipt(QStringLiteral("R00100001"), QStringLiteral("30101"), 1, QStringLiteral("订单入库"), {});
        storeReceipt(QStringLiteral("R00100002"), QStringLiteral("30102"), 0);
        storeReceipt(QStringLiteral("R00100003"), QStringLiteral("30103"), 1, QStringLiteral("退料入库"));
        storeReceipt(QStringLiteral("R00100004"), QStringLiteral("30104"), 1, QStringLiteral("库存调整"));
        storeReceipt(QStringLiteral("C00100001"), QStringLiteral("30201"), 1, QString());
        execute("update tb_wl_rckzb set fds_pz = '水泥,沙子,石子', fdn_sl = 6, fdn_je = 7.5, fds_cgr = '王五' where fds_kcbm = 'R00100001'");
        execute("update tb_wl_rckzb set fdn_sl = 1, fdn_je = 1.25, fds_cgr = '孙七', fdd_rcrq = '2026-03-05 00:00:00' "
                "where fds_kcbm = 'C00100001'");
        struct Line { const char *code, *material, *name, *quantity, *amount; };
        for (const Line &l : {Line{"001", "00100003", "石子", "3", "3.75"}, Line{"002", "00100001", "水泥", "2", "2.5"},
                              Line{"003", "00100002", "沙子", "1", "1.25"}})
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) "
                    "values (?, 'R00100001', 'R', ?, ?, ?, 1.25, ?, 0, 1)",
                    {QStringLiteral("R00100001") + QLatin1String(l.code), QLatin1String(l.material), QString::fromUtf8(l.name),
                     QLatin1String(l.quantity), QLatin1String(l.amount)});
        // The materials numbered in digits, as the printed lines below give them.
        execute("update tb_wl_clsxb set fds_clbh = '1' || substr(fds_clbh, 2)");
        execute("update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
        // Renamed in the catalogue after the receipt.
        execute("update tb_wl_clsxb set fds_clmc = '水泥新' where fds_clbm = '00100001'");
    }
};

TEST_F(ReceiptReportDb, EachReportListsItsConfirmedDocumentsAndTotals)
{
    frame = loginHolding(allRights());
    ASSERT_TRUE(frame);
    const QString today = QStringLiteral("打印日期:") + reader().serverNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case { const char *layout, *code; QStringList lines; };
    const Case cases[] = {
        {"d_rept_rktz", "000076",
         {QStringLiteral("蓝桥物业物料入库汇总表"), QStringLiteral("入库日期 入库单号 供应商 进货类别 采购人 品种 数量 金额 发票类型 发票号 付款方式 仓库管理员 备注"),
          QStringLiteral("2026-03-02 30101 建材行 王五 水泥,沙子,石子 6.00 7.50"), QStringLiteral("1 6.00 7.50")}},
        {"d_rept_pjrkmx", "000075",
         {QStringLiteral("蓝桥物业物料入库明细表"), QStringLiteral("入库日期 入库单号 供应商 材料编号 材料名称 规格 型号 单位 入库数量 退货数量 单价 金额"),
          QStringLiteral("2026-03-02 30101 建材行 101 水泥新 2.00 0.00 1.25 2.50"), QStringLiteral("102 沙子 1.00 0.00 1.25 1.25"),
          QStringLiteral("103 石子 3.00 0.00 1.25 3.75"), QStringLiteral("3 6.00 0.00 7.50")}},
        {"d_rept_rkylb", "000140",
         {QStringLiteral("蓝桥物业物料入库清单"), QStringLiteral("入库清单"),
          QStringLiteral("30101 2026-03-02 建材行 王五 订单入库 水泥,沙子,石子 6.00 7.50 101 水泥 2.00 1.25 2.50"),
          QStringLiteral("30101 2026-03-02 建材行 王五 订单入库 水泥,沙子,石子 6.00 7.50 102 沙子 1.00 1.25 1.25"),
          QStringLiteral("30101 2026-03-02 建材行 王五 订单入库 水泥,沙子,石子 6.00 7.50 103 石子 3.00 1.25 3.75"),
          QStringLiteral("总计 6.00 3.75 7.50")}},
        {"d_rept_cktz", "000077",
         {QStringLiteral("蓝桥物业物料退库明细表"), QStringLiteral("出库日期 出库单号 供应商 经办人 数量 金额 仓库管理员 备注"), QStringLiteral("2026-03-05 30201 建材行 孙七 1.00 1.25"),
          QStringLiteral("1 1.00 1.25")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        const QStringList lines = printReport(c.layout, c.code);
        const QString all = lines.join(QLatin1Char('\n'));
        for (const QString &expected : c.lines)
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n in \n" << all.toStdString();
        EXPECT_TRUE(all.contains(today)) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("第1页 共1页"))) << all.toStdString();
        // Unconfirmed receipts, returns from use and adjustments are in none of them.
        for (const char *absent : {"30102", "30103", "30104"})
            EXPECT_FALSE(all.contains(QLatin1String(absent))) << absent;
        EXPECT_EQ(all.contains(QStringLiteral("30201")), QByteArray(c.layout) == "d_rept_cktz");
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReceiptReportDb, TheSelectorsDatesNarrowEachReportByItsDocumentDate)
{
    frame = loginHolding(allRights());
    ASSERT_TRUE(frame);
    const QString where = QStringLiteral("fdd_rcrq >= ? and fdd_rcrq <= ?");
    struct Case { const char *layout, *code, *number; };
    for (const Case &c : {Case{"d_rept_pjrkmx", "000075", "30101"}, Case{"d_rept_rktz", "000076", "30101"},
                          Case{"d_rept_cktz", "000077", "30201"}}) {
        SCOPED_TRACE(c.layout);
        struct Range { const char *from, *to; bool listed; };
        for (const Range &r : {Range{"2026-03-01", "2026-03-05", true}, Range{"2026-03-06", "2026-03-31", false}}) {
            const QStringList lines = printReport(c.layout, c.code, where,
                                              {QDateTime::fromString(QLatin1String(r.from), Qt::ISODate),
                                               QDateTime::fromString(QLatin1String(r.to) + QStringLiteral("T23:59:59"), Qt::ISODate)});
            EXPECT_EQ(lines.join(QLatin1Char(' ')).contains(QLatin1String(c.number)), r.listed) << r.from;
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
