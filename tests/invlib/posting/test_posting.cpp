// The stock balances the database keeps as documents are approved: receipts making and adding to a
// part's stock row, issues valued at approval from the receipts they draw first in or last in by
// the costing method, a transfer issuing and receiving, and nothing posted twice or before approval.
// Read through a second connection, at the columns' scale.
#include "invlib/InventoryFixture.h"

#include "invlib/inquiries/w_kcgl_kcb.h"
#include "stocklib/common/uo_ckxz.h"

using namespace vq;
using namespace vq::test;

namespace {

class PostingDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
    }
    void costingBy(const QString &method)
    {
        if (stored("select count(*) from tb_gy_xtcsb") == QLatin1String("0"))
            execute("insert into tb_gy_xtcsb (fds_ywdbm) values ('001')");
        execute("update tb_gy_xtcsb set fds_kchsfs = ?", {method});
        db().commit();
    }
    // Two receipts of 螺丝 into 00101: 10 at 1.10 and 5 at 1.40 (with 3 垫片 at 0.333), approved on the 1st and the 2nd.
    void twoReceipts(bool approved = true)
    {
        addDocument(QStringLiteral("001202601010001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 1),
                    {{QStringLiteral("00000001"), QStringLiteral("10"), QStringLiteral("1.1")}});
        addDocument(QStringLiteral("001202601020001"), QStringLiteral("02"), 0, QStringLiteral("00101"), QDate(2026, 1, 2),
                    {{QStringLiteral("00000001"), QStringLiteral("5"), QStringLiteral("1.4")},
                     {QStringLiteral("00000002"), QStringLiteral("3"), QStringLiteral("0.333")}});
        if (!approved)
            return;
        ASSERT_EQ(approve(QStringLiteral("001202601010001"), QDate(2026, 1, 1)), 0);
        ASSERT_EQ(approve(QStringLiteral("001202601020001"), QDate(2026, 1, 2)), 0);
    }
    QString openQuantities()
    {
        QStringList out;
        for (const QString &line : {QStringLiteral("0012026010100010001"), QStringLiteral("0012026010200010001")}) {
            const std::optional<Decimal> d = Decimal::fromVariant(reader().selectValue(
                QStringLiteral("select fdn_sysl from tb_kcgl_rckmx where fds_mxbm = ?"), {line}));
            out << (d ? d->toString(4) : QStringLiteral("null"));
        }
        return out.join(u'/');
    }
};

TEST_F(PostingDb, ReceiptsMakeTheRowAndAddQuantityAndAmount)
{
    twoReceipts(false);
    EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QStringLiteral("-")) << "saved, not approved";
    ASSERT_EQ(approve(QStringLiteral("001202601010001"), QDate(2026, 1, 1)), 0);
    ASSERT_EQ(approve(QStringLiteral("001202601020001"), QDate(2026, 1, 2)), 0);
    EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QStringLiteral("15.00|18.00|1.20|"));
    // 3 at 0.333 is 0.999: the value to the fen, the cost its quotient.
    EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000002")), QStringLiteral("3.00|1.00|0.33|"));
    EXPECT_EQ(stored("select fds_kcbm from tb_kcgl_kcb where fds_ckbm = '00101' and fds_wlbm = '00000001'"), QStringLiteral("0010100000001"));
    // Approving again (a save that writes the flag once more) posts nothing more.
    ASSERT_EQ(approve(QStringLiteral("001202601010001"), QDate(2026, 1, 3)), 0);
    EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QStringLiteral("15.00|18.00|1.20|"));
    EXPECT_EQ(stockRow(QStringLiteral("00102"), QStringLiteral("00000001")), QStringLiteral("-"));
}

TEST_F(PostingDb, IssuesTakeTheirCostAndDrawTheReceiptsByTheCostingMethod)
{
    // Valued at approval from what each line draws: first-in 7 of the 1.10 lot (7.70), then 3 of it
    // and 2 of the 1.40 one (6.10); last-in 5 at 1.40 and 2 at 1.10 (9.20), then 5 at 1.10 (5.50);
    // moving average 12 at the row's 1.20. The rest issued takes what is left and keeps the cost.
    struct Case { const char *method; const char *open; const char *row; const char *lines; const char *empty; };
    const Case cases[] = {{"1", "0.0000/3.0000", "3.00|4.20|1.40|2026-01-06", "7.70/6.10", "0.00|0.00|1.40|2026-01-07"},
                          {"2", "3.0000/0.0000", "3.00|3.30|1.10|2026-01-06", "9.20/5.50", "0.00|0.00|1.10|2026-01-07"},
                          {"3", "0.0000/3.0000", "3.00|3.60|1.20|2026-01-06", "8.40/6.00", "0.00|0.00|1.20|2026-01-07"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        execute("delete from tb_kcgl_ckpc");
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        costingBy(QString::fromLatin1(c.method));
        twoReceipts();
        addDocument(QStringLiteral("001202601050001"), QStringLiteral("04"), 1, QStringLiteral("00101"), QDate(2026, 1, 5),
                    {{QStringLiteral("00000001"), QStringLiteral("7"), QStringLiteral("1.2")},
                     {QStringLiteral("00000001"), QStringLiteral("5"), QStringLiteral("1.2")}});
        ASSERT_EQ(approve(QStringLiteral("001202601050001"), QDate(2026, 1, 6)), 0);
        EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QString::fromLatin1(c.row));
        EXPECT_EQ(openQuantities(), QString::fromLatin1(c.open));
        QStringList costs;
        for (const char *l : {"0012026010500010001", "0012026010500010002"})
            costs << Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_cbje from tb_kcgl_rckmx where fds_mxbm = ?"),
                                                               {QString::fromLatin1(l)}))
                         .value_or(Decimal(-1))
                         .toString(2);
        EXPECT_EQ(costs.join(u'/'), QString::fromLatin1(c.lines));
        // The rest issued: quantity 0 holds no value and keeps the last cost.
        addDocument(QStringLiteral("001202601070001"), QStringLiteral("04"), 1, QStringLiteral("00101"), QDate(2026, 1, 7),
                    {{QStringLiteral("00000001"), QStringLiteral("3"), QStringLiteral("1.2")}});
        ASSERT_EQ(approve(QStringLiteral("001202601070001"), QDate(2026, 1, 7)), 0);
        EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QString::fromLatin1(c.empty));
        EXPECT_EQ(openQuantities(), QStringLiteral("0.0000/0.0000"));
    }
}

