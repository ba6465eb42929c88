// What the runtime answers an operator is Chinese: a statement on a connection that is down, the
// refusals of a layout's data source, and the backends' refusals of a crafted statement. The
// server's and libpq's own reasons come after such a head in their own language.
#include "runtime/db/Backend.h"
#include "runtime/db/PgBackend.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/dw/SyntaxFromSql.h"
#include "support/HostileSql.h"
#include "support/TestDb.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::dw;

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

// The runtime's own refusals of a statement, a connection, a procedure and a DataWindow, each
// provoked as a program could meet it: the text is Chinese, and the same on both backends except
// where the server itself refuses (its reason is then its own).
TEST_F(OperatorTextsDb, EveryRefusalOfTheRuntimeSaysWhyInChinese)
{
    ASSERT_EQ(db().execute(QStringLiteral("create table t_texts (fds_bm varchar(10) not null primary key, fds_mc varchar(20))")), 0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_texts values ('A1', 'x'), ('A2', 'y')")), 0);
    const bool lite = db().dbms() == Dbms::SQLite;
    const QString twoColumns = QStringLiteral(
        "table(column=(type=char(10) update=yes key=yes name=fds_bm dbname=\"t_texts.fds_bm\" )\n"
        "column=(type=char(20) update=yes name=fds_mc dbname=\"t_texts.fds_mc\" )\n"
        "retrieve=\"%1\" %2)\n");
    const QString both = QStringLiteral("select fds_bm, fds_mc from t_texts order by fds_bm");
    // A store on the test's connection over `syntax`, or the text its create refused.
    auto store = [&](DataStore &ds, const QString &syntax) {
        QString why;
        if (ds.create(syntax, &why) != 1)
            return why.isEmpty() ? ds.lastError() : why;
        ds.setTransObject(&db());
        return QString();
    };
    const struct {
        const char *name;
        std::function<QString()> refusal;   // provokes it, and answers its text
        const char *text;                   // null: the server's own reason on PostgreSQL
        bool sqliteOnly = false;
    } cases[] = {
        {"a procedure nobody registered", [&] {
             db().callProcedure(QStringLiteral("usp_no_such"));
             return db().SQLErrText;
         }, "存储过程“usp_no_such”不存在"},
        {"a statement given fewer values than it has parameters", [&] {
             EXPECT_EQ(db().execute(QStringLiteral("update t_texts set fds_mc = ? where fds_bm = ?"), {QStringLiteral("z")}), -1);
             return db().SQLErrText;
         }, "语句需要2个参数，给出了1个"},
        {"a write inside a read-only read", [&] {
             dw::runReadOnly(db(), [&] { return db().execute(QStringLiteral("delete from t_texts")); });
             return db().SQLErrText;
         }, "只读的读取中不能执行写入数据的语句", true},
        {"a database file made on a server", [&] {
             Transaction server;
             server.settings = db().settings;
             server.settings.DBMS = QStringLiteral("PostgreSQL");
             EXPECT_EQ(server.createDatabase(), -1);
             return server.SQLErrText;
         }, "只有 SQLite 数据库能创建为文件"},
        {"a database file with no name", [&] {
             Transaction file;
             file.settings.DBMS = QStringLiteral("SQLite");
             file.settings.Database.clear();
             EXPECT_EQ(file.createDatabase(), -1);
             return file.SQLErrText;
         }, "没有指定数据库文件"},
        {"a store without a DataWindow object", [&] {
             DataStore ds;
             EXPECT_EQ(ds.retrieve(), -1);
             return ds.lastError();
         }, "没有数据窗口对象"},
        {"a store without a transaction object", [&] {
             DataStore ds;
             EXPECT_EQ(ds.create(twoColumns.arg(both, QString())), 1) << ds.lastError().toStdString();
             EXPECT_EQ(ds.retrieve(), -1);
             return ds.lastError();
         }, "数据窗口没有设置事务对象"},
        {"a DataWindow object with no SELECT", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(QString(), QString())); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.retrieve(), -1);
             return ds.lastError();
         }, "数据窗口对象没有用来检索的 SELECT"},
        {"a SELECT of fewer columns than the layout", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(QStringLiteral("select fds_bm from t_texts"), QString())); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.retrieve(), -1);
             return ds.lastError();
         }, "SELECT 给出1列，数据窗口有2列"},
        {"a SELECT of fewer columns set on a connected store", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QString())); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.setSQLSelect(QStringLiteral("select fds_bm from t_texts")), -1);
             return ds.lastError();
         }, "SELECT 给出1列，数据窗口有2列"},
        {"a retrieval argument the layout does not declare", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QString())); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.setSQLSelect(QStringLiteral("select fds_bm, fds_mc from t_texts where fds_bm = :as_bm")), -1);
             return ds.lastError();
         }, "SELECT 中的检索参数“:as_bm”不存在"},
        {"a retrieve stopped by its preview", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QString())); !why.isEmpty())
                 return why;
             ds.onSqlPreview = [](SqlRequest, SqlKind, const QString &, Buffer, int) { return 1; };
             EXPECT_EQ(ds.retrieve(), -1);
             return ds.lastError();
         }, "检索在执行 SELECT 之前被停止"},
        {"a row read again that was never retrieved", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QStringLiteral("update=\"t_texts\" "))); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.retrieve(), 2);
             const int row = ds.insertRow(0);
             EXPECT_EQ(ds.reselectRow(row), -1);
             return ds.lastError();
         }, "第3行不是从数据库检索的"},
        {"an update without an update table", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QString())); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.retrieve(), 2);
             ds.setItem(1, QStringLiteral("fds_mc"), QStringLiteral("z"));
             EXPECT_EQ(ds.update(), -1);
             return ds.lastError();
         }, "数据窗口没有更新表"},
        {"an update stopped by its preview", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QStringLiteral("update=\"t_texts\" "))); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.retrieve(), 2);
             ds.setItem(1, QStringLiteral("fds_mc"), QStringLiteral("z"));
             ds.onSqlPreview = [](SqlRequest, SqlKind, const QString &, Buffer, int) { return 1; };
             EXPECT_EQ(ds.update(), -1);
             return ds.lastError().section(QStringLiteral("："), 0, 0);
         }, "保存在执行语句之前被停止"},
        {"a row changed by another workstation before the update", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QStringLiteral("update=\"t_texts\" "))); !why.isEmpty())
                 return why;
             EXPECT_EQ(ds.retrieve(), 2);
             EXPECT_EQ(db().execute(QStringLiteral("delete from t_texts where fds_bm = 'A2'")), 0);
             ds.setItem(2, QStringLiteral("fds_mc"), QStringLiteral("z"));
             EXPECT_EQ(ds.update(), -1);
             return ds.dbError().text;
         }, "该行在检索之后已被修改或删除，不能保存"},
        {"an update table without a key column", [&] {
             DataStore ds;
             const QString noKey = QStringLiteral(
                 "table(column=(type=char(10) update=yes name=fds_bm dbname=\"t_texts.fds_bm\" )\n"
                 "retrieve=\"select fds_bm from t_texts order by fds_bm\" update=\"t_texts\" )\n");
             if (QString why = store(ds, noKey); !why.isEmpty())
                 return why;
             EXPECT_GT(ds.retrieve(), 0);
             ds.setItem(1, QStringLiteral("fds_bm"), QStringLiteral("Z1"));
             EXPECT_EQ(ds.update(), -1);
             return ds.lastError();
         }, "更新表“t_texts”没有关键列"},
        {"a row read again without a key column", [&] {
             DataStore ds;
             if (QString why = store(ds, twoColumns.arg(both, QString()).replace(QStringLiteral(" key=yes"), QString())); !why.isEmpty())
                 return why;
             EXPECT_GT(ds.retrieve(), 0);
             EXPECT_EQ(ds.reselectRow(1), -1);
             return ds.lastError();
         }, "数据窗口没有关键列，找不到该行"},
        {"a layout made from a SELECT naming a column twice", [&] {
             QString why;
             EXPECT_TRUE(dw::syntaxFromSql(db(), QStringLiteral("select fds_bm, fds_bm from t_texts"), QStringLiteral("style(type=grid)"), &why).isEmpty());
             return why;
         }, "SELECT 给出的列名“fds_bm”重复"},
        {"a layout made in a style there is none of", [&] {
             QString why;
             EXPECT_TRUE(dw::syntaxFromSql(db(), both, QStringLiteral("style(type=nosuch)"), &why).isEmpty());
             return why;
         }, "未知的显示风格“style(type=nosuch)”"},
        {"a DataWindow object nobody registered", [&] {
             QString why;
             EXPECT_EQ(dw::findLayout(QStringLiteral("d_no_such_layout"), &why), nullptr);
             return why;
         }, "数据窗口对象“d_no_such_layout”不存在"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().SQLErrText.clear();
        const QString text = c.refusal();
        EXPECT_FALSE(text.trimmed().isEmpty());
        if (lite || !c.sqliteOnly) {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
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
