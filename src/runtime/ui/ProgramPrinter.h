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
// Points a print's own printer at the program's printer: its printer, or the file chosen.
void useProgramPrinter(QPrinter &printer);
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
