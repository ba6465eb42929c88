// SaveAs: every format read back by an independent reader: text and CSV byte for byte, the
// workbook with unzip and its sheet XML, the dBASE table by its header and record layout.

#include "runtime/core/Decimal.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

const char *const layout =
    "table(column=(type=char(10) name=fds_bm dbname=\"tb_x.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"名称\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"tb_x.fdn_je\" )\n"
    "column=(type=long name=fdn_sl dbname=\"fdn_sl\" )\n"
    "column=(type=date name=fdd_rq dbname=\"tb_x.fdd_rq\" )\n"
    "column=(type=datetime name=fdt_sj dbname=\"tb_x.fdt_sj\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdn_sl, fdd_rq, fdt_sj from tb_x\" )\n"
    "text(name=fds_mc_t band=header text=\"名称\" )\n"
    "column(name=fds_bm band=detail id=1 )\ncolumn(name=fds_mc band=detail id=2 )\ncolumn(name=fdn_je band=detail id=3 )\n"
    "compute(name=c_hj band=detail expression=\"fdn_je * fdn_sl\" format=\"0.00\" )\n"
    "compute(name=c_total band=summary expression=\"sum(fdn_je for all)\" )\n";

class SaveAs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(ds.create(QString::fromUtf8(layout)), 1) << ds.lastError().toStdString();
        const int r1 = ds.insertRow(0);
        ds.setItem(r1, "fds_bm", QString("A1"));
        ds.setItem(r1, "fds_mc", QString::fromUtf8("花园一号"));
        ds.setItem(r1, "fdn_je", Decimal::fromString("10.5"));
        ds.setItem(r1, "fdn_sl", Decimal(3));
        ds.setItem(r1, "fdd_rq", QDate(2024, 3, 1));
        ds.setItem(r1, "fdt_sj", QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
        const int r2 = ds.insertRow(0);
        ds.setItem(r2, "fds_bm", QString("B,2"));
        ds.setItem(r2, "fds_mc", QString::fromUtf8("say \"hi\""));
        ds.setItem(r2, "fdn_je", Decimal::fromString("-0.25"));
        ASSERT_EQ(ds.rowCount(), 2);
    }
    QByteArray read(const QString &file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }
    QString path(const char *name) { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    DataStore ds;
};

const QByteArray bom("\xEF\xBB\xBF");

TEST_F(SaveAs, TextFilesAreWrittenByteForByte)
{
    struct Case {
        const char *name;
        std::function<int(const DataStore &, const QString &)> save;
        const char *bytes;
    };
    const Case cases[] = {
        {"tab_no_quote_with_headings", [](const DataStore &d, const QString &p) { return saveAsText(d, p, u'\t', "", true); },
         "fds_bm\t名称\tfdn_je\tfdn_sl\tfdd_rq\tfdt_sj\tc_hj\r\n"
         "A1\t花园一号\t10.50\t3\t2024-03-01\t2024-03-01 08:30:00\t31.5\r\n"
         "B,2\tsay \"hi\"\t-0.25\t\t\t\t\r\n"},
        {"excel_is_the_same_tab_text", [](const DataStore &d, const QString &p) { return saveAs(d, p, SaveAsType::Excel, true); },
         "fds_bm\t名称\tfdn_je\tfdn_sl\tfdd_rq\tfdt_sj\tc_hj\r\n"
         "A1\t花园一号\t10.50\t3\t2024-03-01\t2024-03-01 08:30:00\t31.5\r\n"
         "B,2\tsay \"hi\"\t-0.25\t\t\t\t\r\n"},
        {"comma_and_quote_without_headings", [](const DataStore &d, const QString &p) { return saveAsText(d, p, u',', "\"", false); },
         "\"A1\",\"花园一号\",\"10.50\",\"3\",\"2024-03-01\",\"2024-03-01 08:30:00\",\"31.5\"\r\n"
         "\"B,2\",\"say \"\"hi\"\"\",\"-0.25\",\"\",\"\",\"\",\"\"\r\n"},
        {"csv", [](const DataStore &d, const QString &p) { return saveAs(d, p, SaveAsType::CSV, true); },
         "fds_bm,名称,fdn_je,fdn_sl,fdd_rq,fdt_sj,c_hj\r\n"
         "A1,花园一号,10.50,3,2024-03-01,2024-03-01 08:30:00,31.5\r\n"
         "\"B,2\",\"say \"\"hi\"\"\",-0.25,,,,\r\n"},
    };
    for (const Case &c : cases) {
        const QString file = path("out.txt");
        ASSERT_EQ(c.save(ds, file), 1) << c.name;
        EXPECT_EQ(read(file).toStdString(), (bom + QByteArray(c.bytes)).toStdString()) << c.name;
    }
}

