// Schema and migrations: portable DDL per backend, applied once, upgraded by later versions.
#include "DbTestUtil.h"

using namespace vq;
using namespace vq::test;

namespace {

struct TranslateCase {
    const char *name;
    const char *portable;
    const char *sqlite;
    const char *pg;
};

TEST(SchemaText, PortableTypesPerBackend)
{
    const TranslateCase cases[] = {
        {"char becomes varchar", "fds_a char(3), fds_b varchar(8)", "fds_a varchar(3), fds_b varchar(8)",
         "fds_a varchar(3), fds_b varchar(8)"},
        {"datetime with the server's default", "fdt_lr datetime default getdate() not null",
         "fdt_lr datetime collate vq_datetime default (getdate()) not null",
         "fdt_lr timestamp(3) default getdate() not null"},
        {"date", "fdd_rq date", "fdd_rq date collate vq_datetime", "fdd_rq date"},
        {"blob", "fdb_pic blob", "fdb_pic blob", "fdb_pic bytea"},
        {"numbers stay", "fdn_je numeric(12,2) default 0, fdi_n smallint", "fdn_je numeric(12,2) default 0, fdi_n smallint",
         "fdn_je numeric(12,2) default 0, fdi_n smallint"},
        {"literals and comments untouched", "insert into t values ('char(2) datetime') -- blob date\n",
         "insert into t values ('char(2) datetime') -- blob date\n",
         "insert into t values ('char(2) datetime') -- blob date\n"},
        {"functions named like types", "select date(fdt_rq), getdate() from t", "select date(fdt_rq), getdate() from t",
         "select date(fdt_rq), getdate() from t"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = QString::fromUtf8(c.portable);
        EXPECT_EQ(Schema::translate(in, Dbms::SQLite).toStdString(), c.sqlite);
        EXPECT_EQ(Schema::translate(in, Dbms::PostgreSQL).toStdString(), c.pg);
    }
}

TEST(SchemaText, ScriptsSplitAtSemicolonsOutsideQuotes)
{
    EXPECT_EQ(Schema::split(QStringLiteral("create table a (x int);\n insert into a values (1); ;")),
              (QStringList{"create table a (x int)", "insert into a values (1)"}));
    EXPECT_EQ(Schema::split(QStringLiteral("insert into a values ('x;y'); -- end; here\ninsert into a values ('it''s;')")),
              (QStringList{"insert into a values ('x;y')", "-- end; here\ninsert into a values ('it''s;')"}));
}

TEST(SchemaText, LibrariesApplyInTheOrderOfTheLayout)
{
    EXPECT_LT(Schema::libraryRank(QStringLiteral("fun")), Schema::libraryRank(QStringLiteral("main")));
    EXPECT_LT(Schema::libraryRank(QStringLiteral("main")), Schema::libraryRank(QStringLiteral("finlib")));
    EXPECT_LT(Schema::libraryRank(QStringLiteral("synclib")), Schema::libraryRank(QStringLiteral("zz_unknown")));
    const auto list = Schema::registered();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const Migration &a, const Migration &b) {
        return Schema::libraryRank(a.lib) < Schema::libraryRank(b.lib);
    }));
}

class SchemaDb : public DbTest {
protected:
    QList<int> versions(const QString &lib)
    {
        QList<int> out;
        auto c = db().open(QStringLiteral("select version from sys_schema where lib = ? order by version"), {lib});
        while (c->fetch() == 0)
            out << c->value(0).toInt();
        return out;
    }
    static Migration m(const char *lib, int version, const char *sql)
    {
        return {QString::fromUtf8(lib), version, QString::fromUtf8(sql)};
    }
};

