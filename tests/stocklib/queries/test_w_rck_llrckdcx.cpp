// The requisition and material-return document query opened by its name: the types it lists, the
// handler by code or by the name a sheet typed, the repair order's customer, work order and plate,
// the margins and the signed totals below the rows, the caption, the print and the double-click.
#include "stocklib/queries/QueryFixture.h"

#include "stocklib/queries/w_rck_llrckdcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class RequisitionQueryDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        addStaff(QStringLiteral("00000001"), QStringLiteral("张三"), QStringLiteral("01"));
        addStaff(QStringLiteral("00000002"), QStringLiteral("李四"), QStringLiteral("02"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("P-1"), QStringLiteral("螺丝"), QStringLiteral("01"));
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '王客户', 0)");
        execute("insert into tb_wx_wxdjb (fds_djbm, fds_khbm, fds_gdbh, fds_clbm) values ('WX1', 'KH00100001', '2026-0001', 'CL1')");
        execute("insert into tb_wx_wxdjb (fds_djbm, fds_khbm, fds_gdbh, fds_clbm) values ('WX2', 'KH00100001', '2026-0002', 'CL9')");
        execute("insert into tb_zl_cldab (fds_clbm, fds_cph) values ('CL1', '京·12345')");
        struct Doc { const char *n; const char *type; int approved; const char *wh; const char *handler; const char *order;
                     const char *qty; const char *cost; const char *amount; };
        const Doc docs[] = {
            {"01", "04", 1, "00001", "00000001", "WX1", "10", "8", "100"},   // the handler's code
            {"02", "05", 1, "00001", "张三", "WX2", "3", "8", "30"},          // the name a sheet typed; no vehicle row
            {"03", "06", 1, "00001", "00000001", "", "1", "1", "1"},         // a sales issue
            {"04", "01", 1, "00002", "李四", "NONE", "2", "2.5", "5"},       // no such repair order
            {"05", "04", 0, "00001", "00000001", "", "1", "1", "1"},         // not approved
        };
        for (const Doc &d : docs) {
            const QString key = QStringLiteral("0012026000000") + QString::fromLatin1(d.n);
            addDocument(key, QStringLiteral("20000") + QString::fromLatin1(d.n), QString::fromLatin1(d.type), d.approved,
                        QString::fromLatin1(d.wh), today, QString(), QString(), QString::fromUtf8(d.handler), QString::fromLatin1(d.order));
            addLine(key, 1, QStringLiteral("00000001"), d.qty, d.cost, d.amount);
        }
    }

    w_rck_llrckdcx *open() { return openQuery<w_rck_llrckdcx>("w_rck_llrckdcx"); }
    static QString shown(w_rck_llrckdcx *w, int row)
    {
        QStringList out;
        for (const char *c : {"fds_rckdbh", "fds_rcklx", "fds_khbm", "fds_gdbh", "fds_cph", "fdn_hjje", "fdn_hjcbje", "fdn_ml", "fds_llr"})
            out << w->dw_1->getItemText(row, QString::fromLatin1(c)).trimmed();
        return out.join(u'|');
    }
};

TEST_F(RequisitionQueryDb, TheCriteriaListTheirDocumentsWithRepairOrdersMarginsAndSignedTotals)
{
    w_rck_llrckdcx *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("领料、退料单查询"));
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("建帐入库,采购入库,退货出库,领料出库,退料入库,全部类型*"));
    EXPECT_EQ(items(w->ddlb_3), QStringLiteral("张三,李四,全部经办人*"));

    struct Case { const char *name; int type; int handler; const char *warehouse; const char *listed; };
    const Case cases[] = {
        {"defaults: types 01 to 05", 6, 3, "全部仓库", "2000001,2000002,2000004"},
        {"requisitions", 4, 3, "全部仓库", "2000001"},
        {"a handler by code and by typed name", 6, 1, "全部仓库", "2000001,2000002"},
        {"the other handler", 6, 2, "全部仓库", "2000004"},
        {"one warehouse", 6, 3, "分库", "2000004"},
    };
    for (const Case &c : cases) {
        w->ddlb_2->selectItem(c.type);
        w->ddlb_3->selectItem(c.handler);
        pickWarehouse(w->uo_3, QString::fromUtf8(c.warehouse));
        w->pb_1->click();
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
    }

    // A requisition of 100.00 at cost 80.00 and a return of 30.00 at cost 24.00: issues count in,
    // receipts out.
    w->ddlb_2->selectItem(6);
    w->ddlb_3->selectItem(3);
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_llrckdcx.png")).isEmpty());
    EXPECT_EQ(shown(w, 1), QStringLiteral("2000001|领料出库|王客户|2026-0001|京·12345|100.00|80.00|20.00|张三"));
    EXPECT_EQ(shown(w, 2), QStringLiteral("2000002|退料入库|王客户|2026-0002||30.00|24.00|6.00|张三"));
    EXPECT_EQ(totals(w), QStringLiteral("2张|70.00|56.00|14.00"));

    // A document whose repair order is not there shows empty cells.
    pickWarehouse(w->uo_3, QStringLiteral("分库"));
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(shown(w, 1), QStringLiteral("2000004|建帐入库||||5.00|5.00|0.00|李四"));
    EXPECT_EQ(totals(w), QStringLiteral("1张|-5.00|-5.00|0.00"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RequisitionQueryDb, TheListPrintsUnderItsCaptionAndADoubleClickPassesTypeAndKey)
{
    w_rck_llrckdcx *w = open();
    ASSERT_TRUE(w);
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    const QString day = dayText(today);
    pickWarehouse(w->uo_3, QStringLiteral("全部仓库"));
    EXPECT_EQ(w->wf_getbz(), handlerCaption(today, "全部仓库", "全部经办人"));
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    const QString caption = handlerCaption(today, "总库", "全部经办人");
    EXPECT_EQ(w->wf_getbz(), caption);
    const QString d = day + u' ';
    const QStringList expected = {
        QStringLiteral("领料、退料单查询"),
        caption.simplified(),
        QStringLiteral("入出库单号 入出库日期 仓库 入出库类型 客户名称 工单编号 车牌号 品种数量 金额 成本金额 毛利 经办人 管理员 备注"),
        QStringLiteral("2000001 ") + d + QStringLiteral("总库 领料出库 王客户 2026-0001 京·12345 1 100.00 80.00 20.00 张三 00000009"),
        QStringLiteral("2000002 ") + d + QStringLiteral("总库 退料入库 王客户 2026-0002 1 30.00 24.00 6.00 张三 00000009"),
        QStringLiteral("2张 70.00 56.00 14"),
    };
    expectPrintedLines(w, QStringLiteral("llrckdcx.pdf"), expected);
    EXPECT_EQ(printViewOf(w, 2, QStringLiteral("fds_rckdbh")), QStringLiteral("05/001202600000002"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
