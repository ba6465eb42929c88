// The sales issue and return document query opened by its name: its lists as the staff and types
// leave them, the documents each set of criteria lists, the handler by code or by the name a sheet
// typed, the margins and the signed totals below the rows, the caption, the print and the
// double-click.
#include "stocklib/queries/QueryFixture.h"

#include "stocklib/queries/w_rck_xsrckdcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class SalesQueryDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        addStaff(QStringLiteral("00000001"), QStringLiteral("张三"), QStringLiteral("01"));
        addStaff(QStringLiteral("00000002"), QStringLiteral("李四"), QStringLiteral("02"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("P-1"), QStringLiteral("螺丝"), QStringLiteral("01"));
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '王客户', 0)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('059901', '005', '专用发票', 0, 0)");
        const QDate t = today.addDays(1);
        struct Doc { const char *n; const char *type; int approved; const char *wh; QDate date; const char *handler;
                     const char *qty; const char *cost; const char *amount; };
        const Doc docs[] = {
            {"01", "06", 1, "00001", today, "00000001", "10", "8", "100"},   // the handler's code
            {"02", "07", 1, "00001", today, "张三", "3", "8", "30"},          // the name a sheet typed
            {"03", "06", 1, "00002", today, "李四", "1", "1.5", "2.005"},
            {"04", "06", 0, "00001", today, "00000001", "1", "1", "1"},     // not approved
            {"05", "04", 1, "00001", today, "00000001", "1", "1", "1"},     // a requisition
            {"06", "06", 1, "00001", t, "00000001", "2", "1", "4"},          // the next day at 00:00
            {"07", "07", 1, "00001", t, "00000001", "1", "1", "1"},          // the next day later on
            {"08", "06", 1, "00003", today, "00000001", "1", "1", "1"},     // a deleted warehouse
            {"09", "06", 1, "00001", today, "", "1", "0.5", "0.5"},           // no handler
        };
        for (const Doc &d : docs) {
            const QString key = QStringLiteral("0012026000000") + QString::fromLatin1(d.n);
            addDocument(key, QStringLiteral("60000") + QString::fromLatin1(d.n), QString::fromLatin1(d.type), d.approved,
                        QString::fromLatin1(d.wh), d.date, QString(), QString(), QString::fromUtf8(d.handler));
            addLine(key, 1, QStringLiteral("00000001"), d.qty, d.cost, d.amount);
        }
        execute("update tb_kcgl_rckzd set fdd_rckrq = ? where fds_rckdbm = '001202600000007'", {QDateTime(t, QTime(9, 15))});
        execute("update tb_kcgl_rckzd set fds_khbm = 'KH00100001', fds_fplx = '059901', fds_bz = '现结' "
                "where fds_rckdbm = '001202600000001'");
    }

    w_rck_xsrckdcx *open() { return openQuery<w_rck_xsrckdcx>("w_rck_xsrckdcx"); }
    static QString shown(w_rck_xsrckdcx *w, int row)
    {
        QStringList out;
        for (const char *c : {"fds_rckdbh", "fds_rcklx", "fds_khbm", "fdn_pzsl", "fdn_hjje", "fdn_hjcbje", "fdn_ml", "fds_fplx", "fdn_sl",
                              "fds_llr"})
            out << w->dw_1->getItemText(row, QString::fromLatin1(c)).trimmed();
        return out.join(u'|');
    }
};

