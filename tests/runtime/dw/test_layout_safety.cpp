// checkSelect, the first refusal of a layout's SELECT: it reads quotes, comments and line ends
// as PostgreSQL does and as SQLite does, and the text must pass both readings.
#include "runtime/dw/LayoutSafety.h"

#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

struct SelectCase {
    const char *name;
    const char *sql;
    const char *refusal;   // part of the reason; null when the text passes
};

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
        {"statement separator", "select 1; delete from t", "one statement"},
        {"dollar quote hiding a separator", "select a from t where v <> $$'$$; delete from t; select $$'$$", "one statement"},
        {"tagged dollar quote hiding a separator", "select $x$'$x$; delete from t; select $x$'$x$", "one statement"},
        {"a number before dollar signs", "select 1$$'$$; delete from t; select $$'$$", "one statement"},
        {"escape string hiding a separator", "select a from t where v <> E'\\''; delete from t; select E'\\''", "one statement"},
        {"escape string, lower case", "select e'\\''; commit; select e'\\''", "one statement"},
        {"a name holding $ ending in e before a literal", "select a$E'\\' [ ; delete from t; ] '--' from t", "one statement"},
        {"an escape string continued on the next line", "select E'a'\n'\\' '; delete from t; select '--'", "one statement"},
        {"an escape string continued after a comment", "select E'a' --\r\n-- x\n'\\' '; delete from t; select '--'", "one statement"},
        {"a bare carriage return ends a line comment", "select a from t --\r; delete from t", "one statement"},
        {"a line feed ends a line comment", "select a from t --\n; delete from t", "one statement"},
        {"a nested comment PostgreSQL still reads", "select a /* /* */ ' */ ; delete from t; --'", "one statement"},
        {"brackets SQLite reads as a name", "select [a;b] from t", "one statement"},
        {"commit inside", "select a from t where exists (select 1) and commit", "'COMMIT'"},
        {"DO block", "select 1 where do", "'DO'"},
        {"into", "select a into t2 from t", "'INTO'"},
        {"data-modifying WITH", "with x as (delete from t returning *) select * from x", "'DELETE'"},
        {"not a select", "delete from t", "must be a SELECT"},
        {"a quote only PostgreSQL's reading closes", "select $$it's$$ from t", "unterminated"},
        {"a separator only SQLite's reading sees", "select $q$ ; $q$ from t", "one statement"},
        {"unterminated dollar quote", "select $$abc from t", "unterminated"},
        {"unterminated escape string", "select E'abc\\' from t", "unterminated"},
        {"unterminated nested comment", "select a /* /* */ from t", "unterminated"},
    };
    for (const SelectCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const bool passed = checkSelect(QString::fromLatin1(c.sql), &why);
        if (!c.refusal) {
            EXPECT_TRUE(passed) << why.toStdString();
            continue;
        }
        EXPECT_FALSE(passed);
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.refusal))) << why.toStdString();
    }
}

} // namespace
