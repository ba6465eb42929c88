#include "DwPrint.h"

#include "PictureBytes.h"
#include "Application.h"
#include "ProgramPrinter.h"
#include "Units.h"

#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QSaveFile>
#include <algorithm>
#include <set>

namespace vq::ui {

std::optional<QPageSize> paperSize(int code)
{
    using S = QPageSize;
    static const S::PageSizeId ids[] = {
        S::Letter, S::Letter, S::Tabloid, S::Ledger, S::Legal, S::Statement, S::Executive, S::A3, S::A4,
        S::A4, S::A5, S::JisB4, S::JisB5, S::Folio, S::Quarto, S::Imperial10x14, S::Tabloid, S::Note,
        S::Envelope9, S::Envelope10, S::Envelope11, S::Envelope12, S::Envelope14, S::AnsiC, S::AnsiD,
        S::AnsiE, S::EnvelopeDL, S::EnvelopeC5, S::EnvelopeC3, S::EnvelopeC4, S::EnvelopeC6,
        S::EnvelopeC65, S::EnvelopeB4, S::EnvelopeB5, S::EnvelopeB6, S::EnvelopeItalian,
        S::EnvelopeMonarch, S::EnvelopePersonal, S::FanFoldUS, S::FanFoldGerman, S::FanFoldGermanLegal,
    };
    if (code < 1 || code > int(std::size(ids)))
        return std::nullopt;
    return QPageSize(ids[code - 1]);
}

DwPrintSettings DwPrintSettings::fromLayout(const dw::DwLayout &layout)
{
    const dw::PropertyMap &d = layout.datawindow;
    DwPrintSettings s;
    s.orientation = d.number(u"print.orientation", 0);
    s.paper = d.number(u"print.paper.size", 0);
    if (d.contains(u"print.margin.left") || d.contains(u"print.margin.top") || d.contains(u"print.margin.right")
        || d.contains(u"print.margin.bottom"))
        s.margins = QMarginsF(units::toMillimetresX(d.number(u"print.margin.left")),
                              units::toMillimetresY(d.number(u"print.margin.top")),
                              units::toMillimetresX(d.number(u"print.margin.right")),
                              units::toMillimetresY(d.number(u"print.margin.bottom")));
    s.copies = std::max(1, d.number(u"print.copies", 1));
    s.collate = d.flag(u"print.collate", true);
    s.range = d.value(u"print.page.range").trimmed();
    s.rangeInclude = d.number(u"print.page.rangeinclude", 0);
    s.fileName = d.value(u"print.filename").trimmed();
    s.documentName = d.value(u"print.documentname");
    s.prompt = d.flag(u"print.prompt");
    return s;
}

QPageLayout DwPrintSettings::pageLayout(const QPageLayout &base) const
{
    QPageLayout l = base;
    l.setUnits(QPageLayout::Millimeter);
    if (auto size = paperSize(paper))
        l.setPageSize(*size, QMarginsF());
    if (orientation == 1)
        l.setOrientation(QPageLayout::Landscape);
    else if (orientation == 2)
        l.setOrientation(QPageLayout::Portrait);
    l.setMinimumMargins(QMarginsF());
    l.setMargins(margins ? *margins : (base.margins(QPageLayout::Millimeter).isNull() ? QMarginsF(10, 10, 10, 10)
                                                                                        : base.margins(QPageLayout::Millimeter)));
    return l;
}

std::vector<int> pagesInRange(const QString &range, int pageCount)
{
    std::set<int> pages;
    if (range.trimmed().isEmpty()) {
        for (int p = 1; p <= pageCount; ++p)
            pages.insert(p);
    }
    for (const QString &part : range.split(u',', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        const qsizetype dash = t.indexOf(u'-');
        bool ok1 = true, ok2 = true;
        int from, to;
        if (dash < 0) {
            from = to = t.toInt(&ok1);
        } else {
            const QString a = t.left(dash).trimmed(), b = t.mid(dash + 1).trimmed();
            from = a.isEmpty() ? 1 : a.toInt(&ok1);
            to = b.isEmpty() ? pageCount : b.toInt(&ok2);
        }
        if (!ok1 || !ok2)
            continue;
        for (int p = std::max(1, from); p <= std::min(to, pageCount); ++p)
            pages.insert(p);
    }
    return {pages.begin(), pages.end()};
}

std::vector<int> pagesInRange(const QString &range, int pageCount, int rangeInclude)
{
    std::vector<int> pages = pagesInRange(range, pageCount);
    if (rangeInclude == 1 || rangeInclude == 2)
        std::erase_if(pages, [rangeInclude](int p) { return (p % 2 == 1) != (rangeInclude == 1); });
    return pages;
}

// ---- pages -----------------------------------------------------------------------------------

// The rows as the page being painted sees them: page(), pageCount() and "for page".
class DwPages::PageContext : public dw::ExprContext {
public:
    PageContext(const dw::ExprContext &base, const std::vector<DwPage> &pages) : m_base(base), m_pages(pages) {}
    void setPage(int page)
    {
        if (page != m_page)
            m_cache.clear();
        m_page = page;
    }
    int columnIndex(const QString &name) const override { return m_base.columnIndex(name); }
    QVariant columnValue(int column, int row) const override { return m_base.columnValue(column, row); }
    int rowCount() const override { return m_base.rowCount(); }
    int currentRow() const override { return m_base.currentRow(); }
    bool groupRange(int level, int row, int &first, int &last) const override { return m_base.groupRange(level, row, first, last); }
    bool pageRange(int, int &first, int &last) const override
    {
        const DwPage &p = m_pages[size_t(m_page - 1)];
        first = p.firstRow;
        last = p.lastRow;
        return first > 0;
    }
    int page(int) const override { return m_page; }
    int pageCount() const override { return int(m_pages.size()); }
    QString describe(const QString &what) const override { return m_base.describe(what); }
    QString lookupDisplay(int column, int row) const override { return m_base.lookupDisplay(column, row); }
    QVariant crosstabSum(int n, int row) const override { return m_base.crosstabSum(n, row); }
    dw::ExprCache *exprCache() const override { return &m_cache; }

private:
    const dw::ExprContext &m_base;
    const std::vector<DwPage> &m_pages;
    int m_page = 1;
    mutable dw::ExprCache m_cache;
};

DwPages::DwPages(DwPainter &painter, const dw::DwLayout &layout, const dw::ExprContext &rows)
    : m_painter(painter), m_layout(layout), m_rows(rows)
{
}

DwPages::~DwPages() = default;

void DwPages::paginate(QSize size)
{
    m_size = size;
    m_plan.build(m_layout, m_rows);
    const int fixed = units::toPixelsY(m_plan.headerHeight()) + units::toPixelsY(m_plan.footerHeight());
    m_pages = m_plan.paginate(std::max(1, units::fromPixelsY(size.height() - fixed)));
    m_context = std::make_unique<PageContext>(m_rows, m_pages);
}

int DwPages::pageCount() const
{
    return int(m_pages.size());
}

void DwPages::paint(QPainter &p, int page)
{
    if (page < 1 || page > pageCount())
        return;
    const DwPage &pg = m_pages[size_t(page - 1)];
    m_context->setPage(page);
    m_painter.setContext(m_context.get());
    DwPaintState state;
    state.width = m_size.width();
    const int row = pageRow(pg);
    state.firstRow = pg.firstRow;
    p.save();
    state.page = QRect(QPoint(0, 0), m_size);
    const int pageUnits = units::fromPixelsY(m_size.height());
    m_painter.paintBand(p, BandKind::Background, 0, row, pageUnits, QPoint(0, 0), state);
    int y = 0;
    if (m_plan.headerHeight() > 0) {
        m_painter.paintBand(p, BandKind::Header, 0, row, m_plan.headerHeight(), QPoint(0, y), state);
        y += units::toPixelsY(m_plan.headerHeight());
    }
    const int top = m_plan.runTop(pg.firstRun);
    for (int i = pg.firstRun; i < pg.lastRun; ++i)
        m_painter.paintBand(p, m_plan.run(i), QPoint(0, y + units::toPixelsY(m_plan.runTop(i) - top)), state);
    if (m_plan.footerHeight() > 0)
        m_painter.paintBand(p, BandKind::Footer, 0, row, m_plan.footerHeight(),
                            QPoint(0, m_size.height() - units::toPixelsY(m_plan.footerHeight())), state);
    m_painter.paintBand(p, BandKind::Foreground, 0, row, pageUnits, QPoint(0, 0), state);
    p.restore();
    m_painter.setContext(nullptr);
}

int DwPages::pageRow(const DwPage &pg) const
{
    // Header and footer objects see the page's first row (the last row on a page without rows).
    return pg.firstRow > 0 ? pg.firstRow : (pg.firstRun < m_plan.runCount() ? m_plan.run(pg.firstRun).row : m_rows.rowCount());
}

int DwPages::pageOfRow(int row) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].firstRow > 0 && m_pages[i].firstRow <= row && row <= m_pages[i].lastRow)
            return int(i) + 1;
    return 0;
}

