// A condition given to f_setwhere or gf_setwhere cannot carry a second statement: the retrieval
// fails with a message and the statement of the DataWindow stays its own.
#include "fun/conditions/f_setwhere.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "support/HostileSql.h"
#include "support/TestDb.h"

using namespace vq;

namespace {

class HostileConditionDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        test::makeVictim(db());
        ASSERT_EQ(ds.create(QStringLiteral("datawindow(units=0 )\ndetail(height=72 )\n"
                                           "table(column=(type=char(20) name=fds_bm dbname=\"t_code.fds_bm\" )\n"
                                           "column=(type=char(5) name=fds_lx dbname=\"t_code.fds_lx\" )\n"
                                           "retrieve=\"select fds_bm, fds_lx from t_code\" )\n")),
                  1)
            << ds.lastError().toStdString();
        ds.setTransObject(&db());
    }
    dw::DataStore ds;
};

TEST_F(HostileConditionDb, EachHidingPlaceFailsTheRetrievalAndKeepsTheVictim)
{
    const QString own = ds.getSQLSelect();
    using Splice = int (*)(dw::DataStore *, const QString &);
    const struct {
        const char *name;
        Splice call;
    } entries[] = {
        {"f_setwhere", [](dw::DataStore *d, const QString &w) { return f_setwhere(d, w); }},
        {"gf_setwhere", [](dw::DataStore *d, const QString &w) { return gf_setwhere(d, w); }},
        {"f_setwhere with values", [](dw::DataStore *d, const QString &w) { return f_setwhere(d, w, {}); }},
    };
    for (const auto &e : entries) {
        for (const auto &c : test::hostileConditions()) {
            SCOPED_TRACE(std::string(e.name) + ": " + c.name);
            EXPECT_EQ(e.call(&ds, c.text), -1);
            EXPECT_FALSE(ds.lastError().isEmpty());
            EXPECT_EQ(ds.getSQLSelect(), own);
            EXPECT_EQ(test::victimRows(db()), 3);
        }
    }
    EXPECT_EQ(f_setwhere(&ds, QStringLiteral("fds_lx = 'A'")), 1) << ds.lastError().toStdString();
}

// A "?" inside a quoted name is part of the name: it takes no value.
TEST_F(HostileConditionDb, AMarkInsideAQuotedNameIsNoMark)
{
    EXPECT_EQ(bindCondition(QStringLiteral("\"fds?lx\" = ? and fds_bm <> '?'"), {QStringLiteral("A")}),
              QStringLiteral("\"fds?lx\" = 'A' and fds_bm <> '?'"));
    EXPECT_TRUE(bindCondition(QStringLiteral("\"fds?lx\" = ?"), {QStringLiteral("A"), QStringLiteral("B")}).isNull());
}

// The values must match the marks, a mark in quotes none; a mismatch retrieves nothing and keeps
// the DataWindow's own statement.
TEST_F(HostileConditionDb, ValuesThatDoNotMatchTheMarksRetrieveNothing)
{
    const QString own = ds.getSQLSelect();
    struct Case { const char *name; const char *where; QVariantList values; int rows; };
    const Case cases[] = {
        {"one mark, one value", "fds_lx = ?", {QStringLiteral("A")}, 1},
        {"one mark, no value", "fds_lx = ?", {}, -1},
        {"one mark, two values", "fds_lx = ?", {QStringLiteral("A"), QStringLiteral("B")}, -1},
        {"a mark in a literal takes none", "fds_lx = '?'", {}, 0},
        {"a mark in a literal and one outside", "fds_lx <> '?' and fds_bm = ?", {QStringLiteral("00100001")}, 1},
        {"a literal's mark given a value", "fds_lx = '?'", {QStringLiteral("A")}, -1},
        {"a quote doubled inside a literal", "fds_lx <> 'it''s ?' and fds_lx = ?", {QStringLiteral("A")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        using Call = int (*)(dw::DataStore *, const QString &, const QVariantList &);
        for (Call call : {Call(&f_setwhere), Call(&gf_setwhere)}) {
            db().SQLErrText.clear();
            EXPECT_EQ(call(&ds, QString::fromUtf8(c.where), c.values), c.rows);
            EXPECT_EQ(ds.getSQLSelect(), own);
            if (c.rows != -1)
                continue;
            // Refused before the database: told all the same, where a caller reads a failed retrieval's text.
            EXPECT_EQ(ds.lastError(), QStringLiteral("查询条件中的参数与取值个数不符，没有查询"));
            EXPECT_EQ(db().SQLErrText, QStringLiteral("查询条件中的参数与取值个数不符，没有查询"));
        }
    }
}

} // namespace
