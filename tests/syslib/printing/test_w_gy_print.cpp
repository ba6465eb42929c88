// The template print window's splicing of a condition into a layout's statement, and its default
// library. The window as the payment notices drive it is tested with them.

#include "syslib/printing/w_gy_print.h"

#include "fun/globals.h"

#include <gtest/gtest.h>

using namespace vq;

TEST(GyPrint, SplicesAConditionFindingKeywordsInAnyCaseAndKeepingTheText)
{
    const struct { const char *name, *select, *where, *spliced; } cases[] = {
        {"sub_select_in_the_list", "select a, (select max(b) from t2) from t1 where x = 1", "y = 2",
         "select a, (select max(b) from t2) from t1 where (x = 1) and (y = 2)"},
        {"group_by_with_an_order", "select a from t1 group by a", "b = 2 order by a",
         "select a from t1  where b = 2  group by a order by a"},
        {"order_keys_merged", "select a from t1 where x = 1 order by a", "order by b",
         "select a from t1 where x = 1 order by a , b"},
        {"only_an_order", "select a from t1", "order by a", "select a from t1 order by a"},
        {"where_of_a_sub_select_is_not_the_main_one", "select a, (select max(b) from t2 where t2.k = 1) from t1", "y = 2",
         "select a, (select max(b) from t2 where t2.k = 1) from t1 where y = 2"},
        {"an_or_does_not_widen", "select a from t1 where x = 1 or x = 2", "y = 2",
         "select a from t1 where (x = 1 or x = 2) and (y = 2)"},
        {"new_condition_before_the_own_and_its_clauses", "select a from t1 where x = 1 group by a", "y = 2",
         "select a from t1 where (y = 2) and (x = 1) group by a"},
        {"mixed_case_kept_as_written", "SELECT a FROM t1 WHERE x = 'AbC' ORDER BY a", "Y = 'MiXeD'",
         "SELECT a FROM t1 WHERE (Y = 'MiXeD') and (x = 'AbC') ORDER BY a"},
        {"empty_condition", "  select a from t1  ", "   ", "select a from t1"},
        // Keywords are whole words outside literals: a name or a literal holding one is no clause.
        {"a_name_holding_order", "select a from t1 where x = 1", "fds_orderno = 1",
         "select a from t1 where (x = 1) and (fds_orderno = 1)"},
        {"literals_holding_keywords", "select a from t1 where x = 'from where'", "y = 'it''s order by'",
         "select a from t1 where (x = 'from where') and (y = 'it''s order by')"},
        {"a_name_holding_group_before_an_order", "select a, fds_groupno from t1 where x = 1 order by a", "y = 2",
         "select a, fds_groupno from t1 where (y = 2) and (x = 1) order by a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool noFrom = true;
        EXPECT_EQ(w_gy_print::wf_setwhere_sql(QString::fromUtf8(c.select), QString::fromUtf8(c.where), &noFrom),
                  QString::fromUtf8(c.spliced));
        EXPECT_FALSE(noFrom);
    }
    bool noFrom = false;
    EXPECT_TRUE(w_gy_print::wf_setwhere_sql(QStringLiteral("select 1"), QStringLiteral("x = 1"), &noFrom).isNull());
    EXPECT_TRUE(noFrom);
    // A statement whose condition begins with GROUP takes no condition.
    EXPECT_TRUE(w_gy_print::wf_setwhere_sql(QStringLiteral("select a from t1 where group by a"), QStringLiteral("x = 1"), &noFrom).isNull());
    EXPECT_FALSE(noFrom);

    EXPECT_EQ(w_gy_print::wf_getnum(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(w_gy_print::wf_getnum(QString(), QStringLiteral("select")), 0);
    EXPECT_EQ(w_gy_print::wf_getnum(QStringLiteral("select (select 1) select"), QStringLiteral("select")), 3);

    const QString saved = gs_workpath;
    for (const char *path : {"C:\\prog\\", "C:\\prog"}) {
        gs_workpath = QString::fromUtf8(path);
        EXPECT_EQ(w_gy_print::defaultLibrary(), QStringLiteral("C:\\prog\\vqsl_td.pbl")) << path;
    }
    gs_workpath = saved;
}
