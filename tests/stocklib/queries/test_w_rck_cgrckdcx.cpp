// The purchase and return document query opened by its name: its lists, the documents each set of
// criteria lists, the caption, the print, the double-click, and what the query ancestor does with
// its grid (sorting by a header, the filter dialog until the next search, print and export of an
// empty list).
#include "stocklib/queries/QueryFixture.h"

#include "runtime/ui/wroot_dw_query.h"
#include "stocklib/queries/w_rck_cgrckdcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class PurchaseQueryDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        addSupplier(QStringLiteral("00001"), QStringLiteral("甲供应商"));
        addSupplier(QStringLiteral("00002"), QStringLiteral("乙供应商"));
        addStaff(QStringLiteral("00000001"), QStringLiteral("张三"), QStringLiteral("01"));
        addStaff(QStringLiteral("00000002"), QStringLiteral("李四"), QStringLiteral("02"));
        addStaff(QStringLiteral("00000003"), QStringLiteral("张三"), QStringLiteral("03"));
        addStaff(QStringLiteral("00000004"), QStringLiteral("王五"), QStringLiteral("04"), 1);
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("P-1"), QStringLiteral("螺丝"), QStringLiteral("01"));
        const QDate y = today.addDays(-1);
        const QDate t = today.addDays(1);
        struct Doc { const char *n; const char *type; int approved; const char *wh; QDate date; const char *sup; const char *buyer; const char *amount; };
        const Doc docs[] = {
            {"01", "02", 1, "00001", today, "00001", "00000001", "10.0050"},
            {"02", "03", 1, "00002", today, "00002", "00000003", "5.0000"},
            {"03", "02", 0, "00001", today, "00001", "00000001", "1.0000"},   // not approved
            {"04", "02", 1, "00003", today, "00001", "00000001", "1.0000"},   // deleted warehouse
            {"05", "02", 1, "00001", y, "00001", "00000001", "2.0000"},
            {"06", "04", 1, "00001", today, "", "00000001", "3.0000"},         // a requisition
            {"07", "02", 1, "00001", today, "00009", "", "4.0000"},            // a supplier without its row
            {"08", "02", 1, "00001", t, "00001", "00000001", "6.0000"},
        };
        for (const Doc &d : docs) {
            const QString key = QStringLiteral("0012026000000") + QString::fromLatin1(d.n);
            addDocument(key, QStringLiteral("10000") + QString::fromLatin1(d.n), QString::fromLatin1(d.type), d.approved,
                        QString::fromLatin1(d.wh), d.date, QString::fromLatin1(d.sup), QString::fromLatin1(d.buyer));
            addLine(key, 1, QStringLiteral("00000001"), "1", "1", d.amount);
        }
        // Invoice types and receipt categories: dictionary types "005" and "006".
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('059901', '005', '专用发票', 0, 0)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('069902', '006', '采购', 0, 0)");
        execute("update tb_kcgl_rckzd set fds_fplx = '059901', fds_rkfl = '069902' where fds_rckdbm = '001202600000001'");
    }

    w_rck_cgrckdcx *open() { return openQuery<w_rck_cgrckdcx>("w_rck_cgrckdcx"); }
};

