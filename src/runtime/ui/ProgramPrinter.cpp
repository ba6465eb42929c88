#include "ProgramPrinter.h"

#include "Application.h"
#include "Dialogs.h"
#include "Frame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QString>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace vq::ui {

namespace {

struct Kept {
    std::unique_ptr<QPrinter> printer;
    bool chosen = false;
    // The file chosen in the set-up that was on disk then: its replacement was agreed there.
    QString replaceAgreed;
};

Kept &kept()
{
    static Kept k;
    if (!k.printer)
        k.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return k;
}

bool chosenFile(const QPrinter &p)
{
    return p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty();
}

} // namespace

QPrinter &programPrinter()
{
    return *kept().printer;
}

bool programPrinterChosen()
{
    return kept().chosen;
}

QString freeFileBeside(const QString &file)
{
    if (!QFileInfo::exists(file))
        return file;
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.dir().filePath(info.completeBaseName());
    for (int n = 2;; ++n) {
        const QString next = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(next))
            return next;
    }
}

bool programPrinterReady(const QString &title, const QString &what)
{
    if (programPrinterAvailable())
        return true;
    if (messageBox(title,
                   QStringLiteral("没有可用的打印机，%1未能打印。现在设置打印机（或打印到PDF文件）吗？").arg(what), Icon::Question,
                   Buttons::YesNo, 1)
        != 1)
        return false;
    return printerSetup() == 1 && programPrinterAvailable();
}

bool programPrinterAvailable()
{
    if (!kept().chosen)
        return !QPrinterInfo::defaultPrinter().isNull();
    const QPrinter &chosen = programPrinter();
    return chosenFile(chosen) || !QPrinterInfo::printerInfo(chosen.printerName()).isNull();
}

QString programPrinterName()
{
    if (!programPrinterAvailable())
        return QStringLiteral("?");
    if (!kept().chosen)
        return QPrinterInfo::defaultPrinter().printerName();
    const QPrinter &chosen = programPrinter();
    return chosenFile(chosen) ? chosen.outputFileName() : chosen.printerName();
}

int printerSetup()
{
    // A cancelled dialog leaves the previous choice as it was.
    QPrinter &p = programPrinter();
    const QString name = p.printerName();
    const QString file = p.outputFileName();
    const QPrinter::OutputFormat format = p.outputFormat();
    if (dialogs().printerSetup(p) == 1) {
        kept().chosen = true;
        // The dialog takes a file that is there only once the operator has agreed to replace it.
        kept().replaceAgreed = chosenFile(p) && QFileInfo::exists(p.outputFileName()) ? p.outputFileName() : QString();
        return 1;
    }
    p.setOutputFormat(format);
    if (format == QPrinter::PdfFormat)
        p.setOutputFileName(file);
    else
        p.setPrinterName(name);
    return 0;
}

void resetProgramPrinter()
{
    kept().printer.reset();
    kept().chosen = false;
    kept().replaceAgreed.clear();
}

// ---- the print's target ------------------------------------------------------------------------