bool DwPages::bandAt(int page, QPoint pos, BandRun &run, QPoint &origin) const
{
    if (page < 1 || page > pageCount() || pos.x() < 0 || pos.y() < 0 || pos.y() >= m_size.height())
        return false;
    const DwPage &pg = m_pages[size_t(page - 1)];
    const int header = units::toPixelsY(m_plan.headerHeight());
    const int footer = units::toPixelsY(m_plan.footerHeight());
    if (pos.y() < header) {
        run = BandRun{BandKind::Header, 0, pageRow(pg), m_plan.headerHeight()};
        origin = QPoint(0, 0);
        return true;
    }
    if (footer > 0 && pos.y() >= m_size.height() - footer) {
        run = BandRun{BandKind::Footer, 0, pageRow(pg), m_plan.footerHeight()};
        origin = QPoint(0, m_size.height() - footer);
        return true;
    }
    const int top = m_plan.runTop(pg.firstRun);
    for (int i = pg.firstRun; i < pg.lastRun; ++i) {
        const BandRun r = m_plan.run(i);
        const int y = header + units::toPixelsY(m_plan.runTop(i) - top);
        if (pos.y() >= y && pos.y() < y + units::toPixelsY(r.height)) {
            run = r;
            origin = QPoint(0, y);
            return true;
        }
    }
    return false;
}

