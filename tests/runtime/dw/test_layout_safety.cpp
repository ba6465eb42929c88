// checkSelect, the first refusal of a layout's SELECT: it reads quotes, comments and line ends
// as PostgreSQL does and as SQLite does, and the text must pass both readings.
#include "runtime/db/DbValues.h"
#include "runtime/dw/DwCreate.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/dw/LayoutSafety.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

struct SelectCase {
    const char *name;
    const char *sql;
    const char *refusal;   // part of the reason; null when the text passes
};

template <size_t N> void expectCases(const SelectCase (&cases)[N])
{
    for (const SelectCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const bool passed = checkSelect(QString::fromUtf8(c.sql), &why);
        if (!c.refusal) {
            EXPECT_TRUE(passed) << why.toStdString();
            continue;
        }
        EXPECT_FALSE(passed);
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.refusal))) << why.toStdString();
    }
}

TEST(CheckSelect, ReadsTheTextAsEitherServerWould)
{
    const SelectCase cases[] = {
        {"plain", "select a from t where b = 'x' order by a", nullptr},
        {"keywords inside literals, names and comments", "select \"delete\" from t where c = 'drop; into' -- update\n", nullptr},
        {"with", "with x as (select 1 as a) select a from x", nullptr},
        {"dollar quote", "select $$it$$ from t", nullptr},
        {"tagged dollar quote", "select $q$ $$ $q$ from t", nullptr},
        {"escape string", "select E'a\\tb' from t", nullptr},
        {"a name ending in e before a literal", "select a from t where codee'x'", nullptr},
        {"nested block comment", "select a /* one /* two */ still */ from t", nullptr},
        {"a name holding $", "select a$$b from t", nullptr},
        {"parameter marks", "select a from t where b = $1 and c = ?", nullptr},
        {"statement separator", "select 1; delete from t", "只能是一条语句"},
        {"dollar quote hiding a separator", "select a from t where v <> $$'$$; delete from t; select $$'$$", "只能是一条语句"},
        {"tagged dollar quote hiding a separator", "select $x$'$x$; delete from t; select $x$'$x$", "只能是一条语句"},
        {"a number before dollar signs", "select 1$$'$$; delete from t; select $$'$$", "只能是一条语句"},
        {"escape string hiding a separator", "select a from t where v <> E'\\''; delete from t; select E'\\''", "只能是一条语句"},
        {"escape string, lower case", "select e'\\''; commit; select e'\\''", "只能是一条语句"},
        {"a name holding $ ending in e before a literal", "select a$E'\\' [ ; delete from t; ] '--' from t", "只能是一条语句"},
        {"an escape string continued on the next line", "select E'a'\n'\\' '; delete from t; select '--'", "只能是一条语句"},
        {"an escape string continued after a comment", "select E'a' --\r\n-- x\n'\\' '; delete from t; select '--'", "只能是一条语句"},
        {"a bare carriage return ends a line comment", "select a from t --\r; delete from t", "只能是一条语句"},
        {"a line feed ends a line comment", "select a from t --\n; delete from t", "只能是一条语句"},
        {"a nested comment PostgreSQL still reads", "select a /* /* */ ' */ ; delete from t; --'", "只能是一条语句"},
        {"brackets SQLite reads as a name", "select [a;b] from t", "只能是一条语句"},
        {"commit inside", "select a from t where exists (select 1) and commit", "“COMMIT”"},
        {"DO block", "select 1 where do", "“DO”"},
        {"into", "select a into t2 from t", "“INTO”"},
        {"data-modifying WITH", "with x as (delete from t returning *) select * from x", "“DELETE”"},
        {"not a select", "delete from t", "必须是 SELECT"},
        {"a quote only PostgreSQL's reading closes", "select $$it's$$ from t", "没有结束"},
        {"a separator only SQLite's reading sees", "select $q$ ; $q$ from t", "只能是一条语句"},
        {"unterminated dollar quote", "select $$abc from t", "没有结束"},
        {"unterminated escape string", "select E'abc\\' from t", "没有结束"},
        {"unterminated nested comment", "select a /* /* */ from t", "没有结束"},
        // SQLite's parameters: $name(...) runs to white space or ')', whatever quote it holds. With a
        // listed name the PostgreSQL reading sees a call and a literal; only SQLite's sees the separator.
        {"the $name(...) parameter of the report", "select a from t where v <> $a('); delete from t; select 1 U&'a$", ""},
        {"a $name(...) parameter holding a quote", "select a from t where v <> $max('); delete from t; select 1 U&'a$", "只能是一条语句"},
        {"an @name(...) parameter holding a quote", "select a from t where v <> @max('); delete from t; select '", "只能是一条语句"},
        {"a :name::name(...) parameter holding a quote", "select a from t where v <> :a::max('); delete from t; select '", "只能是一条语句"},
        {"a #name(...) parameter holding a quote", "select a from t where v <> #max('); delete from t; select '", "只能是一条语句"},
        {"a parameter left open", "select a from t where v = $max(x", "没有结束的参数名"},
        {"parameters as SQLite reads them", "select a from t where b = :as_code and c = @x and d = ?12 and e = $y", nullptr},
        {"a quote PostgreSQL reads inside an SQLite parameter", "select a from t where v = $max(')", "没有结束"},
    };
    expectCases(cases);
}

