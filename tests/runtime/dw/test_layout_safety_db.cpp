// A layout's SELECT from outside (setSQLSelect, a layout text, a library entry) carries nothing but
// one read: the hiding places of a second statement are refused first, and the server runs one
// statement per call, read-only, whatever gets past.
#include "runtime/db/Backend.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/dw/LayoutSafety.h"
#include "support/HostileSql.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

using namespace vq;
using vq::test::codeLayout;
using namespace vq::dw;

namespace {

const QString plainSelect = QStringLiteral("select fds_bm, fds_lx from t_code");

class HostileSelectDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        test::makeVictim(db());
    }
};

TEST_F(HostileSelectDb, SetSqlSelectRefusesEachHidingPlace)
{
    DataStore ds;
    ASSERT_EQ(ds.create(codeLayout(plainSelect)), 1) << ds.lastError().toStdString();
    ds.setTransObject(&db());
    // The column check wraps the text as "select * from (...) vq_probe": the forms close it first.
    for (const auto &c : test::hostileConditions(QStringLiteral(") q"), QStringLiteral("("))) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ds.setSQLSelect(plainSelect + QStringLiteral(" where ") + c.text), -1);
        EXPECT_FALSE(ds.lastError().isEmpty());
        EXPECT_EQ(ds.getSQLSelect(), plainSelect);
        EXPECT_EQ(test::victimRows(db()), 3);
    }
}

TEST_F(HostileSelectDb, ALayoutTextOrLibraryEntryWithAHidingPlaceIsRefused)
{
    QTemporaryDir dir;
    const QString library = dir.filePath(QStringLiteral("vqwy_td.pbl"));
    ASSERT_EQ(libraryCreate(library), 1);
    ASSERT_EQ(libraryImport(library, QStringLiteral("d_plain"), codeLayout(plainSelect), QString()), 1);
    for (const auto &c : test::hostileConditions()) {
        SCOPED_TRACE(c.name);
        const QString syntax = codeLayout(plainSelect + QStringLiteral(" where ") + c.text);
        QString error;
        EXPECT_EQ(libraryImport(library, QStringLiteral("d_plain"), syntax, QString(), &error), -1);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(libraryExport(library, QStringLiteral("d_plain")), codeLayout(plainSelect)) << "the entry kept what it had";
        DataStore ds;
        EXPECT_EQ(ds.create(syntax, &error), -1);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(test::victimRows(db()), 3);
    }
}

// Past the first refusal the server is the guard: one statement per call, and a read-only run
// that no statement inside can end or make writable.
TEST_F(HostileSelectDb, TheServerRunsOneStatementPerCallAndReadOnlyHolds)
{
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "no transaction");
        if (inTransaction) {
            ASSERT_EQ(db().begin(), 0);
        }
        for (const auto &c : test::hostileConditions()) {
            SCOPED_TRACE(c.name);
            const QString sql = QStringLiteral("select fds_bm from t_code where ") + c.text;
            int rc = runReadOnly(db(), [&] {
                auto cursor = db().open(sql);
                return int(db().SQLCode);
            });
            if (pg) {
                EXPECT_EQ(rc, -1) << "the server refuses a second statement";
            }
            rc = db().execute(sql);
            if (pg) {
                EXPECT_EQ(rc, -1);
                EXPECT_FALSE(db().SQLErrText.isEmpty());
            }
            EXPECT_EQ(test::victimRows(db()), 3);
        }
        const struct {
            const char *name;
            const char *sql;
        } escapes[] = {
            {"a commit after the read", "select 1; commit; delete from t_victim"},
            {"read-write set again", "select set_config('transaction_read_only', 'off', false)"},
            {"a write inside a read", "with gone as (delete from t_victim returning id) select count(*) from gone"},
        };
        for (const auto &e : escapes) {
            SCOPED_TRACE(e.name);
            if (!pg && QByteArray(e.sql).contains("set_config"))
                continue;
            const int rc = runReadOnly(db(), [&] {
                auto cursor = db().open(QString::fromLatin1(e.sql));
                return int(db().SQLCode);
            });
            EXPECT_EQ(rc, -1);
            EXPECT_FALSE(db().SQLErrText.isEmpty());
            EXPECT_EQ(db().execute(QStringLiteral("delete from t_victim where id = 0")), 0)
                << "the connection writes again: " << db().SQLErrText.toStdString();
            EXPECT_EQ(test::victimRows(db()), 3);
        }
        if (inTransaction) {
            ASSERT_EQ(db().commit(), 0);
        }
    }
}

} // namespace
