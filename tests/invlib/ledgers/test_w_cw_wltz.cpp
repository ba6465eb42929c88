// "配件台帐" from its area on 物料管理: the ledger usp_wltz gives for a period and warehouse (the
// operator's code standing for every warehouse), the approved lines only, opening before the first
// day; the category and search narrowing the rows read and the totals with them; the closing
// computed in the list; the list printed into a PDF.
#include "invlib/InventoryFixture.h"

#include "fun/globals.h"
#include "invlib/ledgers/w_cw_wltz.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/db/Procedures.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/registers/uo_wlfj.h"

using namespace vq;
using namespace vq::test;

namespace {

const char *kColumns[] = {"fds_wlbh", "fdn_qcsl", "fdn_qcje", "fdn_rksl", "fdn_rkje", "fdn_cksl", "fdn_ckje", "fdn_jcsl", "fdn_jcje", "fdn_dj"};

class PartsLedgerDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        const auto part = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
        // 螺丝 in 总库: 10 at 1.10 before the period, 5 at 1.40 in it, 3 issued at 1.20.
        addDocument(QStringLiteral("001202601020001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 2),
                    {{part(1), QStringLiteral("10"), QStringLiteral("1.1")}});
        addDocument(QStringLiteral("001202601050001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 5),
                    {{part(1), QStringLiteral("5"), QStringLiteral("1.4")}, {part(2), QStringLiteral("3"), QStringLiteral("0.333")}});
        addDocument(QStringLiteral("001202601310001"), QStringLiteral("04"), 1, QStringLiteral("00101"), QDate(2026, 1, 31),
                    {{part(1), QStringLiteral("3"), QStringLiteral("1.2")}, {part(2), QStringLiteral("3"), QStringLiteral("0.333")}});
        // 扳手'% in 分库; 电线 after the period; a receipt never approved.
        addDocument(QStringLiteral("001202601100001"), QStringLiteral("01"), 0, QStringLiteral("00102"), QDate(2026, 1, 10),
                    {{part(4), QStringLiteral("2"), QStringLiteral("5")}});
        addDocument(QStringLiteral("001202602010001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 2, 1),
                    {{part(3), QStringLiteral("1"), QStringLiteral("1")}});
        addDocument(QStringLiteral("001202601200001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 20),
                    {{part(1), QStringLiteral("100"), QStringLiteral("1")}});
        for (const char *key : {"001202601020001", "001202601050001", "001202601310001", "001202601100001", "001202602010001"})
            ASSERT_EQ(approve(QString::fromLatin1(key), QDate(2026, 2, 2)), 0);
    }
    w_cw_wltz *openLedger() { return openRegister<w_cw_wltz>(QStringLiteral("tmk_18")); }
    void query(w_cw_wltz *w, const char *warehouse, const QDate &first, const QDate &last, const QString &text = QString())
    {
        chooseEntry(w->uo_3->ddlb_1, QString::fromUtf8(warehouse));
        w->uo_1->iuodatetime.of_setdatetime(QDateTime(first, QTime(0, 0)));
        w->uo_2->iuodatetime.of_setdatetime(QDateTime(last, QTime(0, 0)));
        w->sle_1->setText(text);
        click(w, QStringLiteral("pb_1"));
        processEvents();
    }
    // The rows shown, each part number, then its figures as the list holds or computes them.
    static QString rows(w_cw_wltz *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r) {
            QStringList cells;
            for (const char *c : kColumns)
                cells << w->dw_1->describe(QStringLiteral("Evaluate('string(%1)', %2)").arg(QString::fromLatin1(c)).arg(r)).trimmed();
            out << cells.join(u'|');
        }
        return out.join(u'/');
    }
    // The summary band's totals; "-" for an empty list.
    static QString totals(w_cw_wltz *w)
    {
        if (w->dw_1->rowCount() == 0)
            return QStringLiteral("-");
        QStringList out;
        for (const char *c : {"fdn_qcje_c", "fdn_rkje_c", "fdn_ckje_c", "fdn_jcje_c"})
            out << w->dw_1->describe(QStringLiteral("Evaluate('string(%1, \"0.00\")', 1)").arg(QString::fromLatin1(c)));
        return out.join(u'|');
    }
};

const char *kScrew = "1001|10|11|5|7|3|3.6|12|14.4|1.2";
const char *kWasher = "1002|0|0|3|1|3|1|0|0|";
const char *kWrench = "A-7|0|0|2|10|0|0|2|10|5";

TEST_F(PartsLedgerDb, TheLedgerOfAPeriodPerWarehouseWithItsTotals)
{
    w_cw_wltz *w = openLedger();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("配件台帐"));
    EXPECT_EQ(w->dw_1->rowCount(), 0) << "nothing read on opening";
    const QDate today = reader().serverNow().date();
    EXPECT_EQ(w->uo_1->iuodatetime.of_getdatetime().date(), today);
    EXPECT_EQ(w->uo_2->iuodatetime.of_getdatetime().date(), today);

    // What the procedure is given, besides what it gives.
    QStringList calls;
    const Procedure real = ProcedureRegistry::find(QStringLiteral("usp_wltz"));
    ASSERT_TRUE(real);
    ProcedureRegistry::add(QStringLiteral("usp_wltz"), [&](Transaction &t, const QVariantList &a) {
        QStringList args;
        for (const QVariant &v : a)
            args << v.toString();
        calls << args.join(u',');
        return real(t, a);
    }, Registration::Replace);

    struct Case { const char *warehouse; QDate first, last; const char *args; QStringList rows; const char *totals; };
    const QString me = gs_czybm;
    const Case cases[] = {
        // 10 + 5 - 3 = 12 worth 14.40 at 1.20; 3 at 0.333 in and out to the fen, nothing left and no price.
        {"总库", {2026, 1, 5}, {2026, 1, 31}, "2026-01-05,2026-01-31,00101", {kScrew, kWasher}, "11.00|8.00|4.60|14.40"},
        {"分库", {2026, 1, 5}, {2026, 1, 31}, "2026-01-05,2026-01-31,00102", {kWrench}, "0.00|10.00|0.00|10.00"},
        {"全部仓库", {2026, 1, 5}, {2026, 1, 31}, nullptr, {kScrew, kWasher, kWrench}, "11.00|18.00|4.60|24.40"},
        // Both days count; the day before the first is the opening.
        {"总库", {2026, 1, 6}, {2026, 1, 30}, "2026-01-06,2026-01-30,00101",
         {"1001|15|18|0|0|0|0|15|18|1.2", "1002|3|1|0|0|0|0|3|1|0.3333333333"}, "19.00|0.00|0.00|19.00"},
        {"总库", {2026, 1, 2}, {2026, 1, 2}, "2026-01-02,2026-01-02,00101", {"1001|0|0|10|11|0|0|10|11|1.1"}, "0.00|11.00|0.00|11.00"},
        // Reversed days: passed as they are, nothing in between.
        {"总库", {2026, 1, 31}, {2026, 1, 5}, "2026-01-31,2026-01-05,00101",
         {"1001|15|18|0|0|0|0|15|18|1.2", "1002|3|1|0|0|0|0|3|1|0.3333333333"}, "19.00|0.00|0.00|19.00"},
    };
    for (const Case &c : cases) {
        calls.clear();
        query(w, c.warehouse, c.first, c.last);
        EXPECT_EQ(rows(w), c.rows.join(u'/')) << c.warehouse << " " << c.first.toString().toStdString();
        EXPECT_EQ(totals(w), QString::fromLatin1(c.totals)) << c.warehouse;
        const QString args = c.args ? QString::fromLatin1(c.args) : QStringLiteral("2026-01-05,2026-01-31,") + me;
        EXPECT_EQ(calls.join(u';'), args);
    }
    ProcedureRegistry::add(QStringLiteral("usp_wltz"), real, Registration::Replace);

}

TEST_F(PartsLedgerDb, ATransferIssuesFromItsWarehouseAndReceivesIntoTheOther)
{
    addDocument(QStringLiteral("001202601250001"), QStringLiteral("09"), 1, QStringLiteral("00101"), QDate(2026, 1, 25),
                {{QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("1.2")}}, QStringLiteral("00102"));
    ASSERT_EQ(approve(QStringLiteral("001202601250001"), QDate(2026, 2, 2)), 0);
    w_cw_wltz *w = openLedger();
    ASSERT_TRUE(w);
    struct Case { const char *warehouse; const char *screw; };
    const Case cases[] = {{"总库", "1001|10|11|5|7|4|4.8|11|13.2|1.2"},
                          {"分库", "1001|0|0|1|1.2|0|0|1|1.2|1.2"},
                          {"全部仓库", "1001|10|11|6|8.2|4|4.8|12|14.4|1.2"}};
    for (const Case &c : cases) {
        query(w, c.warehouse, QDate(2026, 1, 5), QDate(2026, 1, 31));
        EXPECT_EQ(rows(w).section(u'/', 0, 0), QString::fromLatin1(c.screw)) << c.warehouse;
    }
}

TEST_F(PartsLedgerDb, TheOperatorsCodeCoversTheWarehousesInUse)
{
    // 分库 deleted since its receipt was approved.
    execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00102'");
    db().commit();
    struct Case { const char *code; const char *first; const char *parts; };
    const Case cases[] = {{"00000001", "2026-01-05", "1001,1002"},   // an operator: the warehouses in use
                          {"00102", "2026-01-05", "A-7"},            // a warehouse named: that one
                          {"00000001", "2026-13-01", ""}};           // no day: nothing
    for (const Case &c : cases) {
        const QVector<QVariantList> rows =
            db().callProcedure(QStringLiteral("usp_wltz"), {QString::fromLatin1(c.first), QStringLiteral("2026-01-31"), QString::fromLatin1(c.code)});
        EXPECT_NE(db().SQLCode, -1);
        QStringList parts;
        for (const QVariantList &r : rows) {
            EXPECT_EQ(r.size(), 13);
            parts << r.value(0).toString();
        }
        EXPECT_EQ(parts.join(u','), QString::fromLatin1(c.parts)) << c.code << " " << c.first;
    }
}

TEST_F(PartsLedgerDb, TheCategoryAndTheSearchFilterTheRowsRead)
{
    w_cw_wltz *w = openLedger();
    ASSERT_TRUE(w);
    const long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem, 0);
    struct Case { const char *category; const char *text; const char *shown; int filtered; const char *totals; };
    const Case cases[] = {
        {nullptr, "", "1001,1002,A-7", 0, "11.00|18.00|4.60|24.40"},
        {nullptr, "螺丝", "1001", 2, "11.00|7.00|3.60|14.40"},          // Chinese: the name
        {nullptr, "100", "1001,1002", 1, "11.00|8.00|4.60|14.40"},      // digits: the part number
        {nullptr, "LS", "1001", 2, "11.00|7.00|3.60|14.40"},            // letters: the mnemonic
        {nullptr, "D", "1002", 2, "0.00|1.00|1.00|0.00"},
        {nullptr, "螺1", "", 3, "-"},                  // mixed: the mnemonic
        {nullptr, "扳手'", "A-7", 2, "0.00|10.00|0.00|10.00"},          // a quote is searched for
        {nullptr, "'", "A-7", 2, "0.00|10.00|0.00|10.00"},             // as Chinese: the name
        {nullptr, "%", "1001,1002,A-7", 0, "11.00|18.00|4.60|24.40"},   // "%" a pattern
        {"五金", "", "1001,1002,A-7", 0, "11.00|18.00|4.60|24.40"},      // with its sub-category
        {"电料", "", "", 3, "-"},
        {"五金", "DP", "1002", 2, "0.00|1.00|1.00|0.00"},
        {"", "", "1001,1002,A-7", 0, "11.00|18.00|4.60|24.40"},          // back on the root: no condition left
    };
    for (const Case &c : cases) {
        if (c.category) {
            const long item = *c.category ? treeChild(w->tv_1, root, QString::fromUtf8(c.category)) : root;
            ASSERT_GT(item, 0) << c.category;
            ASSERT_TRUE(clickTree(w->tv_1, item));
        }
        query(w, "全部仓库", QDate(2026, 1, 5), QDate(2026, 1, 31), QString::fromUtf8(c.text));
        QStringList shown;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            shown << w->dw_1->getItemString(r, QStringLiteral("fds_wlbh")).trimmed();
        EXPECT_EQ(shown.join(u','), QString::fromLatin1(c.shown)) << c.text;
        EXPECT_EQ(w->dw_1->filteredCount(), c.filtered) << c.text;
        EXPECT_EQ(totals(w), QString::fromLatin1(c.totals)) << c.text;
    }
    // A changed box left by Enter queries as the button does.
    type(w, QStringLiteral("sle_1"), QStringLiteral("LS"));
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->dw_1->rowCount(), 1);
}