// SQLite's reading as its tokenizer reads: the pieces that are not code, as "kind:text".
TEST(CheckSelect, SqliteReadsParametersAsItsTokenizerDoes)
{
    auto pieces = [](const QString &sql) {
        QStringList out;
        for (const vq::SqlPiece &p : vq::sqlPieces(sql, vq::SqlReading::SQLite))
            if (p.kind != vq::SqlPiece::Code)
                out << QString::number(int(p.kind)) + u':' + sql.mid(p.start, p.end - p.start);
        return out.join(u' ');
    };
    const QString param = QString::number(int(vq::SqlPiece::Parameter)), lit = QString::number(int(vq::SqlPiece::Literal));
    EXPECT_EQ(pieces(QStringLiteral("v <> $a('); x '")), param + QStringLiteral(":$a(') ") + lit + QStringLiteral(":'"));
    EXPECT_EQ(pieces(QStringLiteral("$a::b::c(1) 2")), param + QStringLiteral(":$a::b::c(1)"));
    EXPECT_EQ(pieces(QStringLiteral(":x @y #z ?12 ? $1")),
              QStringList({param + QStringLiteral("::x"), param + QStringLiteral(":@y"), param + QStringLiteral(":#z"),
                           param + QStringLiteral(":?12"), param + QStringLiteral(":?"), param + QStringLiteral(":$1")}).join(u' '));
    // A name may hold '$', and every character past ASCII starts or goes on with one.
    EXPECT_EQ(pieces(QStringLiteral("a$b('x')")), lit + QStringLiteral(":'x'"));
    EXPECT_EQ(pieces(QString::fromUtf8("\xe2\x82\xac$a(') '")), lit + QStringLiteral(":') '"));
    // No name after the sign: SQLite refuses the sign, and reads on after it.
    EXPECT_EQ(pieces(QStringLiteral("a::b $ (')')")), param + QStringLiteral("::b ") + lit + QStringLiteral(":')'"));
}

TEST(CheckSelect, ANulCharacterIsRefusedNotCut)
{
    QString why;
    const QString sql = QStringLiteral("select a from t") + QChar(u'\0') + QStringLiteral("; delete from t");
    EXPECT_FALSE(checkSelect(sql, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("NUL"))) << why.toStdString();
}