TEST_F(SaveAs, AFailedSaveLeavesTheOldFile)
{
    const QString file = path("kept.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString error;
    EXPECT_EQ(saveAs(ds, path("nosuchdir/x.txt"), SaveAsType::Text, true, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(saveAs(ds, path("nosuchdir/x.xlsx"), SaveAsType::XLSX, true, &error), -1);
    EXPECT_EQ(read(file), "old");
}

// A save that fails names why, whole and in Chinese, whichever format was chosen.
TEST_F(SaveAs, AFailedSaveNamesItsCause)
{
    const QString missing = path("nosuchdir");
    const QString native = QDir::toNativeSeparators(missing);
    for (SaveAsType type : {SaveAsType::Text, SaveAsType::XLSX}) {
        QString error;
        EXPECT_EQ(saveAs(ds, missing + "/x.out", type, true, &error), -1);
        EXPECT_EQ(error, QStringLiteral("文件“%1/x.out”没有保存：文件夹“%1”不存在").arg(native));
    }
    // An ordinary user's folder without the right to write (root writes there all the same).
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (!test::SmallDisk::root()) {
        QString error;
        EXPECT_EQ(saveAs(ds, locked + "/x.txt", SaveAsType::Text, true, &error), -1);
        EXPECT_EQ(error, QStringLiteral("文件“%1/x.txt”没有保存：文件夹“%1”是只读的，不能写入").arg(QDir::toNativeSeparators(locked)));
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    test::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a full or read-only disk of its own needs root to mount it";
    disk.fill();
    ASSERT_EQ(QStorageInfo(disk.path(".")).bytesAvailable(), 0);
    for (SaveAsType type : {SaveAsType::Text, SaveAsType::CSV, SaveAsType::XLSX}) {
        QString error;
        EXPECT_EQ(saveAs(ds, disk.path("full.out"), type, true, &error), -1);
        EXPECT_EQ(error, QStringLiteral("文件“%1”没有保存：磁盘已满").arg(QDir::toNativeSeparators(disk.path("full.out"))));
    }
    ASSERT_TRUE(QFile::remove(disk.path("filler")));
    ASSERT_TRUE(disk.makeReadOnly());
    const QString folder = QDir::toNativeSeparators(QFileInfo(disk.path("x")).absolutePath());
    for (SaveAsType type : {SaveAsType::Text, SaveAsType::XLSX}) {
        QString error;
        EXPECT_EQ(saveAs(ds, disk.path("ro.out"), type, true, &error), -1);
        EXPECT_EQ(error, QStringLiteral("文件“%1”没有保存：文件夹“%2”是只读的，不能写入").arg(QDir::toNativeSeparators(disk.path("ro.out")), folder));
    }
}

QByteArray unzip(const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start("unzip", args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

TEST_F(SaveAs, XlsxIsAWorkbookWithTypedCells)
{
    const QString file = path("out.xlsx");
    QString error;
    ASSERT_EQ(saveAs(ds, file, SaveAsType::XLSX, true, &error), 1) << error.toStdString();
    int rc = -1;
    const QByteArray test = unzip({"-t", file}, &rc);
    EXPECT_EQ(rc, 0) << test.toStdString();
    EXPECT_TRUE(test.contains("No errors detected")) << test.toStdString();

    const QString sheet = QString::fromUtf8(unzip({"-p", file, "xl/worksheets/sheet1.xml"}));
    const QString strings = QString::fromUtf8(unzip({"-p", file, "xl/sharedStrings.xml"}));
    // Numbers and dates are numbers (an Excel serial date), texts are shared strings.
    for (const char *cell : {"<c r=\"C2\" s=\"\\d+\"><v>10.5</v></c>", "<c r=\"D2\"><v>3</v></c>",
                             "<c r=\"E2\" s=\"\\d+\"><v>45352</v></c>", "<c r=\"F2\" s=\"\\d+\"><v>45352.35416666666\\d*</v></c>",
                             "<c r=\"G2\"><v>31.5</v></c>", "<c r=\"C3\" s=\"\\d+\"><v>-0.25</v></c>",
                             "<c r=\"A1\" s=\"\\d+\" t=\"s\"><v>\\d+</v></c>", "<c r=\"B2\" t=\"s\"><v>\\d+</v></c>"})
        EXPECT_TRUE(sheet.contains(QRegularExpression(QString::fromLatin1(cell)))) << cell << "\n" << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("r=\"D3\"")) << "a null cell is left empty";
    EXPECT_FALSE(sheet.contains("r=\"A4\"")) << "the summary is not a row";
    for (const char *s : {"<t>名称</t>", "<t>花园一号</t>", "<t>say \"hi\"</t>", "<t>B,2</t>", "<t>c_hj</t>"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s << "\n" << strings.toStdString();
}

quint32 le(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uchar(b[at + i]);
    return v;
}

TEST_F(SaveAs, DbaseTableHasItsHeaderFieldsAndRecords)
{
    const QString file = path("out.dbf");
    ASSERT_EQ(saveAs(ds, file, SaveAsType::DBase3, true), 1);
    const QByteArray b = read(file);
    ASSERT_GE(b.size(), 32);
    struct Field { const char *name; char type; int width; int decimals; };
    const Field fields[] = {
        {"fds_bm", 'C', 10, 0}, {"名称", 'C', 20, 0}, {"fdn_je", 'N', 18, 2}, {"fdn_sl", 'N', 11, 0},
        {"fdd_rq", 'D', 8, 0}, {"fdt_sj", 'C', 19, 0}, {"c_hj", 'N', 18, 2},
    };
    const int n = int(std::size(fields));
    int recordLength = 1;
    for (const Field &f : fields)
        recordLength += f.width;
    EXPECT_EQ(uchar(b[0]), 0x03);
    EXPECT_EQ(le(b, 4, 4), 2u);
    EXPECT_EQ(le(b, 8, 2), quint32(32 + 32 * n + 1));
    EXPECT_EQ(le(b, 10, 2), quint32(recordLength));
    ASSERT_EQ(b.size(), 32 + 32 * n + 1 + 2 * recordLength + 1);
    for (int i = 0; i < n; ++i) {
        const QByteArray d = b.mid(32 + 32 * i, 32);
        EXPECT_EQ(d.left(11), text::toCp936(QString::fromUtf8(fields[i].name)).leftJustified(11, '\0')) << fields[i].name;
        EXPECT_EQ(d[11], fields[i].type) << fields[i].name;
        EXPECT_EQ(uchar(d[16]), fields[i].width) << fields[i].name;
        EXPECT_EQ(uchar(d[17]), fields[i].decimals) << fields[i].name;
    }
    EXPECT_EQ(b[32 + 32 * n], '\x0D');
    const int first = 32 + 32 * n + 1;
    const QByteArray expected1 = " A1        " + text::toCp936(QString::fromUtf8("花园一号")).leftJustified(20, ' ')
                                 + "             10.50" + "          3" + "20240301" + "2024-03-01 08:30:00" + "             31.50";
    const QByteArray expected2 = " B,2       " + text::toCp936(QString::fromUtf8("say \"hi\"")).leftJustified(20, ' ')
                                 + "             -0.25" + QByteArray(11, ' ') + QByteArray(8, ' ') + QByteArray(19, ' ') + QByteArray(18, ' ');
    EXPECT_EQ(b.mid(first, recordLength), expected1);
    EXPECT_EQ(b.mid(first + recordLength, recordLength), expected2);
    EXPECT_EQ(b.right(1), "\x1A");
}

TEST(SaveAsDbase, LongFieldNamesAreCutAndKeptApart)
{
    DataStore ds;
    ASSERT_EQ(ds.create(QString::fromUtf8(
        "table(column=(type=char(4) name=a dbname=\"项目名称一二\" ) column=(type=char(4) name=b dbname=\"项目名称一三\" )\n"
        "column=(type=char(4) name=c dbname=\"t.a_very_long_name\" ) retrieve=\"select a, b, c from t\" )\n")), 1);
    ds.insertRow(0);
    QTemporaryDir dir;
    const QString file = dir.filePath("n.dbf");
    ASSERT_EQ(saveAs(ds, file, SaveAsType::DBase3, true), 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const QByteArray names[] = {text::toCp936(QString::fromUtf8("项目名称一")), text::toCp936(QString::fromUtf8("项目名称2")),
                                "a_very_lon"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b.mid(32 + 32 * i, 11), names[i].leftJustified(11, '\0')) << i;
}

TEST_F(SaveAs, HtmlTableHoldsHeadingsAndEscapedCells)
{
    const QString file = path("out.html");
    ASSERT_EQ(saveAs(ds, file, SaveAsType::HtmlTable, true), 1);
    const QString html = QString::fromUtf8(read(file));
    for (const char *part : {"<meta charset=\"utf-8\">", "<table border=\"1\">", "<tr><th>fds_bm</th><th>名称</th>",
                             "<td>花园一号</td>", "<td align=\"right\">10.50</td>", "<td>say &quot;hi&quot;</td>",
                             "<td align=\"right\">31.5</td></tr>", "</table>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(part))) << part << "\n" << html.toStdString();
    EXPECT_EQ(html.count("<tr>"), 3);
}

} // namespace
