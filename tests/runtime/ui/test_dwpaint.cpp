// The DataWindow painter: band plan and pages (pure), what each object shows for a row, hit tests,
// and a painted grid looked at as a picture.
#include "support/UiHarness.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Units.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

using namespace vq;
using namespace vq::ui;

namespace {

// Rows in memory: enough of a row source for the painter without a database.
class TableRows : public dw::ExprContext {
public:
    TableRows(QStringList names, std::vector<QVariantList> rows) : m_names(std::move(names)), m_rows(std::move(rows)) {}
    int columnIndex(const QString &name) const override
    {
        for (int i = 0; i < m_names.size(); ++i)
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i + 1;
        return 0;
    }
    QVariant columnValue(int column, int row) const override
    {
        if (row < 1 || row > rowCount() || column < 1)
            return {};
        return m_rows[size_t(row - 1)].value(column - 1);
    }
    int rowCount() const override { return int(m_rows.size()); }
    QString lookupDisplay(int column, int row) const override
    {
        return QStringLiteral("<%1>").arg(columnValue(column, row).toString());
    }

private:
    QStringList m_names;
    std::vector<QVariantList> m_rows;
};

dw::DwLayout layoutOf(const char *text)
{
    QString error;
    auto l = dw::parseSyntax(QString::fromUtf8(text), &error);
    EXPECT_TRUE(l.has_value()) << error.toStdString();
    return l.value_or(dw::DwLayout());
}

QString runsText(const BandPlan &plan)
{
    QStringList out;
    for (int i = 0; i < plan.runCount(); ++i) {
        const BandRun r = plan.run(i);
        switch (r.kind) {
        case BandKind::GroupHeader: out << QStringLiteral("H%1:%2").arg(r.level).arg(r.row); break;
        case BandKind::GroupTrailer: out << QStringLiteral("T%1:%2").arg(r.level).arg(r.row); break;
        case BandKind::Detail: out << QStringLiteral("D%1").arg(r.row); break;
        case BandKind::Summary: out << QStringLiteral("S"); break;
        default: out << QStringLiteral("?"); break;
        }
    }
    return out.join(u' ');
}

Decimal dec(const char *s) { return *Decimal::parse(s); }

} // namespace

// ---- the band plan ---------------------------------------------------------------------------

struct PlanCase {
    const char *name;
    const char *groups;                      // group sections of the layout
    std::vector<std::pair<const char *, const char *>> keys;   // per row: a, b
    const char *runs;
};

class DwPlanRuns : public ::testing::TestWithParam<PlanCase> {};

TEST_P(DwPlanRuns, FollowGroupBreaks)
{
    const PlanCase &c = GetParam();
    const QString text = QStringLiteral("datawindow(units=0 )\nheader(height=20 )\nsummary(height=10 )\nfooter(height=0 )\n"
                                        "detail(height=30 )\n%1table(column=(type=char(10) name=a dbname=\"t.a\" )\n"
                                        "column=(type=char(10) name=b dbname=\"t.b\" )\nretrieve=\"select a, b from t\" )\n")
                             .arg(QString::fromUtf8(c.groups));
    const dw::DwLayout l = layoutOf(text.toUtf8().constData());
    std::vector<QVariantList> rows;
    for (const auto &k : c.keys)
        rows.push_back({QString::fromUtf8(k.first), QString::fromUtf8(k.second)});
    TableRows data({"a", "b"}, rows);
    BandPlan plan;
    plan.build(l, data);
    EXPECT_EQ(runsText(plan).toStdString(), c.runs);

    // Every detail run is found again by its row and by a point inside it.
    for (int r = 1; r <= data.rowCount(); ++r) {
        const int i = plan.runOfRow(r);
        ASSERT_GE(i, 0) << r;
        EXPECT_EQ(plan.run(i).row, r);
        EXPECT_EQ(plan.runAt(plan.runTop(i) + 1), i);
    }
}

