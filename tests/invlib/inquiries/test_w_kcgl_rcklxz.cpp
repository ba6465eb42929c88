// "入出库流水帐" from its area on 物料管理: which approved lines each warehouse, period and search
// choice lists with the running balance, the current line's document opened in the print-out, and
// the list printed into a PDF.
#include "invlib/InventoryFixture.h"

#include "invlib/inquiries/w_kcgl_rcklxz.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/w_rck_llrckmxcx.h"
#include "stocklib/queries/w_rck_rckddy.h"
#include "syslib/settings/uo_cmd_help.h"

#include <QApplication>
#include <QMouseEvent>

using namespace vq;
using namespace vq::test;

namespace {

const char *kRow = "tb_zl_wlml_fds_wlbh v_tb_kcgl_rckmx_fds_rckdbh v_tb_kcgl_rckmx_fdn_rcsl v_tb_kcgl_rckmx_fdn_je "
                   "v_tb_kcgl_rckmx_fdn_jcsl v_tb_kcgl_rckmx_fdn_jcje v_tb_kcgl_rckmx_fds_ckbm";

class JournalDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        const auto part = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
        addDocument(QStringLiteral("001202601050001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 5),
                    {{part(1), QStringLiteral("10"), QStringLiteral("1.1")}, {part(3), QStringLiteral("2"), QStringLiteral("2.5")}});
        addDocument(QStringLiteral("001202601080001"), QStringLiteral("04"), 1, QStringLiteral("00101"), QDate(2026, 1, 8),
                    {{part(1), QStringLiteral("4"), QStringLiteral("1.1")}});
        addDocument(QStringLiteral("001202601100001"), QStringLiteral("05"), 0, QStringLiteral("00102"), QDate(2026, 1, 10),
                    {{part(5), QStringLiteral("1"), QStringLiteral("0.333")}});
        addDocument(QStringLiteral("001202601200001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 20),
                    {{part(2), QStringLiteral("3"), QStringLiteral("2")}});
        addDocument(QStringLiteral("001202601310001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 31),
                    {{part(4), QStringLiteral("1"), QStringLiteral("3.33")}});
        for (const auto &[key, day] : {std::pair{"001202601050001", 5}, std::pair{"001202601080001", 8},
                                       std::pair{"001202601100001", 10}, std::pair{"001202601310001", 31}})
            ASSERT_EQ(approve(QString::fromLatin1(key), QDate(2026, 1, day)), 0);
        // A type deleted since its document was approved.
        execute("update tb_kcgl_rcklx set fdb_scbs = 1 where fds_lxbm = '05'");
    }
    w_kcgl_rcklxz *openJournal() { return openRegister<w_kcgl_rcklxz>(QStringLiteral("tmk_15")); }
};

TEST_F(JournalDb, TheApprovedLinesOfThePeriodAreListedWithTheirBalances)
{
    w_kcgl_rcklxz *w = openJournal();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("入出库流水帐"));
    EXPECT_EQ(w->dw_1->rowCount(), 0) << "nothing read before the first query";
    EXPECT_EQ(w->uo_1->ddlb_1->text(), QStringLiteral("全部仓库"));
    EXPECT_FALSE(w->pb_4->isVisible());

    const char *screw1 = "1001|C202601080001|4.0000|4.4000|6.0000|6.6000|00101";
    const char *all = "1001|R202601050001|10.0000|11.0000|10.0000|11.0000|00101/1001|C202601080001|4.0000|4.4000|6.0000|6.6000|00101/"
                      "2001|R202601050001|2.0000|5.0000|2.0000|5.0000|00101/A-7|R202601310001|1.0000|3.3300|1.0000|3.3300|00101/"
                      "3001|R202601100001|1.0000|0.3330|1.0000|0.3300|00102";
    struct Case { const char *warehouse; QDate first, last; const char *text; QString rows; };
    const Case cases[] = {
        // The unapproved document left out; the deleted type's line kept.
        {"全部仓库", {2026, 1, 1}, {2026, 1, 31}, "", QString::fromLatin1(all)},
        {"全部仓库", {2026, 1, 8}, {2026, 1, 10}, "", QString::fromLatin1(screw1) + "/3001|R202601100001|1.0000|0.3330|1.0000|0.3300|00102"},
        {"全部仓库", {2026, 1, 31}, {2026, 1, 1}, "", ""},   // reversed: none, no message
        {"分库", {2026, 1, 1}, {2026, 1, 31}, "", "3001|R202601100001|1.0000|0.3330|1.0000|0.3300|00102"},
        {"全部仓库", {2026, 1, 1}, {2026, 1, 31}, "螺", "1001|R202601050001|10.0000|11.0000|10.0000|11.0000|00101/" + QString::fromLatin1(screw1)},
        {"总库", {2026, 1, 1}, {2026, 1, 31}, "200", "2001|R202601050001|2.0000|5.0000|2.0000|5.0000|00101"},   // digits: the part number
        {"全部仓库", {2026, 1, 1}, {2026, 1, 31}, "DP", "3001|R202601100001|1.0000|0.3330|1.0000|0.3300|00102"},   // letters: the mnemonic
        {"全部仓库", {2026, 1, 1}, {2026, 1, 31}, "螺1", ""},                                               // mixed: the mnemonic
        {"全部仓库", {2026, 1, 1}, {2026, 1, 31}, "'", "A-7|R202601310001|1.0000|3.3300|1.0000|3.3300|00101"},     // a quote, searched for
        {"全部仓库", {2026, 1, 1}, {2026, 1, 31}, "%", QString::fromLatin1(all)},                           // the wildcard kept
    };
    for (const Case &c : cases) {
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        period(w, c.first, c.last);
        search(w, QString::fromUtf8(c.text));
        EXPECT_EQ(listRows(w->dw_1, kRow), c.rows) << c.warehouse << " " << c.text << " " << c.first.toString().toStdString();
    }
    EXPECT_EQ(responder.pending(), 0);

    // Each type's name shown, the deleted one's too; issues dated in red.
    search(w, QString());
    period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
    search(w, QString());
    QStringList types;
    for (int r = 1; r <= w->dw_1->rowCount(); ++r)
        types << w->dw_1->describe(QStringLiteral("Evaluate('LookUpDisplay(v_tb_kcgl_rckmx_fds_rcklx)', %1)").arg(r));
    EXPECT_EQ(types.join(u','), QStringLiteral("采购入库,领料出库,采购入库,采购入库,退料入库"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('if(v_tb_kcgl_rckmx_fdb_rcbz = 0, 0, 255)', 2)")), QStringLiteral("255"));

    // The search box's arrows move the current row.
    w->dw_1->setRow(1);
    key(w, QStringLiteral("sle_1"), Qt::Key_Down);
    EXPECT_EQ(w->dw_1->getRow(), 2);
}

TEST_F(JournalDb, ADateMissingOrNoWarehouseReadsNothing)
{
    // A picker without a date: no message, and no line falls in the period.
    w_kcgl_rcklxz *w = openJournal();
    ASSERT_TRUE(w);
    period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    search(w, QString());
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    ASSERT_TRUE(w->uo_3->iuodatetime.of_destroy());
    search(w, QString());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0);
    w->close();
    processEvents();

    // No warehouse in use: the query stops; exactly one: it is chosen, fixed.
    struct Case { int warehouses; const char *shown; bool enabled; const char *message; int rows; };
    const Case cases[] = {{0, "", true, "请先选择仓库！", 0}, {1, "总库", false, nullptr, 4}};
    for (const Case &c : cases) {
        execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm <> '00101'");
        execute("update tb_zl_ckb set fdb_scbs = ? where fds_ckbm = '00101'", {c.warehouses ? 0 : 1});
        w = openJournal();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->uo_1->ddlb_1->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w->uo_1->ddlb_1->isEnabled(), c.enabled);
        period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        search(w, QString());
        EXPECT_EQ(w->dw_1->rowCount(), c.rows);
        EXPECT_EQ(responder.pending(), 0);
        w->close();
        processEvents();
    }
}

TEST_F(JournalDb, TheCurrentLineOpensItsWholeDocumentInThePrintOut)
{
    w_kcgl_rcklxz *w = openJournal();
    ASSERT_TRUE(w);
    // An empty list opens nothing.
    click(w, QStringLiteral("pb_3"));
    processEvents();
    EXPECT_EQ(frame->activeSheet(), w);

    period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    search(w, QString());
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    struct Case { int row; bool doubleClick; const char *layout; const char *key; int lines; };
    const Case cases[] = {
        {2, false, "d_rck_llckd", "001202601080001", 1},   // the issue, by the button
        {3, true, "d_rck_cgrkd", "001202601050001", 2},    // the receipt's other line, by a double-click: the whole document
    };
    for (const Case &c : cases) {
        if (c.doubleClick) {
            ASSERT_TRUE(doubleClickCell(w, QStringLiteral("dw_1"), c.row, QStringLiteral("tb_zl_wlml_fds_wlmc")));
        } else {
            ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), c.row, QStringLiteral("tb_zl_wlml_fds_wlmc")));
            EXPECT_EQ(w->dw_1->getRow(), c.row);
            click(w, QStringLiteral("pb_3"));
        }
        processEvents();
        auto *print = dynamic_cast<w_rck_rckddy *>(frame->activeSheet());
        ASSERT_TRUE(print) << c.row;
        EXPECT_EQ(print->dw_1->dataObject(), QString::fromLatin1(c.layout));
        EXPECT_EQ(print->dw_1->rowCount(), c.lines);
        EXPECT_EQ(print->dw_1->getItemString(1, QStringLiteral("v_tb_kcgl_rckd_fds_rckdbm")).trimmed(), QString::fromLatin1(c.key));
        print->close();
        processEvents();
    }
    // A double-click on the empty space below the rows opens the current row's document too.
    QWidget *space = w->dw_1->viewport();
    const QPointF below(5, space->height() - 5);
    QMouseEvent twice(QEvent::MouseButtonDblClick, below, space->mapToGlobal(below), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(space, &twice);
    processEvents();
    auto *print = dynamic_cast<w_rck_rckddy *>(frame->activeSheet());
    ASSERT_TRUE(print);
    EXPECT_EQ(print->dw_1->getItemString(1, QStringLiteral("v_tb_kcgl_rckd_fds_rckdbm")).trimmed(), QStringLiteral("001202601050001"));
    print->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(JournalDb, TheListPrintsTitledWithTheChoiceAtPrintTime)
{
    w_kcgl_rcklxz *w = openJournal();
    ASSERT_TRUE(w);
    // An empty list prints nothing.
    click(w, QStringLiteral("pb_1"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);

    chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
    period(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    search(w, QString());
    ASSERT_EQ(w->dw_1->rowCount(), 4);
    processEvents();
    EXPECT_FALSE(shot(w, QStringLiteral("w_kcgl_rcklxz.png")).isEmpty());
    // The part's number and name shown once for its lines, as in print; the document on every line.
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("tb_zl_wlml_fds_wlbh")), QStringLiteral("1001|-|2001|A-7"));
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("tb_zl_wlml_fds_wlmc")), QStringLiteral("螺丝|-|电线|扳手'%"));
    EXPECT_EQ(shownDown(w, QStringLiteral("dw_1"), QStringLiteral("v_tb_kcgl_rckmx_fds_rckdbh")),
              QStringLiteral("R202601050001|C202601080001|R202601050001|R202601310001"));
    // A date changed after the query is the one printed.
    w->uo_3->iuodatetime.of_setdatetime(QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    const QString text = printInto(workDir() + QStringLiteral("journal.pdf"), [&] { click(w, QStringLiteral("pb_1")); });
    expectLines(text, {QStringLiteral("出入库流水账"), QStringLiteral("仓库：总库 时间段：2026-01-01至2026-02-28"),
                       QStringLiteral("物料编号 物料名称 规格 产地 单位 入出日期 入出类型 入出库单号 数量 单价 金额 成本金额 结存数量 结存金额 仓库"),
                       QStringLiteral("1001 螺丝 2026-01-05 采购入库 R202601050001 10 1.1 11 11 10 11 总库"),
                       QStringLiteral("2026-01-08 领料出库 C202601080001 4 1.1 4.4 4.4 6 6.6 总库"),   // the part shown once
                       QStringLiteral("2001 电线 2026-01-05 采购入库 R202601050001 2 2.5 5 5 2 5 总库"),
                       QStringLiteral("A-7 扳手'% 2026-01-31 采购入库 R202601310001 1 3.33 3.33 3.33 1 3.33 总库")});

    // Exported as listed.
    const QString file = workDir() + QStringLiteral("journal.txt");
    responder.answerFile(file);
    responder.answer(1, QStringLiteral("文件保存完毕!"));
    click(w, QStringLiteral("pb_6"));
    processEvents();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(exported.contains(QStringLiteral("C202601080001"))) << exported.toStdString();
    EXPECT_FALSE(exported.contains(QStringLiteral("R202601100001"))) << "only the rows listed";
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

TEST_F(JournalDb, ThePeriodDatesShowWhole)
{
    auto *w = openJournal();
    ASSERT_TRUE(w);
    processEvents();
    const QStringList cramped = periodBoxesCramped(w->uo_2, w->uo_3);
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join(u'\n').toStdString();
}

// The balance runs through every movement of the warehouse: in 总库 a purchase of 5 at 10.00, a
// transfer of 3 to 分库 (30.00 under every method), a purchase of 4 at 13.00, a return of 1 to the
// supplier, a sales return of 1 at 11.00, a count finding 8 of 6 (a gain of 2 at the row's cost) and
// a count emptying it; in 分库 the transfer received and an issue of 2. Worked by hand:
//   moving average and planned cost: the return takes the row's 12.00 (72.00 / 6): 60.00; the
//     sales return 71.00, cost 11.83; the gain 2 x 11.83 = 23.66: 94.66; the last count all of it;
//   first-in: the return the older lot's 10.00: 62.00; 73.00 at 12.17; the gain 24.34: 97.34;
//   last-in: the return the newer lot's 13.00: 59.00; 70.00 at 11.67; the gain 23.34: 93.34.
// 分库 ends at 1 / 10.00 and 总库 at 0 / 0.00 under each, as the stock table does. The document
// lines alone stay the lines of the line view and of 入出库明细查询, with the same balances.
class JournalSequenceDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        addPart(kPart, QStringLiteral("6001"), QStringLiteral("油漆"), QStringLiteral("01"));
        execute("update tb_zl_wlml set fds_zjm = 'YQ' where fds_wlbm = ?", {kPart});
        db().commit();
    }
    void document(const char *key, const char *type, int rcbz, const QString &warehouse, int day, const char *qty, const char *price,
                  const QString &to = QString())
    {
        addDocument(QString::fromLatin1(key), QString::fromLatin1(type), rcbz, warehouse, QDate(2026, 2, day),
                    {{kPart, QString::fromLatin1(qty), QString::fromLatin1(price)}}, to);
        ASSERT_EQ(approve(QString::fromLatin1(key), QDate(2026, 2, day)), 0);
    }
    const QString kPart = QStringLiteral("00000006"), k1 = QStringLiteral("00101"), k2 = QStringLiteral("00102");
};

