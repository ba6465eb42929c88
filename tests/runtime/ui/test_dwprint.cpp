// Printing: paper codes, page ranges and print properties; a three-page report printed to PDF and
// read back with pdftotext and pdftoppm; copies, ranges, the print job with raw bytes, and the
// preview inside the control.
#include "support/Metafile.h"
#include "support/UiHarness.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/Window.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::ui;

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &file)
{
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// pdftotext gives some CJK characters as radicals that share their glyph: Kangxi radicals, which
// NFKC turns back, and a few of the radicals supplement, which it does not (页 comes back as ⻚).
QString pdfText(const QString &file, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << file << QStringLiteral("-");
    QString text = run(QStringLiteral("pdftotext"), args).normalized(QString::NormalizationForm_KC);
    static const std::pair<char16_t, char16_t> supplement[] = {
        {0x2EDA, 0x9875}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ECB, 0x8F66}, {0x2EE2, 0x9A6C},
        {0x2EC4, 0x897F}, {0x2EC5, 0x89C1}, {0x2EC9, 0x8D1D}, {0x2EE9, 0x9EC4}, {0x2EDB, 0x98CE},
    };
    for (const auto &[radical, ideograph] : supplement)
        text.replace(QChar(radical), QChar(ideograph));
    return text;
}