TEST(CheckSelect, CallsOnlyListedFunctions)
{
    const SelectCase cases[] = {
        {"aggregates and conditionals", "select count(*), sum(a), max(b), coalesce(c, 0), nullif(d, '') from t group by e", nullptr},
        {"string, number and date functions", "select substr(a, 1, 3), length(b), round(c, 2), abs(d), trim(e), upper(f), date(g) from t", nullptr},
        {"keywords before a parenthesis", "select a from t where b in (1, 2) and exists (select 1 from u where u.c = t.c) and not (a = 1)", nullptr},
        {"a cast to a sized type", "select cast(a as decimal(12, 2)), cast(b as varchar(20)) from t", nullptr},
        {"a query named with its columns", "with x(a, b) as (select 1, 2) select a, b from x", nullptr},
        {"a window", "select row_number() over (partition by a order by b) from t", nullptr},
        {"pg_sleep", "select pg_sleep(5)", "“pg_sleep”"},
        {"pg_terminate_backend", "select pg_terminate_backend(pid) from pg_stat_activity", "“pg_terminate_backend”"},
        {"pg_advisory_lock", "select a from t where pg_advisory_lock(1) is not null", "“pg_advisory_lock”"},
        {"dblink_exec", "select dblink_exec('dbname=x', 'delete from t')", "“dblink_exec”"},
        {"a function in a condition", "select a from t where b = 1 or pg_sleep(1) is null", "“pg_sleep”"},
        {"white space and a comment before the parenthesis", "select pg_sleep /* x */ \n (1)", "“pg_sleep”"},
        {"a quoted name", "select \"pg_sleep\"(1)", "“pg_sleep”"},
        {"a bracketed name", "select [load_extension]('x')", "“load_extension”"},
        {"a name of escapes", "select U&\"\\0070g_sleep\"(1)", "不能调用函数"},
        {"a schema", "select pg_catalog.pg_sleep(1)", "pg_catalog.pg_sleep"},
        {"a listed function with a schema", "select pg_catalog.count(*) from t", "pg_catalog.count"},
        {"a table function", "select * from generate_series(1, 10)", "“generate_series”"},
        {"SQLite's table functions", "select * from pragma_table_info('t')", "“pragma_table_info”"},
        {"after a time zone", "select cast(a as timestamp with time zone), pg_sleep(1) from t", "“pg_sleep”"},
        {"after WITH, in the query", "with x as (select 1 as a) select pg_sleep(a) from x", "“pg_sleep”"},
        {"inside a named query", "with x as (select pg_sleep(1) as a) select a from x", "“pg_sleep”"},
        {"a record function's columns", "select * from dblink('x', 'y') as (a int)", "“dblink”"},
    };
    expectCases(cases);
}

// Every layout we ship, and every entry of the shipped template libraries, still builds.
TEST(CheckSelect, EveryShippedLayoutPasses)
{
    const QString root = QStringLiteral(VQ_SOURCE_DIR);
    int walked = 0;
    auto passes = [&](const QString &where, const QString &text) {
        SCOPED_TRACE(where.toStdString());
        QString why;
        EXPECT_TRUE(layoutFromText(text, &why).has_value()) << why.toStdString();
        ++walked;
    };
    // Each library keeps its layouts beside the windows that use them, in its subsystem folders.
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        passes(f.fileName(), QString::fromUtf8(f.readAll()));
    }
    const int layouts = walked;
    EXPECT_GT(layouts, 50);
    for (const QString &file : QDir(root + QStringLiteral("/workdir")).entryList({QStringLiteral("*.pbl")}, QDir::Files)) {
        const QString path = root + QStringLiteral("/workdir/") + file;
        for (const QString &entry : libraryEntries(path))
            passes(file + u'/' + entry, libraryExport(path, entry));
    }
    EXPECT_GT(walked, layouts);
}

} // namespace

TEST(CheckSelect, AVerdictAskedAgainIsTheSame)
{
    // More texts than are remembered, each asked several times, passing and refused in turn.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) {
            const QString good = QStringLiteral("select a from t where b = %1").arg(i);
            const QString bad = QStringLiteral("select a from t where b = %1; delete from t").arg(i);
            QString why;
            EXPECT_TRUE(checkSelect(good, &why)) << why.toStdString();
            EXPECT_TRUE(why.isEmpty());
            EXPECT_FALSE(checkSelect(bad, &why)) << bad.toStdString();
            EXPECT_FALSE(why.isEmpty());
            // A refused text differing from a remembered one in its last character only.
            EXPECT_FALSE(checkSelect(good.chopped(1) + QStringLiteral("'"), &why));
        }
    }
}
