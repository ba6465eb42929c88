// SyntaxFromSQL and Create: a layout made for a SELECT has the columns and types the database
// reports, on both backends, without rows; Create rebuilds a layout from its own text.

#include "support/TestDb.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwCreate.h"
#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwModify.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/dw/SyntaxFromSql.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

class SyntaxFromSqlDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute("create table tb_sf_xm (fds_xmbm varchar(20) not null primary key, fds_xmmc varchar(40), "
                               "fdn_mj numeric(12,2), fdn_ds integer, fdd_jf date)"), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("create table tb_sf_dl (fds_dlbm varchar(20) not null primary key, fds_xmbm varchar(20), "
                               "fds_dlmc varchar(30), fdn_je numeric(14,4), fdt_rq timestamp, fds_bz text)"), 0)
            << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("insert into tb_sf_xm values ('X1', ?, 10.5, 3, ?)", {QString::fromUtf8("花园"), QDate(2024, 1, 2)}), 0);
    }
};

TEST_F(SyntaxFromSqlDb, JoinOfTwoTablesGivesTheColumnTypes)
{
    QString error;
    const QString syntax = syntaxFromSql(db(),
        "SELECT tb_sf_xm.fds_xmbm, tb_sf_xm.fds_xmmc, tb_sf_xm.fdn_mj, tb_sf_xm.fdn_ds, tb_sf_xm.fdd_jf, "
        "tb_sf_dl.fds_dlmc, tb_sf_dl.fdn_je, tb_sf_dl.fdt_rq, tb_sf_dl.fds_bz "
        "FROM tb_sf_xm, tb_sf_dl WHERE tb_sf_xm.fds_xmbm = tb_sf_dl.fds_xmbm ORDER BY tb_sf_xm.fds_xmbm",
        "style(type=grid)", &error);
    ASSERT_FALSE(syntax.isEmpty()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    DwLayout l;
    ASSERT_EQ(create(l, syntax), "");
    const struct { const char *name; const char *type; } expected[] = {
        {"fds_xmbm", "char(20)"}, {"fds_xmmc", "char(40)"}, {"fdn_mj", "decimal(2)"}, {"fdn_ds", "long"},
        {"fdd_jf", "date"}, {"fds_dlmc", "char(30)"}, {"fdn_je", "decimal(4)"}, {"fdt_rq", "datetime"},
        {"fds_bz", "char(32766)"},
    };
    ASSERT_EQ(describe(l, u"DataWindow.Column.Count"), QString::number(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QString n = QString::number(i + 1);
        EXPECT_EQ(describe(l, "#" + n + ".Name").toStdString(), expected[i].name);
        EXPECT_EQ(describe(l, QString::fromLatin1(expected[i].name) + ".ColType").toStdString(), expected[i].type)
            << expected[i].name;
    }
    EXPECT_EQ(describe(l, u"DataWindow.Processing"), "1");
    EXPECT_EQ(describe(l, u"fds_xmbm_t.Text"), "Fds Xmbm");
    EXPECT_EQ(describe(l, u"fds_xmbm_t.Band"), "header");

    // The generated layout retrieves: the join has no rows yet, then one.
    DataStore ds;
    ASSERT_EQ(ds.create(syntax), 1) << ds.lastError().toStdString();
    ds.setTransObject(&db());
    EXPECT_EQ(ds.retrieve(), 0);
    ASSERT_EQ(db().execute("insert into tb_sf_dl values ('D1', 'X1', ?, 1.2345, ?, 'b')",
                           {QString::fromUtf8("一号楼"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))}), 0);
    ASSERT_EQ(ds.retrieve(), 1);
    EXPECT_EQ(ds.getItemString(1, "fds_dlmc"), QString::fromUtf8("一号楼"));
    EXPECT_EQ(ds.getItemNumber(1, "fdn_je").toString(), "1.2345");
}

TEST_F(SyntaxFromSqlDb, ExpressionsAndAliasesAreNamedAndTyped)
{
    QString error;
    const QString syntax = syntaxFromSql(db(),
        "SELECT fds_xmbm AS code, count(*), fdn_ds + 1 AS next_ds FROM tb_sf_xm GROUP BY fds_xmbm, fdn_ds",
        "style(type=tabular)", &error);
    ASSERT_FALSE(syntax.isEmpty()) << error.toStdString();
    DwLayout l;
    ASSERT_EQ(create(l, syntax), "");
    EXPECT_EQ(describe(l, u"#1.Name"), "code");
    // An expression without a name gets the server's name for it, or compute_0002 when that is no name.
    const QString counted = describe(l, u"#2.Name");
    EXPECT_TRUE(counted == "compute_0002" || counted == "count") << counted.toStdString();
    EXPECT_EQ(describe(l, u"#2.ColType"), "long");
    EXPECT_EQ(describe(l, u"next_ds.ColType"), "long");
    EXPECT_EQ(describe(l, u"DataWindow.Processing"), "2");
}

TEST_F(SyntaxFromSqlDb, StatementTheDatabaseCannotDescribeGivesItsText)
{
    struct { const char *name; const char *select; const char *style; } cases[] = {
        {"missing_column", "SELECT fds_nosuch FROM tb_sf_xm", "style(type=grid)"},
        {"missing_table", "SELECT fds_xmbm FROM tb_sf_nosuch", "style(type=grid)"},
        {"not_a_select", "DELETE FROM tb_sf_xm", "style(type=grid)"},
        {"two_statements", "SELECT 1; SELECT 2", "style(type=grid)"},
        {"unknown_style", "SELECT fds_xmbm FROM tb_sf_xm", "style(type=pie)"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(syntaxFromSql(db(), c.select, c.style, &error), "") << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    EXPECT_EQ(db().selectValue("select count(*) from tb_sf_xm").toInt(), 1);
}

TEST_F(SyntaxFromSqlDb, FreeformPutsLabelsBesideTheColumns)
{
    QString error;
    const QString syntax = syntaxFromSql(db(), "SELECT fds_xmbm, fds_xmmc FROM tb_sf_xm", "style(type=form)", &error);
    DwLayout l;
    ASSERT_EQ(create(l, syntax), "") << error.toStdString();
    EXPECT_EQ(describe(l, u"DataWindow.Processing"), "0");
    EXPECT_EQ(describe(l, u"fds_xmmc_t.Band"), "detail");
    EXPECT_EQ(describe(l, u"fds_xmmc_t.Y"), describe(l, u"fds_xmmc.Y"));
    EXPECT_LT(describe(l, u"fds_xmmc_t.X").toInt(), describe(l, u"fds_xmmc.X").toInt());
    EXPECT_GT(describe(l, u"fds_xmmc.Y").toInt(), describe(l, u"fds_xmbm.Y").toInt());
}

} // namespace

TEST(DeclaredTypes, BecomeLayoutColumnTypes)
{
    const struct { const char *decl; const char *type; } cases[] = {
        {"varchar(30)", "char(30)"}, {"VARCHAR(8)", "char(8)"}, {"character varying(12)", "char(12)"},
        {"char(4)", "char(4)"}, {"text", "char(32766)"}, {"numeric(12,2)", "decimal(2)"},
        {"decimal(18, 4)", "decimal(4)"}, {"numeric(10)", "decimal(0)"}, {"numeric", "number"},
        {"int", "long"}, {"integer", "long"}, {"bigint", "long"}, {"smallint", "long"},
        {"double precision", "number"}, {"real", "number"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "datetime"}, {"timestamptz", "datetime"},
        {"blob", "blob"}, {"bytea", "blob"},
    };
    for (const auto &c : cases) {
        const auto t = columnTypeOfDecl(c.decl);
        ASSERT_TRUE(t.has_value()) << c.decl;
        EXPECT_EQ(t->text().toStdString(), c.type) << c.decl;
    }
    EXPECT_FALSE(columnTypeOfDecl("").has_value());
    EXPECT_FALSE(columnTypeOfDecl("geometry").has_value());
}

TEST(Create, FromTheSyntaxAfterModifyGivesTheSameLayout)
{
    DwLayout l;
    ASSERT_EQ(create(l, u"table(column=(type=char(10) name=a dbname=\"t.a\" ) retrieve=\"select a from t\" )\n"
                        "column(name=a band=detail id=1 x=1 )\ntext(name=a_t band=header text=\"甲\" )"), "");
    ASSERT_EQ(modify(l, u"a.x=20 a_t.text='乙(丙)' create line(name=l_1 band=header x1=0 y1=1 x2=9 y2=1 ) DataWindow.Print.Preview=yes"), "");
    DwLayout again;
    ASSERT_EQ(create(again, describe(l, u"DataWindow.Syntax")), "");
    EXPECT_EQ(again, l);
    EXPECT_EQ(describe(again, u"a_t.text"), "乙(丙)");
}

TEST(Create, RefusesBrokenTextsAndUnsafeSelectsAndKeepsTheLayout)
{
    const struct { const char *name; const char *text; const char *error; } cases[] = {
        {"syntax_error", "table(column=(type=char(10) name=a dbname=\"a\" ) )\ntext(name=t band=detail text=\"x )", "line 2, column 30: unterminated"},
        {"separator", "table(column=(type=long name=a dbname=\"a\" ) retrieve=\"select 1 as a; drop table tb_x\" )", "不能含有“;”"},
        {"update", "table(column=(type=long name=a dbname=\"a\" ) retrieve=\"update tb_x set a = 1\" )", "必须是 SELECT"},
        {"cte_that_deletes", "table(column=(type=long name=a dbname=\"a\" ) retrieve=\"with d as (delete from tb_x returning a) select a from d\" )",
         "不能使用“DELETE”"},
        {"select_into", "table(column=(type=long name=a dbname=\"a\" ) retrieve=\"select a into tb_y from tb_x\" )", "不能使用“INTO”"},
    };
    for (const auto &c : cases) {
        DwLayout l;
        ASSERT_EQ(create(l, u"text(name=keep band=detail )"), "");
        const QString error = create(l, QString::fromUtf8(c.text));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.name << ": " << error.toStdString();
        EXPECT_NE(l.findObject(u"keep"), nullptr) << c.name;
    }
}

TEST(Create, WordsInsideLiteralsAndNamesDoNotCount)
{
    const char *fine[] = {
        "select 'delete; drop' as a from t",
        "select \"update\" from t -- insert\n",
        "select a /* ; into */ from t where b = 'it''s'",
        "SELECT fds_update_time, fds_into FROM t",
        "with x as (select 1 as a) select a from x",
    };
    for (const char *s : fine) {
        QString why;
        EXPECT_TRUE(checkSelect(QString::fromUtf8(s), &why)) << s << ": " << why.toStdString();
    }
}

namespace {

class ReadOnlyRunDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute("create table tb_ro (fds_bm varchar(10) not null primary key)"), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("insert into tb_ro values ('A')"), 0);
    }
};

