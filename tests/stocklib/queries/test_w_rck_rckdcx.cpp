// The stock document query over every type, opened from 物料管理's box "10": the types documents use,
// the documents each set of criteria lists, a warehouse that must be chosen, the click and the
// double-click, and the print under its warehouse and period.
#include "stocklib/queries/QueryFixture.h"

#include "stocklib/queries/w_rck_rckdcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class AllTypesQueryDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("P-1"), QStringLiteral("螺丝"), QStringLiteral("01"));
        const QDate y = today.addDays(-1);
        const QDate t = today.addDays(1);
        struct Doc { const char *n; const char *type; int approved; const char *wh; QDate date; const char *amount; };
        const Doc docs[] = {
            {"01", "02", 1, "00001", today, "10.0050"},
            {"02", "04", 1, "00002", today, "5.0000"},
            {"03", "09", 0, "00001", today, "1.0000"},   // its type offered, never listed
            {"04", "02", 1, "00003", today, "1.0000"},   // a deleted warehouse
            {"05", "02", 1, "00001", y, "2.0000"},
            {"06", "02", 1, "00001", t, "6.0000"},        // the next day at 00:00
            {"07", "04", 1, "00001", t, "7.0000"},        // the next day later on
        };
        for (const Doc &d : docs) {
            const QString key = QStringLiteral("0012026000000") + QString::fromLatin1(d.n);
            addDocument(key, QStringLiteral("10000") + QString::fromLatin1(d.n), QString::fromLatin1(d.type), d.approved,
                        QString::fromLatin1(d.wh), d.date);
            addLine(key, 1, QStringLiteral("00000001"), "1", "1", d.amount);
        }
        execute("update tb_kcgl_rckzd set fdd_rckrq = ? where fds_rckdbm = '001202600000007'", {QDateTime(t, QTime(9, 30))});
    }

    w_rck_rckdcx *openFromMainPage()
    {
        db().commit();
        return openRegister<w_rck_rckdcx>(QStringLiteral("mk_10"));
    }
};

