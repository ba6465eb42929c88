// The lines of a stock document as the operator enters them: Enter in the code column opens the part
// search, the chosen part fills and prices the line, Enter walks the line's fields and on to a new
// line, the arrows add and drop the last line, the typed quantities and prices are checked and the
// amounts follow, exactly, with the totals under the grid. Receipts on the opening-stock sheet from
// 物料管理; issues on the sales issue and return-to-supplier sheets, the requisition on the document
// ancestor given its type, whose own sheet is not there yet.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/common/w_rck_wlmlcz.h"
#include "stocklib/documents/w_rck_jzrk.h"
#include "stocklib/documents/w_rck_rckdxz.h"

using namespace vq;
using namespace vq::test;

namespace {

class DocumentLinesDb : public DocumentSheetDb {
protected:
    void SetUp() override
    {
        DocumentSheetDb::SetUp();
        execute("update tb_zl_wlml set fds_zjm = 'LS', fds_cdbm = '060001', fds_wlgg = 'M6' where fds_wlbm = '00000001'");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) "
                "values ('060001', '060', '上海', '', '', 0, 0, '001')");
        execute("update tb_gy_xtcsb set fds_kchsfs = '0'");
        db().commit();
    }

    w_rck_jzrk *openReceipt()
    {
        auto *w = openRegister<w_rck_jzrk>(QStringLiteral("tmk_5"));
        if (w)
            w->pb_6->click();
        return w;
    }
    w_rck_root *openIssue(const QString &type)
    {
        if (!frame)
            frame = loginHolding(allRights());
        // The types with a sheet of their own open it; the requisition has none yet.
        const QString sheet = type == QLatin1String("06")   ? QStringLiteral("w_rck_zlck")
                              : type == QLatin1String("03") ? QStringLiteral("w_rck_thck")
                                                            : documentSheet(type);
        auto *w = dynamic_cast<w_rck_root *>(ui::openSheet(sheet));
        if (w) {
            processEvents();
            w->trigger(QStringLiteral("ue_action_new"));
        }
        return w;
    }

    // Types `typed` into the code cell of `row` and presses Enter; the search shows its list, from
    // which the row of part `part` is chosen with OK (an empty part: Exit). The search's rows.
    QString enterPart(w_rck_root *w, int row, const QString &typed, const QString &part)
    {
        QString listedParts;
        responder.onWindow(QStringLiteral("w_rck_wlmlcz"), [&](ui::Window *win) {
            auto *s = dynamic_cast<w_rck_wlmlcz *>(win);
            ASSERT_TRUE(s);
            listedParts = listed(s->dw_1, "fds_wlbm");
            if (part.isEmpty()) {
                s->pb_5->click();
                return;
            }
            for (int r = 1; r <= s->dw_1->rowCount(); ++r)
                if (s->dw_1->getItemString(r, QStringLiteral("fds_wlbm")) == part)
                    s->dw_1->setRow(r);
            s->pb_1->click();
        });
        EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), row, QStringLiteral("fds_cz"), typed));
        key(w, QString(), Qt::Key_Return);
        processEvents();
        return listedParts;
    }
    // Presses Enter in the current cell; the column then current.
    static QString enter(w_rck_root *w)
    {
        key(w, QString(), Qt::Key_Return);
        processEvents();
        return w->dw_2->getColumnName() + QLatin1Char('@') + QString::number(w->dw_2->getRow());
    }
    // The line's values as stored, at their scale.
    static std::string line(w_rck_root *w, int row, const char *columns)
    {
        QStringList out;
        for (const QString &c : QString::fromLatin1(columns).split(u' '))
            out << w->dw_2->getItemString(row, c).trimmed();
        return out.join(u'|').toStdString();
    }
    static QString totals(w_rck_root *w) { return w->st_2->text() + u'/' + w->st_6->text() + u'/' + w->st_3->text(); }
};