bool DwPages::rowOrigin(int page, int row, QPoint &origin) const
{
    return pageOfRow(row) == page && bandOrigin(page, BandKind::Detail, 0, row, origin);
}

bool DwPages::bandOrigin(int page, BandKind kind, int level, int row, QPoint &origin) const
{
    if (page < 1 || page > pageCount())
        return false;
    switch (kind) {
    case BandKind::Header:
    case BandKind::Background:
    case BandKind::Foreground:
        origin = QPoint(0, 0);
        return true;
    case BandKind::Footer:
        origin = QPoint(0, m_size.height() - units::toPixelsY(m_plan.footerHeight()));
        return true;
    default:
        break;
    }
    const DwPage &pg = m_pages[size_t(page - 1)];
    const int run = m_plan.runOfBand(kind, level, row);
    if (run < pg.firstRun || run >= pg.lastRun)
        return false;
    origin = QPoint(0, units::toPixelsY(m_plan.headerHeight()) + units::toPixelsY(m_plan.runTop(run) - m_plan.runTop(pg.firstRun)));
    return true;
}

// ---- painting onto paged devices --------------------------------------------------------------

namespace {

// Paints the pages of one DataWindow onto a device whose painter is already active. `fresh` says
// whether the device stands on an empty page. Answers the pages painted, or -1 when stopped.
std::function<void(int, int)> &printStep()
{
    static std::function<void(int, int)> step;
    return step;
}

int paintInto(QPainter &p, QPagedPaintDevice &device, int resolution, const dw::DwLayout &layout,
              const dw::ExprContext &rows, const DwPrintSettings &settings, bool fresh,
              const std::function<bool(int)> &keepGoing)
{
    DwPainter painter;
    // The rows of a store whose own layout is printed tell its changes by their revision: every
    // field painted then asks a number, not a fingerprint of the whole layout.
    const auto *store = dynamic_cast<const dw::DataStore *>(&rows);
    if (store && &store->layout() == &layout)
        painter.setSource(&layout, &rows, [store] { return store->layoutRevision(); });
    else
        painter.setSource(&layout, &rows);
    DwPages pages(painter, layout, rows);
    const double scale = resolution / 96.0;
    const QRect area = device.pageLayout().paintRectPixels(resolution);
    pages.paginate(QSize(int(area.width() / scale), int(area.height() / scale)));
    const std::vector<int> chosen = pagesInRange(settings.range, pages.pageCount(), settings.rangeInclude);
    std::vector<int> order;
    for (int c = 0; c < (settings.collate ? settings.copies : 1); ++c)
        for (int page : chosen)
            for (int k = 0; k < (settings.collate ? 1 : settings.copies); ++k)
                order.push_back(page);
    int painted = 0;
    const std::function<void(int, int)> step = printStep();
    for (int page : order) {
        if (step)
            step(painted, int(order.size()));
        if (keepGoing && !keepGoing(page))
            return -1;
        if (!fresh && !device.newPage())
            return -1;
        fresh = false;
        p.save();
        p.scale(scale, scale);
        pages.paint(p, page);
        p.restore();
        ++painted;
    }
    return painted;
}

} // namespace

