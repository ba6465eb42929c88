// The notice field catalogue: its shipped field rows are the fixed columns of the notice view, each
// captioned; the designer's fill adds the labelled columns of a layout that the catalogue lacks and
// changes nothing else, a second time nothing at all, and nothing without its layout.

#include "finlib/NoticeFixture.h"

#include "finlib/designer/jktzd_catalogue.h"
#include "finlib/fees/wf_createjkd.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/SyntaxFromSql.h"

using namespace vq;
using namespace vq::test;

namespace {

// Columns with a label, a changed label, none, an empty one, "none", and a function's name.
const QString kSource = QStringLiteral(
    "datawindow(units=0 color=16777215 processing=0 )\nheader(height=80 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(20) name=fds_fjh dbname=\"fds_fjh\" )\n"
    "column=(type=char(20) name=fds_new dbname=\"fds_new\" )\n"
    "column=(type=char(20) name=fds_bare dbname=\"fds_bare\" )\n"
    "column=(type=char(20) name=fds_blank dbname=\"fds_blank\" )\n"
    "column=(type=char(20) name=fds_none dbname=\"fds_none\" )\n"
    "column=(type=char(20) name=f_round dbname=\"f_round\" )\n"
    "retrieve=\"select fds_fjh, fds_new, fds_bare, fds_blank, fds_none, f_round from tb_gy_jktzd\" )\n"
    "text(name=fds_fjh_t band=header x=0 y=0 width=200 height=60 text=\"房间\" )\n"
    "text(name=fds_new_t band=header x=200 y=0 width=200 height=60 text=\"新字段\" )\n"
    "text(name=fds_blank_t band=header x=400 y=0 width=200 height=60 text=\"\" )\n"
    "text(name=fds_none_t band=header x=600 y=0 width=200 height=60 text=\"none\" )\n"
    "text(name=f_round_t band=header x=800 y=0 width=200 height=60 text=\"取整\" )\n");

class CatalogueDb : public NoticeDb {
protected:
    // The notice view's columns, without its rows.
    void noticeView(dw::DataStore &view)
    {
        createNoticeView();
        QString error;
        ASSERT_EQ(view.create(dw::syntaxFromSql(db(), QStringLiteral("select * from v_cw_jkqd"), QStringLiteral("style(type=grid)"), &error)),
                  1)
            << error.toStdString();
    }
    // Every row as "name|caption|csbs|description", by name.
    QStringList rows()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zde, fds_zdc, fdb_csbs, fds_hssm from tb_gy_jktzd order by fds_zde"));
        while (c->fetch() == 0)
            out << QStringLiteral("%1|%2|%3|%4").arg(c->value(0).toString().trimmed(), c->value(1).toString(), c->value(2).toString(),
                                                    c->value(3).toString());
        return out;
    }
};

TEST_F(CatalogueDb, TheShippedFieldsAreTheNoticeViewsFixedColumnsEachCaptioned)
{
    dw::DataStore view;
    ASSERT_NO_FATAL_FAILURE(noticeView(view));
    QStringList fixed;
    for (int i = 1; i <= view.columnCount(); ++i)
        if (!view.columnName(i).contains(QStringLiteral("80100")))
            fixed << view.columnName(i).toLower();
    QStringList fields;
    for (const QString &r : rows()) {
        const QStringList f = r.split(u'|');
        EXPECT_TRUE(f[2] == u"1" || f[2] == u"0") << r.toStdString();
        EXPECT_FALSE(f[1].trimmed().isEmpty()) << r.toStdString();
        if (f[2] == u"1")
            fields << f[0];
    }
    fixed.sort();
    EXPECT_EQ(fields, fixed);
}

// SQLite keeps no type for the view's computed columns; the chooser takes them from the view's
// definition, which must agree with what PostgreSQL reports.
TEST_F(CatalogueDb, TheComputedColumnsTypesAreThoseTheServerReports)
{
    dw::DataStore view;
    ASSERT_NO_FATAL_FAILURE(noticeView(view));
    int computed = 0;
    for (int i = 1; i <= view.columnCount(); ++i) {
        const QString name = view.columnName(i);
        const QString type = cw::jkdColumnType(name);
        EXPECT_EQ(type.isEmpty(), !cw::isJkdFeeColumn(name) && name.toLower() != u"fdn_hjje") << name.toStdString();
        computed += type.isEmpty() ? 0 : 1;
        if (!type.isEmpty() && db().dbms() == Dbms::PostgreSQL) {
            EXPECT_EQ(type, view.describe(name + QStringLiteral(".coltype"))) << name.toStdString();
        }
    }
    EXPECT_EQ(computed, 2 + 8 + 1);
}