TEST_F(PartsLedgerDb, ThePrintShowsTheRemarkTheRowsAndTheTotals)
{
    w_cw_wltz *w = openLedger();
    ASSERT_TRUE(w);
    // An empty list prints nothing.
    click(w, QStringLiteral("pb_2"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    query(w, "全部仓库", QDate(2026, 1, 5), QDate(2026, 1, 31));
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_FALSE(shot(w, QStringLiteral("w_cw_wltz.png")).isEmpty());
    // The pickers are read at the print.
    w->uo_2->iuodatetime.of_setdatetime(QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    const QString text = printInto(workDir() + QStringLiteral("ledger.pdf"), [&] { click(w, QStringLiteral("pb_2")); });
    // Amounts in the general format but the issues' and the closing quantity; a closing quantity of
    // 0 shows no unit price; the totals count the amounts only.
    expectLines(text, {QStringLiteral("配件台帐"), QStringLiteral("仓库：全部仓库 时间段：2026-01-05至2026-02-28"),
                       QStringLiteral("物料编号 物料名称 规格 产地 单位 单价 期初数量 期初金额 入库数量 入库金额 出库数量 出库金额 结存数量 结存金额"),
                       QStringLiteral("1001 螺丝 个 1.2 10 11 5 7 3 3.60 12.00 14.4"),
                       QStringLiteral("1002 垫片 个 0 0 3 1 3 1.00 0.00 0"),
                       QStringLiteral("A-7 扳手'% 个 5 0 0 2 10 0 0.00 2.00 10"),
                       QStringLiteral("合计 11 18 4.60 24.4")});
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