// A report: title and page numbers in the header, one line per room, the total in the summary.
const char *const reportText =
    "datawindow(units=0 processing=0 print.orientation=2 print.paper.size=9 print.margin.left=160 print.margin.right=160 print.margin.top=160 print.margin.bottom=160 )\n"
    "header(height=160 )\nsummary(height=100 )\nfooter(height=80 )\ndetail(height=80 )\n"
    "table(column=(type=char(20) name=fds_fcbm dbname=\"t.fds_fcbm\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "retrieve=\"select fds_fcbm, fdn_je from t\" )\n"
    "text(name=t_title band=header x=0 y=0 width=2400 height=80 text=\"收费明细表\" alignment=2 font.face=\"宋体\" font.height=-14 font.weight=700 )\n"
    "compute(name=c_page band=header x=1800 y=90 width=800 height=60 expression=\"'第' + string(page()) + '页 共' + string(pageCount()) + '页'\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "line(name=l_1 band=header x1=0 y1=156 x2=2600 y2=156 )\n"
    "column(name=fds_fcbm band=detail id=1 x=0 y=8 width=800 height=64 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fdn_je band=detail id=2 x=900 y=8 width=600 height=64 format=\"#,##0.00\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "compute(name=c_pagesum band=footer x=900 y=8 width=600 height=64 expression=\"sum(fdn_je for page)\" format=\"#,##0.00\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "text(name=t_total band=summary x=0 y=20 width=800 height=64 text=\"合计\" font.face=\"宋体\" font.height=-9 )\n"
    "compute(name=c_total band=summary x=900 y=20 width=600 height=64 expression=\"sum(fdn_je for all)\" format=\"#,##0.00\" alignment=1 font.face=\"宋体\" font.height=-9 )\n";

std::unique_ptr<dw::DataStore> reportStore(int rows)
{
    auto s = std::make_unique<dw::DataStore>();
    QString error;
    EXPECT_EQ(s->create(QString::fromUtf8(reportText), &error), 1) << error.toStdString();
    for (int r = 1; r <= rows; ++r) {
        s->insertRow(0);
        s->setItem(r, "fds_fcbm", QStringLiteral("A栋-%1").arg(r, 3, 10, QLatin1Char('0')));
        s->setItem(r, "fdn_je", Decimal(r) * *Decimal::parse("10.01"));
    }
    return s;
}

} // namespace

// ---- print properties ------------------------------------------------------------------------

struct PaperCase {
    const char *name;
    int code;
    QPageSize::PageSizeId id;   // Custom: no paper (the printer's default)
};

class DwPrintPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(DwPrintPaper, CodesMapOntoPageSizes)
{
    const auto size = paperSize(GetParam().code);
    if (GetParam().id == QPageSize::Custom)
        EXPECT_FALSE(size.has_value());
    else
        EXPECT_EQ(size.value_or(QPageSize()).id(), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(DwPrint, DwPrintPaper, ::testing::Values(
    PaperCase{"printer_default", 0, QPageSize::Custom},
    PaperCase{"letter", 1, QPageSize::Letter},
    PaperCase{"legal", 5, QPageSize::Legal},
    PaperCase{"a3", 8, QPageSize::A3},
    PaperCase{"a4", 9, QPageSize::A4},
    PaperCase{"a4_small", 10, QPageSize::A4},
    PaperCase{"a5", 11, QPageSize::A5},
    PaperCase{"b5", 13, QPageSize::JisB5},
    PaperCase{"envelope_dl", 27, QPageSize::EnvelopeDL},
    PaperCase{"german_legal_fanfold", 41, QPageSize::FanFoldGermanLegal},
    PaperCase{"unknown", 42, QPageSize::Custom}),
    [](const auto &info) { return std::string(info.param.name); });

struct RangeCase {
    const char *name;
    const char *range;
    int pages;
    std::vector<int> chosen;
};

class DwPrintRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DwPrintRange, ChoosesPages)
{
    EXPECT_EQ(pagesInRange(QString::fromUtf8(GetParam().range), GetParam().pages), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(DwPrint, DwPrintRange, ::testing::Values(
    RangeCase{"all", "", 3, {1, 2, 3}},
    RangeCase{"one", "2", 3, {2}},
    RangeCase{"list_and_span", "1,3-4", 5, {1, 3, 4}},
    RangeCase{"open_end", "2-", 4, {2, 3, 4}},
    RangeCase{"beyond_the_last", "3-9", 4, {3, 4}},
    RangeCase{"twice_once", "2,2,1-2", 3, {1, 2}},
    RangeCase{"garbage_ignored", "x,2", 3, {2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DwPrint, SettingsComeFromThePrintPropertiesOfTheLayout)
{
    auto s = reportStore(0);
    ASSERT_EQ(s->layout().datawindow.number(u"print.paper.size"), 9);
    DwPrintSettings p = DwPrintSettings::fromLayout(s->layout());
    EXPECT_EQ(p.orientation, 2);
    ASSERT_TRUE(p.margins.has_value());
    EXPECT_NEAR(p.margins->left(), 160 * 7.0 / 32 * 25.4 / 96, 0.01);
    const QPageLayout l = p.pageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    EXPECT_EQ(l.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(l.orientation(), QPageLayout::Portrait);

    p.orientation = 1;
    p.paper = 0;
    const QPageLayout keep = p.pageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    EXPECT_EQ(keep.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(keep.orientation(), QPageLayout::Landscape);
}

// ---- printed pages ---------------------------------------------------------------------------

class DwPrintPdf : public vq::test::UiTest {
protected:
    QTemporaryDir dir;
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(DwPrintPdf, AThreePageReportHoldsItsValuesOnEachPage)
{
    auto s = reportStore(120);
    const QString pdf = file("report.pdf");
    ASSERT_EQ(printDataWindowToPdf(s->layout(), *s, pdf), 1);
    ASSERT_EQ(pdfPages(pdf), 3);

    const QString all = pdfText(pdf);
    EXPECT_EQ(all.count(QStringLiteral("收费明细表")), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(pdfText(pdf, page).contains(QStringLiteral("第%1页 共3页").arg(page))) << pdfText(pdf, page).left(300).toStdString();
    const QString first = pdfText(pdf, 1), last = pdfText(pdf, 3);
    EXPECT_TRUE(first.contains(QStringLiteral("A栋-001"))) << first.left(400).toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("A栋-120")));
    EXPECT_TRUE(last.contains(QStringLiteral("A栋-120")));
    EXPECT_TRUE(last.contains(QStringLiteral("1,201.20")));   // row 120: 120 x 10.01
    // The summary total once, on the last page: 10.01 x (1 + ... + 120).
    EXPECT_TRUE(last.contains(QStringLiteral("合计")));
    EXPECT_TRUE(last.contains(QStringLiteral("72,672.60"))) << last.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("72,672.60")));

    // Each page's footer sums that page's rows: the first page holds rows 1 to n.
    int n = 0;
    for (int r = 1; r <= 120; ++r)
        if (first.contains(QStringLiteral("A栋-%1").arg(r, 3, 10, QLatin1Char('0'))))
            n = r;
    ASSERT_GT(n, 10);
    const Decimal pageSum = *Decimal::parse("10.01") * Decimal(n * (n + 1) / 2);
    QString expected = pageSum.toString(2);
    for (qsizetype i = expected.indexOf(u'.') - 3; i > 0; i -= 3)
        expected.insert(i, u',');
    EXPECT_TRUE(first.contains(expected)) << expected.toStdString();

    // The first page as a picture, through pdftoppm.
    const QString png = vq::test::outputDir() + QStringLiteral("/dwprint_page1");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    const QImage img(png + QStringLiteral(".png"));
    ASSERT_FALSE(img.isNull());
    EXPECT_LT(img.width(), img.height()) << "portrait";
}

TEST(DwPrintFonts, TheSystemsFacesResolveToTheMachinesCjkFonts)
{
    Application::installFonts();
    struct Case { const char *face; const char *resolved; };
    // The machine's Noto CJK faces, as the copies without the radicals that the program registers.
    for (const Case &c : {Case{"宋体", "Vqhome Serif CJK SC"}, Case{"新宋体", "Vqhome Serif CJK SC"}, Case{"@宋体", "Vqhome Serif CJK SC"},
                          Case{"黑体", "Vqhome Sans CJK SC"}, Case{"MS Sans Serif", "Vqhome Sans CJK SC"},
                          Case{"Arial", "Vqhome Sans CJK SC"}}) {
        QFont f(QString::fromUtf8(c.face));
        f.setPixelSize(12);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(c.resolved)) << c.face;
    }
}

// What the screen shows is what the paper shows: the printed report embeds the substituted faces.
TEST_F(DwPrintPdf, TheReportEmbedsTheSubstitutedFace)
{
    auto s = reportStore(3);
    const QString pdf = file("fonts.pdf");
    ASSERT_EQ(printDataWindowToPdf(s->layout(), *s, pdf), 1);
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("VqhomeSerifCJK"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << fonts.toStdString();
}

// A document number of letters and digits reads back from the PDF as printed, digits included.
TEST_F(DwPrintPdf, LettersFollowedByDigitsKeepTheirDigitsInThePdfText)
{
    auto s = reportStore(0);
    const QStringList codes{QStringLiteral("R01"), QStringLiteral("GD-1"), QStringLiteral("AB12x9"), QStringLiteral("入库R00100042")};
    for (const QString &c : codes) {
        const int r = s->insertRow(0);
        s->setItem(r, "fds_fcbm", c);
        s->setItem(r, "fdn_je", Decimal(1));
    }
    const QString pdf = file("codes.pdf");
    ASSERT_EQ(printDataWindowToPdf(s->layout(), *s, pdf), 1);
    const QString text = pdfText(pdf);
    for (const QString &c : codes)
        EXPECT_TRUE(text.contains(c)) << c.toStdString() << "\n" << text.toStdString();
}

TEST_F(DwPrintPdf, PageRangeAndCopiesDecideWhatIsPrinted)
{
    auto s = reportStore(120);
    dw::DwLayout l = s->layout();
    l.datawindow.set(QStringLiteral("print.page.range"), QStringLiteral("2-3"));
    l.datawindow.set(QStringLiteral("print.copies"), QStringLiteral("2"));
    const QString pdf = file("range.pdf");
    ASSERT_EQ(printDataWindowToPdf(l, *s, pdf), 1);
    EXPECT_EQ(pdfPages(pdf), 4);
    const QString text = pdfText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("第2页 共3页")));
    EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral("第3页 共3页")));
    EXPECT_TRUE(pdfText(pdf, 3).contains(QStringLiteral("第2页 共3页")));
}

TEST_F(DwPrintPdf, PrintIntoTheOutputFileOfThePrintProperties)
{
    auto s = reportStore(5);
    dw::DwLayout l = s->layout();
    const QString pdf = file("out.pdf");
    l.datawindow.set(QStringLiteral("print.filename"), pdf);
    l.datawindow.set(QStringLiteral("print.orientation"), QStringLiteral("1"));
    ASSERT_EQ(printDataWindow(l, *s), 1);
    ASSERT_EQ(pdfPages(pdf), 1);
    const QString size = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(size.contains(QStringLiteral("842 x 595 pts (A4)"))) << size.toStdString();   // landscape
}

TEST_F(DwPrintPdf, PrintJobTakesRawBytesAndSeveralDataWindows)
{
    const RawBytesKeptBesideFiles rawKept; // the printer codes read back below
    auto a = reportStore(3), b = reportStore(60);
    const QString pdf = file("job.pdf");
    {
        DwPrintJob job(QStringLiteral("收据"), pdf);
        ASSERT_TRUE(job.isOpen());
        EXPECT_EQ(job.sendRaw(QByteArray("\x1b\x14", 2)), 1);
        EXPECT_EQ(job.sendRaw(QByteArray("\x1b\x43\x0c", 3)), 1);
        EXPECT_EQ(job.printDataWindow(*a), 1);
        EXPECT_EQ(job.printDataWindow(*b), 1);
        EXPECT_EQ(job.close(), 1);
        EXPECT_EQ(job.pagesPrinted(), 3);
        EXPECT_EQ(job.sendRaw("x"), -1);
    }
    EXPECT_EQ(pdfPages(pdf), 3);
    QFile raw(pdf + QStringLiteral(".raw"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("\x1b\x14\x1b\x43\x0c", 5));
    EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral("第1页 共2页")));
}

// An operator printing into a file gets the PDF alone: the codes meant for a receipt printer are
// dropped, not left beside it.
TEST_F(DwPrintPdf, APrintJobIntoAFileLeavesNoFileOfPrinterCodes)
{
    auto a = reportStore(3);
    const QString pdf = file("alone.pdf");
    DwPrintJob job(QStringLiteral("收据"), pdf);
    ASSERT_TRUE(job.isOpen());
    EXPECT_EQ(job.sendRaw(QByteArray("\x1b\x14", 2)), 1);
    EXPECT_EQ(job.printDataWindow(*a), 1);
    EXPECT_EQ(job.close(), 1);
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".raw")));
}

