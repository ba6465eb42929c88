// The two line queries: the purchase and return lines opened by name and the receipt and issue lines
// from 物料管理's box "11". The part search as a table of texts, the types each offers, the running
// balance, issue dates in red, repeated part values printed once, the captions.
#include "stocklib/queries/QueryFixture.h"

#include "stocklib/queries/w_rck_cgrckmxcx.h"
#include "stocklib/queries/w_rck_llrckmxcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class LineQueryDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        addSupplier(QStringLiteral("00001"), QStringLiteral("甲供应商"));
        addStaff(QStringLiteral("00000001"), QStringLiteral("张三"), QStringLiteral("01"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("1002"), QStringLiteral("垫片"), QStringLiteral("01"));
        addPart(QStringLiteral("00000003"), QStringLiteral("2001"), QStringLiteral("螺母"), QStringLiteral("01"));
        execute("update tb_zl_wlml set fds_zjm = 'LS', fds_wlgg = '六角', fds_cdbm = '069901' where fds_wlbm = '00000001'");
        execute("update tb_zl_wlml set fds_zjm = 'DP1', fds_wlgg = '平' where fds_wlbm = '00000002'");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('069901', '060', '上海', 0, 0)");
        struct Doc { const char *n; const char *type; int approved; const char *wh; };
        const Doc docs[] = {{"01", "02", 1, "00001"}, {"02", "03", 1, "00001"}, {"03", "04", 1, "00001"},
                            {"04", "05", 0, "00001"}, {"05", "02", 1, "00003"}};
        for (const Doc &d : docs)
            addDocument(docKey(d.n), QStringLiteral("30000") + QString::fromLatin1(d.n), QString::fromLatin1(d.type), d.approved,
                        QString::fromLatin1(d.wh), today, QStringLiteral("00001"), QStringLiteral("00000001"));
        addLine(docKey("01"), 1, QStringLiteral("00000001"), "10", "2", "20");
        addLine(docKey("01"), 2, QStringLiteral("00000002"), "5", "1", "5");
        addLine(docKey("01"), 3, QStringLiteral("00000003"), "1", "1", "1");   // a part without a mnemonic code
        addLine(docKey("02"), 1, QStringLiteral("00000001"), "2", "2", "4");
        addLine(docKey("03"), 1, QStringLiteral("00000001"), "3", "2", "6");
        addLine(docKey("04"), 1, QStringLiteral("00000001"), "1", "2", "2");
        addLine(docKey("05"), 1, QStringLiteral("00000001"), "1", "2", "2");
    }
    static QString docKey(const char *n) { return QStringLiteral("0012026000000") + QString::fromLatin1(n); }

    // The colour of a row's date, as its layout gives it.
    static QString dateColour(woot_query *w, int row)
    {
        const QString colour = w->dw_1->describe(QStringLiteral("v_tb_kcgl_rckmx_fdd_rckrq.Color"));
        return w->dw_1->describe(QStringLiteral("evaluate('%1', %2)").arg(colour.section(QLatin1Char('\t'), 1)).arg(row));
    }

    w_rck_llrckmxcx *openFromMainPage()
    {
        db().commit();
        return openRegister<w_rck_llrckmxcx>(QStringLiteral("mk_11"));
    }
};

