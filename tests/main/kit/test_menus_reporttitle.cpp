// The report title f_getbt (print heading followed by the report's name) and the background
// colour f_getbackcolor, called from code and by name from layouts.
#include "fun/globals.h"
#include "main/kit/f_getbt.h"
#include "support/TestDb.h"
#include "runtime/dw/DataStore.h"

using namespace vq;

namespace {

class ReportTitleDb : public vq::test::DbTest {
protected:
    void SetUp() override
    {
        vq::test::DbTest::SetUp();
        for (const char *sql : {"delete from tb_gy_bbmc where fds_bbbm in ('000001', '000009')",
                                "insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000001', '项目资料表')",
                                "insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000009', null)"})
            ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
    }
    void heading(const QVariant &text)
    {
        ASSERT_EQ(db().execute(QStringLiteral("delete from tb_gy_xtcsb")), 0);
        if (text.isValid()) {
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_xtcsb (fds_ywdbm, fds_dybt) values ('001', ?)"), {text}), 0);
        }
    }
};

TEST_F(ReportTitleDb, HeadingFollowedDirectlyByTheReportsName)
{
    const QVariant none;                          // no parameter row at all
    const QVariant nullHeading(QMetaType(QMetaType::QString));
    struct Case { const char *name; QVariant heading; QString code; QString title; };
    const Case cases[] = {
        {"empty code: the heading alone", QStringLiteral("万家物业"), QStringLiteral(""), QStringLiteral("万家物业")},
        {"a catalogued report", QStringLiteral("万家物业"), QStringLiteral("000001"), QStringLiteral("万家物业项目资料表")},
        {"a code not in the catalogue", QStringLiteral("万家物业"), QStringLiteral("999999"), QStringLiteral("万家物业")},
        {"a null code", QStringLiteral("万家物业"), QString(), QStringLiteral("万家物业")},
        {"a null report name", QStringLiteral("万家物业"), QStringLiteral("000009"), QString()},
        {"a null heading, empty code", nullHeading, QStringLiteral(""), QString()},
        {"a null heading, catalogued report", nullHeading, QStringLiteral("000001"), QString()},
        {"an empty heading", QStringLiteral(""), QStringLiteral("000001"), QStringLiteral("项目资料表")},
        {"no parameter row", none, QStringLiteral("000001"), QStringLiteral("项目资料表")},
        {"no parameter row, empty code", none, QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        heading(c.heading);
        const QString title = f_getbt(c.code);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(title.isNull(), c.title.isNull());
    }
}

TEST_F(ReportTitleDb, AChangedHeadingShowsInTheNextTitle)
{
    heading(QStringLiteral("万家物业"));
    EXPECT_EQ(f_getbt(QStringLiteral("000001")), QStringLiteral("万家物业项目资料表"));
    ASSERT_EQ(db().execute(QStringLiteral("update tb_gy_xtcsb set fds_dybt = '新城物业'")), 0);
    EXPECT_EQ(f_getbt(QStringLiteral("000001")), QStringLiteral("新城物业项目资料表"));
}

// A report layout's title and the current-row marker, as the layouts write them.
TEST_F(ReportTitleDb, LayoutsCallBothByName)
{
    heading(QStringLiteral("万家物业"));
    dw::DataStore ds;
    QString error;
    ASSERT_EQ(ds.create(QStringLiteral(
                  "datawindow(units=0 processing=0 )\nheader(height=100 )\nsummary(height=0 )\nfooter(height=0 )\n"
                  "detail(height=72 )\ntable(column=(type=char(10) name=fds_fh dbname=\"t.fds_fh\" ) )\n"
                  "column(name=fds_fh band=detail id=1 x=10 y=4 width=300 height=64 )\n"),
                        &error),
              1)
        << error.toStdString();
    for (int r = 0; r < 3; ++r)
        ds.insertRow(0);
    ds.setRow(2);
    EXPECT_EQ(ds.describe(QStringLiteral("evaluate('~'~~r~~n~' + f_getbt(~'000001~')', 1)")),
              QStringLiteral("\r\n万家物业项目资料表"));
    const long saved = gl_backcolor;
    gl_backcolor = 15780518;
    const QString marker = QStringLiteral("if(getrow()=currentrow(),rgb(128,0,64),f_getbackcolor())");
    struct Case { int row; const char *colour; };
    for (const Case &c : {Case{1, "15780518"}, Case{2, "4194432"}, Case{3, "15780518"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ds.describe(QStringLiteral("evaluate('%1', %2)").arg(marker).arg(c.row)), QString::fromLatin1(c.colour));
    }
    // Moving the current row moves the marker colour with it.
    ds.setRow(3);
    EXPECT_EQ(ds.describe(QStringLiteral("evaluate('%1', 2)").arg(marker)), QStringLiteral("15780518"));
    EXPECT_EQ(ds.describe(QStringLiteral("evaluate('%1', 3)").arg(marker)), QStringLiteral("4194432"));
    gl_backcolor = saved;
}

} // namespace