// pdfimages -list: the width, height and x-ppi of each image, as "w h ppi".
QStringList pdfImages(const QString &pdf)
{
    QStringList out;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() >= 13)
            out << f[3] + u' ' + f[4] + u' ' + f[12];
    }
    return out;
}

TEST_F(DwPrintPdf, PrintJobPrintsAPictureAtItsOwnSize)
{
    struct Case {
        int width, height, dpi;
        const char *format;
        const char *listed;
    } cases[] = {
        {120, 80, 96, "BMP", "120 80 96"},
        {300, 45, 150, "BMP", "300 45 150"},   // the file's own resolution
        {64, 64, 72, "JPEG", "64 64 72"},
        {120, 80, 96, "WMF", "120 80 96"},   // drawn at the size its frame records
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        QByteArray bytes;
        if (QByteArray(c.format) == "WMF") {
            bytes = test::metafile({c.width, c.height}, {10, 10, 50, 30}, Qt::darkRed);
        } else {
            QImage image(c.width, c.height, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            image.setDotsPerMeterX(qRound(c.dpi / 0.0254));
            image.setDotsPerMeterY(qRound(c.dpi / 0.0254));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(image.save(&buffer, c.format));
        }
        const QString pdf = file("picture.pdf");
        QFile::remove(pdf);
        {
            DwPrintJob job(QStringLiteral("图片"), pdf);
            EXPECT_EQ(job.printPicture(QByteArray("not a picture")), -1);
            EXPECT_EQ(job.printPicture(bytes, 500, 500), 1);
            EXPECT_EQ(job.close(), 1);
            EXPECT_EQ(job.printPicture(bytes), -1) << "a closed job prints nothing";
        }
        EXPECT_EQ(pdfImages(pdf), QStringList{QString::fromLatin1(c.listed)});
    }
}

TEST_F(DwPrintPdf, PreviewInsideTheControlShowsPagesAndPrintsAlike)
{
    Window window(QStringLiteral("w_preview"));
    window.resize(420, 600);
    auto *dw = new DwControl(&window);
    dw->setGeometry(window.rect());
    auto s = reportStore(120);
    QString error;
    ASSERT_EQ(dw->create(dw::printSyntax(s->layout()), &error), 1) << error.toStdString();
    for (int r = 1; r <= 120; ++r) {
        dw->dataStore()->insertRow(0);
        dw->dataStore()->setItem(r, "fds_fcbm", s->getItemString(r, "fds_fcbm"));
        dw->dataStore()->setItem(r, "fdn_je", s->getItem(r, "fdn_je"));
    }
    window.show();
    EXPECT_EQ(dw->describe(QStringLiteral("DataWindow.Print.Preview")), "no");
    ASSERT_EQ(dw->setPrintPreview(true), 1);
    EXPECT_TRUE(dw->printPreview());
    EXPECT_EQ(dw->describe(QStringLiteral("DataWindow.Print.Preview")), "yes");
    EXPECT_EQ(dw->pageCount(), 3);
    EXPECT_EQ(dw->setPreviewZoom(50), 1);
    dw->setObjectName(QStringLiteral("dw_1"));
    vq::test::key(&window, QStringLiteral("dw_1"), Qt::Key_PageDown);
    EXPECT_EQ(dw->previewPage(), 2) << "Page Down turns the page";
    EXPECT_EQ(dw->setPreviewPage(3), 1);
    EXPECT_EQ(dw->setPreviewPage(4), -1);
    vq::test::processEvents();
    EXPECT_TRUE(window.grab().save(vq::test::outputDir() + QStringLiteral("/dwprint_preview.png")));
    EXPECT_EQ(dw->editor(), nullptr) << "nothing is edited in preview";
    ASSERT_EQ(dw->modify(QStringLiteral("DataWindow.Print.Preview=No")), "");
    EXPECT_FALSE(dw->printPreview());

    const QString pdf = file("control.pdf");
    EXPECT_EQ(dw->printToPdf(pdf), 1);
    EXPECT_EQ(pdfPages(pdf), 3);
}

TEST_F(DwPrintPdf, GroupsBreakPagesAndSumTheirRows)
{
    const char *grouped =
        "datawindow(units=0 processing=0 print.paper.size=11 )\n"
        "header(height=100 )\nsummary(height=80 )\nfooter(height=0 )\ndetail(height=70 )\n"
        "group(level=1 header.height=80 trailer.height=80 by=(\"fds_ld\") newpage=yes )\n"
        "table(column=(type=char(10) name=fds_ld dbname=\"t.fds_ld\" )\n"
        "column=(type=char(20) name=fds_fcbm dbname=\"t.fds_fcbm\" )\n"
        "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
        "retrieve=\"select fds_ld, fds_fcbm, fdn_je from t\" )\n"
        "text(name=t_title band=header x=0 y=10 width=1600 height=80 text=\"分楼栋汇总\" alignment=2 font.face=\"宋体\" font.height=-12 )\n"
        "compute(name=c_ld band=header.1 x=0 y=10 width=1200 height=64 expression=\"'楼栋：' + fds_ld\" font.face=\"黑体\" font.height=-10 )\n"
        "column(name=fds_fcbm band=detail id=2 x=100 y=4 width=600 height=60 font.face=\"宋体\" font.height=-9 )\n"
        "column(name=fdn_je band=detail id=3 x=800 y=4 width=500 height=60 format=\"0.00\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
        "compute(name=c_ld_sum band=trailer.1 x=800 y=10 width=500 height=60 expression=\"'小计' + string(sum(fdn_je for group 1), '0.00')\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
        "compute(name=c_all band=summary x=800 y=10 width=500 height=60 expression=\"'总计' + string(sum(fdn_je for all), '0.00')\" alignment=1 font.face=\"宋体\" font.height=-9 )\n";
    dw::DataStore s;
    QString error;
    ASSERT_EQ(s.create(QString::fromUtf8(grouped), &error), 1) << error.toStdString();
    const struct { const char *ld, *fc, *je; } rows[] = {
        {"A", "A-101", "10.50"}, {"A", "A-102", "20.25"}, {"B", "B-201", "3.00"}, {"C", "C-301", "1.10"}, {"C", "C-302", "2.20"},
    };
    for (const auto &r : rows) {
        const int n = s.insertRow(0);
        s.setItem(n, "fds_ld", QString::fromUtf8(r.ld));
        s.setItem(n, "fds_fcbm", QString::fromUtf8(r.fc));
        s.setItem(n, "fdn_je", *Decimal::parse(r.je));
    }
    const QString pdf = file("groups.pdf");
    ASSERT_EQ(printDataWindowToPdf(s.layout(), s, pdf), 1);
    ASSERT_EQ(pdfPages(pdf), 3);
    const struct { int page; const char *label, *sum; } expect[] = {
        {1, "楼栋:A", "小计30.75"}, {2, "楼栋:B", "小计3.00"}, {3, "楼栋:C", "小计3.30"},
    };
    for (const auto &e : expect) {
        const QString text = pdfText(pdf, e.page);
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.label))) << text.toStdString();   // NFKC turns ： into :
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.sum))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("分楼栋汇总")));
    }
    EXPECT_TRUE(pdfText(pdf, 3).contains(QStringLiteral("总计37.05")));
    EXPECT_FALSE(pdfText(pdf, 2).contains(QStringLiteral("总计")));
}

