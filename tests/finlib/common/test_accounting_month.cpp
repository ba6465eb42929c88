// The accounting month as a save that stamps it reads it: inside its own transaction, so that a
// closing between the opening and the save gives the new month, and a save racing a closing is
// ordered after it.
#include "finlib/DeskFixture.h"
#include "support/UiHarness.h"

#include "finlib/common/accounting_month.h"
#include "finlib/receipts/receipt_save.h"
#include "finlib/receipts/refund_post.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/roomfees/fee_choice.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

class AccountingMonthDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        gs_czybm = QStringLiteral("00000007");
        gs_ts = QStringLiteral("提示信息");
        run("insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000007', '出纳甲')");
        run("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm) values ('001001001001', '101', '001')");
        run("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100001', '客户1')");
        run("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100001', 'KH00100001', 0)");
        run("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values "
            "('001202601010001', 'KH00100001', '001001001001', '0', 0)");
        run("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001', '202603')");
    }
    void TearDown() override
    {
        UiDbTest::TearDown();
        gs_ywdbm.clear();
        gs_czybm.clear();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        message().StringParm.clear();
    }
    void run(const char *sql) { ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString(); }
};

// A receivable entered while another workstation closes March: it is stored in April.
TEST_F(AccountingMonthDb, AnEntryOpenedBeforeAClosingAndSavedAfterTakesTheNewMonth)
{
    fee_choice_parm p;
    p.d[1] = 1;
    p.s[1] = QStringLiteral("001001001001");
    p.s[2] = QStringLiteral("00100001");
    p.s[3] = QStringLiteral("ddw_ejfyb");
    p.s[4] = QStringLiteral("fds_ejfymc");
    p.s[5] = QStringLiteral("fds_ejfybm");
    p.fees.categories = {QStringLiteral("001003")};
    p.fees.liveOnly = true;
    message().StringParm.clear();
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *w) {
        auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_yf")).trimmed(), QStringLiteral("202603")) << "shown at the opening";
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003001"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("300")));
        ASSERT_EQ(reader().execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202604' where fds_xmbm = '001'")), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    open(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(p));
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_yf from tb_cw_ysmxb where fds_zhbm = '00100001'")).toString().trimmed(),
              QStringLiteral("202604"));
}

// A closing holds the month's row, uncommitted, when a save reads the month: the save waits for it
// and, on PostgreSQL refused once as the closing came first, takes the month it stored.
TEST_F(AccountingMonthDb, ASaveRacingAClosingIsOrderedAfterIt)
{
    auto closing = secondConnection();
    std::atomic<bool> holding{false};
    std::thread other([&] {
        ASSERT_EQ(closing->begin(QStringLiteral("action_begin"), true), 0) << closing->SQLErrText.toStdString();
        ASSERT_EQ(closing->execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202604' where fds_xmbm = '001'")), 0)
            << closing->SQLErrText.toStdString();
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ASSERT_EQ(closing->commit(), 0) << closing->SQLErrText.toStdString();
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QStringList seen;
    const int rc = saveRetrying(db(), [&] {
        // The save's snapshot is taken before the month is read.
        if (db().selectValue(QStringLiteral("select count(*) from tb_gy_xtcsb")).isNull() && db().SQLCode == -1)
            return false;
        QString month;
        if (!accountingMonthInTransaction(db(), QStringLiteral("001"), month))
            return false;
        seen << month;
        return db().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_yf) values ('0012026040100001', "
                                           "'001001001001', ?)"),
                            {month})
               == 0;
    });
    other.join();
    EXPECT_EQ(rc, 0) << db().SQLErrText.toStdString();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), QStringLiteral("202604"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_yf from tb_cw_ysmxb where fds_ysbm = '0012026040100001'")).toString().trimmed(),
              QStringLiteral("202604"));
}

TEST_F(AccountingMonthDb, AProjectWithoutItsInitialClosingHasNoMonth)
{
    QString month = QStringLiteral("x");
    ASSERT_EQ(db().begin(QStringLiteral("t"), true), 0);
    EXPECT_TRUE(accountingMonthInTransaction(db(), QStringLiteral("002"), month));
    EXPECT_EQ(month, QString());
    EXPECT_TRUE(accountingMonthInTransaction(db(), QStringLiteral(" 001 "), month));
    EXPECT_EQ(month, QStringLiteral("202603"));
    db().rollback();
}