TEST_F(SchemaDb, NewDatabaseHasTheOperatorsTableWithItsDefaults)
{
    EXPECT_EQ(versions(QStringLiteral("main")), QList<int>{1});
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_pass, fds_ywdbm) "
                                          "values (?, ?, ?, ?, ?)"),
                           {QStringLiteral("00000000"), QStringLiteral("GUEST"), QStringLiteral("超级用户"),
                            QString(160, u'x'), QStringLiteral("000")}),
              0)
        << db().SQLErrText.toStdString();
    QVariantList row;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fdb_gzz, fdb_scbs, fds_czyxm from tb_gy_czyb"), {}, row), 0);
    EXPECT_EQ(row[0].toInt(), 0);
    EXPECT_EQ(row[1].toInt(), 0);
    EXPECT_EQ(row[2].toString(), QStringLiteral("超级用户"));
    // The key is the operator code: a second super user is refused.
    EXPECT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm) values ('00000000')")), -1);
}

TEST_F(SchemaDb, ApplyingAgainChangesNothing)
{
    const QVector<Migration> list = {m("fun", 1, "create table t_once (fdi_n int); insert into t_once values (1)")};
    ASSERT_EQ(Schema::apply(db(), list), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(Schema::apply(db(), list), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(Schema::apply(db()), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().connect(), 0);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_once")), 1);
    EXPECT_EQ(versions(QStringLiteral("fun")), QList<int>{1});
    EXPECT_EQ(versions(QStringLiteral("main")), QList<int>{1});
}

TEST_F(SchemaDb, LaterMigrationUpgradesAnOlderDatabase)
{
    const Migration v1 = m("fun", 1, "create table t_up (fds_code char(4) not null primary key)");
    const Migration v2 = m("fun", 2,
                           "alter table t_up add column fdn_je numeric(12,2) default 0;"
                           "alter table t_up add column fdt_lr datetime;"
                           "insert into t_up (fds_code) values ('A001')");
    ASSERT_EQ(Schema::apply(db(), {v1}), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_up (fds_code) values ('OLD1')")), 0);
    // The newer program meets the older database: only version 2 runs, the old row stays.
    ASSERT_EQ(Schema::apply(db(), {v2, v1}), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(versions(QStringLiteral("fun")), (QList<int>{1, 2}));
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_up")), 2);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_up where fdn_je = 0 and fds_code = 'A001'")), 1);
}

TEST_F(SchemaDb, AFailingMigrationLeavesNothingBehindAndSaysWhich)
{
    const Migration good = m("fun", 1, "create table t_ok (fdi_n int)");
    const Migration bad = m("fun", 2, "create table t_half (fdi_n int); insert into no_such_table values (1)");
    EXPECT_EQ(Schema::apply(db(), {good, bad}), -1);
    EXPECT_EQ(db().SQLCode, -1);
    EXPECT_TRUE(db().SQLErrText.startsWith(u"Migration fun 2:")) << db().SQLErrText.toStdString();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(versions(QStringLiteral("fun")), QList<int>{1});
    QVariantList row;
    EXPECT_EQ(db().selectInto(QStringLiteral("select count(*) from t_half"), {}, row), -1) << "rolled back";
    // Fixed in the next release, it applies.
    const Migration fixed = m("fun", 2, "create table t_half (fdi_n int)");
    EXPECT_EQ(Schema::apply(db(), {good, fixed}), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(versions(QStringLiteral("fun")), (QList<int>{1, 2}));
}

TEST_F(SchemaDb, LibrariesBuildOnTheOnesBeforeThem)
{
    // Given out of order: the view of finlib needs the table of fun.
    const QVector<Migration> list = {
        m("finlib", 1, "create view v_fin as select fdi_n from t_base"),
        m("fun", 1, "create table t_base (fdi_n int)"),
    };
    ASSERT_EQ(Schema::apply(db(), list), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from v_fin")), 0);
}

TEST_F(SchemaDb, ApplyWorksWithoutAutoCommit)
{
    auto t = secondConnection(false);
    ASSERT_TRUE(t->isConnected()) << t->SQLErrText.toStdString();
    ASSERT_EQ(Schema::apply(*t, {m("fun", 1, "create table t_manual (fdi_n int)")}), 0) << t->SQLErrText.toStdString();
    EXPECT_FALSE(t->inTransaction());
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_manual")), 0);
    EXPECT_EQ(db().SQLCode, 0) << "committed, so another connection sees it";
}

} // namespace
