// Two cashiers' workstations saving receipts at the same moment through the one receipt save, each
// on its own connection: from one department's book every receipt gets its own number and the book
// ends where its numbers end; of two receipts paying the same receivable in full one is saved and
// the other refused, so nothing is settled twice.
#include "finlib/receipts/receipt_save.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/conditions/f_setwhere.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace vq;

namespace {

class ReceiptContentionDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_dqph, fds_jsph) values ('001A0001', '收费处', "
                                              "'0000001', '0000040')")),
                  0)
            << db().SQLErrText.toStdString();
        ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("001001001001")}), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(test::giveFeeItems(db(), {QStringLiteral("001001004")}), 0) << db().SQLErrText.toStdString();
    }
    // One receipt: a line of `amount` on `ysbm`, listed as owing `listed`; the number from the
    // department's book.
    static ReceiptSaveResult saveOne(Transaction &t, const QString &ysbm, const char *amount, const char *listed)
    {
        dw::DataStore header(QStringLiteral("d_cw_skzd")), lines(QStringLiteral("d_wysk_print")), book(QStringLiteral("d_cw_sjh_bm"));
        for (dw::DataStore *ds : {&header, &lines, &book})
            ds->setTransObject(&t);
        header.insertRow(0);
        header.setItem(1, QStringLiteral("fds_sjzt"), QStringLiteral("0"));
        const int l = lines.insertRow(0);
        lines.setItem(l, QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
        lines.setItem(l, QStringLiteral("fds_ysbm"), ysbm);
        lines.setItem(l, QStringLiteral("fdn_mxje"), Decimal::fromString(QString::fromLatin1(amount)));
        if (f_setwhere(&book, QStringLiteral("fds_bmbm = ?"), {QStringLiteral("001A0001")}) != 1)
            return ReceiptSaveResult::Failed;
        ReceiptSave s;
        s.header = &header;
        s.lines = &lines;
        s.book = &book;
        s.listedOwed = {Decimal::fromString(QString::fromLatin1(listed))};
        CodesUsedUp usedUp;
        return saveReceipt(t, s, usedUp).result;
    }
    void receivable(const QString &ysbm, int amount)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) "
                                              "values (?, '00100001', '001001001001', '202401', '001001004', ?, '2024-01-31')"),
                               {ysbm, amount}),
                  0)
            << db().SQLErrText.toStdString();
    }
    // Runs both workstations at once, each on a connection of its own.
    void together(const std::function<void(Transaction &, int)> &work)
    {
        std::atomic<int> ready{0};
        auto station = [&](int which) {
            Transaction t;
            ASSERT_EQ(fresh().connect(t), 0);
            ++ready;
            while (ready.load() < 2)
                QThread::yieldCurrentThread();
            work(t, which);
            t.disconnect();
        };
        std::unique_ptr<QThread> one(QThread::create(station, 0)), two(QThread::create(station, 1));
        one->start();
        two->start();
        ASSERT_TRUE(one->wait(240000));
        ASSERT_TRUE(two->wait(240000));
    }
};

TEST_F(ReceiptContentionDb, OneDepartmentBookGivesEveryReceiptItsOwnNumberUpToItsEnd)
{
    receivable(QStringLiteral("0012024010100001"), 1000);
    std::atomic<int> saved{0}, usedUp{0}, other{0};
    together([&](Transaction &t, int) {
        for (int i = 0; i < 25; ++i) {
            // Paying nothing owed: no receivable is checked, only the numbers meet.
            switch (saveOne(t, QStringLiteral("0012024010100001"), "1", "0")) {
            case ReceiptSaveResult::Saved: ++saved; break;
            case ReceiptSaveResult::BookUsedUp: ++usedUp; break;
            default: ++other; break;
            }
        }
    });
    EXPECT_EQ(saved.load(), 40);
    EXPECT_EQ(usedUp.load(), 10);
    EXPECT_EQ(other.load(), 0);
    const QString year = QString::number(db().serverNow().date().year());
    QStringList expected, stored;
    for (int n = 1; n <= 40; ++n)
        expected << year + u'-' + zeroPadded(QString::number(n), 7);
    std::unique_ptr<Cursor> c = reader().open(QStringLiteral("select fds_sjh from tb_cw_skzd order by fds_sjh"));
    while (c->fetch() == 0)
        stored << c->value(0).toString().trimmed();
    c.reset();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_dqph from tb_gy_bmb where fds_bmbm = '001A0001'")).toString().trimmed(),
              QStringLiteral("0000041"));
}

// A charge of 100 and a refund of 500 owed back alike: of two receipts settling it in full, one.
TEST_F(ReceiptContentionDb, TwoReceiptsPayingOneReceivableInFullMakeOneReceipt)
{
    const int rounds = 8;
    for (const int amount : {100, -500}) {
        SCOPED_TRACE(amount);
        const QString prefix = amount > 0 ? QStringLiteral("00120240101") : QStringLiteral("00120240102");
        for (int i = 1; i <= rounds; ++i)
            receivable(prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), amount);
        const QByteArray text = QByteArray::number(amount);
        std::atomic<int> saved{0}, settled{0}, other{0};
        for (int i = 1; i <= rounds; ++i) {
            const QString ysbm = prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            together([&](Transaction &t, int) {
                switch (saveOne(t, ysbm, text.constData(), text.constData())) {
                case ReceiptSaveResult::Saved: ++saved; break;
                case ReceiptSaveResult::Settled: ++settled; break;
                default: ++other; break;
                }
            });
        }
        EXPECT_EQ(saved.load(), rounds);
        EXPECT_EQ(settled.load(), rounds);
        EXPECT_EQ(other.load(), 0);
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from v_cw_qkmxb where fdn_sqje <> 0")).toInt(), 0);
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skmx where fds_ysbm like ?"), {prefix + u'%'}).toInt(), rounds);
    }
}

} // namespace