// A receipt prepared while the project was in March and saved after another workstation closed
// it: the header takes April, as the save of both receipt windows reads it.
TEST_F(AccountingMonthDb, AReceiptPreparedBeforeAClosingAndSavedAfterTakesTheNewMonth)
{
    run("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
        "('0012026030100001', '00100001', '001001001001', '202603', '001001004', 80)");
    dw::DataStore header(QStringLiteral("d_cw_skzd")), lines(QStringLiteral("d_wysk_print"));
    for (dw::DataStore *ds : {&header, &lines})
        ds->setTransObject(&db());
    header.insertRow(0);
    // As the receipt window fills it when it opens.
    for (const auto &[column, value] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"fds_sjh", QStringLiteral("123")}, {"fds_xmbm", QStringLiteral("001")}, {"fds_fcbm", QStringLiteral("001001001001")},
             {"fds_zhbm", QStringLiteral("00100001")}, {"fds_yf", QStringLiteral("202603")}, {"fds_sjzt", QStringLiteral("0")},
             {"fdd_sfrq", db().serverNow()}})
        header.setItem(1, QString::fromLatin1(column), value);
    const int l = lines.insertRow(0);
    lines.setItem(l, QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    lines.setItem(l, QStringLiteral("fds_ysbm"), QStringLiteral("0012026030100001"));
    lines.setItem(l, QStringLiteral("fdn_mxje"), Decimal::fromString(QStringLiteral("80")));
    ASSERT_EQ(reader().execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202604' where fds_xmbm = '001'")), 0);
    ReceiptSave save;
    save.header = &header;
    save.lines = &lines;
    save.listedOwed = {Decimal::fromString(QStringLiteral("80"))};
    CodesUsedUp usedUp;
    EXPECT_EQ(saveReceipt(db(), save, usedUp).result, ReceiptSaveResult::Saved);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_yf from tb_cw_skzd")).toString().trimmed(), QStringLiteral("202604"));
}

// A receipt of March refunded after another workstation closed March: the refund is April's.
TEST_F(AccountingMonthDb, ARefundOpenedBeforeAClosingAndPostedAfterTakesTheNewMonth)
{
    run("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje, fds_yf, fds_sjzt, fds_xmbm) values "
        "('001202603100001', '2026-0000123', '00100001', '001001001001', 80, 80, '202603', '0', '001')");
    run("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values ('00120260310000101', '001202603100001', "
        "'001001004', 80)");
    ASSERT_EQ(reader().execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202604' where fds_xmbm = '001'")), 0);
    finlib::RefundRequest r;
    r.issuedSerial = QStringLiteral("001202603100001");
    r.date = db().serverNow().date();
    r.sample = QStringLiteral("收据1");
    r.operatorCode = gs_czybm;
    finlib::RefundOutcome out;
    ASSERT_EQ(saveRetrying(db(), [&] { return finlib::postRefund(db(), r, out); }), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_yf from tb_cw_skzd where fds_sjzt = '1'")).toString().trimmed(),
              QStringLiteral("202604"));
}

// A reduction typed at the desk while another workstation closes January: booked in February.
TEST_F(DeskDb, AReductionTypedBeforeAClosingIsBookedInTheNewMonth)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    w->sle_1->clear();
    ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("1-101")));
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    processEvents();
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100001"));
    ASSERT_GT(r, 0);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), r, QStringLiteral("bcfkje"), QStringLiteral("40")));
    auto other = secondConnection();
    responder.answer(1, QStringLiteral("你确定要将以上费用减免吗？"), [&] {
        ASSERT_EQ(other->execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202402' where fds_xmbm = '001001'")), 0);
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
    processEvents();
    EXPECT_EQ(other->selectValue(QStringLiteral("select fds_yf from tb_cw_srjlb where fds_ysbm = '0012024010100001' and fdn_srje = 40"))
                  .toString()
                  .trimmed(),
              QStringLiteral("202402"));
}

} // namespace
