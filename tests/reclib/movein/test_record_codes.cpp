// The codes of customers, registrations, leases and start readings: the highest stored under the
// prefix plus one, ended rows counting; the fresh start-reading rows of a move-in; and two
// workstations saving at once, which both save with distinct codes.
#include "reclib/ZlFixture.h"

#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "reclib/movein/wf_cb.h"
#include "runtime/dw/DataStore.h"
#include "support/TieParents.h"

#include <QThread>
#include <atomic>

using namespace vq;
using namespace vq::test;

namespace {

class RecordCodesDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        day = db().serverNow().date().toString(QStringLiteral("yyyyMMdd"));
    }
    void store(const char *table, const char *column, const QString &code, int deleted = 0)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into %1 (%2, fdb_scbs) values (?, ?)")
                                   .arg(QLatin1String(table), QLatin1String(column)),
                               {code, deleted}),
                  0)
            << db().SQLErrText.toStdString();
    }
    QString day;
};

TEST_F(RecordCodesDb, EachCodeContinuesFromTheHighestUnderItsPrefixEndedRowsIncluded)
{
    using Next = QString (*)(Transaction &, CodesUsedUp &);
    struct Case {
        const char *name, *table, *column;
        Next next;
        QStringList stored;      // "~" stands for the day's prefix, "!" marks an ended row
        const char *expected;    // likewise
    };
    const Case cases[] = {
        {"first customer of the business point", "tb_zl_khdab", "fds_khbm", next_khbm, {}, "KH00100001"},
        {"after 00009 comes 00010", "tb_zl_khdab", "fds_khbm", next_khbm, {"KH00100009", "KH00100002"}, "KH00100010"},
        {"after 09999 comes 10000, a deleted customer counting", "tb_zl_khdab", "fds_khbm", next_khbm, {"!KH00109999"},
         "KH00110000"},
        {"another business point does not count", "tb_zl_khdab", "fds_khbm", next_khbm, {"KH00200077"}, "KH00100001"},
        {"first registration of the day", "tb_zl_rzdjb", "fds_djbh", next_djbh, {"001200001010099", "002~0050"}, "001~0001"},
        {"a moved-out registration counts", "tb_zl_rzdjb", "fds_djbh", next_djbh, {"001~0001", "!001~0007"}, "001~0008"},
        {"leases run on their own table", "tb_zl_zljlb", "fds_zlbm", next_zlbm, {"001~0012"}, "001~0013"},
        {"start readings, an ended row counting", "tb_zl_cbdsb", "fds_cbbm", next_cbbm, {"!001~0003"}, "001~0004"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from %1").arg(QLatin1String(c.table))), 0);
        for (QString s : c.stored) {
            const bool ended = s.startsWith(u'!');
            store(c.table, c.column, s.remove(u'!').replace(u'~', day), ended ? 1 : 0);
        }
        CodesUsedUp usedUp;
        EXPECT_EQ(c.next(db(), usedUp), QString::fromLatin1(c.expected).replace(u'~', day));
    }
}

TEST_F(RecordCodesDb, NoCodeIsHandedOutWhenItCannotBeRight)
{
    // A used-up sequence is answered for the window to say after its rollback, never shown here.
    CodesUsedUp usedUp;
    store("tb_zl_khdab", "fds_khbm", QStringLiteral("KH00199999"));
    EXPECT_TRUE(next_khbm(db(), usedUp).isNull()) << "the five digits used up";
    EXPECT_EQ(usedUp.message, QStringLiteral("编号已满99999个，不能再增加！"));

    store("tb_zl_rzdjb", "fds_djbh", QStringLiteral("001") + day + QStringLiteral("9998"));
    usedUp = {};
    const CodeSequence registrations = dated_sequence(db(), QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh"));
    EXPECT_TRUE(next_codes(db(), registrations, 3, usedUp).isEmpty()) << "a run that would outgrow four digits";
    EXPECT_EQ(usedUp.message, QStringLiteral("当日编号已满9999个，不能再增加！"));
    usedUp = {};
    EXPECT_EQ(next_codes(db(), registrations, 1, usedUp), QStringList{QStringLiteral("001") + day + QStringLiteral("9999")});
    EXPECT_FALSE(usedUp);

    gs_ywdbm.clear();
    EXPECT_TRUE(next_djbh(db(), usedUp).isNull()) << "no business point";
    EXPECT_TRUE(next_codes(db(), khbm_sequence(), 1, usedUp).isEmpty());
    EXPECT_FALSE(usedUp);
    EXPECT_TRUE(responder.calls().isEmpty());
}

class StartRowsDb : public RecordCodesDb {
protected:
    QStringList rowsOf(dw::DataStore &ds)
    {
        QStringList out;
        for (int r = 1; r <= ds.rowCount(); ++r) {
            QStringList v;
            for (const char *c : {"fds_cbbm", "fds_fcbm", "fds_khbm", "fds_ejfybm", "fdb_cbbs", "fdb_scbs", "fds_czybm", "fds_ywdbm"})
                v << ds.getItemString(r, QString::fromLatin1(c));
            v << (ds.isItemNull(r, QStringLiteral("fdn_csds")) ? QStringLiteral("null") : QStringLiteral("reading"));
            out << v.join(u'|');
        }
        return out;
    }
};

TEST_F(StartRowsDb, AMoveInGetsOneUnreadRowPerLiveMeteredItemCodedAfterTheDaysCodes)
{
    // A fourth metered item that has been ended, and one that is not metered.
    ASSERT_EQ(db().execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_scbs) "
                           "values ('001002004', '热水费', '走表类', '热水', 1)"),
              0);
    store("tb_zl_cbdsb", "fds_cbbm", QStringLiteral("001") + day + QStringLiteral("0005"), 1);
    dw::DataStore ds;
    CodesUsedUp usedUp;
    ASSERT_EQ(wf_cb(QStringLiteral("001001001001"), QStringLiteral("KH00100003"), ds, usedUp), 3);
    const QString p = QStringLiteral("001") + day;
    const QString tail = QStringLiteral("|001001001001|KH00100003|%1|0|0|") + gs_czybm + QStringLiteral("|001|null");
    EXPECT_EQ(rowsOf(ds), (QStringList{p + "0006" + tail.arg("001002001"), p + "0007" + tail.arg("001002002"),
                                       p + "0008" + tail.arg("001002003")}));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_cbdsb").toInt(), 1) << "nothing saved";

    // Inside a move-in's transaction: the room's live rows end, the new ones are stored.
    ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("001001001001")}), 0);
    ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("KH00100003")}), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdb_scbs) values ('00120000101', "
                           "'001001001001', '001002001', 0)"),
              0);
    ASSERT_EQ(saveRetrying(db(), [&] {
        return wf_cb_end_room(db(), QStringLiteral("001001001001")) == 0
               && wf_cb(db(), QStringLiteral("001001001001"), QStringLiteral("KH00100003"), ds, usedUp) == 3 && ds.update(true, false) == 1;
    }), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(rows("select fds_cbbm, fds_ejfybm from tb_zl_cbdsb where fds_fcbm = '001001001001' and fdb_scbs = 0 "
                   "order by fds_cbbm"),
              (QStringList{p + "0006|001002001", p + "0007|001002002", p + "0008|001002003"}));
}