TEST_F(JournalSequenceDb, TheBalanceEndsAtTheStockUnderEveryCostingMethod)
{
    const char *columns = "tb_zl_wlml_fds_wlbh v_tb_kcgl_rckmx_fds_rckdbh v_tb_kcgl_rckmx_fds_rcklx v_tb_kcgl_rckmx_fdn_rcsl "
                          "v_tb_kcgl_rckmx_fdn_je v_tb_kcgl_rckmx_fdn_jcsl v_tb_kcgl_rckmx_fdn_jcje v_tb_kcgl_rckmx_fds_ckbm";
    // Per method: the return's, the sales return's, the gain's value and the balance after it.
    struct Figures { const char *method, *afterReturn, *afterSalesReturn, *gain, *afterGain; };
    const Figures figures[] = {{"0", "60", "71", "23.66", "94.66"}, {"1", "62", "73", "24.34", "97.34"},
                               {"2", "59", "70", "23.34", "93.34"}, {"3", "60", "71", "23.66", "94.66"}};
    w_kcgl_rcklxz *w = openRegister<w_kcgl_rcklxz>(QStringLiteral("tmk_15"));
    ASSERT_TRUE(w);
    for (const Figures &f : figures) {
        SCOPED_TRACE(f.method);
        startCosting(QString::fromLatin1(f.method));
        document("001202602010001", "02", 0, k1, 1, "5", "10");
        document("001202602020001", "09", 1, k1, 2, "3", "10", k2);
        document("001202602030001", "06", 1, k2, 3, "2", "15");
        document("001202602040001", "02", 0, k1, 4, "4", "13");
        document("001202602050001", "03", 1, k1, 5, "1", "13");
        document("001202602060001", "07", 0, k1, 6, "1", "11");
        reviewCount(QStringLiteral("0012026020701"), k1, QDate(2026, 2, 7), kPart, QStringLiteral("8"));
        reviewCount(QStringLiteral("0012026020801"), k1, QDate(2026, 2, 8), kPart, QStringLiteral("0"));

        chooseEntry(w->uo_1->ddlb_1, QStringLiteral("全部仓库"));
        period(w, QDate(2026, 2, 1), QDate(2026, 2, 28));
        search(w, QStringLiteral("YQ"));
        const QString n4 = QStringLiteral(".0000"), g = QString::fromLatin1(f.gain) + QStringLiteral("00"),
                      after = QString::fromLatin1(f.afterGain) + QStringLiteral("00");
        const QStringList expected{
            "6001|R202602010001|02|5.0000|50.0000|5.0000|50.0000|00101",
            "6001|C202602020001|09|3.0000|30.0000|2.0000|20.0000|00101",
            "6001|R202602040001|02|4.0000|52.0000|6.0000|72.0000|00101",
            "6001|C202602050001|03|1.0000|13.0000|5.0000|" + QString::fromLatin1(f.afterReturn) + n4 + "|00101",
            "6001|R202602060001|07|1.0000|11.0000|6.0000|" + QString::fromLatin1(f.afterSalesReturn) + n4 + "|00101",
            "6001|2026020701|PD|2.0000|" + g + "|8.0000|" + after + "|00101",
            "6001|2026020801|PD|8.0000|" + after + "|0.0000|0.0000|00101",
            "6001|C202602020001|09|3.0000|30.0000|3.0000|30.0000|00102",
            "6001|C202602030001|06|2.0000|30.0000|1.0000|10.0000|00102"};
        EXPECT_EQ(listRows(w->dw_1, columns), expected.join(u'/'));
        EXPECT_EQ(stockRow(k1, kPart).section(u'|', 0, 1), QStringLiteral("0.00|0.00"));
        EXPECT_EQ(stockRow(k2, kPart).section(u'|', 0, 1), QStringLiteral("1.00|10.00"));
        // The receiving side in black, a count under its own name, a loss in red.
        QStringList shown;
        for (int r : {6, 7, 8})
            shown << w->dw_1->describe(QStringLiteral("Evaluate('LookUpDisplay(v_tb_kcgl_rckmx_fds_rcklx)', %1)").arg(r)) + u'/'
                         + w->dw_1->describe(QStringLiteral("Evaluate('if(v_tb_kcgl_rckmx_fdb_rcbz = 0, 0, 255)', %1)").arg(r));
        EXPECT_EQ(shown.join(u','), QStringLiteral("盘点/0,盘点/255,调拨出库/0"));

        // The line view keeps its rows, the document lines, each with the journal's balance.
        QStringList lines;
        auto c = reader().open(QStringLiteral("select fds_rckdbm, fds_ckbm, fdn_jcsl, fdn_jcje from v_tb_kcgl_rckmx where fds_wlbm = ? "
                                              "order by fds_ckbm, fdd_fhrq"),
                               {kPart});
        while (c && c->fetch() == 0)
            lines << c->value(0).toString().mid(9, 2) + u'|' + c->value(1).toString() + u'|'
                         + Decimal::fromVariant(c->value(2)).value_or(Decimal(-1)).toString(2) + u'|'
                         + Decimal::fromVariant(c->value(3)).value_or(Decimal(-1)).toString(2);
        EXPECT_EQ(lines.join(u','), QStringLiteral("01|00101|5.00|50.00,02|00101|2.00|20.00,04|00101|6.00|72.00,05|00101|5.00|%1.00,"
                                                   "06|00101|6.00|%2.00,03|00102|1.00|10.00")
                                        .arg(QString::fromLatin1(f.afterReturn), QString::fromLatin1(f.afterSalesReturn)));
    }
    // A count has no document print-out: 单据 on its row opens nothing.
    w->dw_1->setRow(7);
    w->pb_3->click();
    processEvents();
    EXPECT_EQ(frame->activeSheet(), w);

    // 入出库明细查询 lists the document lines, as before, with those balances.
    auto *q = openRegister<w_rck_llrckmxcx>(QStringLiteral("mk_11"));
    ASSERT_TRUE(q);
    q->uo_1->picker()->setDate(QDate(2026, 2, 1));
    q->uo_2->picker()->setDate(QDate(2026, 2, 28));
    q->sle_1->setText(QStringLiteral("YQ"));
    q->pb_1->click();
    processEvents();
    EXPECT_EQ(listRows(q->dw_1, "v_tb_kcgl_rckmx_fds_rckdbh v_tb_kcgl_rckmx_fdn_jcsl v_tb_kcgl_rckmx_fdn_jcje v_tb_kcgl_rckmx_fds_ckbm"),
              QStringLiteral("R202602010001|5.0000|50.0000|00101/C202602020001|2.0000|20.0000|00101/R202602040001|6.0000|72.0000|00101/"
                             "C202602050001|5.0000|60.0000|00101/R202602060001|6.0000|71.0000|00101/C202602030001|1.0000|10.0000|00102"));
    q->close();
    processEvents();

    // Printed as listed, the counts under their name (moving average's figures).
    const QString text = printInto(workDir() + QStringLiteral("movements.pdf"), [&] { click(w, QStringLiteral("pb_1")); });
    expectLines(text, {QStringLiteral("2026-02-07 盘点 2026020701 2 11.83 23.66 23.66 8 94.66 总库"),
                       QStringLiteral("2026-02-08 盘点 2026020801 8 11.8325 94.66 94.66 0 0 总库"),
                       QStringLiteral("2026-02-02 调拨出库 C202602020001 3 10 30 30 3 30 分库")});
    EXPECT_EQ(responder.pending(), 0);
}