PrintProgress::PrintProgress(std::function<void(int, int)> step) : m_previous(printStep())
{
    printStep() = std::move(step);
}

PrintProgress::~PrintProgress()
{
    printStep() = std::move(m_previous);
}

int printPages(const dw::DwLayout &layout, const dw::ExprContext &rows, QPagedPaintDevice &device,
               int resolution, const DwPrintSettings &settings, const std::function<bool(int)> &keepGoing)
{
    QPainter p;
    if (!p.begin(&device))
        return -1;
    const int n = paintInto(p, device, resolution, layout, rows, settings, true, keepGoing);
    p.end();
    return n < 0 ? -1 : 1;
}

namespace {

int printWith(const dw::DwLayout &layout, const dw::ExprContext &rows, const DwPrintSettings &s, bool cancelDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!s.fileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(s.fileName);
    } else if (!programPrinterReady(Application::instance().promptTitle(), QString())) {
        // Nowhere to print: said, and the set-up offered, as for a receipt.
        return -1;
    } else {
        useProgramPrinter(printer);
    }
    printer.setDocName(s.documentName.isEmpty() ? QStringLiteral("DataWindow") : s.documentName);
    printer.setCopyCount(1);
    printer.setPageLayout(s.pageLayout(printer.pageLayout()));
    std::unique_ptr<QProgressDialog> progress;
    if (cancelDialog) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("正在打印..."), QStringLiteral("取消"), 0, 0);
        progress->setWindowModality(Qt::NonModal);
        progress->setMinimumDuration(0);
        progress->show();
    }
    auto keepGoing = [&](int) {
        if (!progress)
            return true;
        QApplication::processEvents();
        return !progress->wasCanceled();
    };
    return printPages(layout, rows, printer, printer.resolution(), s, keepGoing);
}

} // namespace

int printDataWindow(const dw::DwLayout &layout, const dw::ExprContext &rows, bool showCancelDialog)
{
    return printWith(layout, rows, DwPrintSettings::fromLayout(layout), showCancelDialog);
}

int printDataWindowToPdf(const dw::DwLayout &layout, const dw::ExprContext &rows, const QString &file)
{
    DwPrintSettings s = DwPrintSettings::fromLayout(layout);
    QPdfWriter writer(file);
    writer.setResolution(300);
    writer.setTitle(s.documentName);
    writer.setPageLayout(s.pageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())));
    return printPages(layout, rows, writer, writer.resolution(), s);
}