TEST_F(PurchaseQueryDb, EachSetOfCriteriaListsItsApprovedDocuments)
{
    w_rck_cgrckdcx *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("采购、退货单查询"));
    EXPECT_EQ(w->pb_1->text() + w->pb_3->text() + w->pb_2->text() + w->pb_6->text() + w->pb_5->text(),
              QStringLiteral("查找(&Q)筛选(F)打印(&P)导出(&E)退出(&E)"));
    EXPECT_FALSE(w->pb_4->isVisible());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    // Suppliers of approved documents by code, one without its row shown by its code; equal names kept apart.
    EXPECT_EQ(items(w->ddlb_5), QStringLiteral("甲供应商,乙供应商,00009,全部供应商*"));
    EXPECT_EQ(items(w->ddlb_3), QStringLiteral("张三,李四,张三,全部采购员*"));
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("采购入库,退货出库,全部类型*"));
    EXPECT_EQ(items(w->uo_3->ddlb_1), QStringLiteral("总库,分库,全部仓库*"));

    struct Case { const char *name; int from; int to; int type; int supplier; int buyer; const char *warehouse; const char *listed; };
    const Case cases[] = {
        {"defaults: today's, live warehouses", 0, 0, 3, 4, 4, "全部仓库", "1000001,1000007,1000002"},
        {"reversed dates", 0, -1, 3, 4, 4, "全部仓库", ""},
        {"from yesterday", -1, 0, 3, 4, 4, "全部仓库", "1000005,1000001,1000007,1000002"},
        {"the last day whole", 0, 1, 3, 4, 4, "全部仓库", "1000001,1000007,1000008,1000002"},
        {"returns only", 0, 0, 2, 4, 4, "全部仓库", "1000002"},
        {"one supplier", -1, 0, 3, 1, 4, "全部仓库", "1000005,1000001"},
        {"the supplier without its row", 0, 0, 3, 3, 4, "全部仓库", "1000007"},
        {"the first of two equal names", 0, 0, 3, 4, 1, "全部仓库", "1000001"},
        {"the second of two equal names", 0, 0, 3, 4, 3, "全部仓库", "1000002"},
        {"one warehouse", 0, 0, 3, 4, 4, "分库", "1000002"},
    };
    for (const Case &c : cases) {
        setPeriod(w->uo_1, w->uo_2, today.addDays(c.from), today.addDays(c.to));
        w->ddlb_2->selectItem(c.type);
        w->ddlb_5->selectItem(c.supplier);
        w->ddlb_3->selectItem(c.buyer);
        pickWarehouse(w->uo_3, QString::fromUtf8(c.warehouse));
        w->pb_1->click();
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
        // The same criteria again give the same rows.
        w->pb_1->click();
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PurchaseQueryDb, TheListPrintsUnderItsCaptionAndADoubleClickOpensThePrintView)
{
    w_rck_cgrckdcx *w = open();
    ASSERT_TRUE(w);
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_cgrckdcx.png")).isEmpty());
    const QString day = dayText(today);
    const QString caption = QStringLiteral("供应商：全部供应商   时间段：") + day + QStringLiteral("至") + day
                            + QStringLiteral("   仓库：全部仓库   采购员：全部采购员");
    EXPECT_EQ(w->wf_getbz(), caption);
    // Names through the drop-downs, amounts at the grid's two places, the type narrowed to 02 and 03.
    EXPECT_EQ(w->dw_1->getItemText(1, QStringLiteral("fds_gysbm")) + u'|' + w->dw_1->getItemText(1, QStringLiteral("fds_rcklx"))
                  + u'|' + w->dw_1->getItemText(1, QStringLiteral("fdn_hjje")) + u'|' + w->dw_1->getItemText(1, QStringLiteral("fds_cgybm")),
              QStringLiteral("甲供应商|采购入库|10.01|张三"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdn_hjje")), QStringLiteral("10.0050"));
    EXPECT_EQ(w->dw_1->getItemText(3, QStringLiteral("fds_rcklx")), QStringLiteral("退货出库"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("evaluate('hs', 1)")), QStringLiteral("3张"));
    // Each dictionary column's drop-down holds the entries of the type its header's tag names.
    for (const auto &[column, type] : {std::pair{"fds_fplx", "005"}, std::pair{"fds_rkfl", "006"}}) {
        dw::DataStore *child = nullptr;
        ASSERT_EQ(w->dw_1->dataStore()->getChild(QString::fromLatin1(column), child), 1);
        EXPECT_EQ(QString::number(child->rowCount()), stored("select count(*) from tb_gy_xtzdwh where fds_bm = ?", {QString::fromLatin1(type)}))
            << column;
    }

    // The printed page, line by line: title, caption, headers, rows, count.
    const QString d = day + u' ';
    const QStringList expected = {
        QStringLiteral("采购、退货单查询"),
        caption.simplified(),
        QStringLiteral("入出库单号 入出库日期 仓库 供应商 入出库类型品种数量 金额 采购员 税率 发票类型 入库类型 管理员 备注"),
        QStringLiteral("1000001 ") + d + QStringLiteral("总库 甲供应商 采购入库 1 10.01 张三 0.17 专用发票 采购 00000009"),
        QStringLiteral("1000007 ") + d + QStringLiteral("总库 00009 采购入库 1 4.00 0.17 00000009"),
        QStringLiteral("1000002 ") + d + QStringLiteral("分库 乙供应商 退货出库 1 5.00 张三 0.17 00000009"),
        QStringLiteral("3张"),
    };
    EXPECT_EQ(printedLines(printed(w, QStringLiteral("cgrckdcx.pdf"))).join(u'\n').toStdString(),
              QStringList(expected).join(u'\n').normalized(QString::NormalizationForm_KC).toStdString());

    // The row's type and key reach the print view.
    EXPECT_EQ(printViewOf(w, 3, QStringLiteral("fds_rckdbh")), QStringLiteral("03/001202600000002"));
    EXPECT_EQ(printViewOf(w, 1, QStringLiteral("fds_bz")), QStringLiteral("02/001202600000001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PurchaseQueryDb, TheAncestorSortsByAHeaderFiltersUntilTheNextSearchAndLeavesAnEmptyListAlone)
{
    w_rck_cgrckdcx *w = open();
    ASSERT_TRUE(w);
    // Nothing to print or export: no dialog.
    w->pb_2->click();
    w->pb_6->click();
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty());

    setPeriod(w->uo_1, w->uo_2, today.addDays(-1), today.addDays(1));
    w->pb_1->click();
    ASSERT_EQ(listed(w->dw_1, "fds_rckdbh"), QStringLiteral("1000005,1000001,1000007,1000008,1000002"));
    w->dw_1->setRow(2);
    clickHeader(w->dw_1, "fds_rckdbh_t");
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), "1000001,1000002,1000005,1000007,1000008");
    clickHeader(w->dw_1, "fds_rckdbh_t");
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), "1000008,1000007,1000005,1000002,1000001");
    clickRow(w, QStringLiteral("dw_1"), 4, QStringLiteral("fds_rckdbh"));
    EXPECT_EQ(w->dw_1->getRow(), 4);
    // Export writes the rows shown to the file chosen.
    const QString file = workDir() + QStringLiteral("list.txt");
    responder.answerFile(file);
    responder.answer(1, QStringLiteral("文件保存完毕!"));
    w->pb_6->click();
    processEvents();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(saved.readAll()).count(QStringLiteral("100000")), 5);

    // The filter narrows the rows the search gave, in place; the next search shows them all again.
    responder.onWindow(QStringLiteral("wroot_dw_query"), [](ui::Window *win) {
        auto *q = dynamic_cast<ui::wroot_dw_query *>(win);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->parm.ai_bz, 5);
        q->ddlb_col[0]->selectItem(QStringLiteral("供应商"));
        q->ddlb_op[0]->selectItem(QStringLiteral("="));
        q->sle_value[0]->setText(QStringLiteral("00001"));
        q->cb_ok->click();
    });
    w->pb_3->click();
    processEvents();
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), "1000008,1000005,1000001");
    // All five again, in the order last chosen.
    w->pb_1->click();
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), "1000008,1000007,1000005,1000002,1000001");
    EXPECT_EQ(responder.pending(), 0);
}

