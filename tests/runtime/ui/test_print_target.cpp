// A print into a file is done only when the file is whole. Every way into a file (a DataWindow's
// print into its output file or the program's printer, the PDF output, a job with several
// DataWindows or a picture, a page painted directly), onto a disk with no room or with room for part
// of it, answers -1, says "打印失败!" once and leaves nothing: no file, no temporary, the earlier
// file unchanged. The program's printer's file takes the first free name when it is put in place,
// never a name taken meanwhile, and the file chosen in the set-up whose replacement was agreed takes
// the next print. No printer and no PDF writer is made anywhere but in the print's target.
#include "support/PdfText.h"
#include "support/PrintRoom.h"
#include "support/UiHarness.h"

#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/ProgramPrinter.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <functional>

using namespace vq;
using namespace vq::ui;
using namespace vq::test;

namespace {

// One room per line, enough lines for three pages.
const char *const roomsText =
    "datawindow(units=0 processing=0 print.documentname=\"房间\" )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(20) name=fds_fjh dbname=\"t.fds_fjh\" )\nretrieve=\"select fds_fjh from t\" )\n"
    "column(name=fds_fjh band=detail id=1 x=0 y=8 width=800 height=64 font.face=\"宋体\" font.height=-9 )\n";

std::unique_ptr<dw::DataStore> rooms()
{
    auto s = std::make_unique<dw::DataStore>();
    QString error;
    EXPECT_EQ(s->create(QString::fromUtf8(roomsText), &error), 1) << error.toStdString();
    for (int r = 1; r <= 150; ++r)
        s->setItem(s->insertRow(0), "fds_fjh", QStringLiteral("房间%1").arg(r));
    return s;
}

// Noise, so that its file is larger than the room left for part of a print.
QByteArray picture()
{
    QImage image(150, 100, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, noise.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A way of printing into `file`; an empty `file`: into the program's printer.
struct Way {
    const char *name;
    std::function<int(const QString &file)> print;
    bool intoProgramPrinter = true;
};

const std::vector<Way> &ways()
{
    static const std::vector<Way> all{
        {"a DataWindow's print",
         [](const QString &file) {
             auto s = rooms();
             dw::DwLayout l = s->layout();
             l.datawindow.set(QStringLiteral("print.filename"), file);
             return printDataWindow(l, *s);
         }},
        {"the PDF output", [](const QString &file) { auto s = rooms(); return printDataWindowToPdf(s->layout(), *s, file); }, false},
        {"a job of two DataWindows",
         [](const QString &file) {
             auto a = rooms(), b = rooms();
             DwPrintJob job(QStringLiteral("收据"), file);
             job.sendRaw(QByteArray("\x1b\x14", 2));
             job.printDataWindow(*a);
             job.printDataWindow(*b);
             return job.close();
         }},
        {"a job's picture",
         [](const QString &file) {
             DwPrintJob job(QStringLiteral("图纸"), file);
             job.printPicture(picture(), 50, 100);
             return job.close();
         }},
        {"a page painted on the target",
         [](const QString &file) {
             std::unique_ptr<PrintTarget> target = file.isEmpty() ? std::make_unique<PrintTarget>(QStringLiteral("屏幕"), PrintResolution::Screen)
                                                                  : std::make_unique<PrintTarget>(QStringLiteral("屏幕"), file, PrintResolution::Screen);
             QPainter p;
             if (!target->begin(p))
                 return -1;
             p.drawImage(QPoint(1, 1), QImage::fromData(picture()));
             p.drawText(20, 400, QStringLiteral("房间1"));
             return target->end(p);
         }},
    };
    return all;
}

struct Room {
    const char *name;
    qint64 bytes;
};

class PrintTargetRoom : public UiTest, public testing::WithParamInterface<Room> {};

void PrintTo(const Room &r, std::ostream *os) { *os << r.name; }

std::string listed(const QStringList &names)
{
    return names.join(u' ').toStdString();
}

QByteArray contentOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(PrintTargetRoom, APrintThatCannotBeWrittenWholeLeavesNothingAndSaysSo)
{
    PrintRoom room;
    const QString earlier = room.path(QStringLiteral("早先.pdf"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 kept\n");
    }
    const QString chosen = room.path(QStringLiteral("打印.pdf"));
    for (bool program : {false, true}) {
        resetProgramPrinter();
        if (program) {
            responder.answerPrinter(1, chosen);
            ASSERT_EQ(printerSetup(), 1);
        }
        for (const Way &way : ways()) {
            if (program && !way.intoProgramPrinter)
                continue;
            SCOPED_TRACE(std::string(way.name) + (program ? ", the program's printer" : ", a named file"));
            room.leave(GetParam().bytes);
            responder.clear();
            responder.answer(1, QStringLiteral("打印失败!"));
            EXPECT_EQ(way.print(program ? QString() : chosen), -1);
            EXPECT_EQ(listed(responder.messageTexts()), "打印失败!");
            EXPECT_EQ(listed(room.files()), "早先.pdf");
            EXPECT_EQ(contentOf(earlier), QByteArray("%PDF-1.4 kept\n"));

            // With room, the same print is whole, under the chosen name.
            room.free();
            refusalToldEnds();
            responder.clear();
            EXPECT_EQ(way.print(program ? QString() : chosen), 1);
            EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
            EXPECT_EQ(listed(room.files()), "打印.pdf 早先.pdf");
            EXPECT_TRUE(pdfText(chosen).contains(QStringLiteral("房间1")) || contentOf(chosen).contains("/Image"));
            ASSERT_TRUE(QFile::remove(chosen));
        }
    }
}

// The disk of the test's own where it can be mounted; the room of the print's file otherwise.
INSTANTIATE_TEST_SUITE_P(Rooms, PrintTargetRoom, testing::Values(Room{"none", 0}, Room{"part", 4096}),
                         [](const testing::TestParamInfo<Room> &i) { return std::string(i.param.name); });

class PrintTargetFile : public UiTest {
protected:
    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    void choose(const QString &pdf)
    {
        responder.answerPrinter(1, pdf);
        ASSERT_EQ(printerSetup(), 1);
    }
};

// A room short by one byte is as good as none: the file's last write fails too.
TEST_F(PrintTargetFile, OneByteShortIsNotWhole)
{
    auto s = rooms();
    const QString whole = file(QStringLiteral("whole.pdf"));
    ASSERT_EQ(printDataWindowToPdf(s->layout(), *s, whole), 1);
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, 0);
    ASSERT_TRUE(QFile::remove(whole));
    {
        const PrintFileRoom room(size - 1);
        responder.answer(1, QStringLiteral("打印失败!"));
        EXPECT_EQ(printDataWindowToPdf(s->layout(), *s, whole), -1);
    }
    EXPECT_EQ(listed(files()), "");
    const PrintFileRoom room(size);
    refusalToldEnds();
    EXPECT_EQ(printDataWindowToPdf(s->layout(), *s, whole), 1);
    EXPECT_EQ(QFileInfo(whole).size(), size);
}

// Another print (here or on another workstation) takes the free name while this one is painted: this
// one takes the next, and the other file is left as it was.
TEST_F(PrintTargetFile, ANameTakenWhileThePrintIsPaintedIsLeftToItsFile)
{
    const QString chosen = file(QStringLiteral("收据.pdf"));
    choose(chosen);
    for (const QStringList &takenMeanwhile : {QStringList{QStringLiteral("收据.pdf")},
                                              QStringList{QStringLiteral("收据-3.pdf"), QStringLiteral("收据-4.pdf")}}) {
        SCOPED_TRACE(takenMeanwhile.join(u' ').toStdString());
        PrintTarget target(QStringLiteral("收据"));
        QPainter p;
        ASSERT_TRUE(target.begin(p));
        p.drawText(100, 100, QStringLiteral("房间1"));
        for (const QString &name : takenMeanwhile) {
            QFile other(file(name));
            ASSERT_TRUE(other.open(QIODevice::NewOnly));
            other.write("other");
        }
        ASSERT_EQ(target.end(p), 1);
        for (const QString &name : takenMeanwhile)
            EXPECT_EQ(contentOf(file(name)), QByteArray("other")) << name.toStdString();
        EXPECT_EQ(target.writtenFile(), takenMeanwhile.size() == 1 ? file(QStringLiteral("收据-2.pdf")) : file(QStringLiteral("收据-5.pdf")));
        EXPECT_EQ(listed(textLines(pdfText(target.writtenFile()))), "房间1");
    }
    EXPECT_EQ(listed(files()), "收据-2.pdf 收据-3.pdf 收据-4.pdf 收据-5.pdf 收据.pdf");
}

// The file chosen in the set-up that was there (its dialog asked, and the operator agreed to replace
// it) takes the next print, which failing leaves it as it was; the prints after take files of their
// own. A file that was not there when chosen is never replaced.
TEST_F(PrintTargetFile, TheChosenFileWhoseReplacementWasAgreedTakesTheNextPrintOnly)
{
    auto s = rooms();
    const QString chosen = file(QStringLiteral("收据.pdf"));
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    choose(chosen);
    {
        const PrintFileRoom none(0);
        responder.answer(1, QStringLiteral("打印失败!"));
        EXPECT_EQ(printDataWindow(*s), -1);
    }
    EXPECT_EQ(contentOf(chosen), QByteArray("old"));
    refusalToldEnds();
    EXPECT_EQ(printDataWindow(*s), 1);
    EXPECT_TRUE(contentOf(chosen).startsWith("%PDF-"));
    const QByteArray first = contentOf(chosen);
    EXPECT_EQ(printDataWindow(*s), 1);
    EXPECT_EQ(contentOf(chosen), first);
    EXPECT_EQ(listed(files()), "收据-2.pdf 收据.pdf");

    // Chosen while it was not there: no question was asked, nothing is replaced.
    const QString fresh = file(QStringLiteral("新.pdf"));
    choose(fresh);
    QFile(fresh).open(QIODevice::NewOnly);
    EXPECT_EQ(printDataWindow(*s), 1);
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("新-2.pdf"))));
    EXPECT_EQ(responder.pending(), 0);
}

// The door: a printer or a PDF writer is made only by the print's target, so no print goes around
// the rule; the set-up dialog works on the program's printer object.
TEST(PrintTargetDoor, NoPrinterOrPdfWriterIsMadeElsewhere)
{
    static const QRegularExpression made(
        QStringLiteral("\\b(QPrinter|QPdfWriter)\\b\\s*(\\w+\\s*[({;]|[({])|<\\s*(QPrinter|QPdfWriter)\\s*>\\s*\\(|new\\s+(QPrinter|QPdfWriter)\\b"));
    QStringList found;
    int read = 0;
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/runtime/ui/ProgramPrinter.cpp")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        QString text = QString::fromUtf8(f.readAll());
        text.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        for (const QRegularExpressionMatch &m : made.globalMatch(text))
            found << path.mid(int(qstrlen(VQ_SOURCE_DIR)) + 1) + QStringLiteral(": ") + m.captured(0);
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