// ---- the print job ---------------------------------------------------------------------------

struct DwPrintJob::State {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QString file;
    bool open = false;
    bool started = false;
};

DwPrintJob::DwPrintJob(const QString &documentName, const QString &fileName) : d(std::make_unique<State>())
{
    d->file = fileName;
    if (!fileName.isEmpty()) {
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setOutputFileName(fileName);
        d->open = true;
    } else {
        d->open = programPrinterAvailable();
        useProgramPrinter(d->printer);
        // The program's printer chosen as a file: the control codes go beside it, as for a job into a file.
        if (d->printer.outputFormat() == QPrinter::PdfFormat)
            d->file = d->printer.outputFileName();
    }
    d->printer.setDocName(documentName);
}

DwPrintJob::~DwPrintJob()
{
    if (d->open)
        close();
}

bool DwPrintJob::isOpen() const
{
    return d->open;
}

int DwPrintJob::sendRaw(const QByteArray &bytes)
{
    if (!d->open)
        return -1;
    m_raw += bytes;
    return 1;
}

int DwPrintJob::printDataWindow(const dw::DwLayout &layout, const dw::ExprContext &rows)
{
    if (!d->open)
        return -1;
    const DwPrintSettings s = DwPrintSettings::fromLayout(layout);
    d->printer.setPageLayout(s.pageLayout(d->printer.pageLayout()));
    if (!d->started) {
        if (!d->painter.begin(&d->printer))
            return -1;
        d->started = true;
        const int n = paintInto(d->painter, d->printer, d->printer.resolution(), layout, rows, s, true, {});
        m_pages += std::max(0, n);
        return n < 0 ? -1 : 1;
    }
    const int n = paintInto(d->painter, d->printer, d->printer.resolution(), layout, rows, s, m_pages == 0, {});
    m_pages += std::max(0, n);
    return n < 0 ? -1 : 1;
}

namespace {
int rawKeepers = 0;
} // namespace

RawBytesKeptBesideFiles::RawBytesKeptBesideFiles() { ++rawKeepers; }
RawBytesKeptBesideFiles::~RawBytesKeptBesideFiles() { --rawKeepers; }
bool RawBytesKeptBesideFiles::active() { return rawKeepers > 0; }

int DwPrintJob::printPicture(const QByteArray &bytes, int x, int y)
{
    if (!d->open)
        return -1;
    const QImage image = pictureFromBytes(bytes);
    if (image.isNull())
        return -1;
    if (!d->started) {
        if (!d->painter.begin(&d->printer))
            return -1;
        d->started = true;
        m_pages = std::max(m_pages, 1);
    }
    // Its own size: the resolution the file records, else the screen's 96 dots an inch.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    const double res = d->printer.resolution();
    const QRectF target(x * res / 1000.0, y * res / 1000.0, image.width() * res / dpiX, image.height() * res / dpiY);
    d->painter.drawImage(target, image);
    return 1;
}

int DwPrintJob::close()
{
    if (!d->open)
        return -1;
    d->open = false;
    int rc = 1;
    // Control codes first, so that the printer is set up before the pages arrive.
    if (!m_raw.isEmpty()) {
        if (!d->file.isEmpty()) {
            if (RawBytesKeptBesideFiles::active()) {
                QSaveFile f(d->file + QStringLiteral(".raw"));
                if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(m_raw) != m_raw.size() || !f.commit())
                    rc = -1;
            }
        } else {
            QProcess lp;
            lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), d->printer.printerName(), QStringLiteral("-o"),
                                            QStringLiteral("raw")});
            if (!lp.waitForStarted() || lp.write(m_raw) != m_raw.size()) {
                rc = -1;
            } else {
                lp.closeWriteChannel();
                if (!lp.waitForFinished() || lp.exitCode() != 0)
                    rc = -1;
            }
        }
    }
    if (d->started && !d->painter.end())
        rc = -1;
    return rc;
}

} // namespace vq::ui
