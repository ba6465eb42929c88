#include "DwPrint.h"

#include "PictureBytes.h"
#include "Application.h"
#include "ProgramPrinter.h"
#include "Units.h"

#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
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

std::function<void(int, int)> &printStep()
{
    static std::function<void(int, int)> step;
    return step;
}

// What paintInto answers when it did not paint every page.
constexpr int Stopped = -1;   // the operator cancelled
constexpr int Refused = -2;   // the device would not start a new page

// Paints the pages of one DataWindow onto a device whose painter is already active. `fresh` says
// whether the device stands on an empty page. Answers the pages painted, Stopped or Refused.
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
            return Stopped;
        if (!fresh && !device.newPage())
            return Refused;
        fresh = false;
        p.save();
        p.scale(scale, scale);
        pages.paint(p, page);
        p.restore();
        ++painted;
    }
    return painted;
}

// Paints the pages of a DataWindow into `target`, whose page layout is already set: the pages of
// `settings.range`, `copies` times, and ends it. 1, or -1. `keepGoing` is asked between pages (a
// cancel dialog); false stops, leaving nothing.
int printPages(const dw::DwLayout &layout, const dw::ExprContext &rows, PrintTarget &target, const DwPrintSettings &settings,
               const std::function<bool(int)> &keepGoing = {})
{
    QPainter p;
    if (!target.begin(p))
        return -1;
    const int n = paintInto(p, target.device(), target.resolution(), layout, rows, settings, true, keepGoing);
    if (n < 0)
        return target.abandon(p, n == Refused);
    return target.end(p);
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

namespace {

int printWith(const dw::DwLayout &layout, const dw::ExprContext &rows, const DwPrintSettings &s, bool cancelDialog)
{
    // Nowhere to print: said, and the set-up offered, as for a receipt.
    if (s.fileName.isEmpty() && !programPrinterReady(Application::instance().promptTitle(), QString()))
        return -1;
    const QString name = s.documentName.isEmpty() ? QStringLiteral("DataWindow") : s.documentName;
    std::unique_ptr<PrintTarget> target = s.fileName.isEmpty() ? std::make_unique<PrintTarget>(name)
                                                               : std::make_unique<PrintTarget>(name, s.fileName);
    target->device().setPageLayout(s.pageLayout(target->device().pageLayout()));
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
    return printPages(layout, rows, *target, s, keepGoing);
}

} // namespace

int printDataWindow(const dw::DwLayout &layout, const dw::ExprContext &rows, bool showCancelDialog)
{
    return printWith(layout, rows, DwPrintSettings::fromLayout(layout), showCancelDialog);
}

int printDataWindowToPdf(const dw::DwLayout &layout, const dw::ExprContext &rows, const QString &file)
{
    const DwPrintSettings s = DwPrintSettings::fromLayout(layout);
    PrintTarget target(s.documentName, file);
    target.setResolution(300);
    target.device().setPageLayout(s.pageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())));
    return printPages(layout, rows, target, s);
}

// ---- the print job ---------------------------------------------------------------------------

struct DwPrintJob::State {
    explicit State(const QString &documentName, const QString &fileName)
        : target(fileName.isEmpty() ? std::make_unique<PrintTarget>(documentName) : std::make_unique<PrintTarget>(documentName, fileName))
    {
    }
    std::unique_ptr<PrintTarget> target;
    QPainter painter;
    bool open = false;
    bool started = false;
    // A page the device would not start: the job can no longer be whole.
    bool refused = false;

    bool start()
    {
        if (!started && !target->begin(painter))
            return false;
        started = true;
        return true;
    }
};

DwPrintJob::DwPrintJob(const QString &documentName, const QString &fileName) : d(std::make_unique<State>(documentName, fileName))
{
    d->open = !fileName.isEmpty() || programPrinterAvailable();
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
    if (!d->open || d->refused)
        return -1;
    const DwPrintSettings s = DwPrintSettings::fromLayout(layout);
    QPagedPaintDevice &device = d->target->device();
    device.setPageLayout(s.pageLayout(device.pageLayout()));
    const bool fresh = !d->started || m_pages == 0;
    if (!d->start())
        return -1;
    const int n = paintInto(d->painter, device, d->target->resolution(), layout, rows, s, fresh, {});
    m_pages += std::max(0, n);
    d->refused = n == Refused;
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
    if (!d->open || d->refused)
        return -1;
    const QImage image = pictureFromBytes(bytes);
    if (image.isNull())
        return -1;
    if (!d->start())
        return -1;
    m_pages = std::max(m_pages, 1);
    // Its own size: the resolution the file records, else the screen's 96 dots an inch.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    const double res = d->target->resolution();
    const QRectF target(x * res / 1000.0, y * res / 1000.0, image.width() * res / dpiX, image.height() * res / dpiY);
    d->painter.drawImage(target, image);
    return 1;
}

int DwPrintJob::close()
{
    if (!d->open)
        return -1;
    d->open = false;
    PrintTarget &target = *d->target;
    int rc = 1;
    // Control codes first, so that the printer is set up before the pages arrive.
    if (!m_raw.isEmpty() && !target.toFile()) {
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), target.printerName(), QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted() || lp.write(m_raw) != m_raw.size()) {
            rc = -1;
        } else {
            lp.closeWriteChannel();
            if (!lp.waitForFinished() || lp.exitCode() != 0)
                rc = -1;
        }
    }
    if ((d->refused ? target.abandon(d->painter, true) : target.end(d->painter)) != 1)
        return -1;
    if (!m_raw.isEmpty() && RawBytesKeptBesideFiles::active() && !target.writtenFile().isEmpty()) {
        QSaveFile f(target.writtenFile() + QStringLiteral(".raw"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(m_raw) != m_raw.size() || !f.commit())
            rc = -1;
    }
    return rc;
}

} // namespace vq::ui
