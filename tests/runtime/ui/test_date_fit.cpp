// Every date a shipped layout shows through a date format or an edit mask fits its field in the
// field's font, with the room the editor's margins and cursor take: none is cut to "2020-03-0".
#include "runtime/dw/DwCreate.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Units.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace vq;

namespace {

// The widest a date picture shows: every letter one digit, "mm" after "hh" minutes.
QString widestDate(QString picture)
{
    picture = picture.toLower();
    picture.replace(QLatin1String("yyyy"), QLatin1String("2020"));
    picture.replace(QLatin1String("yy"), QLatin1String("20"));
    picture.replace(QLatin1String("hh"), QLatin1String("23"));
    picture.replace(QLatin1String("mm"), QLatin1String("12"));
    picture.replace(QLatin1String("dd"), QLatin1String("28"));
    picture.replace(QLatin1String("ss"), QLatin1String("59"));
    return picture;
}

bool isDatePicture(const QString &picture)
{
    const QString p = picture.toLower();
    return p.contains(u"yy") || p.contains(u"dd");
}

// The editor a field opens has two pixels of margin on each side and a cursor, the box border one
// more; a field that takes no typing is drawn a pixel in from each side.
constexpr int kEditorRoom = 8;
constexpr int kShownRoom = 2;

// "file: column needs N px, has M" for each date field of the layout that is too narrow.
QStringList narrowDates(const QString &file, const dw::DwLayout &layout)
{
    QStringList out;
    for (const dw::DwObject &o : layout.objects) {
        if (o.kind != u"column" || o.props.value(u"visible") == u"0")
            continue;
        const int id = o.props.number(u"id", 0);
        const std::optional<dw::ColumnType> type = layout.columnType(id);
        if (!type || (type->type != dw::ColType::Date && type->type != dw::ColType::DateTime))
            continue;
        QString shown;
        for (const QString &picture : {o.props.value(u"format"), o.props.value(u"editmask.mask")}) {
            const QString d = isDatePicture(picture) ? widestDate(picture) : QString();
            if (d.size() > shown.size())
                shown = d;
        }
        if (shown.isEmpty())
            continue;
        const QFont font = ui::dwFont(o.props.value(u"font.face"), o.props.number(u"font.height", -9),
                                      o.props.number(u"font.weight", 400), false, false, false);
        const bool typed = o.props.number(u"tabsequence", 0) > 0 && o.props.value(u"protect") != u"1";
        const int need = QFontMetrics(font).horizontalAdvance(shown) + (typed ? kEditorRoom : kShownRoom);
        const int has = ui::units::toPixelsX(o.props.number(u"width", 0));
        if (need > has)
            out << QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5").arg(file, o.name(), shown).arg(need).arg(has);
    }
    return out;
}

} // namespace

TEST(DateFit, EveryShippedDateFieldShowsItsWholeDate)
{
    ui::Application::installFonts();
    const QString root = QStringLiteral(VQ_SOURCE_DIR);
    QStringList narrow;
    int layouts = 0;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::optional<dw::DwLayout> layout = dw::layoutFromText(QString::fromUtf8(f.readAll()));
        ASSERT_TRUE(layout.has_value()) << f.fileName().toStdString();
        narrow << narrowDates(f.fileName().mid(root.size() + 5), *layout);
        ++layouts;
    }
    EXPECT_GT(layouts, 50);
    EXPECT_TRUE(narrow.isEmpty()) << narrow.join(u'\n').toStdString();
}

TEST(DateFit, ANarrowDateFieldIsFound)
{
    ui::Application::installFonts();
    const char *text = R"(datawindow(units=0 processing=0 )
detail(height=100 )
table(column=(type=datetime name=d1 dbname="d1" )
column=(type=date name=d2 dbname="d2" )
column=(type=char(10) name=c dbname="c" )
 retrieve="select d1, d2, c from t" )
column(name=d1 band=detail id=1 x=0 y=0 width=200 height=60 format="yyyy-mm-dd" font.face="宋体" font.height=-9 )
column(name=d2 band=detail id=2 x=0 y=0 width=400 height=60 editmask.mask="yyyy-mm-dd" font.face="宋体" font.height=-9 )
column(name=c band=detail id=3 x=0 y=0 width=100 height=60 format="yyyy-mm-dd" font.face="宋体" font.height=-9 )
)";
    const std::optional<dw::DwLayout> layout = dw::layoutFromText(QString::fromUtf8(text));
    ASSERT_TRUE(layout.has_value());
    const QStringList narrow = narrowDates(QStringLiteral("t.dw"), *layout);
    ASSERT_EQ(narrow.size(), 1) << narrow.join(u'\n').toStdString();
    EXPECT_TRUE(narrow[0].startsWith(QStringLiteral("t.dw: d1 \"2020-12-28\""))) << narrow[0].toStdString();
}
