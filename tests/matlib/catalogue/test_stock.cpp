// The stock of each material as the stock view gives it, every kind of document counted once and
// in agreement with what the receipt lines still hold; the movement report of a period reached
// through the statistics selector and the stock list, both printed from the browser to PDF.
#include "matlib/receipts/ReceiptsFixture.h"

#include "main/kit/uo_comctl_datetime.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/TreeView.h"
#include "syslib/statistics/w_tjbb.h"

using namespace vq;
using namespace vq::test;

namespace {

class StockDb : public ReceiptsDb {
protected:
    void SetUp() override
    {
        ReceiptsDb::SetUp();
        if (HasFatalFailure())
            return;
        // The materials numbered in digits, as the printed lines below give them.
        execute("update tb_wl_clsxb set fds_clbh = '1' || substr(fds_clbh, 2), fdn_bzllj = 1.5");
        execute("update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
        // 水泥: an order receipt of 10 drawn by a requisition of 4 and a loss of 1, 2 of them returned
        // to the supplier; 1 returned from use (with the receipt that writes); a gain of 2 (with its
        // receipt); an unconfirmed receipt and requisition besides.
        receipt("R00100001", "订单入库", "2026-03-02", 1, {{"001", "00100001", "10", "12.5", "5", nullptr}});
        receipt("R00100002", "订单入库", "2026-03-03", 0, {{"001", "00100001", "100", "125", "0", nullptr}});
        receipt("R00100003", "退料入库", "2026-03-12", 1, {{"001", "00100001", "1", "1.25", "0", nullptr}});
        receipt("R00100004", "库存调整", "2026-03-25", 1, {{"001", "00100001", "2", "2.5", "0", nullptr}});
        receipt("C00100001", nullptr, "2026-03-15", 1, {{"001", "00100001", "2", "2.5", "0", "R00100001"}});
        requisition("L00100001", 'L', "2026-03-10", 1, "00100001", "4", "5");
        requisition("L00100002", 'L', "2026-03-11", 0, "00100001", "50", "62.5");
        requisition("T00100001", 'T', "2026-03-12", 1, "00100001", "1", "1.25");
        adjustment("001000001", "2026-03-20", "00100001", "-1", "1.25");
        adjustment("001000002", "2026-03-25", "00100001", "2", "2.5");
        // 沙子: one receipt before any period asked; 石子: only a return, below zero.
        receipt("R00100005", "订单入库", "2026-03-01", 1, {{"001", "00100002", "3", "3", "0", nullptr}});
        receipt("C00100002", nullptr, "2026-03-15", 1, {{"001", "00100003", "1", "1.25", "0", nullptr}});
    }
    struct Line { const char *seq, *material, *quantity, *amount, *drawn, *against; };
    void receipt(const char *key, const char *type, const char *date, int confirmed, std::initializer_list<Line> lines)
    {
        const QString k = QLatin1String(key);
        execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fds_ywdbm, fdb_sx) "
                "values (?, ?, ?, ?, '0010001', ?, '001', ?)",
                {k, k.left(1), k.right(5), QString::fromLatin1(date) + QStringLiteral(" 00:00:00"),
                 type ? QVariant(QString::fromUtf8(type)) : QVariant(), confirmed});
        for (const Line &l : lines)
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fds_rkbm, fdb_sx) "
                    "values (?, ?, ?, ?, (select fds_clmc from tb_wl_clsxb where fds_clbm = ?), ?, 1.25, ?, ?, ?, ?)",
                    {k + QLatin1String(l.seq), k, k.left(1), QLatin1String(l.material), QLatin1String(l.material),
                     QLatin1String(l.quantity), QLatin1String(l.amount), QLatin1String(l.drawn),
                     l.against ? QVariant(QLatin1String(l.against)) : QVariant(), confirmed});
    }
    void requisition(const char *key, char kind, const char *date, int confirmed, const char *material, const char *quantity,
                     const char *amount)
    {
        const QString k = QLatin1String(key);
        execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ywdbm, fdb_sx) values (?, ?, ?, ?, '001', ?)",
                {k, QString(QLatin1Char(kind)), k.right(5), QString::fromLatin1(date) + QStringLiteral(" 00:00:00"), confirmed});
        execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) "
                "values (?, ?, ?, ?, (select fds_clmc from tb_wl_clsxb where fds_clbm = ?), ?, 1.25, ?, '001', ?)",
                {k + QStringLiteral("001"), k, QString(QLatin1Char(kind)), QLatin1String(material), QLatin1String(material),
                 QLatin1String(quantity), QLatin1String(amount), confirmed});
    }
    void adjustment(const char *key, const char *date, const char *material, const char *quantity, const char *amount)
    {
        const QString k = QLatin1String(key);
        execute("insert into tb_wl_kctjzb (fds_tzbm, fds_tzdh, fdd_tzrq, fds_ywdbm) values (?, ?, ?, '001')",
                {k, k, QString::fromLatin1(date) + QStringLiteral(" 00:00:00")});
        execute("insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fds_clmc, fdn_tzsl, fdn_tzje, fds_ywdbm) "
                "values (?, ?, ?, (select fds_clmc from tb_wl_clsxb where fds_clbm = ?), ?, ?, '001')",
                {k + QStringLiteral("001"), k, QLatin1String(material), QLatin1String(material), QLatin1String(quantity),
                 QLatin1String(amount)});
    }
};