INSTANTIATE_TEST_SUITE_P(DwPlan, DwPlanRuns, ::testing::Values(
    PlanCase{"no_groups", "", {{"a", "x"}, {"a", "y"}, {"b", "y"}}, "D1 D2 D3 S"},
    PlanCase{"no_rows", "group(level=1 header.height=5 trailer.height=5 by=(\"a\") )\n", {}, "S"},
    PlanCase{"one_level", "group(level=1 header.height=5 trailer.height=5 by=(\"a\") )\n",
             {{"a", "x"}, {"a", "y"}, {"b", "y"}}, "H1:1 D1 D2 T1:2 H1:3 D3 T1:3 S"},
    PlanCase{"two_levels", "group(level=1 header.height=5 trailer.height=5 by=(\"a\") )\n"
                           "group(level=2 header.height=5 trailer.height=5 by=(\"b\") )\n",
             {{"a", "x"}, {"a", "y"}, {"b", "y"}},
             "H1:1 H2:1 D1 T2:1 H2:2 D2 T2:2 T1:2 H1:3 H2:3 D3 T2:3 T1:3 S"},
    PlanCase{"outer_break_opens_inner", "group(level=1 header.height=5 trailer.height=5 by=(\"a\") )\n"
                                        "group(level=2 header.height=5 trailer.height=5 by=(\"b\") )\n",
             {{"a", "y"}, {"b", "y"}}, "H1:1 H2:1 D1 T2:1 T1:1 H1:2 H2:2 D2 T2:2 T1:2 S"},
    PlanCase{"expression_key", "group(level=1 header.height=5 trailer.height=5 by=(\"left(b, 1)\") )\n",
             {{"a", "x1"}, {"a", "x2"}, {"b", "y1"}}, "H1:1 D1 D2 T1:2 H1:3 D3 T1:3 S"}),
    [](const auto &info) { return std::string(info.param.name); });

struct PageCase {
    const char *name;
    int rows;
    bool newPage;
    int bodyHeight;
    const char *pages;   // first-last per page
};

class DwPlanPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(DwPlanPages, CutTheBodyIntoPages)
{
    const PageCase &c = GetParam();
    const QString text = QStringLiteral(
        "datawindow(units=0 )\nheader(height=20 )\nsummary(height=15 )\nfooter(height=10 )\ndetail(height=10 )\n"
        "group(level=1 header.height=0 trailer.height=0 by=(\"a\") newpage=%1 )\n"
        "table(column=(type=char(10) name=a dbname=\"t.a\" )\nretrieve=\"select a from t\" )\n")
        .arg(c.newPage ? "yes" : "no");
    const dw::DwLayout l = layoutOf(text.toUtf8().constData());
    std::vector<QVariantList> rows;
    for (int r = 1; r <= c.rows; ++r)
        rows.push_back({QStringLiteral("g%1").arg((r - 1) / 4)});
    TableRows data({"a"}, rows);
    BandPlan plan;
    plan.build(l, data);
    QStringList got;
    for (const DwPage &p : plan.paginate(c.bodyHeight))
        got << QStringLiteral("%1-%2").arg(p.firstRow).arg(p.lastRow);
    EXPECT_EQ(got.join(u' ').toStdString(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(DwPlan, DwPlanPages, ::testing::Values(
    PageCase{"empty_report_has_one_page", 0, false, 100, "0-0"},
    PageCase{"rows_fill_pages", 25, false, 100, "1-10 11-20 21-25"},
    PageCase{"summary_that_does_not_fit_goes_on", 10, false, 100, "1-10 0-0"},
    PageCase{"group_starts_a_new_page", 10, true, 100, "1-4 5-8 9-10"},
    PageCase{"band_taller_than_a_page_stands_alone", 3, false, 5, "1-1 2-2 3-3 0-0"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- what objects show -----------------------------------------------------------------------

namespace {

const char *const form =
    "datawindow(units=0 processing=0 )\n"
    "header(height=60 )\nsummary(height=60 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=long values=\"是~t1/否~t0/\" name=fdb_bs dbname=\"t.fdb_bs\" )\n"
    "column=(type=char(10) name=fds_mm dbname=\"t.fds_mm\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "retrieve=\"select fds_bm, fdn_je, fdb_bs, fds_mm, fdd_rq from t\" )\n"
    "text(name=fds_bm_t band=header x=0 y=0 width=400 height=60 text=\"编码\" color=\"0~tif(fdn_je < 0, 255, 0)\" )\n"
    "column(name=fds_bm band=detail id=1 x=0 y=0 width=400 height=60 dddw.name=\"ddw_x\" dddw.displaycolumn=mc dddw.datacolumn=bm )\n"
    "column(name=fdn_je band=detail id=2 x=400 y=0 width=400 height=60 format=\"#,##0.00\" color=\"0~tif(fdn_je < 0, 255, 0)\" )\n"
    "column(name=fdb_bs band=detail id=3 x=800 y=0 width=200 height=60 ddlb.limit=0 )\n"
    "column(name=fds_mm band=detail id=4 x=1000 y=0 width=200 height=60 edit.password=yes )\n"
    "column(name=fdd_rq band=detail id=5 x=1200 y=0 width=300 height=60 editmask.mask=\"yyyy-mm-dd\" )\n"
    "compute(name=c_total band=summary x=400 y=0 width=400 height=60 expression=\"sum(fdn_je for all)\" format=\"0.00\" )\n"
    "line(name=l_1 band=detail x1=0 y1=70 x2=1500 y2=70 )\n"
    "rectangle(name=r_1 band=detail x=380 y=0 width=460 height=80 visible=\"0~tif(fdn_je > 100, 1, 0)\" )\n";

TableRows formRows()
{
    return TableRows({"fds_bm", "fdn_je", "fdb_bs", "fds_mm", "fdd_rq"},
                     {{QStringLiteral("01"), QVariant::fromValue(dec("1234.5")), QVariant::fromValue(Decimal(1)),
                       QStringLiteral("abc"), QDate(2024, 3, 1)},
                      {QStringLiteral("02"), QVariant::fromValue(dec("-2")), QVariant::fromValue(Decimal(0)),
                       QString(), QVariant()}});
}

} // namespace

struct ShownCase {
    const char *name;
    const char *object;
    const char *property;   // empty: the display text
    int row;
    const char *shown;
};

class DwPaintShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DwPaintShows, TheValueOfARow)
{
    const ShownCase &c = GetParam();
    const dw::DwLayout l = layoutOf(form);
    TableRows rows = formRows();
    DwPainter painter;
    painter.setSource(&l, &rows);
    const dw::DwObject *o = l.findObject(QString::fromUtf8(c.object));
    ASSERT_NE(o, nullptr);
    const QString got = *c.property ? painter.property(*o, QString::fromUtf8(c.property), c.row) : painter.displayText(*o, c.row);
    EXPECT_EQ(got.toStdString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(DwPaint, DwPaintShows, ::testing::Values(
    ShownCase{"text", "fds_bm_t", "", 0, "编码"},
    ShownCase{"drop_down_display", "fds_bm", "", 1, "<01>"},
    ShownCase{"display_format", "fdn_je", "", 1, "1,234.50"},
    ShownCase{"code_table", "fdb_bs", "", 1, "是"},
    ShownCase{"code_table_other_row", "fdb_bs", "", 2, "否"},
    ShownCase{"password_hidden", "fds_mm", "", 1, "***"},
    ShownCase{"edit_mask_as_format", "fdd_rq", "", 1, "2024-03-01"},
    ShownCase{"null_shows_empty", "fdd_rq", "", 2, ""},
    ShownCase{"aggregate", "c_total", "", 2, "1232.50"},
    ShownCase{"expression_property_default", "fdn_je", "color", 1, "0"},
    ShownCase{"expression_property_per_row", "fdn_je", "color", 2, "255"},
    ShownCase{"visible_expression", "r_1", "visible", 1, "1"},
    ShownCase{"visible_expression_other_row", "r_1", "visible", 2, "0"},
    ShownCase{"row_beyond_rows", "fdn_je", "", 3, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DwPaint, TopmostVisibleObjectIsHit)
{
    const dw::DwLayout l = layoutOf(form);
    TableRows rows = formRows();
    DwPainter painter;
    painter.setSource(&l, &rows);
    auto at = [&](int row, int ux, int uy) {
        const dw::DwObject *o = painter.objectAt(BandKind::Detail, 0, row, units::toPixels(QPoint(ux, uy)));
        return o ? o->name().toStdString() : std::string("datawindow");
    };
    EXPECT_EQ(at(1, 500, 30), "r_1");        // the rectangle lies above the column on row 1
    EXPECT_EQ(at(2, 500, 30), "fdn_je");     // and is hidden on row 2
    EXPECT_EQ(at(2, 100, 70), "l_1");        // a line is hit near its path
    EXPECT_EQ(at(2, 100, 40), "fds_bm");
    EXPECT_EQ(at(2, 1600, 30), "datawindow");
}

TEST(DwPaint, ColourNumbers)
{
    EXPECT_EQ(dwColor(255), QColor(255, 0, 0));
    EXPECT_EQ(dwColor(65536 * 255), QColor(0, 0, 255));
    EXPECT_FALSE(dwColor(536870912).isValid());
    EXPECT_FALSE(dwColor(553648127).isValid());
    EXPECT_EQ(dwColor(QStringLiteral("16777215"), QColor()), QColor(Qt::white));
    EXPECT_EQ(dwColor(QStringLiteral("none"), QColor(Qt::red)), QColor(Qt::red));
}

TEST(DwPaint, ChangedLayoutIsPaintedAsItIsNow)
{
    dw::DwLayout l = layoutOf(form);
    TableRows rows = formRows();
    DwPainter painter;
    painter.setSource(&l, &rows);
    EXPECT_EQ(painter.displayText(*l.findObject(u"fds_bm_t"), 0), "编码");
    l.findObject(u"fds_bm_t")->props.set("text", "房间");
    EXPECT_EQ(painter.displayText(*l.findObject(u"fds_bm_t"), 0), "房间");
}

// A layout emptied and put in again, as a store's layout is replaced: what the painter shows comes
// from the layout as it is now, whether its objects, its table columns or nothing changed, and the
// objects it answers with are the new layout's.
TEST(DwPaint, ALayoutPutInAgainIsShownAsItIsNow)
{
    struct Case {
        const char *name;
        std::function<void(dw::DwLayout &)> change;
        const char *object;
        const char *property;   // empty: the display text
        int row;
        const char *shown;
    };
    const std::vector<Case> cases = {
        {"unchanged", {}, "fdb_bs", "", 1, "是"},
        {"unchanged_expression", {}, "fdn_je", "color", 2, "255"},
        {"object_text", [](dw::DwLayout &l) { l.findObject(u"fds_bm_t")->props.set("text", "房间"); }, "fds_bm_t", "", 0, "房间"},
        {"object_expression", [](dw::DwLayout &l) { l.findObject(u"fdn_je")->props.set("color", "0\tif(fdn_je < 0, 65280, 0)"); },
         "fdn_je", "color", 2, "65280"},
        {"column_codes", [](dw::DwLayout &l) { l.columns[2].set("values", "有\t1/无\t0/"); }, "fdb_bs", "", 1, "有"},
        {"column_renamed", [](dw::DwLayout &l) { l.columns[2].set("name", "fdb_x"); }, "fdb_bs", "", 1, "是"},
        {"text_moved", [](dw::DwLayout &l) { l.findObject(u"fds_bm_t")->props.set("x", "500"); }, "fds_bm_t", "x", 0, "500"},
        {"text_coloured_by_another_expression",
         [](dw::DwLayout &l) { l.findObject(u"fds_bm_t")->props.set("color", "0\tif(fdn_je < 0, 65280, 0)"); }, "fds_bm_t",
         "color", 2, "65280"},
        {"text_coloured_plainly", [](dw::DwLayout &l) { l.findObject(u"fds_bm_t")->props.set("color", "16711680"); }, "fds_bm_t",
         "color", 2, "16711680"},
        {"text_gains_a_property", [](dw::DwLayout &l) { l.findObject(u"fds_bm_t")->props.set("font.italic", "1"); }, "fds_bm_t",
         "font.italic", 0, "1"},
        {"text_in_another_band", [](dw::DwLayout &l) { l.findObject(u"fds_bm_t")->props.set("band", "detail"); }, "fds_bm_t",
         "text", 0, "编码"},
    };
    TableRows rows = formRows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto first = std::make_unique<dw::DwLayout>(layoutOf(form));
        DwPainter painter;
        painter.setSource(first.get(), &rows);
        EXPECT_EQ(painter.displayText(*first->findObject(u"fdb_bs"), 1), "是");
        EXPECT_EQ(painter.objectRect(*first->findObject(u"fds_bm_t"), 0), units::toPixels(0, 0, 400, 60));
        const dw::DwLayout empty;
        painter.setSource(&empty, &rows);
        first.reset();
        dw::DwLayout again = layoutOf(form);
        if (c.change)
            c.change(again);
        painter.setSource(&again, &rows);
        const dw::DwObject *o = again.findObject(QString::fromUtf8(c.object));
        ASSERT_NE(o, nullptr);
        const QString got = *c.property ? painter.property(*o, QString::fromUtf8(c.property), c.row) : painter.displayText(*o, c.row);
        EXPECT_EQ(got.toStdString(), c.shown);
        EXPECT_EQ(painter.objectAt(BandKind::Detail, 0, 2, units::toPixels(QPoint(100, 40))), again.findObject(u"fds_bm"));
        EXPECT_EQ(painter.columnObject(3), again.findObject(u"fdb_bs"));
        EXPECT_EQ(painter.namedColumn(*again.findObject(u"fdb_bs")), again.columnIndex(u"fdb_bs"));
        // The heading is found where it is now, in its band.
        const dw::DwObject *heading = again.findObject(u"fds_bm_t");
        const bool inDetail = heading->props.value(u"band") == u"detail";
        const int x = heading->props.number(u"x");
        EXPECT_EQ(painter.objectRect(*heading, 0), units::toPixels(x, 0, 400, 60));
        EXPECT_EQ(painter.objectAt(BandKind::Header, 0, 0, units::toPixels(QPoint(x + 50, 30))), inDetail ? nullptr : heading);
    }
}

// Repeating values of the "sparse" columns: a later column is left out only while every column
// listed before it repeats too, and each screen or page shows its first row whole.
TEST(DwPaint, RepeatingValuesOfSparseColumnsAreLeftOut)
{
    const dw::DwLayout l = layoutOf(
        "datawindow(units=0 processing=1 sparse=\"room,name\" )\n"
        "detail(height=72 )\n"
        "table(column=(type=char(10) name=room dbname=\"room\" ) column=(type=char(10) name=name dbname=\"name\" )"
        " column=(type=char(10) name=item dbname=\"item\" ) )\n"
        "column(name=room band=detail id=1 x=0 y=0 width=200 height=64 )\n"
        "column(name=name band=detail id=2 x=210 y=0 width=200 height=64 )\n"
        "column(name=item band=detail id=3 x=420 y=0 width=200 height=64 )\n");
    TableRows rows({QStringLiteral("room"), QStringLiteral("name"), QStringLiteral("item")},
                   {{QStringLiteral("101"), QStringLiteral("张一"), QStringLiteral("水")},
                    {QStringLiteral("101"), QStringLiteral("张一"), QStringLiteral("电")},
                    {QStringLiteral("102"), QStringLiteral("张一"), QStringLiteral("水")},
                    {QStringLiteral("102"), QStringLiteral("张一"), QStringLiteral("水")}});
    DwPainter painter;
    painter.setSource(&l, &rows);
    auto left = [&](int row, int firstRow) {
        QString out;
        for (const char *c : {"room", "name", "item"})
            out += painter.repeatsAbove(*l.findObject(QString::fromLatin1(c)), row, firstRow) ? u'-' : u'x';
        return out;
    };
    EXPECT_EQ(left(1, 0), QStringLiteral("xxx"));
    EXPECT_EQ(left(2, 0), QStringLiteral("--x"));
    EXPECT_EQ(left(3, 0), QStringLiteral("xxx"));   // a new room shows its payer again
    EXPECT_EQ(left(4, 0), QStringLiteral("--x"));   // a column not listed always shows
    EXPECT_EQ(left(4, 4), QStringLiteral("xxx"));   // the first row of a screen or page
}

// A boxed object on the screen shows the very pixels a one-pixel pen's rectangle gives, wherever
// the band is placed; the printed page strokes it, as before.
TEST(DwPaint, BoxBordersOnTheScreenAreThePensRectangle)
{
    const dw::DwLayout l = layoutOf(
        "datawindow(units=0 processing=0 )\nheader(height=120 )\ndetail(height=0 )\n"
        "table(column=(type=char(10) name=a dbname=\"a\" ) retrieve=\"select a from t\" )\n"
        "text(name=t_box band=header x=20 y=8 width=200 height=60 text=\"\" border=2 )\n"
        "text(name=t_resizable band=header x=260 y=8 width=9 height=80 text=\"\" border=3 )\n"
        "text(name=t_thin band=header x=300 y=8 width=300 height=4 text=\"\" border=2 )\n");
    TableRows rows({"a"}, {});
    DwPainter painter;
    painter.setSource(&l, &rows);
    for (const QPoint origin : {QPoint(0, 0), QPoint(13, 7)}) {
        QImage shown(400, 160, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        QImage pen = shown;
        {
            QPainter p(&shown);
            painter.paintBand(p, BandKind::Header, 0, 0, 120, origin, DwPaintState{});
        }
        {
            QPainter p(&pen);
            p.setPen(QColor(Qt::black));
            for (const char16_t *name : {u"t_box", u"t_resizable", u"t_thin"})
                p.drawRect(painter.objectRect(*l.findObject(name), 0).translated(origin).adjusted(0, 0, -1, -1));
        }
        int black = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                black += shown.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(black, 150) << "the boxes are drawn";
        EXPECT_EQ(shown, pen) << origin.x() << "," << origin.y();
    }
}