// The printed text is the text: every ideograph that the installed face draws with a radical's glyph
// (the set read from that face's own character map here) comes back from pdftotext as itself, in
// both faces and both weights, and a real radical in the text is printed too (from another face).
TEST_F(DwPrintPdf, ThePdfsTextIsThePrintedTextForEveryIdeographThatSharesARadicalsGlyph)
{
    Application::installFonts();
    QString twins;
    for (const char *installed : {"Noto Sans CJK SC", "Noto Serif CJK SC"}) {
        const QRawFont raw = QRawFont::fromFont(QFont(QString::fromLatin1(installed)));
        ASSERT_TRUE(raw.isValid());
        ASSERT_EQ(raw.familyName(), QString::fromLatin1(installed));
        QHash<quint32, char32_t> radicalOfGlyph;
        for (char32_t c = 0x2E80; c <= 0x2FDF; ++c) {
            const QString one = QString::fromUcs4(&c, 1);
            const QList<quint32> g = raw.glyphIndexesForString(one);
            if (raw.supportsCharacter(c) && !g.isEmpty() && g.first() != 0)
                radicalOfGlyph.insert(g.first(), c);
        }
        for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) {
            const QString one = QString::fromUcs4(&c, 1);
            const QList<quint32> g = raw.glyphIndexesForString(one);
            if (!g.isEmpty() && radicalOfGlyph.contains(g.first()) && !twins.contains(one))
                twins += one;
        }
    }
    // 人, 金, 日, 水, 目, 方, 用, 户 and 角 among them.
    ASSERT_GT(twins.size(), 150) << twins.toStdString();
    for (const char *face : {"宋体", "黑体"})
        for (int weight : {400, 700}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(weight));
            const QString text = twins + QStringLiteral(" 金额 水费 ⾦");
            const QString layout = QStringLiteral(
                "datawindow(units=0 processing=0 print.orientation=2 print.paper.size=9 )\n"
                "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=2400 )\n"
                "table(column=(type=char(10) name=c dbname=\"t.c\" ) retrieve=\"select c from t\" )\n"
                "text(name=t_1 band=detail x=0 y=0 width=2900 height=2400 text=\"%1\" font.face=\"%2\" font.height=-9 font.weight=%3 )\n")
                                       .arg(text, QString::fromUtf8(face))
                                       .arg(weight);
            dw::DataStore s;
            QString error;
            ASSERT_EQ(s.create(layout, &error), 1) << error.toStdString();
            s.insertRow(0);
            const QString pdf = file("twins.pdf");
            ASSERT_EQ(printDataWindowToPdf(s.layout(), s, pdf), 1);
            QString printed = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            printed.remove(QLatin1Char('\n')).remove(QLatin1Char('\f'));
            EXPECT_EQ(printed, text);
        }
}