TEST_F(DocumentLinesDb, APartIsSearchedFilledAndTheLineWalkedThrough)
{
    w_rck_jzrk *w = openReceipt();
    ASSERT_TRUE(w);
    // A name lists the parts it begins; the chosen one fills the line and the focus goes to the quantity.
    EXPECT_EQ(enterPart(w, 1, QStringLiteral("螺"), QStringLiteral("00000001")), QStringLiteral("00000001,00000003"));
    EXPECT_EQ(line(w, 1, "fds_wlbm fds_cz fds_wlmc fds_wlgg fds_cdbm fdn_wljj fdn_sgdj fdn_pfdj fdn_lsdj fdn_lldj fdn_je"),
              QStringLiteral("00000001|1001|螺丝|M6|上海|12.5000|12.5000|14.0000|30.0000|25.0000|0.0000").toStdString());
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fdn_rcsl"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_cz")), QStringLiteral("1001"));
    // The receipt's walk: quantity, purchase price, shelf, batch, then a new line's code.
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("5")));
    EXPECT_EQ(enter(w), QStringLiteral("fdn_wljj@1"));
    EXPECT_EQ(line(w, 1, "fdn_je fdn_sysl"), QStringLiteral("62.5000|5.0000").toStdString());
    EXPECT_EQ(enter(w), QStringLiteral("fds_hw@1"));
    EXPECT_EQ(enter(w), QStringLiteral("fds_ph@1"));
    EXPECT_EQ(enter(w), QStringLiteral("fds_cz@2"));
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(totals(w), QStringLiteral("1/5.00/62.50"));

    // Digits search the part numbers anywhere; the part on line 1 is refused on line 2 ...
    responder.answer(1, QStringLiteral("该单中已经存在该种物料，请检查！"));
    EXPECT_EQ(enterPart(w, 2, QStringLiteral("00"), QStringLiteral("00000001")), QStringLiteral("00000001,00000002,00000003"));
    EXPECT_EQ(line(w, 2, "fds_wlbm"), std::string());
    EXPECT_EQ(responder.messages().last().text, QStringLiteral("该单中已经存在该种物料，请检查！"));
    // ... and on its own line filled again, with the quantity it has.
    const int before = int(responder.messages().size());
    EXPECT_EQ(enterPart(w, 1, QStringLiteral("LS"), QStringLiteral("00000001")), QStringLiteral("00000001"));
    EXPECT_EQ(int(responder.messages().size()), before);
    EXPECT_EQ(line(w, 1, "fdn_je"), std::string("62.5000"));
    // Leaving the search without a choice changes nothing; a quote is only a text searched for.
    EXPECT_EQ(enterPart(w, 2, QStringLiteral("'"), QString()), QString());
    EXPECT_EQ(line(w, 2, "fds_wlbm"), std::string());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DocumentLinesDb, TheArrowsAddAndDropOnlyTheLastLine)
{
    w_rck_jzrk *w = openReceipt();
    ASSERT_TRUE(w);
    struct Case { int current; int arrow; bool part; int lines; };
    // Down adds below a last line with a part; Up drops a last line without one, the only line too.
    const Case cases[] = {{1, Qt::Key_Down, false, 1}, {1, Qt::Key_Up, false, 0}};
    for (const Case &c : cases) {
        w->dw_2->reset();
        w->dw_2->insertRow(0);
        ASSERT_TRUE(focusCell(w, QStringLiteral("dw_2"), c.current, QStringLiteral("fdn_rcsl")));
        key(w, QString(), c.arrow);
        processEvents();
        EXPECT_EQ(w->dw_2->rowCount(), c.lines) << c.arrow;
    }
    w->dw_2->reset();
    w->dw_2->insertRow(0);
    enterPart(w, 1, QStringLiteral("1002"), QStringLiteral("00000002"));
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl")));
    key(w, QString(), Qt::Key_Up);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    key(w, QString(), Qt::Key_Down);
    processEvents();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fds_cz"));
    // On a line that is not the last, Down only moves.
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl")));
    key(w, QString(), Qt::Key_Down);
    processEvents();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
}