TEST_F(SalesQueryDb, EachSetOfCriteriaListsItsApprovedSalesDocumentsWithSignedTotals)
{
    w_rck_xsrckdcx *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("销售入出库单查询"));
    EXPECT_EQ(w->pb_1->text() + w->pb_3->text(), QStringLiteral("查找(&Q)筛选(F)"));
    EXPECT_FALSE(w->pb_4->isVisible());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("销售出库,销售退库,全部类型*"));
    EXPECT_EQ(items(w->ddlb_3), QStringLiteral("张三,李四,全部经办人*"));

    struct Case { const char *name; int from; int to; int type; int handler; const char *warehouse; const char *listed; };
    const Case cases[] = {
        {"defaults: both types, live warehouses", 0, 0, 3, 3, "全部仓库", "6000001,6000002,6000009,6000003"},
        {"reversed dates", 0, -1, 3, 3, "全部仓库", ""},
        {"the last day at 00:00 only", 0, 1, 3, 3, "全部仓库", "6000001,6000002,6000009,6000006,6000003"},
        {"the day after takes the later time", 0, 2, 3, 3, "全部仓库", "6000001,6000002,6000009,6000006,6000007,6000003"},
        {"sales issues", 0, 0, 1, 3, "全部仓库", "6000001,6000009,6000003"},
        {"sales returns", 0, 0, 2, 3, "全部仓库", "6000002"},
        {"a handler by code and by typed name", 0, 0, 3, 1, "全部仓库", "6000001,6000002"},
        {"the other handler", 0, 0, 3, 2, "全部仓库", "6000003"},
        {"one warehouse", 0, 0, 3, 3, "分库", "6000003"},
    };
    for (const Case &c : cases) {
        searchWith(w, c.from, c.to, c.type, c.handler, c.warehouse, today);
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
    }
    // A warehouse gone since the list was filled leaves no code: nothing is listed and nothing said.
    execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00002'");
    db().commit();
    searchWith(w, 0, 0, 3, 3, "分库", today);
    EXPECT_EQ(w->uo_3->is_fds_ckbm, QString());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
    execute("update tb_zl_ckb set fdb_scbs = 0 where fds_ckbm = '00002'");
    db().commit();

    // An issue of 100.00 at cost 80.00 and a return of 30.00 at cost 24.00: issues count in, returns
    // out; each row's margin keeps its own sign. The cost has no display format of its own.
    setPeriod(w->uo_1, w->uo_2, today, today);
    w->ddlb_2->selectItem(3);
    w->ddlb_3->selectItem(1);
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(shown(w, 1), QStringLiteral("6000001|销售出库|王客户|1|100.00|80|20.00|专用发票|0.17|张三"));
    EXPECT_EQ(shown(w, 2), QStringLiteral("6000002|销售退库||1|30.00|24|6.00||0.17|张三"));
    EXPECT_EQ(totals(w), QStringLiteral("2张|70.00|56.00|14.00"));
    // Returns alone give negative totals.
    w->ddlb_2->selectItem(2);
    w->pb_1->click();
    EXPECT_EQ(totals(w), QStringLiteral("1张|-30.00|-24.00|-6.00"));
    // A half fen stays as stored.
    w->ddlb_2->selectItem(3);
    w->ddlb_3->selectItem(2);
    pickWarehouse(w->uo_3, QStringLiteral("分库"));
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdn_hjje")) + u'|' + w->dw_1->getItemString(1, QStringLiteral("fdn_hjcbje")),
              QStringLiteral("2.0050|1.50"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesQueryDb, TheListPrintsUnderItsCaptionAndADoubleClickPassesTypeAndKey)
{
    w_rck_xsrckdcx *w = open();
    ASSERT_TRUE(w);
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->pb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_xsrckdcx.png")).isEmpty());
    // The type column names the two sales types only.
    dw::DataStore *types = nullptr;
    ASSERT_EQ(w->dw_1->dataStore()->getChild(QStringLiteral("fds_rcklx"), types), 1);
    EXPECT_EQ(types->rowCount(), 2);
    const QString day = dayText(today);
    pickWarehouse(w->uo_3, QStringLiteral("全部仓库"));
    EXPECT_EQ(w->wf_getbz(), handlerCaption(today, "全部仓库", "全部经办人"));
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->ddlb_3->selectItem(2);
    // The caption names the criteria as they stand, over the rows of the last search.
    const QString caption = handlerCaption(today, "总库", "李四");
    EXPECT_EQ(w->wf_getbz(), caption);
    const QString d = day + u' ';
    const QStringList expected = {
        QStringLiteral("销售入出库单查询"),
        caption.simplified(),
        QStringLiteral("入出库单号 入出库日期 仓库 入出库类型 客户名称 品种数量 金额 成本金额 毛利 发票类型 税率% 经办人 管理员 备注"),
        QStringLiteral("6000001 ") + d + QStringLiteral("总库 销售出库 王客户 1 100.00 80 20.00 专用发票 0.17 张三 00000009现结"),
        QStringLiteral("6000002 ") + d + QStringLiteral("总库 销售退库 1 30.00 24 6.00 0.17 张三 00000009"),
        QStringLiteral("6000009 ") + d + QStringLiteral("总库 销售出库 1 0.50 0.5 0.00 0.17 00000009"),
        QStringLiteral("3张 70.50 56.50 14"),
    };
    expectPrintedLines(w, QStringLiteral("xsrckdcx.pdf"), expected);
    EXPECT_EQ(printViewOf(w, 2, QStringLiteral("fds_rckdbh")), QStringLiteral("07/001202600000002"));
    EXPECT_EQ(responder.pending(), 0);
}

// One live staff row or type fixes its list on it and every search keeps to it; no staff leaves the
// list at "none", which asks for documents without a handler.
TEST_F(SalesQueryDb, TheListsFollowTheLiveStaffAndTypes)
{
    struct Case { const char *name; const char *staffGone; const char *typesGone; const char *handlers; const char *types;
                  const char *listed; };
    const Case cases[] = {
        {"one staff row", "('00000002')", "('')", "张三*", "销售出库,销售退库,全部类型*", "6000001,6000002"},
        {"no staff", "('00000001', '00000002')", "('')", "", "销售出库,销售退库,全部类型*", "6000009"},
        {"one type", "('')", "('07')", "张三,李四,全部经办人*", "销售出库*", "6000001,6000009,6000003"},
    };
    for (const Case &c : cases) {
        execute("update tb_zl_rsdab set fdb_scbs = 0");
        execute("update tb_kcgl_rcklx set fdb_scbs = 0");
        execute(QStringLiteral("update tb_zl_rsdab set fdb_scbs = 1 where fds_ygbm in %1").arg(QString::fromLatin1(c.staffGone)));
        execute(QStringLiteral("update tb_kcgl_rcklx set fdb_scbs = 1 where fds_lxbm in %1").arg(QString::fromLatin1(c.typesGone)));
        w_rck_xsrckdcx *w = open();
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(items(w->ddlb_3), QString::fromUtf8(c.handlers)) << c.name;
        EXPECT_EQ(items(w->ddlb_2), QString::fromUtf8(c.types)) << c.name;
        w->pb_1->click();
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
