#pragma once
// The program's printer: the one the printer set-up chose, kept until the program ends; before any
// choice, the machine's default printer. Every print starts from it.

class QPrinter;
class QString;

namespace vq::ui {

// The printer object the set-up dialog works on.
QPrinter &programPrinter();
// Whether the set-up dialog has chosen a printer (or a file) in this run of the program.
bool programPrinterChosen();
// Points a print's own printer at the program's printer: its printer, or, where a file was chosen,
// a file of this job's own beside it (the chosen name while nothing is there, else the first free
// "name-2.pdf", "name-3.pdf", ...), so that no print replaces an earlier one.
void useProgramPrinter(QPrinter &printer);
// The first name at `file` or beside it that names nothing yet.
QString freeFileBeside(const QString &file);
// Whether a print of `what` (收据, 屏幕, ...) has somewhere to go; when it has not, asks under `title`
// "没有可用的打印机，<what>未能打印。现在设置打印机（或打印到PDF文件）吗？" and runs the set-up on Yes.
bool programPrinterReady(const QString &title, const QString &what);
// Tells that a print's job could not begin ("打印失败!") under `title`.
void tellPrintFailed(const QString &title);
// Whether a print has somewhere to go: the printer chosen, or the machine's default printer.
bool programPrinterAvailable();
// What a print dialog shows as the printer: the file or printer chosen, else the machine's default
// printer; "?" when there is none.
QString programPrinterName();
// The printer set-up dialog on the program's printer, through the dialog seam; 1 chosen, 0 cancelled.
int printerSetup();
// Forgets the choice (a test's end).
void resetProgramPrinter();

} // namespace vq::ui