TEST_F(AllTypesQueryDb, EachSetOfCriteriaListsItsApprovedDocumentsOfTheLiveWarehouses)
{
    w_rck_rckdcx *w = openFromMainPage();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("入出库单查询"));
    EXPECT_EQ(w->pb_1->text() + w->pb_2->text() + w->pb_5->text(), QStringLiteral("查找(&F)打印(&P)退出(&E)"));
    EXPECT_TRUE(w->pb_4->isVisible());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    // Every type some document uses, approved or not, by code.
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("采购入库,领料出库,调拨出库,全部类型*"));
    EXPECT_EQ(items(w->uo_3->ddlb_1), QStringLiteral("总库,分库,全部仓库*"));

    struct Case { const char *name; int from; int to; int type; const char *warehouse; const char *listed; };
    const Case cases[] = {
        {"defaults: today's, live warehouses", 0, 0, 4, "全部仓库", "1000001,1000002"},
        {"reversed dates", 0, -1, 4, "全部仓库", ""},
        {"from yesterday", -1, 0, 4, "全部仓库", "1000005,1000001,1000002"},
        {"the last day at 00:00 only", 0, 1, 4, "全部仓库", "1000001,1000006,1000002"},
        {"the day after takes the later time", 0, 2, 4, "全部仓库", "1000001,1000006,1000007,1000002"},
        {"one type", -1, 2, 1, "全部仓库", "1000005,1000001,1000006"},
        {"a type with no approved document", -1, 2, 3, "全部仓库", ""},
        {"one warehouse", 0, 0, 4, "分库", "1000002"},
    };
    for (const Case &c : cases) {
        setPeriod(w->uo_1, w->uo_2, today.addDays(c.from), today.addDays(c.to));
        w->ddlb_2->selectItem(c.type);
        pickWarehouse(w->uo_3, QString::fromUtf8(c.warehouse));
        w->pb_1->click();
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
    }

    // A warehouse gone since the list was filled leaves no code: the search asks for one and keeps the rows.
    execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00002'");
    db().commit();
    pickWarehouse(w->uo_3, QStringLiteral("分库"));
    responder.answer(1, QStringLiteral("请选择仓库！"));
    w->pb_1->click();
    processEvents();
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh"), QStringLiteral("1000002"));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().at(0).title, gs_ts);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AllTypesQueryDb, TheListPrintsUnderItsWarehouseAndPeriodAndADoubleClickPassesTypeAndKey)
{
    w_rck_rckdcx *w = openFromMainPage();
    ASSERT_TRUE(w);
    // Nothing to print: no dialog.
    w->pb_2->click();
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty());

    setPeriod(w->uo_1, w->uo_2, today.addDays(-1), today.addDays(1));
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->pb_1->click();
    ASSERT_EQ(listed(w->dw_1, "fds_rckdbh"), QStringLiteral("1000005,1000001,1000006"));
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_rckdcx.png")).isEmpty());
    // The amount as stored and at the grid's two places; the type, the warehouse and the operator by name.
    EXPECT_EQ(w->dw_1->getItemString(2, QStringLiteral("fdn_hjje")), QStringLiteral("10.0050"));
    EXPECT_EQ(w->dw_1->getItemText(2, QStringLiteral("fdn_hjje")) + u'|' + w->dw_1->getItemText(2, QStringLiteral("fds_rcklx")) + u'|'
                  + w->dw_1->getItemText(2, QStringLiteral("fds_ckbm")),
              QStringLiteral("10.01|采购入库|总库"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("evaluate('hs', 1)")), QStringLiteral("3张"));
    // A click chooses a row.
    clickRow(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_rckdbh"));
    EXPECT_EQ(w->dw_1->getRow(), 3);

    // The remark reads the criteria as they stand now, over the rows of the last search.
    pickWarehouse(w->uo_3, QStringLiteral("全部仓库"));
    const QString from = dayText(today.addDays(-1));
    const QString to = dayText(today.addDays(1));
    const QStringList expected = {
        QStringLiteral("出入库单据查询"),
        QStringLiteral("仓库：全部仓库 时间段：") + from + QStringLiteral("至") + to,
        QStringLiteral("入出库单编号 入出库日期 仓库 入出库类型 金额 管理员"),
        QStringLiteral("1000005 ") + from + QStringLiteral(" 总库 采购入库 2.00 李四"),
        QStringLiteral("1000001 ") + dayText(today) + QStringLiteral(" 总库 采购入库 10.01 李四"),
        QStringLiteral("1000006 ") + to + QStringLiteral(" 总库 采购入库 6.00 李四"),
        QStringLiteral("3张"),
    };
    expectPrintedLines(w, QStringLiteral("rckdcx.pdf"), expected);

    EXPECT_EQ(printViewOf(w, 2, QStringLiteral("fds_rckdbh")), QStringLiteral("02/001202600000001"));
    EXPECT_EQ(listed(w->dw_1, "fds_rckdbh"), QStringLiteral("1000005,1000001,1000006"));
    EXPECT_EQ(responder.pending(), 0);
}

// One type in use fixes the list on it and every search keeps to it; none leaves the list empty and
// every search lists nothing.
TEST_F(AllTypesQueryDb, OneTypeInUseFixesTheListAndNoneListsNothing)
{
    struct Case { const char *name; const char *kept; const char *items; bool enabled; const char *listed; };
    const Case cases[] = {
        {"only purchases", "('02')", "采购入库*", false, "1000005,1000001,1000006"},
        {"no document", "('')", "", true, ""},
    };
    for (const Case &c : cases) {
        execute(QStringLiteral("delete from tb_kcgl_rckmx where fds_rckdbm in (select fds_rckdbm from tb_kcgl_rckzd where fds_rcklx not in %1)")
                    .arg(QString::fromLatin1(c.kept)));
        execute(QStringLiteral("delete from tb_kcgl_rckzd where fds_rcklx not in %1").arg(QString::fromLatin1(c.kept)));
        w_rck_rckdcx *w = openFromMainPage();
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(items(w->ddlb_2), QString::fromUtf8(c.items)) << c.name;
        EXPECT_EQ(w->ddlb_2->isEnabled(), c.enabled) << c.name;
        setPeriod(w->uo_1, w->uo_2, today.addDays(-1), today.addDays(2));
        pickWarehouse(w->uo_3, QStringLiteral("总库"));
        w->pb_1->click();
        EXPECT_EQ(listed(w->dw_1, "fds_rckdbh").toStdString(), c.listed) << c.name;
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