TEST_F(StockDb, TheViewCountsEveryMovementOnceAndAgreesWithWhatTheReceiptLinesHold)
{
    const char *columns[] = {"rksl", "rkje", "cksl", "ckje", "llsl", "llje", "tlsl", "tlje", "pysl"};
    struct Row { const char *material; const char *figures; const char *stock; };
    const Row rows[] = {{"00100001", "10.00 12.50 2.00 2.50 4.00 5.00 1.00 1.25 1.00", "6.00"},
                        {"00100002", "3.00 3.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00", "3.00"},
                        {"00100003", "0.00 0.00 1.00 1.25 0.00 0.00 0.00 0.00 0.00", "-1.00"}};
    EXPECT_EQ(stored("select count(*) from v_wl_kcb"), QStringLiteral("3"));
    for (const Row &r : rows) {
        SCOPED_TRACE(r.material);
        QStringList got;
        for (const char *c : columns)
            got << money(QStringLiteral("select %1 from v_wl_kcb where clbm = ?").arg(QLatin1String(c)), {QLatin1String(r.material)});
        EXPECT_EQ(got.join(QLatin1Char(' ')), QLatin1String(r.figures));
        EXPECT_EQ(money("select rksl - cksl + tlsl - llsl + pysl from v_wl_kcb where clbm = ?", {QLatin1String(r.material)}),
                  QLatin1String(r.stock));
    }
    // What the confirmed receipt lines still hold, returns to supplier against them taken off as
    // the receipt lines' layout reads them.
    dw::DataStore lines(QStringLiteral("d_wl_rkdj_grid"));
    lines.setTransObject(&reader());
    lines.setSQLSelect(lines.getSQLSelect() + QStringLiteral(" where fds_clbh = '00100001' and fds_rclx = 'R' and fdb_sx = 1"));
    ASSERT_EQ(lines.retrieve(), 3);
    Decimal held(0);
    for (int r = 1; r <= lines.rowCount(); ++r)
        held += lines.getItemNumber(r, QStringLiteral("fdn_sl")) - lines.getItemNumber(r, QStringLiteral("fdn_xcsl"))
                - lines.getItemNumber(r, QStringLiteral("tcsl"));
    EXPECT_EQ(held.toString(2), QStringLiteral("6.00"));
}