TEST_F(PostingDb, ATransferIssuesFromItsWarehouseAndReceivesIntoTheOther)
{
    twoReceipts();
    addDocument(QStringLiteral("001202601080001"), QStringLiteral("09"), 1, QStringLiteral("00101"), QDate(2026, 1, 8),
                {{QStringLiteral("00000001"), QStringLiteral("4"), QStringLiteral("1.2")}}, QStringLiteral("00102"));
    ASSERT_EQ(approve(QStringLiteral("001202601080001"), QDate(2026, 1, 8)), 0);
    EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QStringLiteral("11.00|13.20|1.20|2026-01-08"));
    EXPECT_EQ(stockRow(QStringLiteral("00102"), QStringLiteral("00000001")), QStringLiteral("4.00|4.80|1.20|"));
    // A second transfer adds to the row the first one made.
    addDocument(QStringLiteral("001202601090001"), QStringLiteral("09"), 1, QStringLiteral("00101"), QDate(2026, 1, 9),
                {{QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("1.2")}}, QStringLiteral("00102"));
    ASSERT_EQ(approve(QStringLiteral("001202601090001"), QDate(2026, 1, 9)), 0);
    EXPECT_EQ(stockRow(QStringLiteral("00102"), QStringLiteral("00000001")), QStringLiteral("5.00|6.00|1.20|"));
    EXPECT_EQ(stored("select count(*) from tb_kcgl_kcb"), QStringLiteral("3"));
}

TEST_F(PostingDb, AnApprovalRolledBackPostsNothing)
{
    twoReceipts();
    addDocument(QStringLiteral("001202601050001"), QStringLiteral("04"), 1, QStringLiteral("00101"), QDate(2026, 1, 5),
                {{QStringLiteral("00000001"), QStringLiteral("2"), QStringLiteral("1.2")}});
    auto t = secondConnection(false);
    ASSERT_EQ(t->execute("update tb_kcgl_rckzd set fdb_fhbz = 1 where fds_rckdbm = '001202601050001'"), 0);
    ASSERT_EQ(t->rollback(), 0);
    EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QStringLiteral("15.00|18.00|1.20|"));
    EXPECT_EQ(openQuantities(), QStringLiteral("10.0000/5.0000"));
}

TEST_F(PostingDb, TheStockListShowsWhatTheApprovalsPosted)
{
    twoReceipts();
    addDocument(QStringLiteral("001202601080001"), QStringLiteral("09"), 1, QStringLiteral("00101"), QDate(2026, 1, 8),
                {{QStringLiteral("00000001"), QStringLiteral("4"), QStringLiteral("1.2")}}, QStringLiteral("00102"));
    ASSERT_EQ(approve(QStringLiteral("001202601080001"), QDate(2026, 1, 8)), 0);
    auto *w = openRegister<w_kcgl_kcb>(QStringLiteral("tmk_14"));
    ASSERT_TRUE(w);
    struct Case { const char *warehouse; const char *rows; };
    const Case cases[] = {{"总库", "00000001|11.00|13.20|1.20|2026-01-08/00000002|3.00|1.00|0.33|"},
                          {"分库", "00000001|4.00|4.80|1.20|"},
                          {"全部仓库", "00000001|15.00|18.00|1.20|2026-01-08/00000002|3.00|1.00|0.33|"}};
    for (const Case &c : cases) {
        chooseEntry(w->uo_1->ddlb_1, QString::fromUtf8(c.warehouse));
        click(w, QStringLiteral("pb_2"));
        processEvents();
        QStringList rows;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r) {
            QStringList cells;
            for (const char *col : {"tb_kcgl_kcb_fds_wlbm", "tb_kcgl_kcb_fdn_kcsl", "tb_kcgl_kcb_fdn_kcje", "tb_kcgl_kcb_fdn_cbdj"})
                cells << w->dw_1->getItemString(r, QString::fromLatin1(col)).trimmed();
            cells << w->dw_1->describe(QStringLiteral("Evaluate('string(tb_kcgl_kcb_fdd_mcck, \"yyyy-mm-dd\")', %1)").arg(r));
            rows << cells.join(u'|');
        }
        EXPECT_EQ(rows.join(u'/'), QString::fromLatin1(c.rows)) << c.warehouse;
    }
}

} // namespace