TEST_F(DocumentLinesDb, ReceiptPricesFollowTheRuleAndTheWarehouseMarkups)
{
    execute("update tb_zl_ckb set fdn_pfjjl = 1.1, fdn_lsjjl = 1.2, fdn_lljjl = 1.05 where fds_ckbm = '00101'");
    execute("update tb_zl_wlml set fdn_wddj = 3.333 where fds_wlbm = '00000002'");
    db().commit();
    w_rck_jzrk *w = openReceipt();
    ASSERT_TRUE(w);
    struct Case { const char *rule; const char *warehouse; const char *part; const char *prices; };
    const Case cases[] = {
        {"0", "00101", "00000001", "12.5000|14.0000|30.0000|25.0000"},
        {"1", "00101", "00000001", "12.5000|13.7500|15.0000|13.1250"},
        // Exact products, not rounded to the grid's two places.
        {"1", "00101", "00000002", "3.3330|3.6663|3.9996|3.4997"},
        // No warehouse yet: no markups, so no selling prices.
        {"1", "", "00000001", "12.5000|0.0000|0.0000|0.0000"},
        // Another rule writes no selling price: they stay as the line had them.
        {"9", "00101", "00000001", "12.5000|0.0000|0.0000|0.0000"},
    };
    for (const Case &c : cases) {
        execute("update tb_gy_xtcsb set fds_ckdj = ?", {QString::fromLatin1(c.rule)});
        db().commit();
        w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QString::fromLatin1(c.warehouse));
        w->dw_2->reset();
        w->dw_2->insertRow(0);
        w->dw_2->setRow(1);
        w->ue_setitem(QString::fromLatin1(c.part));
        EXPECT_EQ(line(w, 1, "fdn_wljj fdn_pfdj fdn_lsdj fdn_lldj"), std::string(c.prices)) << c.rule << c.part;
    }
}

TEST_F(DocumentLinesDb, IssuePricesFollowTheTypeTheRuleAndTheCostingMethod)
{
    execute("update tb_zl_ckb set fdn_lsjjl = 1.2, fdn_lljjl = 1.5 where fds_ckbm = '00101'");
    execute("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj, fds_hw) values ('K1', '00000001', '00101', 10, 11, 'A-01')");
    // Two open receipts, the older at 8, the newer at 9; a used-up one at 7.
    for (const auto &[key, price, left] : {std::tuple{"001202601010001", "7", "0"}, std::tuple{"001202601020001", "8", "2"},
                                           std::tuple{"001202601030001", "9", "3"}}) {
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fds_ckbm) values (?, ?, '02', 0, 1, '00101')",
                {QString::fromLatin1(key), QStringLiteral("R") + QString::fromLatin1(key).mid(3)});
        execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_sysl) values (?, ?, '00000001', 5, ?, ?)",
                {QString::fromLatin1(key) + QStringLiteral("0001"), QString::fromLatin1(key), QString::fromLatin1(price), QString::fromLatin1(left)});
    }
    db().commit();
    struct Case { const char *type; const char *rule; const char *method; const char *costPriceAmount; };
    const Case cases[] = {
        {"06", "0", "0", "12.5000|30.0000|60.0000"},      // retail price
        {"04", "0", "0", "12.5000|25.0000|50.0000"},      // requisition price
        {"04", "1", "1", "8.0000|12.0000|24.0000"},         // first in, times the requisition markup
        {"04", "1", "2", "9.0000|13.5000|27.0000"},       // last in
        {"06", "1", "3", "11.0000|13.2000|26.4000"},    // moving average, times the retail markup
        {"03", "0", "3", "11.0000|11.0000|22.0000"},        // a return goes at cost whatever the rule
        {"03", "1", "7", "0.0000|0.0000|0.0000"},           // an unknown method costs nothing
        {"06", "9", "1", "8.0000|0.0000|0.0000"},           // another rule: the cost only
    };
    for (const Case &c : cases) {
        execute("update tb_gy_xtcsb set fds_ckdj = ?, fds_kchsfs = ?", {QString::fromLatin1(c.rule), QString::fromLatin1(c.method)});
        db().commit();
        w_rck_root *w = openIssue(QString::fromLatin1(c.type));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_2->describe(QStringLiteral("fdn_wljj.Visible")), QStringLiteral("0"));
        w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
        w->dw_2->setItem(1, QStringLiteral("fdn_rcsl"), 2);
        w->dw_2->setRow(1);
        w->ue_setitem(QStringLiteral("00000001"));
        EXPECT_EQ(line(w, 1, "fdn_wljj fdn_ckdj fdn_je"), std::string(c.costPriceAmount)) << c.type << c.rule << c.method;
        EXPECT_EQ(line(w, 1, "fds_hw"), QStringLiteral("A-01").toStdString());
        w->ib_need_save = false;
        w->close();
        processEvents();
    }
}