// Each shipped function, its placeholder filled with numbers, is one the notice's expressions
// evaluate; its caption names the same placeholder, and it has a description.
TEST_F(CatalogueDb, TheShippedFunctionsEvaluateOnceTheirPlaceholdersAreFilled)
{
    const struct {
        const char *code, *filled, *value;
    } expected[] = {
        {"abs(数值)", "abs(-5)", "5"},
        {"f_xxzdx(数值)", "f_xxzdx(123.45)", "壹佰贰拾叁元肆角伍分"},
        {"round(数值,位数)", "round(12.345,2)", "12.35"},
        {"truncate(数值,位数)", "truncate(12.349,2)", "12.34"},
    };
    QStringList functions;
    for (const QString &r : rows()) {
        const QStringList f = r.split(u'|');
        if (f[2] != u"0")
            continue;
        functions << f[0];
        const qsizetype open = f[0].indexOf(u'('), close = f[0].indexOf(u')');
        ASSERT_TRUE(open > 0 && close > open) << r.toStdString();
        EXPECT_TRUE(f[1].contains(f[0].mid(open, close - open + 1))) << "the caption names the placeholder: " << r.toStdString();
        EXPECT_FALSE(f[3].trimmed().isEmpty()) << r.toStdString();
    }
    QStringList codes;
    for (const auto &e : expected) {
        codes << QString::fromUtf8(e.code);
        dw::DataStore one;
        ASSERT_EQ(one.create(QStringLiteral("datawindow(units=0 ) detail(height=60 ) table(column=(type=long name=n dbname=\"n\" ) )")), 1);
        EXPECT_EQ(one.describe(QStringLiteral("evaluate('%1', 0)").arg(QString::fromUtf8(e.filled))), QString::fromUtf8(e.value)) << e.code;
    }
    EXPECT_EQ(functions, codes);
}

TEST_F(CatalogueDb, TheFillAddsLabelledColumnsOnceAndChangesNoRowThatIsThere)
{
    execute("insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs, fds_hssm) values ('f_round', '四舍五入', 0, '按位数四舍五入')");
    dw::registerLayout(QStringLiteral("d_jktzd_fill_source"), kSource, Registration::Replace);
    const QStringList before = rows();
    QStringList after = before;
    after << QStringLiteral("fds_new|新字段|1|");
    after.sort();

    dw::DataStore dw_3(QStringLiteral("d_cw_jktzd_zdxz"));
    EXPECT_EQ(cw::jktzd_fill(dw_3, QStringLiteral("d_jktzd_fill_source")), 1);
    EXPECT_EQ(rows(), after);
    EXPECT_EQ(dw_3.rowCount(), after.size());

    dw::DataStore again(QStringLiteral("d_cw_jktzd_zdxz"));
    EXPECT_EQ(cw::jktzd_fill(again, QStringLiteral("d_jktzd_fill_source")), 0);
    EXPECT_EQ(rows(), after);

    // No layout "d_1" is part of the system: the fill finds nothing to add.
    dw::DataStore none(QStringLiteral("d_cw_jktzd_zdxz"));
    EXPECT_EQ(cw::jktzd_fill(none), 0);
    EXPECT_EQ(rows(), after);
}

// A fill whose save the database refuses is rolled back: no row of it stays, nor any work the
// session had open with it.
TEST_F(CatalogueDb, AFillWhoseSaveIsRefusedIsRolledBack)
{
    dw::registerLayout(QStringLiteral("d_jktzd_fill_source"), kSource, Registration::Replace);
    execute("create unique index tb_test_one_caption on tb_gy_jktzd (fds_zdc)");
    execute("insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_other', '新字段', 1)");
    db().commit();
    const QStringList before = rows();
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('f_open', '未完成', 0)")), 0);
    dw::DataStore dw_3(QStringLiteral("d_cw_jktzd_zdxz"));
    EXPECT_EQ(cw::jktzd_fill(dw_3, QStringLiteral("d_jktzd_fill_source")), -1);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows(), before);
}

} // namespace