TEST_F(LineQueryDb, ThePartSearchTakesNamesNumbersOrMnemonicCodes)
{
    auto *w = openQuery<w_rck_cgrckmxcx>("w_rck_cgrckmxcx");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("采购、退货明细查询"));
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("采购入库,退货出库,全部类型*"));
    EXPECT_EQ(items(w->ddlb_5) + u'|' + items(w->ddlb_3), QStringLiteral("甲供应商*|张三*"));
    EXPECT_FALSE(w->ddlb_5->isEnabled());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    struct Case { const char *name; const char *typed; const char *listed; };
    const Case cases[] = {
        {"empty: parts with a mnemonic code", "", "1001/3000001/10,1001/3000002/8,1002/3000001/5"},
        {"Chinese: names", "螺", "1001/3000001/10,1001/3000002/8,2001/3000001/1"},
        {"a number: part numbers", " 100 ", "1001/3000001/10,1001/3000002/8,1002/3000001/5"},
        {"letters in either case", "ls", "1001/3000001/10,1001/3000002/8"},
        {"letters and digits", "p1", "1002/3000001/5"},
        {"a quote", "'", ""},
        {"a percent sign alone reads as a name and matches every one", "%", "1001/3000001/10,1001/3000002/8,1002/3000001/5,2001/3000001/1"},
        {"a percent sign keeps its meaning among letters", "l%", "1001/3000001/10,1001/3000002/8"},
    };
    for (const Case &c : cases) {
        w->sle_1->setText(QString::fromUtf8(c.typed));
        w->pb_1->click();
        EXPECT_EQ(lineRows(w), c.listed) << c.name;
        if (!*c.typed) {
            EXPECT_FALSE(shot(w, QStringLiteral("w_rck_cgrckmxcx.png")).isEmpty());
        }
    }
    // Returns only; the type column names the two types.
    w->sle_1->setText(QString());
    w->ddlb_2->selectItem(QStringLiteral("退货出库"));
    w->pb_1->click();
    EXPECT_EQ(lineRows(w), "1001/3000002/8");
    EXPECT_EQ(w->dw_1->getItemText(1, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx")), QStringLiteral("退货出库"));
    // Typing and Enter search at once.
    w->ddlb_2->selectItem(QStringLiteral("全部类型"));
    ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("垫")));
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(lineRows(w), "1002/3000001/5");
    const QString day = dayText(today);
    EXPECT_EQ(w->wf_getbz(), QStringLiteral("供应商：甲供应商   时间段：") + day + QStringLiteral("至") + day
                                 + QStringLiteral("   仓库：全部仓库   采购员：张三"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(LineQueryDb, TheReceiptAndIssueLinesFromTheMainPageShowIssuesInRedAndPrintRepeatsOnce)
{
    w_rck_llrckmxcx *w = openFromMainPage();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("入出库明细查询"));
    EXPECT_EQ(w->pb_1->text() + w->pb_3->text(), QStringLiteral("查询(&Q)筛选(F)"));
    // Types some document uses, approved or not; a type no document uses is not offered.
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("采购入库,退货出库,领料出库,退料入库,全部类型*"));
    w->pb_1->click();
    EXPECT_EQ(lineRows(w), "1001/3000001/10,1001/3000002/8,1001/3000003/5,1002/3000001/5");
    EXPECT_FALSE(shot(w, QStringLiteral("w_rck_llrckmxcx.png")).isEmpty());
    EXPECT_EQ(dateColour(w, 1) + u',' + dateColour(w, 2) + u',' + dateColour(w, 3), QStringLiteral("0,255,255"));
    // The type column names every type here.
    EXPECT_EQ(w->dw_1->getItemText(3, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx")), QStringLiteral("领料出库"));
    const QString day = dayText(today);
    const QString caption = QStringLiteral("时间段：") + day + QStringLiteral("至") + day + QStringLiteral("   仓库：全部仓库");
    EXPECT_EQ(w->wf_getbz(), caption);
    const QString d = day + u' ';
    const QStringList expected = {
        QStringLiteral("入出库明细查询"),
        caption.simplified(),
        QStringLiteral("物料编号 物料名称 规格 产地 单位 入出日期 入出类型 入出库单号 数量 单价 金额 成本金额 结存数量 结存金额 仓库"),
        QStringLiteral("1001 螺丝 六角 上海 个 ") + d + QStringLiteral("采购入库 3000001 10 2 20 20 10 20 总库"),
        d + QStringLiteral("退货出库 3000002 2 2 4 4 8 16 总库"),
        d + QStringLiteral("领料出库 3000003 3 2 6 6 5 10 总库"),
        QStringLiteral("1002 垫片 平 个 ") + d + QStringLiteral("采购入库 3000001 5 1 5 5 5 5 总库"),
    };
    EXPECT_EQ(printedLines(printed(w, QStringLiteral("llrckmxcx.pdf"))).join(u'\n').toStdString(),
              QStringList(expected).join(u'\n').normalized(QString::NormalizationForm_KC).toStdString());

    // A type whose documents are all unapproved lists nothing; the part search works as on the twin.
    w->ddlb_2->selectItem(QStringLiteral("退料入库"));
    w->pb_1->click();
    EXPECT_EQ(lineRows(w), "");
    w->ddlb_2->selectItem(QStringLiteral("全部类型"));
    w->sle_1->setText(QStringLiteral("螺母"));
    w->pb_1->click();
    EXPECT_EQ(lineRows(w), "2001/3000001/1");
    EXPECT_EQ(responder.pending(), 0);
}

// The column choice saved for the report code is the list's at open.
TEST_F(LineQueryDb, WithOneTypeInUseTheListIsFixedOnItAndTheSavedColumnChoiceApplies)
{
    execute("delete from tb_kcgl_rckmx where fds_rckdbm <> '001202600000001'");
    execute("delete from tb_kcgl_rckzd where fds_rckdbm <> '001202600000001'");
    execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) "
            "values ('000108', 'tb_zl_wlml_fds_wlgg', '', 0, 260, 1)");
    w_rck_llrckmxcx *w = openFromMainPage();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("tb_zl_wlml_fds_wlgg.Visible")) + w->dw_1->describe(QStringLiteral("tb_zl_wlml_fds_wlmc.Visible")),
              QStringLiteral("01"));
    EXPECT_EQ(items(w->ddlb_2), QStringLiteral("采购入库*"));
    EXPECT_FALSE(w->ddlb_2->isEnabled());
    w->pb_1->click();
    EXPECT_EQ(lineRows(w), "1001/3000001/10,1002/3000001/5");
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
