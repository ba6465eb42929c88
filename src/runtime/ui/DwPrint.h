#pragma once
// Printing of a DataWindow: the print properties of the layout (orientation, paper, margins,
// copies, page range, output file), the cutting into pages, and the painting of each page through
// the one painter, onto a printer, a PDF file or the control's preview.
// A print job takes raw bytes (printer control codes) and any number of DataWindows.

#include "DwPainter.h"
#include "runtime/dw/DataStore.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vq::ui {

// The paper codes the system stores (1 Letter ... 8 A3, 9 A4, 11 A5, 13 B5 ... 41); 0 or an
// unknown code gives nothing: the printer's default.
std::optional<QPageSize> paperSize(int code);

struct DwPrintSettings {
    int orientation = 0;        // 0 the printer's default, 1 landscape, 2 portrait
    int paper = 0;
    std::optional<QMarginsF> margins;   // millimetres, from print.margin.* in layout units
    int copies = 1;
    bool collate = true;
    QString range;              // "1-3,5"; empty: every page
    int rangeInclude = 0;       // of those pages: 0 all, 1 the odd ones, 2 the even ones
    QString fileName;           // print into this file (PDF) instead of the printer
    QString documentName;
    bool prompt = false;

    static DwPrintSettings fromLayout(const dw::DwLayout &layout);
    // The page layout these settings give, starting from the printer's own.
    QPageLayout pageLayout(const QPageLayout &base) const;
};

// Page numbers of a range text "1-3,5,8-" within [1, pageCount]; every page when the text is empty.
std::vector<int> pagesInRange(const QString &range, int pageCount);
// The same, keeping only the odd (1) or the even (2) page numbers; 0 keeps all.
std::vector<int> pagesInRange(const QString &range, int pageCount, int rangeInclude);

// The pages of one DataWindow for one page size.
class DwPages {
public:
    DwPages(DwPainter &painter, const dw::DwLayout &layout, const dw::ExprContext &rows);
    ~DwPages();
    DwPages(const DwPages &) = delete;
    DwPages &operator=(const DwPages &) = delete;

    // Cuts the report for pages whose printable area is `size` pixels at 96 dpi.
    void paginate(QSize size);
    int pageCount() const;
    QSize pageSize() const { return m_size; }
    // Paints page `page` (1-based) with its printable area's top-left at (0, 0), in 96-dpi pixels.
    void paint(QPainter &p, int page);
    // The page a detail row is painted on; 0 when none.
    int pageOfRow(int row) const;
    // The band instance painted under `pos` of page `page` (header and footer too) and its top-left,
    // in the page's pixels; false over no band.
    bool bandAt(int page, QPoint pos, BandRun &run, QPoint &origin) const;
    // The top-left of a detail row's band on its page; false when the page does not show the row.
    bool rowOrigin(int page, int row, QPoint &origin) const;
    // The top-left on page `page` of the band of `kind` and `level` that shows `row`: the page's
    // header and footer, or a body band; false when the page does not show that band.
    bool bandOrigin(int page, BandKind kind, int level, int row, QPoint &origin) const;

private:
    class PageContext;
    // The row that header and footer objects show on a page.
    int pageRow(const DwPage &page) const;
    DwPainter &m_painter;
    const dw::DwLayout &m_layout;
    const dw::ExprContext &m_rows;
    BandPlan m_plan;
    std::vector<DwPage> m_pages;
    QSize m_size;
    std::unique_ptr<PageContext> m_context;
};

// While one lives, each page a print is about to paint is told to `step`: the pages painted so far
// and the pages the print paints in all.
class PrintProgress {
public:
    explicit PrintProgress(std::function<void(int done, int total)> step);
    ~PrintProgress();
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;

private:
    std::function<void(int, int)> m_previous;
};

// Prints a DataWindow as its print properties say: into print.filename as PDF when set, else onto
// the program's printer. 1, or -1 (a print that could not be written is told).
int printDataWindow(const dw::DwLayout &layout, const dw::ExprContext &rows, bool showCancelDialog = false);
// Prints a DataWindow into a PDF file, whatever its output file says. 1, or -1.
int printDataWindowToPdf(const dw::DwLayout &layout, const dw::ExprContext &rows, const QString &file);
inline int printDataWindow(const dw::DataStore &store, bool showCancelDialog = false)
{
    return printDataWindow(store.layout(), store, showCancelDialog);
}

// A print job: PrintOpen, PrintSend of raw bytes, PrintDataWindow, PrintClose, through one
// PrintTarget. Raw bytes go to the printer in raw mode ahead of the pages; a job into a file has no
// printer to set up and drops them.
class DwPrintJob {
public:
    // `fileName` empty: the program's printer.
    explicit DwPrintJob(const QString &documentName, const QString &fileName = QString());
    ~DwPrintJob();
    DwPrintJob(const DwPrintJob &) = delete;
    DwPrintJob &operator=(const DwPrintJob &) = delete;

    bool isOpen() const;
    int sendRaw(const QByteArray &bytes);
    int printDataWindow(const dw::DwLayout &layout, const dw::ExprContext &rows);
    int printDataWindow(const dw::DataStore &store) { return printDataWindow(store.layout(), store); }
    // Prints the picture held in `bytes` (an image file's content) at its own size, its top left at
    // (x, y) in thousandths of an inch from the printable area's corner, on the job's current page. 1, or -1
    // when the job is closed or the bytes hold no readable image.
    int printPicture(const QByteArray &bytes, int x = 0, int y = 0);
    // Ends the job and hands it to the printer or puts its whole file in place; 1, or -1 (a job
    // that could not be written is told and leaves no file).
    int close();
    QByteArray rawBytes() const { return m_raw; }
    int pagesPrinted() const { return m_pages; }

private:
    struct State;
    std::unique_ptr<State> d;
    QByteArray m_raw;
    int m_pages = 0;
};

// For tests: while one lives, a job into a file writes its raw bytes beside it, in "<file>.raw",
// so that the codes a window sends can be read back.
class RawBytesKeptBesideFiles {
public:
    RawBytesKeptBesideFiles();
    ~RawBytesKeptBesideFiles();
    RawBytesKeptBesideFiles(const RawBytesKeptBesideFiles &) = delete;
    RawBytesKeptBesideFiles &operator=(const RawBytesKeptBesideFiles &) = delete;
    static bool active();
};

} // namespace vq::ui
