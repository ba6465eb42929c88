// The sales issue and return line query opened by its name: the part search as a table of texts,
// Enter with and without a change, the criteria as a table, issue dates in red, the caption and the
// print with repeated part values once.
#include "stocklib/queries/QueryFixture.h"

#include "stocklib/queries/w_rck_xsrckmxcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class SalesLineQueryDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        addStaff(QStringLiteral("00000001"), QStringLiteral("张三"), QStringLiteral("01"));
        addStaff(QStringLiteral("00000002"), QStringLiteral("李四"), QStringLiteral("02"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("1002"), QStringLiteral("垫片"), QStringLiteral("01"));
        addPart(QStringLiteral("00000003"), QStringLiteral("2001"), QStringLiteral("螺母"), QStringLiteral("01"));
        execute("update tb_zl_wlml set fds_zjm = 'LS', fds_wlgg = '六角' where fds_wlbm = '00000001'");
        execute("update tb_zl_wlml set fds_zjm = 'DP1', fds_wlgg = '平' where fds_wlbm = '00000002'");
        const QDate t = today.addDays(1);
        struct Doc { const char *n; const char *type; int approved; const char *wh; QDate date; const char *handler; };
        const Doc docs[] = {
            {"01", "06", 1, "00001", today, "00000001"},
            {"02", "07", 1, "00001", today, "张三"},
            {"03", "06", 1, "00002", today, "李四"},
            {"04", "06", 0, "00001", today, "00000001"},   // not approved
            {"05", "04", 1, "00001", today, "00000001"},   // a requisition
            {"06", "06", 1, "00001", t, "00000001"},        // the next day later on
        };
        for (const Doc &d : docs)
            addDocument(docKey(d.n), QStringLiteral("70000") + QString::fromLatin1(d.n), QString::fromLatin1(d.type), d.approved,
                        QString::fromLatin1(d.wh), d.date, QString(), QString(), QString::fromUtf8(d.handler));
        addLine(docKey("01"), 1, QStringLiteral("00000001"), "10", "2", "25");
        addLine(docKey("01"), 2, QStringLiteral("00000002"), "5", "1", "7.5");
        addLine(docKey("01"), 3, QStringLiteral("00000003"), "1", "1", "1.5");   // a part without a mnemonic code
        addLine(docKey("02"), 1, QStringLiteral("00000001"), "2", "2", "5");
        addLine(docKey("03"), 1, QStringLiteral("00000001"), "3", "2", "7.5");
        addLine(docKey("04"), 1, QStringLiteral("00000001"), "1", "2", "2.5");
        addLine(docKey("05"), 1, QStringLiteral("00000001"), "1", "2", "2");
        addLine(docKey("06"), 1, QStringLiteral("00000002"), "1", "1", "1.5");
        execute("update tb_kcgl_rckzd set fdd_rckrq = ? where fds_rckdbm = ?", {QDateTime(t, QTime(9, 0)), docKey("06")});
    }
    static QString docKey(const char *n) { return QStringLiteral("0012026000000") + QString::fromLatin1(n); }

    w_rck_xsrckmxcx *open() { return openQuery<w_rck_xsrckmxcx>("w_rck_xsrckmxcx"); }
};

