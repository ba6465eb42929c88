// What the runtime answers an operator is Chinese: a statement on a connection that is down, the
// refusals of a layout's data source, and the backends' refusals of a crafted statement. The
// server's and libpq's own reasons come after such a head in their own language.
#include "runtime/db/Backend.h"
#include "runtime/db/PgBackend.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/dw/SyntaxFromSql.h"
#include "support/HostileSql.h"
#include "support/TestDb.h"

#include <QRegularExpression>

using namespace vq;

namespace {

class OperatorTextsDb : public test::DbTest {};

// No word of English letters alone: a name the text quotes (a table, a function) is allowed.
bool chinese(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return han.match(text).hasMatch();
}

TEST_F(OperatorTextsDb, AConnectionThatIsDownAnswersInChinese)
{
    const QString down = QStringLiteral("数据库未连接");
    EXPECT_EQ(notConnectedText(), down);
    Transaction never;
    never.settings = db().settings;
    EXPECT_EQ(never.execute(QStringLiteral("select 1")), -1);
    EXPECT_EQ(never.SQLErrText, down);
    QString why;
    EXPECT_TRUE(dw::syntaxFromSql(never, QStringLiteral("select 1 as a"), QStringLiteral("style(type=grid)"), &why).isEmpty());
    EXPECT_EQ(why, down);
    // The backends themselves, never connected.
    SqliteBackend lite;
    EXPECT_EQ(lite.control(QStringLiteral("BEGIN")).text, down);
    PgBackend pg;
    EXPECT_EQ(pg.execute(QStringLiteral("select 1"), {}, false).text, down);
    EXPECT_EQ(pg.control(QStringLiteral("BEGIN")).text, down);
}

TEST_F(OperatorTextsDb, ALayoutsDataSourceIsRefusedInChinese)
{
    const struct {
        const char *name;
        QString sql;
        const char *text;
    } cases[] = {
        {"a separator", QStringLiteral("select 1; delete from t"), "数据窗口的数据源只能是一条语句，不能含有“;”"},
        {"no select", QStringLiteral("delete from t"), "数据窗口的数据源必须是 SELECT 语句"},
        {"a word that writes", QStringLiteral("select a into t2 from t"), "数据窗口的 SELECT 中不能使用“INTO”"},
        {"a function not listed", QStringLiteral("select pg_sleep(1)"), "数据窗口的 SELECT 中不能调用函数“pg_sleep”"},
        {"a function with its schema", QStringLiteral("select pg_catalog.count(*) from t"), "数据窗口的 SELECT 中不能调用带模式名的函数（pg_catalog.count）"},
        {"an open comment", QStringLiteral("select a /* x from t"), "数据窗口的 SELECT 中有没有结束的注释"},
        {"an open quote", QStringLiteral("select 'a from t"), "数据窗口的 SELECT 中有没有结束的引号"},
        {"an open parameter", QStringLiteral("select a from t where v = $max(x"), "数据窗口的 SELECT 中有没有结束的参数名"},
        {"a NUL", QStringLiteral("select a from t") + QChar(u'\0'), "数据窗口的 SELECT 中不能含有 NUL 字符"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_FALSE(dw::checkSelect(c.sql, &why));
        EXPECT_EQ(why, QString::fromUtf8(c.text));
    }
}

// Statements the program never writes, as a crafted text would reach the backend: each refused
// with a text, in Chinese where the runtime says it.
TEST_F(OperatorTextsDb, ACraftedStatementIsRefusedWithAText)
{
    const bool lite = db().dbms() == Dbms::SQLite;
    const struct {
        const char *name;
        QString sql;
        const char *sqliteText;   // null: the server's own reason
    } cases[] = {
        {"two statements", QStringLiteral("select 1; select 2"), "一次只能执行一条语句，文本中含有多条语句"},
        {"no statement", QStringLiteral("  -- nothing\n"), "SQL 文本中没有语句"},
        {"a NUL", QStringLiteral("select 1") + QChar(u'\0') + QStringLiteral("; select 2"), "SQL 语句中不能含有 NUL 字符"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool read : {false, true}) {
            const int rc = read ? dw::runReadOnly(db(), [&] {
                auto cursor = db().open(c.sql);
                return int(db().SQLCode);
            })
                                : db().execute(c.sql);
            if (rc == 0)
                continue;   // PostgreSQL takes an empty text as a statement that does nothing
            EXPECT_FALSE(db().SQLErrText.isEmpty());
            if (lite) {
                EXPECT_EQ(db().SQLErrText, QString::fromUtf8(c.sqliteText));
            } else if (c.sql.contains(QChar(u'\0'))) {
                EXPECT_EQ(db().SQLErrText, QStringLiteral("SQL 语句中不能含有 NUL 字符"));
            }
            if (lite || c.sql.contains(QChar(u'\0'))) {
                EXPECT_TRUE(chinese(db().SQLErrText)) << db().SQLErrText.toStdString();
            }
        }
    }
}

// The texts that carried a second statement past an older check, by each way a statement runs
// (a write, a read, a read-only read; outside a transaction and inside one): every refusal says why.
TEST_F(OperatorTextsDb, EveryRefusalOfAHidingPlaceCarriesAText)
{
    test::makeVictim(db());
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "no transaction");
        for (const auto &c : test::hostileConditions()) {
            SCOPED_TRACE(c.name);
            const QString sql = QStringLiteral("select fds_bm from t_code where ") + c.text;
            const std::pair<const char *, std::function<int()>> ways[] = {
                {"execute", [&] { return db().execute(sql); }},
                {"open", [&] {
                     auto cursor = db().open(sql);
                     return int(db().SQLCode);
                 }},
                {"read-only", [&] {
                     return dw::runReadOnly(db(), [&] {
                         auto cursor = db().open(sql);
                         return int(db().SQLCode);
                     });
                 }},
            };
            for (const auto &[way, run] : ways) {
                SCOPED_TRACE(way);
                if (inTransaction) {
                    ASSERT_EQ(db().begin(), 0) << db().SQLErrText.toStdString();
                }
                db().SQLErrText.clear();
                if (run() != 0) {
                    EXPECT_FALSE(db().SQLErrText.trimmed().isEmpty());
                }
                if (inTransaction)
                    db().rollback();
                EXPECT_EQ(test::victimRows(db()), 3);
            }
        }
    }
}

} // namespace