TEST_F(StockDb, TheStockListPrintsEachMaterialsFiguresAndTheirTotals)
{
    frame = loginHolding(allRights());
    ASSERT_TRUE(frame);
    const QStringList lines = printReport("d_rept_kcqd", "000142");
    const QString all = lines.join(QLatin1Char('\n'));
    for (const char *expected :
         {"蓝桥物业库存清单",
          "101 水泥 10.00 1.25 12.50 12.50 1.25 2.00 2.50 2.50 4.00 1.50 6.00 5.00 1.25 1.00 1.50 1.25 6.00 1.25 6.25",
          "102 沙子 3.00 1.25 3.75 3.00 1.00 0.00 0.00 0.00 0.00 1.50 0.00 0.00 0.00 0.00 0.00 0.00 3.00 1.00 3.00",
          "103 石子 0.00 1.25 0.00 0.00 0.00 1.00 1.25 1.25 0.00 1.50 0.00 0.00 0.00 0.00 0.00 0.00 -1.00 0.00 0.00",
          "合计: 3 13.00 16.25 15.50 3.00 3.75 3.75 4.00 6.00 5.00 1.00 1.50 1.25 8.00 9.25"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n in \n" << all.toStdString();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(StockDb, TheMovementReportOfAPeriodComesFromTheSelectorsTwoDates)
{
    frame = loginHolding(allRights() + QStringList{QStringLiteral("03_04_00")});
    ASSERT_TRUE(frame);
    QStringList lines;
    responder.onWindow(QStringLiteral("w_tjbb"), [&](ui::Window *win) {
        auto *w = static_cast<w_tjbb *>(win);
        processEvents();
        for (long c = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem, 0));
             c > 0; c = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, c)) {
            ui::TreeViewItem item;
            w->tv_1->getItem(c, item);
            if (item.data.toString() == QLatin1String("000141"))
                w->tv_1->selectItem(c);
        }
        processEvents();
        ASSERT_EQ(w->is_bbmc, QStringLiteral("d_rept_wljxc"));
        w->uo_1->iuodatetime.of_setdatetime(QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
        w->uo_2->iuodatetime.of_setdatetime(QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        ui::Window *browser = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
        ASSERT_TRUE(browser);
        lines = printOpenReport(browser, "d_rept_wljxc");
        w->forceClose();
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_综合报表")));
    processEvents();
    const QString all = lines.join(QLatin1Char('\n'));
    // 水泥: 10 received and 4 drawn before the period; a loss of 1 received, 2 returned and 1
    // back from use sent out within it; the gain of the 25th only in the stock and its amount.
    for (const char *expected : {"蓝桥物业物品进耗存报表", "材料编号 材料名称 规格 上期存余 收入数量 发出数量 存仓数 单价 金额",
                                 "101 水泥 6.00 -1.00 1.00 6.00 1.25 7.50", "102 沙子 3.00 0.00 0.00 3.00 1.00 3.00",
                                 "103 石子 0.00 0.00 1.00 -1.00 0.00 1.25", "合计 9.00 -1.00 2.00 8.00 11.75"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n in \n" << all.toStdString();
    EXPECT_EQ(responder.pending(), 0);
}

// Returns to supplier that name their receipt, against receipts of every shape: what the receipt
// lines still hold, read through the batches' layout, is the stock the view gives, and no line
// holds less than nothing.
class BatchShareDb : public ReceiptsDb {};

TEST_F(BatchShareDb, EveryReturnNamingItsReceiptLeavesTheBatchesHoldingWhatTheViewCounts)
{
    struct Line { const char *quantity, *issued; };
    struct Case { const char *what; std::vector<Line> lines; const char *returned; const char *held; };
    const Case cases[] = {
        {"one line of 10, 4 back", {{"10", "0"}}, "4", "6.00 / 6.00"},
        {"5 and 5, 4 back", {{"5", "0"}, {"5", "0"}}, "4", "1.00,5.00 / 6.00"},
        {"5 and 5, 7 back", {{"5", "0"}, {"5", "0"}}, "7", "0.00,3.00 / 3.00"},
        {"5 and 5, the first issued, 3 back", {{"5", "5"}, {"5", "0"}}, "3", "0.00,2.00 / 2.00"},
        {"2, 3 and 5, 4 issued, 4 back", {{"2", "2"}, {"3", "2"}, {"5", "0"}}, "4", "0.00,0.00,2.00 / 2.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *t : {"tb_wl_rckzb", "tb_wl_rckmxb", "tb_wl_ltlzb", "tb_wl_ltlmxb"})
            execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdb_sx) "
                "values ('R00100001', 'R', 'RK-1', '2026-03-02 00:00:00', '0010001', '订单入库', 1)");
        Decimal issued(0);
        int n = 0;
        for (const Line &l : c.lines) {
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) "
                    "values (?, 'R00100001', 'R', '00100001', '水泥', ?, 1, ?, ?, 1)",
                    {QStringLiteral("R00100001") + QString::number(++n).rightJustified(3, QLatin1Char('0')), QLatin1String(l.quantity),
                     QLatin1String(l.quantity), QLatin1String(l.issued)});
            issued += Decimal::parse(QLatin1String(l.issued)).value_or(Decimal(0));
        }
        // What the lines issued went out on a confirmed requisition.
        execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fdn_je, fdb_sx) "
                "values ('L00100001001', 'L00100001', 'L', '00100001', ?, 0, 1)",
                {issued.toVariant()});
        execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_je, fds_rkbm, fdb_sx) "
                "values ('C00100001001', 'C00100001', 'C', '00100001', ?, 0, 'R00100001', 1)",
                {QLatin1String(c.returned)});
        dw::DataStore lines(QStringLiteral("d_wl_rkdj_grid"));
        lines.setTransObject(&reader());
        lines.setSQLSelect(lines.getSQLSelect() + QStringLiteral(" where fds_clbh = '00100001' and fds_rclx = 'R' and fdb_sx = 1"));
        ASSERT_EQ(lines.retrieve(), int(c.lines.size()));
        QStringList held;
        for (int r = 1; r <= lines.rowCount(); ++r)
            held << (lines.getItemNumber(r, QStringLiteral("fdn_sl")) - lines.getItemNumber(r, QStringLiteral("fdn_xcsl"))
                     - lines.getItemNumber(r, QStringLiteral("tcsl")))
                        .toString(2);
        EXPECT_EQ(held.join(QLatin1Char(',')) + QStringLiteral(" / ")
                      + money("select rksl - cksl + tlsl - llsl + pysl from v_wl_kcb where clbm = '00100001'"),
                  QLatin1String(c.held));
    }
}

} // namespace