namespace {

int &failuresToldByCaller()
{
    static int n = 0;
    return n;
}

qint64 &fileRoom()
{
    static qint64 bytes = -1;
    return bytes;
}

// A print's file while it is written: a temporary beside its name that keeps whether any write
// failed, since the PDF writer looks at none of them.
class FileBeside : public QIODevice {
public:
    bool start(const QString &name)
    {
        const QFileInfo info(name);
        for (int n = 1; n < 100; ++n) {
            m_file.setFileName(info.dir().filePath(QStringLiteral(".%1.%2-%3.part")
                                                       .arg(info.fileName())
                                                       .arg(QCoreApplication::applicationPid())
                                                       .arg(n)));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return open(QIODevice::WriteOnly);
            // Only a name another print holds is worth the next try.
            if (!QFileInfo::exists(m_file.fileName()))
                break;
        }
        m_file.setFileName(QString());
        return false;
    }
    // Flushed and synced: the file is on disk whole, or false.
    bool finish()
    {
        close();
        if (!m_file.isOpen())
            return false;
        bool whole = !m_failed && m_file.flush();
#ifdef Q_OS_WIN
        whole = whole && ::_commit(m_file.handle()) == 0;
#else
        whole = whole && ::fsync(m_file.handle()) == 0;
#endif
        m_file.close();
        return whole && m_file.error() == QFileDevice::NoError;
    }
    void discard()
    {
        close();
        m_file.close();
        if (!m_file.fileName().isEmpty())
            QFile::remove(m_file.fileName());
    }
    QString temporary() const { return m_file.fileName(); }
    // The temporary has taken its name: nothing of it is left to remove.
    void placed() { m_file.setFileName(QString()); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_failed)
            return -1;
        const qint64 room = fileRoom() < 0 ? len : std::min(len, std::max<qint64>(0, fileRoom() - m_written));
        const qint64 n = room > 0 ? m_file.write(data, room) : 0;
        if (n > 0)
            m_written += n;
        if (n != len) {
            m_failed = true;
            return -1;
        }
        return n;
    }

private:
    QFile m_file;
    qint64 m_written = 0;
    bool m_failed = false;
};

enum class Placed { Yes, Taken, Failed };

// Gives the written file `temporary` the name `name`, in one step. Without `replace`, only while
// nothing has that name.
Placed place(const QString &temporary, const QString &name, bool replace)
{
    if (replace) {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()), std::filesystem::path(name.toStdU16String()), ec);
        return ec ? Placed::Failed : Placed::Yes;
    }
#ifdef Q_OS_WIN
    // Windows' own rename never replaces.
    if (::_wrename(reinterpret_cast<const wchar_t *>(temporary.utf16()), reinterpret_cast<const wchar_t *>(name.utf16())) == 0)
        return Placed::Yes;
    return errno == EEXIST || errno == EACCES ? (QFileInfo::exists(name) ? Placed::Taken : Placed::Failed) : Placed::Failed;
#else
    const QByteArray from = QFile::encodeName(temporary), to = QFile::encodeName(name);
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return Placed::Yes;
    }
    if (errno == EEXIST)
        return Placed::Taken;
    // A file system without links (a FAT stick, some network shares): a rename, looking first.
    if ((errno == EPERM || errno == EOPNOTSUPP) && !QFileInfo::exists(name))
        return ::rename(from.constData(), to.constData()) == 0 ? Placed::Yes : Placed::Failed;
    return Placed::Failed;
#endif
}

int screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

struct PrintTarget::Impl {
    // The file asked for; empty for a printer.
    QString file;
    // The program's printer's file: the first free name beside it unless its replacement was agreed.
    bool programFile = false;
    std::unique_ptr<QPrinter> printer;
    FileBeside beside;
    std::unique_ptr<QPdfWriter> writer;
    bool begun = false;
    bool failed = false;
    QString written;

    void openFile(const QString &name, const QString &documentName, PrintResolution resolution)
    {
        file = name;
        writer = std::make_unique<QPdfWriter>(&beside);
        writer->setTitle(documentName);
        writer->setResolution(resolution == PrintResolution::Screen ? screenDpi() : 1200);
    }
    int fail()
    {
        if (!failed && failuresToldByCaller() == 0) {
            messageBox(Application::instance().promptTitle(), QStringLiteral("打印失败!"), Icon::Exclamation);
            // The window's own word for the same failure would only repeat it.
            refusalTold(QString());
        }
        failed = true;
        return -1;
    }
    bool putInPlace()
    {
        Kept &k = kept();
        if (programFile && !k.replaceAgreed.isEmpty() && k.replaceAgreed == file) {
            if (place(beside.temporary(), file, true) != Placed::Yes)
                return false;
            k.replaceAgreed.clear();
            written = file;
            return true;
        }
        if (!programFile) {
            if (place(beside.temporary(), file, true) != Placed::Yes)
                return false;
            written = file;
            return true;
        }
        // Another print, here or on another workstation, may take the free name first.
        for (int tries = 0; tries < 1000; ++tries) {
            const QString name = freeFileBeside(file);
            switch (place(beside.temporary(), name, false)) {
            case Placed::Yes:
                written = name;
                return true;
            case Placed::Taken:
                continue;
            case Placed::Failed:
                return false;
            }
        }
        return false;
    }
};

