// "物料库存" from its area on 物料管理: which parts the search and the warehouse choice list and what
// each row sums, the shelf and limit edits stored at once (read back through a second connection),
// clearing zero stock, and the list printed into a PDF.
#include "invlib/InventoryFixture.h"

#include "invlib/inquiries/w_kcgl_kcb.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/registers/uo_wlfj.h"
#include "syslib/settings/uo_cmd_help.h"

using namespace vq;
using namespace vq::test;

namespace {

const char *kSummed = "tb_kcgl_kcb_fds_wlbm tb_kcgl_kcb_fdn_kcsl tb_kcgl_kcb_fdn_kcje tb_kcgl_kcb_fdn_cbdj tb_kcgl_kcb_fds_hw "
                      "tb_kcgl_kcb_fdn_kcsx tb_kcgl_kcb_fdn_kcxx";

class StockListDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        addWarehouse(QStringLiteral("00103"), QStringLiteral("K03"), QStringLiteral("旧库"), 1);
        addStock(QStringLiteral("00101"), QStringLiteral("00000001"), "10", "11", "1.1", "A-01", 50, 5);
        addStock(QStringLiteral("00102"), QStringLiteral("00000001"), "5", "7", "1.4", nullptr, 60, 0);
        addStock(QStringLiteral("00103"), QStringLiteral("00000001"), "100", "100", "1", "Z-9", 0, 0);
        addStock(QStringLiteral("00101"), QStringLiteral("00000002"), "0", "0", "0");
        addStock(QStringLiteral("00102"), QStringLiteral("00000002"), "0", "0", "0");
        addStock(QStringLiteral("00101"), QStringLiteral("00000003"), "3", "10", "3.33");
        addStock(QStringLiteral("00102"), QStringLiteral("00000003"), "0", "0", "3.33");
        addStock(QStringLiteral("00101"), QStringLiteral("00000004"), "1", "3.33", "3.33");
        addStock(QStringLiteral("00101"), QStringLiteral("00000005"), nullptr, nullptr, nullptr);
    }
    w_kcgl_kcb *openList() { return openRegister<w_kcgl_kcb>(QStringLiteral("tmk_14")); }
    static QString rowOf(w_kcgl_kcb *w, int row)
    {
        QStringList out;
        for (const QString &c : QString::fromLatin1(kSummed).split(u' '))
            out << w->dw_1->dataStore()->getItemString(row, c).trimmed();
        return out.join(u'|');
    }
    QString storedLimits(const QString &kcbm)
    {
        return stored("select coalesce(fds_hw, '-') || '|' || coalesce(cast(fdn_kcsx as varchar(12)), '-') || '|' || "
                      "coalesce(cast(fdn_kcxx as varchar(12)), '-') from tb_kcgl_kcb where fds_kcbm = ?",
                      {kcbm});
    }
};

