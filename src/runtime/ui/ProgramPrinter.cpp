#include "ProgramPrinter.h"

#include "Dialogs.h"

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
        printer.setOutputFileName(chosen.outputFileName());
        return;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(chosen.printerName());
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
