#include "ProgramPrinter.h"

#include "Dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <memory>

namespace vq::ui {

namespace {

struct Kept {
    std::unique_ptr<QPrinter> printer;
    bool chosen = false;
};

Kept &kept()
{
    static Kept k;
    if (!k.printer)
        k.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return k;
}

bool toFile(const QPrinter &p)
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

void useProgramPrinter(QPrinter &printer)
{
    if (!kept().chosen)
        return;
    const QPrinter &chosen = programPrinter();
    if (toFile(chosen)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(freeFileBeside(chosen.outputFileName()));
        return;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(chosen.printerName());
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

void tellPrintFailed(const QString &title)
{
    messageBox(title, QStringLiteral("打印失败!"), Icon::Exclamation);
}

bool programPrinterAvailable()
{
    if (!kept().chosen)
        return !QPrinterInfo::defaultPrinter().isNull();
    const QPrinter &chosen = programPrinter();
    return toFile(chosen) || !QPrinterInfo::printerInfo(chosen.printerName()).isNull();
}

QString programPrinterName()
{
    if (!programPrinterAvailable())
        return QStringLiteral("?");
    if (!kept().chosen)
        return QPrinterInfo::defaultPrinter().printerName();
    const QPrinter &chosen = programPrinter();
    return toFile(chosen) ? chosen.outputFileName() : chosen.printerName();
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
}

} // namespace vq::ui