// The balance runs in the order the stock was posted, a count reviewed (stored at midnight) after
// the day's receipts: 10 at 10.00 (09:00), 5 at 20.00 (10:00), then a count of 14. Row by row,
// 10 / 100.00, 15 / 200.00, then the loss of 1 at the row's 13.33 (14 / 186.67), at the oldest
// lot's 10.00 under first-in (14 / 190.00), at the newest's 20.00 under last-in (14 / 180.00).
// Before, the count came first and read -1 / -13.33. Documents posted before postings were
// numbered come first, one without an approval time before all, on both backends: 4 at 10.00
// without a time, an issue of 1 at 11:00 and 4 at 10.00 at 12:00, then, numbered, 1 at 10.00 at
// 08:00: 4 / 40.00, 3 / 30.00, 7 / 70.00, 8 / 80.00.
TEST_F(JournalSequenceDb, TheBalanceRunsInTheOrderTheStockWasPosted)
{
    const char *columns = "v_tb_kcgl_rckmx_fds_rckdbh v_tb_kcgl_rckmx_fds_rcklx v_tb_kcgl_rckmx_fdn_rcsl v_tb_kcgl_rckmx_fdn_je "
                          "v_tb_kcgl_rckmx_fdn_jcsl v_tb_kcgl_rckmx_fdn_jcje";
    w_kcgl_rcklxz *w = openRegister<w_kcgl_rcklxz>(QStringLiteral("tmk_15"));
    ASSERT_TRUE(w);
    const QDate day(2026, 3, 2);
    auto post = [&](const char *key, const char *type, int rcbz, const char *qty, const char *price, const QTime &at) {
        addDocument(QString::fromLatin1(key), QString::fromLatin1(type), rcbz, k1, day, {{kPart, QString::fromLatin1(qty), QString::fromLatin1(price)}});
        ASSERT_EQ(approve(QString::fromLatin1(key), day, at), 0);
    };
    auto read = [&] {
        chooseEntry(w->uo_1->ddlb_1, QStringLiteral("总库"));
        period(w, QDate(2026, 3, 1), QDate(2026, 3, 31));
        search(w, QStringLiteral("YQ"));
        return listRows(w->dw_1, columns);
    };
    struct Loss { const char *method, *value, *after, *stock; };
    for (const Loss &l : {Loss{"0", "13.3300", "186.6700", "14.00|186.67"}, Loss{"1", "10.0000", "190.0000", "14.00|190.00"},
                          Loss{"2", "20.0000", "180.0000", "14.00|180.00"}, Loss{"3", "13.3300", "186.6700", "14.00|186.67"}}) {
        SCOPED_TRACE(l.method);
        startCosting(QString::fromLatin1(l.method));
        post("001202603020001", "01", 0, "10", "10", QTime(9, 0));
        post("001202603020002", "02", 0, "5", "20", QTime(10, 0));
        reviewCount(QStringLiteral("0012026030201"), k1, day, kPart, QStringLiteral("14"), QTime(0, 0));
        EXPECT_EQ(read(), QStringLiteral("R202603020001|01|10.0000|100.0000|10.0000|100.0000/R202603020002|02|5.0000|100.0000|15.0000|200.0000/"
                                         "2026030201|PD|1.0000|%1|14.0000|%2")
                              .arg(QString::fromLatin1(l.value), QString::fromLatin1(l.after)));
        EXPECT_EQ(stockRow(k1, kPart).section(u'|', 0, 1), QString::fromLatin1(l.stock));
    }

    startCosting(QStringLiteral("3"));
    post("001202603020004", "02", 0, "4", "10", QTime(10, 0));
    post("001202603020003", "06", 1, "1", "10", QTime(11, 0));
    post("001202603020002", "02", 0, "4", "10", QTime(12, 0));
    execute("update tb_kcgl_rckzd set fdn_fhxh = null, fdd_fhsj = null, "
            "fdd_fhrq = case when fds_rckdbm = '001202603020004' then null else fdd_fhrq end");
    db().commit();
    post("001202603020001", "02", 0, "1", "10", QTime(8, 0));
    EXPECT_EQ(read(), QStringLiteral("R202603020004|02|4.0000|40.0000|4.0000|40.0000/C202603020003|06|1.0000|10.0000|3.0000|30.0000/"
                                     "R202603020002|02|4.0000|40.0000|7.0000|70.0000/R202603020001|02|1.0000|10.0000|8.0000|80.0000"));
    EXPECT_EQ(stockRow(k1, kPart).section(u'|', 0, 1), QStringLiteral("8.00|80.00"));
}

} // namespace
