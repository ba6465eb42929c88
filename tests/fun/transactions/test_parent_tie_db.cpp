// The ties between records: a dependant is stored only under a parent still there, and a guarded
// delete refuses while a dependant exists, whichever of two workstations comes first.
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/numbering.h"
#include "support/TieOrders.h"
#include "support/UiHarness.h"

#include "runtime/db/Transaction.h"

using namespace vq;
using namespace vq::test;

namespace {

class ParentTieDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        for (const char *sql : {"create table t_parent (fds_bm varchar(12) not null primary key, fds_zt char(1) not null, "
                                "fdb_scbs integer not null)",
                                "create table t_child (fds_bm varchar(12) not null primary key, fds_parent varchar(12) not null)",
                                "insert into t_parent values ('P1', '0', 0)", "insert into t_parent values ('P2', '0', 0)"})
            ASSERT_EQ(db().execute(QString::fromLatin1(sql)), 0) << db().SQLErrText.toStdString();
    }
    static ParentRow parent(bool soft)
    {
        return ParentRow{QStringLiteral("t_parent"), QStringLiteral("fds_bm = ?"), {QStringLiteral("P1")}, soft};
    }
    // The dependant's save: the child stored only under a live parent; `gone` when refused for it.
    static bool saveChild(Transaction &t, bool soft, bool &gone)
    {
        const Parent p = holdParent(t, parent(soft));
        gone = p == Parent::Gone;
        return p == Parent::Live && t.execute(QStringLiteral("insert into t_child values ('C1', 'P1')")) == 0;
    }
    // The guarded delete: `kept` when refused for a child.
    static bool deleteParent(Transaction &t, bool soft, bool &kept)
    {
        kept = false;
        if (lockParent(t, parent(soft)) != Parent::Live)
            return false;
        const long long n = t.selectValue(QStringLiteral("select count(*) from t_child where fds_parent = 'P1'")).toLongLong();
        if (t.SQLCode != 0)
            return false;
        kept = n > 0;
        return !kept
               && t.execute(soft ? QStringLiteral("update t_parent set fdb_scbs = 1 where fds_bm = 'P1'")
                                 : QStringLiteral("delete from t_parent where fds_bm = 'P1'"))
                      == 0;
    }
    long long value(const char *sql) { return reader().selectValue(QString::fromLatin1(sql)).toLongLong(); }
};

} // namespace

TEST_F(ParentTieDb, TheSaveAndTheDeleteNeverLeaveAnOrphanInAnyOrder)
{
    for (const bool soft : {true, false}) {
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(std::string(soft ? "soft delete, " : "row deleted, ") + tieOrderName(order));
            ASSERT_EQ(db().execute(QStringLiteral("delete from t_child")), 0);
            ASSERT_EQ(db().execute(QStringLiteral("delete from t_parent where fds_bm = 'P1'")), 0);
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_parent values ('P1', '0', 0)")), 0);
            std::unique_ptr<Transaction> other = secondConnection();
            bool hereGone = false, thereGone = false, hereKept = false, thereKept = false;
            int saved = -2, deleted = -2;
            const TieSide save{[&] { saved = saveRetrying(db(), [&] { return saveChild(db(), soft, hereGone); }); },
                               [&](Transaction &t) { return saveChild(t, soft, thereGone); }};
            const TieSide del{[&] { deleted = saveRetrying(db(), [&] { return deleteParent(db(), soft, hereKept); }); },
                              [&](Transaction &t) { return deleteParent(t, soft, thereKept); }};
            const int theirs = runTie(order, *other, save, del);
            EXPECT_EQ(theirs, 0) << other->SQLErrText.toStdString();
            const long long children = value("select count(*) from t_child");
            const long long live = value("select count(*) from t_parent where fds_bm = 'P1' and fdb_scbs = 0");
            if (tieSaveWins(order)) {
                // The delete, here, counted the child the other committed and kept the parent.
                EXPECT_EQ(deleted, -1);
                EXPECT_TRUE(hereKept);
                EXPECT_EQ(children, 1);
                EXPECT_EQ(live, 1);
            } else {
                // The save, here, found the parent gone and stored nothing.
                EXPECT_EQ(saved, -1);
                EXPECT_TRUE(hereGone);
                EXPECT_EQ(children, 0);
                EXPECT_EQ(live, 0);
            }
            EXPECT_FALSE(db().inTransaction());
        }
    }
}

// A state the save needs is part of the parent's condition: a parent no longer in it is gone.
// Many parents are read and held in one statement; a failed read is told apart from a gone parent.
TEST_F(ParentTieDb, AStateManyParentsAndAFailedRead)
{
    ASSERT_EQ(db().execute(QStringLiteral("update t_parent set fds_zt = '2' where fds_bm = 'P2'")), 0);
    struct Case { const char *name; ParentRow row; Parent one; long many; };
    const Case cases[] = {
        {"in the state", {QStringLiteral("t_parent"), QStringLiteral("fds_bm = ? and fds_zt = '0'"), {QStringLiteral("P1")}}, Parent::Live, 1},
        {"no longer in it", {QStringLiteral("t_parent"), QStringLiteral("fds_bm = ? and fds_zt = '0'"), {QStringLiteral("P2")}}, Parent::Gone, 0},
        {"both, any state", {QStringLiteral("t_parent"), QStringLiteral("fds_bm in (?, ?)"), {QStringLiteral("P1"), QStringLiteral("P2")}}, Parent::Live, 2},
        {"both, one in the state", {QStringLiteral("t_parent"), QStringLiteral("fds_bm in (?, ?) and fds_zt = '0'"), {QStringLiteral("P1"), QStringLiteral("P2")}}, Parent::Live, 1},
        {"no such table", {QStringLiteral("t_nosuch"), QStringLiteral("fds_bm = ?"), {QStringLiteral("P1")}}, Parent::Failed, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool lock : {false, true}) {
            const int rc = saveRetrying(db(), [&] {
                EXPECT_EQ(lock ? lockParent(db(), c.row) : holdParent(db(), c.row), c.one);
                EXPECT_EQ(holdParents(db(), c.row), c.many);
                return c.many >= 0;
            }, 1);
            EXPECT_EQ(rc, c.many < 0 ? -1 : 0);
            EXPECT_FALSE(db().inTransaction());
        }
    }
    ASSERT_EQ(db().execute(QStringLiteral("update t_parent set fdb_scbs = 1 where fds_bm = 'P1'")), 0);
    const ParentRow both{QStringLiteral("t_parent"), QStringLiteral("fds_bm in (?, ?)"), {QStringLiteral("P1"), QStringLiteral("P2")}};
    EXPECT_EQ(saveRetrying(db(), [&] { return holdParents(db(), both) == 1; }), 0);
    const ParentRow any{QStringLiteral("t_parent"), QStringLiteral("fds_bm in (?, ?)"), {QStringLiteral("P1"), QStringLiteral("P2")}, false};
    EXPECT_EQ(saveRetrying(db(), [&] { return holdParents(db(), any) == 2; }), 0);
}