TEST_F(DocumentLinesDb, AnIssueAsksForItsWarehouseAndWalksToTheNextLineFromThePrice)
{
    w_rck_root *w = openIssue(QStringLiteral("03"));
    ASSERT_TRUE(w);
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QString());
    responder.answer(1, QStringLiteral("请先选择仓库！"));
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_cz"), QStringLiteral("1")));
    key(w, QString(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fds_ckbm"));
    // Shelf and batch take no entry: the price is the line's last field.
    EXPECT_TRUE(focusCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl")));
    EXPECT_EQ(enter(w), QStringLiteral("fdn_ckdj@1"));
    EXPECT_EQ(enter(w), QStringLiteral("fds_cz@2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DocumentLinesDb, TypedValuesAreCheckedAndTheAmountsFollowExactly)
{
    execute("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj) values ('K1', '00000001', '00101', 10, 11)");
    db().commit();
    w_rck_jzrk *w = openReceipt();
    ASSERT_TRUE(w);
    enterPart(w, 1, QStringLiteral("1001"), QStringLiteral("00000001"));
    struct Case { const char *column; const char *typed; const char *refusal; const char *after; };
    // After: quantity, purchase price, actual price, amount, remaining.
    const Case cases[] = {
        {"fdn_rcsl", "0", "数量必须大于零，请检查！", "0.0000|12.5000|12.5000|0.0000|0.0000"},
        {"fdn_rcsl", "-1", "数量必须大于零，请检查！", "0.0000|12.5000|12.5000|0.0000|0.0000"},
        {"fdn_rcsl", "3", "", "3.0000|12.5000|12.5000|37.5000|3.0000"},
        // The stock keeps quantities at two places.
        {"fdn_rcsl", "0.125", "数量最多保留两位小数！", "3.0000|12.5000|12.5000|37.5000|3.0000"},
        {"fdn_wljj", "-0.01", "配件进价必须大于零，请检查！", "3.0000|12.5000|12.5000|37.5000|3.0000"},
        // A price of more places than its column is taken at the column's four before the amount: 3 × 1.2346.
        {"fdn_wljj", "1.23456", "", "3.0000|1.2346|1.2346|3.7038|3.0000"},
        {"fdn_wljj", "3.333", "", "3.0000|3.3330|3.3330|9.9990|3.0000"},
        {"fdn_wljj", "0", "", "3.0000|0.0000|0.0000|0.0000|3.0000"},
    };
    for (const Case &c : cases) {
        if (*c.refusal)
            responder.answer(1, QString::fromUtf8(c.refusal));
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QString::fromLatin1(c.column), QString::fromLatin1(c.typed)));
        if (*c.refusal) {
            // The cell keeps the focus with what was typed.
            EXPECT_EQ(w->dw_2->getColumnName(), QString::fromLatin1(c.column)) << c.typed;
            EXPECT_EQ(w->dw_2->getText(), QString::fromLatin1(c.typed));
            w->dw_2->cancelEdit();
        }
        processEvents();
        EXPECT_EQ(line(w, 1, "fdn_rcsl fdn_wljj fdn_sgdj fdn_je fdn_sysl"), std::string(c.after)) << c.column << c.typed;
        EXPECT_TRUE(w->ib_need_save);
    }
    // A discount is taken into the actual price and the amount by the price, not by the quantity.
    w->dw_2->setItem(1, QStringLiteral("fdn_kl"), 90);
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_wljj"), QStringLiteral("10")));
    EXPECT_EQ(line(w, 1, "fdn_sgdj fdn_je"), QStringLiteral("9.0000|27.0000").toStdString());
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("4")));
    processEvents();
    EXPECT_EQ(line(w, 1, "fdn_je"), std::string("40.0000"));
    EXPECT_EQ(totals(w), QStringLiteral("1/4.00/40.00"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DocumentLinesDb, ASalesIssueAsksBeforeAPriceBelowCost)
{
    execute("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj) values ('K1', '00000001', '00101', 10, 11)");
    execute("update tb_gy_xtcsb set fds_kchsfs = '3'");
    db().commit();
    w_rck_root *w = openIssue(QStringLiteral("06"));
    ASSERT_TRUE(w);
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
    w->dw_2->setItem(1, QStringLiteral("fdn_rcsl"), 2);
    w->dw_2->setRow(1);
    w->ue_setitem(QStringLiteral("00000001"));
    struct Case { const char *typed; int answer; const char *after; };
    // After: issue price, actual price, amount; the cost is the stock's 11.
    // A price of five places is taken at four before the amount: 2 × 12.3457.
    const Case cases[] = {{"11", 0, "11.0000|11.0000|22.0000"}, {"10.99", 2, "11.0000|11.0000|22.0000"}, {"10.99", 1, "10.9900|10.9900|21.9800"},
                          {"12.34567", 0, "12.3457|12.3457|24.6914"}, {"-1", 0, "12.3457|12.3457|24.6914"}};
    for (const Case &c : cases) {
        if (c.answer)
            responder.answer(c.answer, QStringLiteral("出库单价小于成本单价，是否继续？"));
        if (QString::fromLatin1(c.typed).startsWith(u'-'))
            responder.answer(1, QStringLiteral("出库单价必须大于零，请检查！"));
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_ckdj"), QString::fromLatin1(c.typed)));
        w->dw_2->cancelEdit();
        processEvents();
        EXPECT_EQ(line(w, 1, "fdn_ckdj fdn_sgdj fdn_je"), std::string(c.after)) << c.typed << c.answer;
    }
    EXPECT_EQ(responder.pending(), 0);
    w->ib_need_save = false;
}

TEST_F(DocumentLinesDb, APaidSalesIssueIsNotDeleted)
{
    for (const char *key : {"001202601010001", "001202601010002"}) {
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fds_ckbm, fds_czybm) values (?, ?, '06', 1, 0, '00101', '00000009')",
                {QString::fromLatin1(key), QStringLiteral("C") + QString::fromLatin1(key).mid(3)});
        execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl) values (?, ?, '00000001', 1)",
                {QString::fromLatin1(key) + QStringLiteral("0001"), QString::fromLatin1(key)});
    }
    execute("insert into tb_cw_skjlb (fds_skbm, fds_djbm) values ('S1', '001202601010001')");
    db().commit();
    w_rck_root *w = openIssue(QStringLiteral("06"));
    ASSERT_TRUE(w);
    struct Case { const char *key; const char *message; const char *left; };
    const Case cases[] = {{"001202601010001", "该单据已经收款，不能删除！", "1"}, {"001202601010002", "你确实要删除该单吗？", "0"}};
    for (const Case &c : cases) {
        w->ib_need_save = false;
        responder.onWindow(QStringLiteral("w_rck_rckdxz"), [&](ui::Window *win) {
            auto *p = dynamic_cast<w_rck_rckdxz *>(win);
            ASSERT_TRUE(p);
            for (int r = 1; r <= p->dw_1->rowCount(); ++r)
                if (p->dw_1->getItemString(r, QStringLiteral("fds_rckdbm")) == QLatin1String(c.key))
                    p->dw_1->setRow(r);
            p->pb_1->click();
        });
        w->trigger(QStringLiteral("ue_action_openedit"));
        processEvents();
        ASSERT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")), QString::fromLatin1(c.key));
        responder.answer(1, QString::fromUtf8(c.message));
        w->trigger(QStringLiteral("ue_action_del"));
        EXPECT_EQ(stored("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?", {QString::fromLatin1(c.key)}), QString::fromLatin1(c.left)) << c.key;
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