TEST_F(ReadOnlyRunDb, NothingWritesWhileALayoutRetrievesAndAllWritesAfter)
{
    struct { const char *name; bool autoCommit; bool writeBefore; } cases[] = {
        {"autocommit_idle", true, false},
        {"manual_idle", false, false},
        {"manual_with_work_open", false, true},
    };
    for (const auto &c : cases) {
        auto t = secondConnection(c.autoCommit);
        ASSERT_TRUE(t && t->isConnected()) << c.name;
        if (c.writeBefore) {
            ASSERT_EQ(t->execute("insert into tb_ro values ('B')"), 0) << c.name;
        }
        int rows = 0;
        int refused = 0;
        const int r = runReadOnly(*t, [&] {
            auto cur = t->open("select fds_bm from tb_ro order by fds_bm");
            while (cur->fetch() == 0)
                ++rows;
            refused = t->execute("insert into tb_ro values ('X')");
            return rows;
        });
        EXPECT_EQ(r, c.writeBefore ? 2 : 1) << c.name;
        EXPECT_EQ(refused, -1) << c.name;
        EXPECT_EQ(t->execute("insert into tb_ro values ('C')"), 0) << c.name << ": " << t->SQLErrText.toStdString();
        EXPECT_EQ(t->commit(), 0) << c.name;
        EXPECT_EQ(db().selectValue("select count(*) from tb_ro where fds_bm = 'X'").toInt(), 0) << c.name;
        EXPECT_EQ(db().selectValue("select count(*) from tb_ro where fds_bm in ('B', 'C')").toInt(), c.writeBefore ? 2 : 1) << c.name;
        ASSERT_EQ(db().execute("delete from tb_ro where fds_bm <> 'A'"), 0);
    }
}

} // namespace
