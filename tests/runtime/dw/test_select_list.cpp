// The outer select list of a layout's SELECT, item by item: sub-selects, quotes, comments and
// functions with FROM inside are passed over, so an item goes in before the outer FROM and one
// leaves whole with its own comma.
#include "runtime/dw/DwSql.h"

#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

QStringList items(const QString &sql)
{
    QStringList out;
    const auto list = selectList(sql);
    if (list)
        for (const SelectList::Item &it : list->items)
            out << sql.mid(it.start, it.end - it.start);
    return out;
}

TEST(SelectList, ItemsOfTheOuterQueryOnly)
{
    const struct {
        const char *sql;
        const char *items;   // joined by "|"; "" when there is no outer FROM
    } cases[] = {
        {"SELECT v.a ,v.b FROM v", "v.a|v.b"},
        {"select a, (select max(x) from t) as m, b from v where c = 1", "a|(select max(x) from t) as m|b"},
        {"SELECT DISTINCT a, b FROM v", "a|b"},
        {"SELECT 'x, from y' AS q, \"from\" FROM v", "'x, from y' AS q|\"from\""},
        {"SELECT a -- , b from c\n, fromage, extract(year from d) AS y FROM v", "a -- , b from c|fromage|extract(year from d) AS y"},
        {"WITH w AS (SELECT a FROM t) SELECT w.a FROM w", "w.a"},
        {"SELECT a", ""},
        {"SELECT 'a FROM v", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(items(QString::fromUtf8(c.sql)).join(u'|'), QString::fromUtf8(c.items)) << c.sql;
}

TEST(SelectList, AppendGoesBeforeTheOuterFrom)
{
    EXPECT_EQ(appendSelectItem(QStringLiteral("SELECT a, (select max(x) from t) m FROM v"), QStringLiteral("v.c")).value(),
              QStringLiteral("SELECT a, (select max(x) from t) m ,v.c FROM v"));
    EXPECT_FALSE(appendSelectItem(QStringLiteral("SELECT a"), QStringLiteral("c")));
}

TEST(SelectList, RemoveTakesTheItemWholeWithOneComma)
{
    const QString sql = QStringLiteral("SELECT v.sm1 ,CAST('' AS VARCHAR(20)) AS sm10 ,v.c FROM v");
    EXPECT_EQ(removeSelectItem(sql, 1).value(), QStringLiteral("SELECT CAST('' AS VARCHAR(20)) AS sm10 ,v.c FROM v"));
    EXPECT_EQ(removeSelectItem(sql, 2).value(), QStringLiteral("SELECT v.sm1 ,v.c FROM v"));
    EXPECT_EQ(removeSelectItem(sql, 3).value(), QStringLiteral("SELECT v.sm1 ,CAST('' AS VARCHAR(20)) AS sm10 FROM v"));
    EXPECT_FALSE(removeSelectItem(sql, 4));
    EXPECT_FALSE(removeSelectItem(QStringLiteral("SELECT a FROM v"), 1));
}

} // namespace
