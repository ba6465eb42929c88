// DwControl: print preview (its pages, zoom and hit testing), printing and PDF.

#include "DwControl.h"

#include "DwControlPrivate.h"
#include "DwEdit.h"
#include "DwPrint.h"
#include "ProgramPrinter.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace vq::ui {

using dw::DwObject;
using namespace dwcontrol;

// ---- preview and print -----------------------------------------------------------------------

bool DwControl::printPreview() const
{
    return m_preview;
}

int DwControl::setPrintPreview(bool on)
{
    if (acceptText() != 1)
        return -1;
    return modify(on ? QStringLiteral("DataWindow.Print.Preview=Yes") : QStringLiteral("DataWindow.Print.Preview=No")).isEmpty() ? 1 : -1;
}

int DwControl::previewZoom() const
{
    return m_zoom;
}

int DwControl::setPreviewZoom(int percent)
{
    if (percent < 10 || percent > 400)
        return -1;
    m_zoom = percent;
    updateScrollBars();
    if (m_edit)
        if (const DwObject *o = m_store->layout().findObject(m_edit->columnName()))
            m_edit->widget()->setFont(editorFont(*o, m_edit->row()));
    placeEditor();
    viewport()->update();
    return 1;
}

int DwControl::pageCount()
{
    DwPages pages(m_painter, m_store->layout(), *m_store);
    pages.paginate(DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase()).paintRectPixels(96).size());
    return pages.pageCount();
}

int DwControl::setPreviewPage(int page)
{
    if (page < 1 || page > pageCount())
        return -1;
    m_previewPage = page;
    verticalScrollBar()->setValue(0);
    placeEditor();
    viewport()->update();
    return 1;
}

QPointF DwControl::paginatePreview(DwPages &pages) const
{
    const QPageLayout pl = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase());
    const QRect paint = pl.paintRectPixels(96);
    pages.paginate(paint.size());
    // As paintPreview draws: the gap, the scrolling, then the zoomed page and its margins.
    return QPointF(PreviewGap - horizontalScrollBar()->value(), PreviewGap - verticalScrollBar()->value())
           + QPointF(paint.topLeft()) * (previewZoom() / 100.0);
}

void DwControl::paintPreview(QPainter &p)
{
    const QPageLayout pl = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase());
    const QRect full = pl.fullRectPixels(96);
    const QRect paint = pl.paintRectPixels(96);
    DwPages pages(m_painter, m_store->layout(), *m_store);
    const QPointF origin = paginatePreview(pages);
    m_previewPage = std::clamp(m_previewPage, 1, std::max(1, pages.pageCount()));
    const double zoom = previewZoom() / 100.0;
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    p.save();
    p.translate(origin);
    p.scale(zoom, zoom);
    p.translate(-paint.topLeft());
    p.fillRect(full, QColor(Qt::white));
    p.setPen(QColor(Qt::black));
    p.drawRect(full.adjusted(0, 0, -1, -1));
    p.translate(paint.topLeft());
    pages.paint(p, m_previewPage);
    p.restore();
}

DwControl::Hit DwControl::previewHitAt(QPoint pos)
{
    Hit h;
    DwPages pages(m_painter, m_store->layout(), *m_store);
    const QPointF origin = paginatePreview(pages);
    const double zoom = previewZoom() / 100.0;
    const QPoint local = ((QPointF(pos) - origin) / zoom).toPoint();
    BandRun run;
    QPoint band;
    if (!pages.bandAt(std::clamp(m_previewPage, 1, std::max(1, pages.pageCount())), local, run, band))
        return h;
    h.band = run.kind;
    h.level = run.level;
    h.body = run.kind != BandKind::Header && run.kind != BandKind::Footer;
    h.row = h.body && run.kind != BandKind::Summary ? run.row : 0;
    h.bandOrigin = (origin + QPointF(band) * zoom).toPoint();
    h.object = m_painter.objectAt(run.kind, run.level, run.row, local - band);
    return h;
}

int DwControl::print(bool showCancelDialog)
{
    if (acceptText() != 1)
        return -1;
    return printDataWindow(m_store->layout(), *m_store, showCancelDialog);
}

int DwControl::printToPdf(const QString &file)
{
    if (acceptText() != 1)
        return -1;
    return printDataWindowToPdf(m_store->layout(), *m_store, file);
}

int DwControl::printSetup()
{
    return ui::printerSetup() == 1 ? 1 : -1;
}

} // namespace vq::ui
