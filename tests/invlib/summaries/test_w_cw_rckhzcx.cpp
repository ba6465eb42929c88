// "入库汇总查询" and "出库汇总查询" from their areas on 物料管理: the type list by direction, the
// approved lines of the period totalled per part under each type, warehouse, date and search choice,
// and the list printed into a PDF.
#include "invlib/InventoryFixture.h"

#include "invlib/summaries/w_cw_rckhzcx.h"
#include "main/kit/uo_comctl_datetime.h"
#include "stocklib/common/uo_ckxz.h"

using namespace vq;
using namespace vq::test;

namespace {

const char *kRow = "tb_zl_wlml_fds_wlbh v_tb_kcgl_rckmx_fdn_rcsl v_tb_kcgl_rckmx_fdn_je fdn_cbje";

class SummaryDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        const auto part = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
        addDocument(QStringLiteral("001202601050001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 5),
                    {{part(1), QStringLiteral("10"), QStringLiteral("1.1")}, {part(3), QStringLiteral("2"), QStringLiteral("2.5")}});
        addDocument(QStringLiteral("001202601100001"), QStringLiteral("01"), 0, QStringLiteral("00102"), QDate(2026, 1, 10),
                    {{part(1), QStringLiteral("5"), QStringLiteral("1.4")}});
        addDocument(QStringLiteral("001202601060001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 6),
                    {{part(1), QStringLiteral("100"), QStringLiteral("1")}});
        addDocument(QStringLiteral("001202601070001"), QStringLiteral("05"), 0, QStringLiteral("00101"), QDate(2026, 1, 7),
                    {{part(2), QStringLiteral("3"), QStringLiteral("2")}});
        addDocument(QStringLiteral("001202601310001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 31),
                    {{part(5), QStringLiteral("1"), QStringLiteral("0.333")}});
        for (const char *key : {"001202601050001", "001202601100001", "001202601070001", "001202601310001"})
            ASSERT_EQ(approve(QString::fromLatin1(key), QDate(2026, 2, 1)), 0);
        // A type deleted since its documents were approved.
        execute("update tb_kcgl_rcklx set fdb_scbs = 1 where fds_lxbm = '05'");
    }
    w_cw_rckhzcx *openSummary(const char *area) { return openRegister<w_cw_rckhzcx>(QString::fromLatin1(area)); }
};

TEST_F(SummaryDb, ReceiptsTotalTheApprovedLinesOfThePeriodPerPart)
{
    w_cw_rckhzcx *w = openSummary("tmk_16");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_8->text(), QStringLiteral("入库类型"));
    EXPECT_EQ(w->tag(), QStringLiteral("入库汇总查询"));
    EXPECT_EQ(w->reportCode(), QStringLiteral("000112"));
    QStringList types;
    for (int i = 1; i <= w->ddlb_1->count(); ++i)
        types << w->ddlb_1->text(i);
    EXPECT_EQ(types.join(u','), QStringLiteral("建帐入库,采购入库,全部类型")) << "the deleted type left out";
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("全部类型"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    struct Case { const char *type; const char *warehouse; QDate first, last; const char *text; const char *rows; const char *total; };
    const Case cases[] = {
        // All types: by direction, the deleted type's lines too; the unapproved document left out.
        {"全部类型", "全部仓库", {2026, 1, 1}, {2026, 1, 31}, "",
         "1001|15.00|18.00|18.00/1002|3.00|6.00|6.00/2001|2.00|5.00|5.00/3001|1.00|0.33|0.33", "29.33"},
        {"采购入库", "全部仓库", {2026, 1, 1}, {2026, 1, 31}, "", "1001|10.00|11.00|11.00/2001|2.00|5.00|5.00/3001|1.00|0.33|0.33", "16.33"},
        {"全部类型", "全部仓库", {2026, 1, 6}, {2026, 1, 10}, "", "1001|5.00|7.00|7.00/1002|3.00|6.00|6.00", "13.00"},   // both days in
        {"全部类型", "全部仓库", {2026, 1, 31}, {2026, 1, 1}, "", "", "0.00"},                                        // reversed: none
        {"全部类型", "分库", {2026, 1, 1}, {2026, 1, 31}, "", "1001|5.00|7.00|7.00", "7.00"},
        {"全部类型", "全部仓库", {2026, 1, 1}, {2026, 1, 31}, "电", "2001|2.00|5.00|5.00", "5.00"},
        {"全部类型", "全部仓库", {2026, 1, 1}, {2026, 1, 31}, "10", "1001|15.00|18.00|18.00/1002|3.00|6.00|6.00", "24.00"},
        {"全部类型", "全部仓库", {2026, 1, 1}, {2026, 1, 31}, "'", "", "0.00"},
    };
    for (const Case &c : cases) {
        chooseEntry(w->ddlb_1, QString::fromUtf8(c.type));
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        period(w, c.first, c.last);
        type(w, QStringLiteral("sle_1"), QString::fromUtf8(c.text));
        click(w, QStringLiteral("pb_2"));
        processEvents();
        EXPECT_EQ(listRows(w->dw_1, kRow), QString::fromUtf8(c.rows)) << c.type << " " << c.warehouse << " " << c.text;
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('string(sum(v_tb_kcgl_rckmx_fdn_je for all), \"0.00\")', 0)")),
                  QString::fromLatin1(c.total))
            << c.type << " " << c.text;
    }

    // Printed with the controls' values at the time of the print.
    chooseEntry(w->ddlb_1, QStringLiteral("全部类型"));
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
    period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    w->sle_1->clear();
    click(w, QStringLiteral("pb_2"));
    ASSERT_EQ(w->dw_1->rowCount(), 4);
    EXPECT_FALSE(shot(w, QStringLiteral("w_cw_rckhzcx.png")).isEmpty());
    const QString text = printInto(workDir() + QStringLiteral("receipts.pdf"), [&] { click(w, QStringLiteral("pb_1")); });
    expectLines(text, {QStringLiteral("入库汇总查询"), QStringLiteral("仓库：全部仓库 入库类型：全部类型 时间段：2026-01-01至2026-01-31"),
                       QStringLiteral("1001 螺丝 个 15.00 18 18"), QStringLiteral("3001 灯泡 个 1.00 0.33 0.33"),
                       QStringLiteral("合计 29.33 29.33")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SummaryDb, IssuesListTheirOneTypeFixedAndNoTypeRefusesTheQuery)
{
    // No issue used yet: the list stays empty and the query says so.
    w_cw_rckhzcx *w = openSummary("tmk_17");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_8->text(), QStringLiteral("出库类型"));
    EXPECT_EQ(w->reportCode(), QStringLiteral("000113"));
    EXPECT_EQ(w->ddlb_1->count(), 0);
    responder.answer(1, QStringLiteral("请先选择供应商！"));
    click(w, QStringLiteral("pb_2"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->close();
    processEvents();

    addDocument(QStringLiteral("001202601080001"), QStringLiteral("04"), 1, QStringLiteral("00101"), QDate(2026, 1, 8),
                {{QStringLiteral("00000001"), QStringLiteral("4"), QStringLiteral("1.2")}});
    ASSERT_EQ(approve(QStringLiteral("001202601080001"), QDate(2026, 2, 1)), 0);
    w = openSummary("tmk_17");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("领料出库"));
    EXPECT_FALSE(w->ddlb_1->isEnabled());
    period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    click(w, QStringLiteral("pb_2"));
    processEvents();
    // Issued at 1.20, costed at its approval at the row's 1.10 (10 worth 11.00).
    EXPECT_EQ(listRows(w->dw_1, kRow), QStringLiteral("1001|4.00|4.80|4.40"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

TEST_F(SummaryDb, ThePeriodDatesShowWhole)
{
    auto *w = openSummary("tmk_16");
    ASSERT_TRUE(w);
    processEvents();
    const QStringList cramped = periodBoxesCramped(w->uo_2, w->uo_3);
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join(u'\n').toStdString();
}

} // namespace