// The lists as the staff and the documents leave them: one entry fixes a list, none leaves it at
// "none", which asks for documents without that code.
TEST_F(PurchaseQueryDb, AOneEntryListIsFixedAndAnEmptyOneAsksForAnEmptyCode)
{
    execute("delete from tb_zl_rsdab where fds_ygbm <> '00000003'");
    execute("update tb_kcgl_rckzd set fds_gysbm = '' where fds_rckdbm <> '001202600000002'");
    w_rck_cgrckdcx *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(items(w->ddlb_3), QStringLiteral("张三*"));
    EXPECT_FALSE(w->ddlb_3->isEnabled());
    EXPECT_EQ(items(w->ddlb_5), QStringLiteral("乙供应商*"));
    w->pb_1->click();
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), "1000002");
    w->close();
    processEvents();

    execute("delete from tb_zl_rsdab");
    execute("update tb_kcgl_rckzd set fds_gysbm = null");
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(items(w->ddlb_3) + u'|' + items(w->ddlb_5), QStringLiteral("|"));
    EXPECT_EQ(w->ddlb_3->shown(), QStringLiteral("none"));
    w->pb_1->click();
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), "1000007");
    EXPECT_EQ(w->wf_getbz().section(QStringLiteral("   "), 0, 0) + w->wf_getbz().section(QStringLiteral("   "), 3, 3),
              QStringLiteral("供应商：none采购员：none"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