TEST_F(StockListDb, TheSearchAndTheWarehouseChooseTheRowsEachSummedOverItsWarehouses)
{
    execute("update tb_zl_wlml set fds_zjm = 'INF' where fds_wlbm = '00000004'");
    w_kcgl_kcb *w = openList();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("物料库存"));
    EXPECT_EQ(w->dw_1->rowCount(), 0) << "nothing read before the first query";
    EXPECT_EQ(w->uo_1->ddlb_1->text(), QStringLiteral("全部仓库"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_FALSE(w->pb_4->isVisible());

    struct Case { const char *warehouse; const char *text; const char *parts; };
    const Case cases[] = {
        {"总库", "螺", "00000001"},                                          // Chinese: the name
        {"总库", "100", "00000001,00000002"},                                // digits: the part number
        {"总库", "D", "00000002,00000003,00000005"},                         // letters: the mnemonic
        {"总库", "螺1", ""},                                                  // mixed: the mnemonic
        {"总库", "INF", "00000004"},                                          // a word a double parse takes: the mnemonic
        {"总库", "", "00000001,00000002,00000003,00000005,00000004"},        // empty: every mnemonic
        {"总库", "'", "00000004"},                                           // a quote is searched for
        {"总库", "%", "00000001,00000002,00000003,00000005,00000004"},       // "%" keeps its meaning
        {"分库", "", "00000001,00000002,00000003"},
        {"全部仓库", "", "00000001,00000002,00000003,00000005,00000004"},
    };
    for (const Case &c : cases) {
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        search(w, QString::fromUtf8(c.text));
        EXPECT_EQ(listed(w->dw_1, "tb_kcgl_kcb_fds_wlbm"), QString::fromLatin1(c.parts)) << c.warehouse << " " << c.text;
    }
    // Over the warehouses in use (not the deleted one): summed, the cost the quotient to the fen,
    // the highest limits; the shelf of some row of the part.
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    EXPECT_EQ(rowOf(w, 1), QStringLiteral("00000001|15.00|18.00|1.20|A-01|60|5"));
    EXPECT_EQ(rowOf(w, 2), QStringLiteral("00000002|0.00|0.00|0.00||0|0"));
    EXPECT_EQ(rowOf(w, 3), QStringLiteral("00000003|3.00|10.00|3.33||0|0"));
    EXPECT_EQ(rowOf(w, 4), QStringLiteral("00000005|||||0|0"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('string(sum(tb_kcgl_kcb_fdn_kcje for all), \"0.00\")', 1)")), QStringLiteral("31.33"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_FALSE(shot(w, QStringLiteral("w_kcgl_kcb.png")).isEmpty());
    // Up and Down in the search box move the current row within the list and give it the focus.
    struct Arrow { int key; int row; };
    for (const Arrow &a : {Arrow{Qt::Key_Up, 1}, Arrow{Qt::Key_Down, 2}, Arrow{Qt::Key_Down, 3}, Arrow{Qt::Key_Up, 2}}) {
        key(w, QStringLiteral("sle_1"), a.key);
        EXPECT_EQ(w->dw_1->getRow(), a.row) << a.key;
        EXPECT_TRUE(w->dw_1->hasFocus() || w->dw_1->isAncestorOf(QApplication::focusWidget()));
    }
    w->dw_1->setRow(5);
    key(w, QStringLiteral("sle_1"), Qt::Key_Down);
    EXPECT_EQ(w->dw_1->getRow(), 5);

    // The category: the chosen one and those below it, the root none.
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    const long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem, 0);
    const long hardware = treeChild(w->tv_1, root, QStringLiteral("五金"));
    ASSERT_GT(hardware, 0);
    ASSERT_TRUE(clickTree(w->tv_1, hardware));
    search(w, QString());
    EXPECT_EQ(listed(w->dw_1, "tb_kcgl_kcb_fds_wlbm"), QStringLiteral("00000001,00000002,00000004"));
    ASSERT_TRUE(clickTree(w->tv_1, root));
    search(w, QString());
    EXPECT_EQ(w->dw_1->rowCount(), 5);
}

TEST_F(StockListDb, WithoutAWarehouseNothingIsReadAndWithOneItIsChosen)
{
    struct Case { int warehouses; const char *shown; bool enabled; const char *message; int rows; };
    const Case cases[] = {{0, "", true, "请先选择仓库！", 0}, {1, "总库", false, nullptr, 5}};
    for (const Case &c : cases) {
        execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm <> '00101'");
        execute("update tb_zl_ckb set fdb_scbs = ? where fds_ckbm = '00101'", {c.warehouses ? 0 : 1});
        w_kcgl_kcb *w = openList();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->uo_1->ddlb_1->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w->uo_1->ddlb_1->isEnabled(), c.enabled);
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        search(w, QString());
        EXPECT_EQ(w->dw_1->rowCount(), c.rows);
        EXPECT_FALSE(w->dw_1->readOnly());
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockListDb, LimitsAndShelvesAreCheckedAndStoredAtOnceForTheWarehouseRead)
{
    w_kcgl_kcb *w = openList();
    ASSERT_TRUE(w);
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    search(w, QStringLiteral("螺"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_FALSE(w->dw_1->readOnly());

    struct Case { const char *column; const char *typed; const char *refusal; const char *stored; };
    const Case cases[] = {
        {"tb_kcgl_kcb_fdn_kcsx", "5", "库存上限不能小于等于库存下限，请检查！", "A-01|50|5"},   // equal to the lower
        {"tb_kcgl_kcb_fdn_kcsx", "3", "库存上限不能小于等于库存下限，请检查！", "A-01|50|5"},
        {"tb_kcgl_kcb_fdn_kcsx", "6", nullptr, "A-01|6|5"},
        {"tb_kcgl_kcb_fdn_kcxx", "6", nullptr, "A-01|6|6"},                                        // equal to the upper
        {"tb_kcgl_kcb_fdn_kcxx", "7", "库存下限不能大于库存上限，请检查！", "A-01|6|6"},
        {"tb_kcgl_kcb_fdn_kcsx", "0", nullptr, "A-01|0|6"},                                        // 0: no upper limit
        {"tb_kcgl_kcb_fdn_kcxx", "99", nullptr, "A-01|0|99"},
        {"tb_kcgl_kcb_fdn_kcxx", "0", nullptr, "A-01|0|0"},
        {"tb_kcgl_kcb_fdn_kcsx", "0", nullptr, "A-01|0|0"},                                        // 0 over 0 too
        {"tb_kcgl_kcb_fds_hw", "  B-2  ", nullptr, "B-2|0|0"},
        {"tb_kcgl_kcb_fds_hw", "   ", nullptr, "|0|0"},
    };
    for (const Case &c : cases) {
        const QString before = w->dw_1->getItemString(1, QString::fromLatin1(c.column));
        if (c.refusal)
            responder.answer(1, QString::fromUtf8(c.refusal));
        typeCell(w->dw_1, 1, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
        if (c.refusal)
            w->dw_1->cancelEdit();
        EXPECT_EQ(storedLimits(QStringLiteral("0010100000001")), QString::fromUtf8(c.stored)) << c.column << " " << c.typed;
        if (c.refusal) {
            EXPECT_EQ(w->dw_1->getItemString(1, QString::fromLatin1(c.column)), before) << c.typed;
        }
    }
    EXPECT_EQ(storedLimits(QStringLiteral("0010200000001")), QStringLiteral("-|60|0")) << "the other warehouse untouched";

    // Another warehouse chosen without a new query: the edit still goes to the rows' warehouse.
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("分库"));
    typeCell(w->dw_1, 1, QStringLiteral("tb_kcgl_kcb_fds_hw"), QStringLiteral("C-3"));
    EXPECT_EQ(storedLimits(QStringLiteral("0010100000001")), QStringLiteral("C-3|0|0"));
    EXPECT_EQ(storedLimits(QStringLiteral("0010200000001")), QStringLiteral("-|60|0"));

    // A row gone meanwhile: nothing stored, said so, the old value back.
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    search(w, QStringLiteral("螺"));
    execute("delete from tb_kcgl_kcb where fds_kcbm = '0010100000001'");
    responder.answer(1, QStringLiteral("保存失败！"));
    typeCell(w->dw_1, 1, QStringLiteral("tb_kcgl_kcb_fdn_kcsx"), QStringLiteral("70"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("tb_kcgl_kcb_fdn_kcsx")), QStringLiteral("0"));

    // Read over all warehouses the sums stay read-only, whatever the chooser shows since.
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
    search(w, QString());
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockListDb, ClearingZeroStockRemovesOnlyRowsStillAtZero)
{
    w_kcgl_kcb *w = openList();
    ASSERT_TRUE(w);
    struct Case { const char *warehouse; const char *beforeRead; const char *afterRead; const char *shown; const char *left; const char *kept; };
    const Case cases[] = {
        // 垫片 at 0 goes; 扳手 read at 0 but posted since stays; 灯泡 without a quantity stays.
        {"总库", "update tb_kcgl_kcb set fdn_kcsl = 0 where fds_kcbm = '0010100000004'",
         "update tb_kcgl_kcb set fdn_kcsl = 2 where fds_kcbm = '0010100000004'", "00000001,00000002,00000003,00000005,00000004",
         "00000001,00000003,00000005,00000004",
         "0010100000001,0010100000003,0010100000004,0010100000005,0010200000001,0010200000002,0010200000003,0010300000001"},
        // All warehouses: a part summing to 0 loses its zero rows everywhere; 螺丝's zero row
        // in 分库 stays, for the part's sum is not 0.
        {"全部仓库", "update tb_kcgl_kcb set fdn_kcsl = 0 where fds_kcbm = '0010100000003'", "", "00000001,00000002,00000003,00000005,00000004",
         "00000001,00000005,00000004", "0010100000001,0010100000004,0010100000005,0010200000001,0010300000001"},
    };
    execute("update tb_kcgl_kcb set fdn_kcsl = 0, fdn_kcje = 0 where fds_kcbm = '0010200000001'");
    for (const Case &c : cases) {
        execute(QString::fromLatin1(c.beforeRead));
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        search(w, QString());
        EXPECT_EQ(listed(w->dw_1, "tb_kcgl_kcb_fds_wlbm"), QString::fromLatin1(c.shown)) << c.warehouse;
        if (*c.afterRead)
            execute(QString::fromLatin1(c.afterRead));
        click(w, QStringLiteral("pb_3"));
        processEvents();
        EXPECT_EQ(listed(w->dw_1, "tb_kcgl_kcb_fds_wlbm"), QString::fromLatin1(c.left)) << c.warehouse;
        QStringList kept;
        auto other = secondConnection();
        auto cur = other->open(QStringLiteral("select fds_kcbm from tb_kcgl_kcb order by fds_kcbm"));
        while (cur->fetch() == 0)
            kept << cur->value(0).toString();
        EXPECT_EQ(kept.join(u','), QString::fromLatin1(c.kept)) << c.warehouse;
    }
    // The summary line follows the rows removed.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('rowcount()', 1)")), QStringLiteral("3"));
}

TEST_F(StockListDb, TheListPrintsTitledWithItsRemarkAndRows)
{
    w_kcgl_kcb *w = openList();
    ASSERT_TRUE(w);
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    const long hardware = treeChild(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem, 0), QStringLiteral("五金"));
    ASSERT_TRUE(clickTree(w->tv_1, hardware));
    search(w, QString());
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    const QString text = printInto(workDir() + QStringLiteral("stock.pdf"), [&] { click(w, QStringLiteral("pb_1")); });
    const QString date = reader().serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    // Title, remark, the rows and the totals whole (the page ends at the upper limit).
    expectLines(text, {QStringLiteral("库存表"), QStringLiteral("仓库：总库 配件品种：五金 管理员：李四 打印时间：") + date,
                       QStringLiteral("1001 螺丝 个 10 0 1.10 11.00 2.00 20.00 A-01 50"),
                       QStringLiteral("1002 垫片 个 0 0 0.00 0.00 2.00 0.00 0"),
                       QStringLiteral("A-7 扳手'% 个 1 0 3.33 3.33 2.00 2.00 0"), QStringLiteral("3 14.33 22.00")});
    // Exported as the list shows it.
    const QString file = workDir() + QStringLiteral("stock.txt");
    responder.answerFile(file);
    responder.answer(1, QStringLiteral("文件保存完毕!"));
    click(w, QStringLiteral("pb_6"));
    processEvents();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(exported.contains(QStringLiteral("螺丝"))) << exported.toStdString();
    EXPECT_FALSE(exported.contains(QStringLiteral("电线"))) << "only the rows listed";
    // An empty list prints and exports nothing.
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("分库"));
    search(w, QStringLiteral("灯"));
    ASSERT_EQ(w->dw_1->rowCount(), 0);
    click(w, QStringLiteral("pb_1"));
    click(w, QStringLiteral("pb_6"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