PrintTarget::PrintTarget(const QString &documentName, PrintResolution resolution) : d(std::make_unique<Impl>())
{
    const QPrinter &chosen = programPrinter();
    if (kept().chosen && chosenFile(chosen)) {
        d->programFile = true;
        d->openFile(chosen.outputFileName(), documentName, resolution);
        return;
    }
    d->printer = std::make_unique<QPrinter>(resolution == PrintResolution::Screen ? QPrinter::ScreenResolution : QPrinter::HighResolution);
    if (kept().chosen) {
        d->printer->setOutputFormat(QPrinter::NativeFormat);
        d->printer->setPrinterName(chosen.printerName());
    }
    d->printer->setDocName(documentName);
    // Copies are painted one by one, as the print asks for them.
    d->printer->setCopyCount(1);
}

PrintTarget::PrintTarget(const QString &documentName, const QString &file, PrintResolution resolution)
    : d(std::make_unique<Impl>())
{
    d->openFile(file, documentName, resolution);
}

PrintTarget::~PrintTarget()
{
    d->beside.discard();
}

bool PrintTarget::toFile() const
{
    return !d->printer;
}

QString PrintTarget::printerName() const
{
    return d->printer ? d->printer->printerName() : QString();
}

QPagedPaintDevice &PrintTarget::device()
{
    if (d->printer)
        return *d->printer;
    return *d->writer;
}

int PrintTarget::resolution() const
{
    return d->printer ? d->printer->resolution() : d->writer->resolution();
}

void PrintTarget::setResolution(int dpi)
{
    if (d->printer)
        d->printer->setResolution(dpi);
    else
        d->writer->setResolution(dpi);
}

bool PrintTarget::begin(QPainter &p)
{
    if (d->failed)
        return false;
    if (d->printer ? p.begin(d->printer.get()) : d->beside.start(d->file) && p.begin(d->writer.get())) {
        d->begun = true;
        return true;
    }
    d->beside.discard();
    d->fail();
    return false;
}

int PrintTarget::end(QPainter &p)
{
    if (d->failed)
        return -1;
    if (!d->begun)
        return 1;
    d->begun = false;
    const bool ended = p.end();
    if (d->printer)
        return ended ? 1 : d->fail();
    if (!ended || !d->beside.finish() || !d->putInPlace()) {
        d->beside.discard();
        return d->fail();
    }
    d->beside.placed();
    if (Frame *frame = Frame::current())
        frame->setMicroHelp(QStringLiteral("已打印到文件“%1”").arg(QDir::toNativeSeparators(d->written)));
    return 1;
}

int PrintTarget::abandon(QPainter &p, bool tell)
{
    if (p.isActive())
        p.end();
    d->begun = false;
    d->beside.discard();
    return tell ? d->fail() : -1;
}

QString PrintTarget::writtenFile() const
{
    return d->written;
}

PrintFailureToldByCaller::PrintFailureToldByCaller()
{
    ++failuresToldByCaller();
}

PrintFailureToldByCaller::~PrintFailureToldByCaller()
{
    --failuresToldByCaller();
}

PrintFileRoom::PrintFileRoom(qint64 bytes) : m_previous(fileRoom())
{
    fileRoom() = bytes;
}

PrintFileRoom::~PrintFileRoom()
{
    fileRoom() = m_previous;
}

} // namespace vq::ui
