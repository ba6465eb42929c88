#pragma once
// The program's printer: the one the printer set-up chose, kept until the program ends; before any
// choice, the machine's default printer. Every print starts from it.
//
// Every print goes out through a PrintTarget: a printer through a QPrinter, a PDF file through a PDF
// writer on a file the target holds. Qt's printer into a file answers success whatever its writes
// did, so a file is written beside its name and takes the name only once it is whole on disk.

#include <QtGlobal>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QString;

namespace vq::ui {

// The printer object the set-up dialog works on.
QPrinter &programPrinter();
// Whether the set-up dialog has chosen a printer (or a file) in this run of the program.
bool programPrinterChosen();
// The first name at `file` or beside it that names nothing yet: the name itself, else "name-2.pdf",
// "name-3.pdf", ...
QString freeFileBeside(const QString &file);
// Whether a print of `what` (收据, 屏幕, ...) has somewhere to go; when it has not, asks under `title`
// "没有可用的打印机，<what>未能打印。现在设置打印机（或打印到PDF文件）吗？" and runs the set-up on Yes.
bool programPrinterReady(const QString &title, const QString &what);
// Whether a print has somewhere to go: the printer chosen, or the machine's default printer.
bool programPrinterAvailable();
// What a print dialog shows as the printer: the file or printer chosen, else the machine's default
// printer; "?" when there is none.
QString programPrinterName();
// The printer set-up dialog on the program's printer, through the dialog seam; 1 chosen, 0 cancelled.
// A PDF file chosen there that is already on disk was agreed to be replaced (the dialog asks): the
// next print goes into it.
int printerSetup();
// Forgets the choice (a test's end).
void resetProgramPrinter();

// A print's pages at the resolution of a printer, or of the screen (a picture of the screen at its
// own size).
enum class PrintResolution { High, Screen };

// Where one print goes. Into the program's printer: its printer, or, chosen as a PDF file, that file
// for the first print after the operator agreed to replace it, else a file of the print's own at the
// first free name beside it, never replacing a name taken meanwhile. Into a named file: that file,
// replacing what was there (the operator was asked, or the layout names it). A print that cannot
// begin or be written whole leaves no file and is told "打印失败!" once (unless its window tells it,
// PrintFailureToldByCaller); the frame's status line names the file a print wrote.
class PrintTarget {
public:
    explicit PrintTarget(const QString &documentName, PrintResolution resolution = PrintResolution::High);
    PrintTarget(const QString &documentName, const QString &file, PrintResolution resolution = PrintResolution::High);
    ~PrintTarget();
    PrintTarget(const PrintTarget &) = delete;
    PrintTarget &operator=(const PrintTarget &) = delete;

    bool toFile() const;
    // The printer's name, for the control codes sent to it in raw mode.
    QString printerName() const;
    // Page layouts are set on it before each page's painting.
    QPagedPaintDevice &device();
    int resolution() const;
    void setResolution(int dpi);
    // Starts painting onto the device; false, told, when it cannot (again at every later call).
    bool begin(QPainter &p);
    // Ends the painting and hands it to the printer or puts the whole file in place. 1; -1, told,
    // when it could not, and no file is left. A target never begun leaves nothing and answers 1.
    int end(QPainter &p);
    // The painting stopped short: no file is left; `tell` says "打印失败!" (a page the device
    // refused), else nothing (the operator cancelled). -1.
    int abandon(QPainter &p, bool tell);
    // The file the print went into, once it has ended; empty for a printer.
    QString writtenFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// While one lives, a print that fails is not told by its target: the window tells the failure in
// words of its own (a text or a title its screen gives), as it would for any other cause.
class PrintFailureToldByCaller {
public:
    PrintFailureToldByCaller();
    ~PrintFailureToldByCaller();
    PrintFailureToldByCaller(const PrintFailureToldByCaller &) = delete;
    PrintFailureToldByCaller &operator=(const PrintFailureToldByCaller &) = delete;
};

// For tests where no small disk of their own can be mounted: while one lives, a print's file takes
// `bytes` at most and every write beyond fails, as on a disk with that much room.
class PrintFileRoom {
public:
    explicit PrintFileRoom(qint64 bytes);
    ~PrintFileRoom();
    PrintFileRoom(const PrintFileRoom &) = delete;
    PrintFileRoom &operator=(const PrintFileRoom &) = delete;

private:
    qint64 m_previous;
};

} // namespace vq::ui