TEST_F(StartRowsDb, NoMeteredItemGivesNoRowAndAFailedReadGivesMinusOne)
{
    ASSERT_EQ(db().execute("update tb_zl_ejfyb set fdb_scbs = 1 where fds_fylx = '走表类'"), 0);
    dw::DataStore ds;
    CodesUsedUp usedUp;
    EXPECT_EQ(wf_cb(QStringLiteral("001001001001"), QStringLiteral("KH00100003"), ds, usedUp), 0);
    EXPECT_EQ(ds.rowCount(), 0);
    ASSERT_EQ(db().execute("alter table tb_zl_ejfyb rename to tb_zl_ejfyb_aside"), 0);
    EXPECT_EQ(wf_cb(QStringLiteral("001001001001"), QStringLiteral("KH00100003"), ds, usedUp), -1);
    ASSERT_EQ(db().execute("alter table tb_zl_ejfyb_aside rename to tb_zl_ejfyb"), 0);
}

// Two workstations register at the same moment, each drawing its customer code, registration
// number and start-reading codes inside its save: a save refused because the other's came first
// runs again, and every save is stored with codes of its own.
TEST_F(RecordCodesDb, TwoWorkstationsRegisteringAtOnceBothSaveWithDistinctCodes)
{
    constexpr int perWorkstation = 8;
    ASSERT_EQ(giveRooms(db(), {QStringLiteral("001001001001"), QStringLiteral("001001001002")}), 0);
    std::atomic<int> failures{0};
    auto desk = [&](const QString &room) {
        Transaction t;
        t.settings = fresh().settings(true);
        if (t.connect() != 0) {
            ++failures;
            return;
        }
        for (int i = 0; i < perWorkstation; ++i) {
            dw::DataStore readings;
            CodesUsedUp usedUp;
            const int rc = saveRetrying(t, [&] {
                const QString kh = next_khbm(t, usedUp), dj = next_djbh(t, usedUp);
                return !kh.isNull() && !dj.isNull()
                       && t.execute("insert into tb_zl_khdab (fds_khbm, fds_khmc) values (?, '客户')", {kh}) == 0
                       && t.execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm) values (?, ?, ?)", {dj, kh, room}) == 0
                       && wf_cb_end_room(t, room) == 0 && wf_cb(t, room, kh, readings, usedUp) == 3 && readings.update(true, false) == 1;
            }, 100);
            if (rc != 0)
                ++failures;
        }
        t.disconnect();
    };
    std::unique_ptr<QThread> one(QThread::create(desk, QStringLiteral("001001001001"))),
        two(QThread::create(desk, QStringLiteral("001001001002")));
    one->start();
    two->start();
    ASSERT_TRUE(one->wait(120000));
    ASSERT_TRUE(two->wait(120000));
    EXPECT_EQ(failures.load(), 0);
    const QString p = QStringLiteral("001") + day;
    EXPECT_EQ(rows("select count(*), max(fds_khbm) from tb_zl_khdab"),
              QStringList{QStringLiteral("%1|KH001%2").arg(2 * perWorkstation).arg(2 * perWorkstation, 5, 10, QChar(u'0'))});
    EXPECT_EQ(rows("select count(*), max(fds_djbh) from tb_zl_rzdjb"),
              QStringList{QStringLiteral("%1|%2%3").arg(2 * perWorkstation).arg(p).arg(2 * perWorkstation, 4, 10, QChar(u'0'))});
    EXPECT_EQ(rows("select count(*), max(fds_cbbm) from tb_zl_cbdsb"),
              QStringList{QStringLiteral("%1|%2%3").arg(6 * perWorkstation).arg(p).arg(6 * perWorkstation, 4, 10, QChar(u'0'))});
    EXPECT_EQ(rows("select fds_fcbm, count(*) from tb_zl_cbdsb where fdb_scbs = 0 group by fds_fcbm order by fds_fcbm"),
              (QStringList{QStringLiteral("001001001001|3"), QStringLiteral("001001001002|3")}));
}

} // namespace