TEST_F(SalesLineQueryDb, ThePartSearchAndTheCriteriaListApprovedSalesLines)
{
    w_rck_xsrckmxcx *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("销售入出明细查询"));
    EXPECT_EQ(w->pb_1->text() + w->pb_3->text(), QStringLiteral("查询(&Q)筛选(F)"));
    EXPECT_FALSE(w->pb_4->isVisible());
    EXPECT_EQ(items(w->ddlb_2) + u'|' + items(w->ddlb_3), QStringLiteral("销售出库,销售退库,全部类型*|张三,李四,全部经办人*"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    struct Search { const char *name; const char *typed; const char *listed; };
    const Search searches[] = {
        {"empty: parts with a mnemonic code", "", "1001/7000001/-10,1001/7000002/-8,1002/7000001/-5,1001/7000003/-3"},
        {"Chinese: names", "螺", "1001/7000001/-10,1001/7000002/-8,2001/7000001/-1,1001/7000003/-3"},
        {"a number: part numbers", " 200 ", "2001/7000001/-1"},
        {"letters in either case", "ls", "1001/7000001/-10,1001/7000002/-8,1001/7000003/-3"},
        {"letters and digits", "p1", "1002/7000001/-5"},
        {"Chinese with a letter: mnemonic codes", "螺L", ""},
        {"a quote", "'", ""},
    };
    for (const Search &s : searches) {
        w->sle_1->setText(QString::fromUtf8(s.typed));
        w->pb_1->click();
        EXPECT_EQ(lineRows(w), s.listed) << s.name;
    }

    w->sle_1->setText(QString());
    struct Case { const char *name; int from; int to; int type; int handler; const char *warehouse; const char *listed; };
    const Case cases[] = {
        {"reversed dates", 0, -1, 3, 3, "全部仓库", ""},
        {"the last day at 00:00 leaves out a later time", 0, 1, 3, 3, "全部仓库",
         "1001/7000001/-10,1001/7000002/-8,1002/7000001/-5,1001/7000003/-3"},
        {"the day after takes it", 0, 2, 3, 3, "全部仓库",
         "1001/7000001/-10,1001/7000002/-8,1002/7000001/-5,1002/7000006/-6,1001/7000003/-3"},
        {"returns", 0, 0, 2, 3, "全部仓库", "1001/7000002/-8"},
        {"a handler by code and by typed name", 0, 0, 3, 1, "全部仓库", "1001/7000001/-10,1001/7000002/-8,1002/7000001/-5"},
        {"the other handler", 0, 0, 3, 2, "全部仓库", "1001/7000003/-3"},
        {"one warehouse", 0, 0, 1, 3, "分库", "1001/7000003/-3"},
    };
    for (const Case &c : cases) {
        searchWith(w, c.from, c.to, c.type, c.handler, c.warehouse, today);
        EXPECT_EQ(lineRows(w), c.listed) << c.name;
    }

    // Enter runs the query when the text changed, and only then.
    setPeriod(w->uo_1, w->uo_2, today, today);
    w->ddlb_2->selectItem(3);
    w->ddlb_3->selectItem(3);
    pickWarehouse(w->uo_3, QStringLiteral("全部仓库"));
    ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("垫")));
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(lineRows(w), "1002/7000001/-5");
    w->ddlb_2->selectItem(2);
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(lineRows(w), "1002/7000001/-5");
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SalesLineQueryDb, IssuesShowInRedAndTheListPrintsUnderItsCaptionWithRepeatsOnce)
{
    w_rck_xsrckmxcx *w = open();
    ASSERT_TRUE(w);
    pickWarehouse(w->uo_3, QStringLiteral("总库"));
    w->pb_1->click();
    ASSERT_EQ(lineRows(w), "1001/7000001/-10,1001/7000002/-8,1002/7000001/-5");
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_xsrckmxcx.png")).isEmpty());
    const QString colour = w->dw_1->describe(QStringLiteral("v_tb_kcgl_rckmx_fdd_rckrq.Color")).section(QLatin1Char('\t'), 1);
    QStringList colours;
    for (int r = 1; r <= 3; ++r)
        colours << w->dw_1->describe(QStringLiteral("evaluate('%1', %2)").arg(colour).arg(r));
    EXPECT_EQ(colours.join(u','), QStringLiteral("255,0,255"));
    // The type column names the two sales types only.
    dw::DataStore *types = nullptr;
    ASSERT_EQ(w->dw_1->dataStore()->getChild(QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx"), types), 1);
    EXPECT_EQ(types->rowCount(), 2);

    const QString day = dayText(today);
    const QString caption = handlerCaption(today, "总库", "全部经办人");
    EXPECT_EQ(w->wf_getbz(), caption);
    const QString d = day + u' ';
    const QStringList expected = {
        QStringLiteral("销售入出明细查询"),
        caption.simplified(),
        QStringLiteral("物料编号 物料名称 规格 产地 单位 入出日期 入出类型 入出库单号 数量 单价 金额 成本金额 结存数量 结存金额 仓库"),
        QStringLiteral("1001 螺丝 六角 个 ") + d + QStringLiteral("销售出库 7000001 10 2 25 20 -10 -20 总库"),
        // The return adds to the balance the amount it posted to the stock (5), as a receipt does.
        d + QStringLiteral("销售退库 7000002 2 2 5 4 -8 -15 总库"),
        QStringLiteral("1002 垫片 平 个 ") + d + QStringLiteral("销售出库 7000001 5 1 7.5 5 -5 -5 总库"),
    };
    expectPrintedLines(w, QStringLiteral("xsrckmxcx.pdf"), expected);
    // A double-click opens nothing.
    EXPECT_TRUE(doubleClickCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("tb_zl_wlml_fds_wlbh")));
    processEvents();
    EXPECT_EQ(ui::findOpenWindow(QStringLiteral("w_rck_rckddy")), nullptr);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
