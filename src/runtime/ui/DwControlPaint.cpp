// DwControl: its geometry and hit testing, scrolling and painting on screen.

#include "DwControl.h"

#include "DwControlPrivate.h"
#include "DwPrint.h"
#include "Units.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace vq::ui {

using dw::DwObject;
using namespace dwcontrol;

// ---- geometry --------------------------------------------------------------------------------

int DwControl::headerPixels() const
{
    return units::toPixelsY(m_plan.headerHeight());
}

int DwControl::footerPixels() const
{
    return units::toPixelsY(m_plan.footerHeight());
}

int DwControl::bodyPixels() const
{
    return std::max(0, viewport()->height() - headerPixels() - footerPixels());
}

int DwControl::rowTopPixels(int row) const
{
    const int run = m_plan.runOfRow(row);
    return run < 0 ? 0 : units::toPixelsY(m_plan.runTop(run));
}

void DwControl::updateScrollBars()
{
    if (m_planStale || quint64(m_store->rowCount()) != m_planRows) {
        m_plan.build(m_store->layout(), *m_store);
        m_planRows = quint64(m_store->rowCount());
        m_planStale = false;
    }
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    if (m_preview) {
        m_scrollInputs.reset();
        DwPages pages(m_painter, m_store->layout(), *m_store);
        const QSize page = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase()).paintRectPixels(96).size();
        pages.paginate(page);
        const double zoom = previewZoom() / 100.0;
        const QSize full = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase()).fullRectPixels(96).size();
        v->setRange(0, std::max(0, int(full.height() * zoom) + 2 * PreviewGap - viewport()->height()));
        h->setRange(0, std::max(0, int(full.width() * zoom) + 2 * PreviewGap - viewport()->width()));
        v->setPageStep(viewport()->height());
        return;
    }
    const int content = units::toPixelsY(m_plan.bodyHeight());
    // A row change lands here every time: when nothing the bars are set from has changed, they
    // already hold these values (Qt's viewport room alone costs a style query per bar).
    const ScrollInputs inputs{content, headerPixels(), footerPixels(), units::toPixelsY(m_plan.detailHeight()),
                              m_painter.layoutWidth(), size(), viewport()->size(), verticalScrollBarPolicy(),
                              horizontalScrollBarPolicy(), frameWidth(), style()};
    if (m_scrollInputs && *m_scrollInputs == inputs)
        return;
    m_scrollInputs = inputs;
    // A layout that fits the control without scroll bars gets none, even while bars shown
    // earlier still take their room from the viewport.
    const QSize room = maximumViewportSize();
    const bool fits = content <= std::max(0, room.height() - headerPixels() - footerPixels())
                      && m_painter.layoutWidth() <= room.width();
    v->setRange(0, fits ? 0 : std::max(0, content - bodyPixels()));
    v->setPageStep(std::max(1, bodyPixels()));
    v->setSingleStep(std::max(1, units::toPixelsY(m_plan.detailHeight())));
    h->setRange(0, fits ? 0 : std::max(0, m_painter.layoutWidth() - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(20);
}

int DwControl::horizontalScrollPos() const
{
    return units::fromPixelsX(horizontalScrollBar()->value());
}

int DwControl::verticalScrollPos() const
{
    return units::fromPixelsY(verticalScrollBar()->value());
}

int DwControl::pointerX() const
{
    return units::fromPixelsX(m_pointer.x());
}

int DwControl::pointerY() const
{
    return units::fromPixelsY(m_pointer.y());
}

int DwControl::firstVisibleRow() const
{
    const int first = m_plan.runAt(units::fromPixelsY(verticalScrollBar()->value()));
    for (int i = std::max(0, first); i < m_plan.runCount(); ++i)
        if (m_plan.run(i).kind == BandKind::Detail)
            return m_plan.run(i).row;
    return 0;
}

int DwControl::lastVisibleRow() const
{
    const int bottom = verticalScrollBar()->value() + bodyPixels() - 1;
    int last = m_plan.runAt(units::fromPixelsY(bottom));
    for (int i = last; i >= 0; --i)
        if (m_plan.run(i).kind == BandKind::Detail)
            return m_plan.run(i).row;
    return 0;
}

DwControl::Hit DwControl::hitAt(QPoint pos)
{
    if (m_preview)
        return previewHitAt(pos);
    Hit h;
    const int dx = -horizontalScrollBar()->value();
    const int vh = viewport()->height();
    if (pos.y() < headerPixels()) {
        h.band = BandKind::Header;
        h.bandOrigin = QPoint(dx, 0);
        h.object = m_painter.objectAt(h.band, 0, firstVisibleRow(), pos - h.bandOrigin);
        return h;
    }
    if (pos.y() >= vh - footerPixels()) {
        h.band = BandKind::Footer;
        h.bandOrigin = QPoint(dx, vh - footerPixels());
        h.object = m_painter.objectAt(h.band, 0, lastVisibleRow(), pos - h.bandOrigin);
        return h;
    }
    h.body = true;
    const int vs = verticalScrollBar()->value();
    const int y = pos.y() - headerPixels() + vs;
    const int i = m_plan.runAt(units::fromPixelsY(y));
    if (i < 0)
        return h;
    const BandRun run = m_plan.run(i);
    h.bandOrigin = QPoint(dx, headerPixels() + units::toPixelsY(m_plan.runTop(i)) - vs);
    if (pos.y() - h.bandOrigin.y() >= units::toPixelsY(run.height) || pos.y() < h.bandOrigin.y())
        return h;
    h.band = run.kind;
    h.level = run.level;
    h.row = run.kind == BandKind::Summary ? 0 : run.row;
    h.object = m_painter.objectAt(run.kind, run.level, run.row, pos - h.bandOrigin);
    return h;
}

QString DwControl::getObjectAtPointer() const
{
    Hit h = const_cast<DwControl *>(this)->hitAt(m_pointer);
    if (!h.object)
        return QString();
    return h.object->name() + u'\t' + QString::number(h.row);
}

// ---- scrolling ------------------------------------------------------------------------------

int DwControl::scrollToRow(int row)
{
    if (row < 1 || row > m_store->rowCount())
        return -1;
    updateScrollBars();
    const int run = m_plan.runOfRow(row);
    // The group headers that open at the row come into sight with it.
    int first = run;
    while (first > 0 && m_plan.run(first - 1).kind == BandKind::GroupHeader && m_plan.run(first - 1).row == row)
        --first;
    int top = units::toPixelsY(m_plan.runTop(first));
    int bottom = rowTopPixels(row) + units::toPixelsY(m_plan.run(run).height);
    int view = bodyPixels();
    QScrollBar *v = verticalScrollBar();
    if (m_preview) {
        // The preview turns to the row's page and scrolls the row into sight there.
        DwPages pages(m_painter, m_store->layout(), *m_store);
        paginatePreview(pages);
        const int page = pages.pageOfRow(row);
        QPoint band;
        if (page < 1 || !pages.rowOrigin(page, row, band))
            return 1;
        if (page != m_previewPage) {
            m_previewPage = page;
            v->setValue(0);
            viewport()->update();
        }
        const double zoom = previewZoom() / 100.0;
        const QPageLayout pl = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase());
        top = PreviewGap + int((pl.paintRectPixels(96).top() + band.y()) * zoom);
        bottom = top + int(units::toPixelsY(m_plan.run(run).height) * zoom);
        view = viewport()->height();
    }
    // A row taller than the view that fills it stays where it is (a form being designed).
    const bool fills = top <= v->value() && bottom >= v->value() + view;
    if (!fills && top < v->value())
        v->setValue(top);
    else if (!fills && bottom > v->value() + view)
        v->setValue(std::min(top, bottom - view));
    if (m_preview)
        placeEditor();
    return 1;
}

// ---- drawing ---------------------------------------------------------------------------------

void DwControl::setPosition(int x, int y, int width, int height)
{
    setGeometry(units::toPixels(x, y, width, height));
}

void DwControl::setUnitPosition(int x, int y)
{
    move(units::toPixelsX(x), units::toPixelsY(y));
}

void DwControl::setRedraw(bool on)
{
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on) {
        layoutChanged();
        viewport()->update();
    }
}

void DwControl::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void DwControl::scrollContentsBy(int dx, int dy)
{
    placeEditor();
    viewport()->update();
    if (m_preview)
        return;
    if (dy)
        trigger(QStringLiteral("scrollvertical"), {verticalScrollPos()});
    if (dx)
        trigger(QStringLiteral("scrollhorizontal"), {horizontalScrollPos(), 1});
}

void DwControl::paintEvent(QPaintEvent *)
{
    if (m_painter.sync() || quint64(m_store->rowCount()) != m_planRows || m_planStale)
        updateScrollBars();
    QPainter p(viewport());
    const QColor background = dwColor(m_store->layout().datawindow.value(u"color", QStringLiteral("16777215")), QColor(Qt::white));
    p.fillRect(viewport()->rect(), background.isValid() ? background : QColor(Qt::white));
    if (m_preview) {
        paintPreview(p);
        return;
    }
    DwPaintState state;
    state.currentRow = m_store->getRow();
    state.selected = &selection();
    state.focusIndicator = m_focusIndicator;
    state.gridLines = isGridLike(dwStyle(m_store->layout()));
    state.greyLockedFields = m_greyLocked && dwStyle(m_store->layout()) == DwStyle::Freeform;
    state.readOnly = readOnly();
    state.firstRow = firstVisibleRow();
    state.width = std::max(m_painter.layoutWidth(), viewport()->width() + horizontalScrollBar()->value());
    const int dx = -horizontalScrollBar()->value();
    const int vs = verticalScrollBar()->value();
    const int hdr = headerPixels(), body = bodyPixels();

    const int row = firstVisibleRow();
    const int viewUnits = units::fromPixelsY(viewport()->height());
    m_painter.paintBand(p, BandKind::Background, 0, row, viewUnits, QPoint(dx, 0), state);
    p.save();
    p.setClipRect(QRect(0, hdr, viewport()->width(), body));
    for (int i = std::max(0, m_plan.runAt(units::fromPixelsY(vs)) - 1); i >= 0 && i < m_plan.runCount(); ++i) {
        const int top = hdr + units::toPixelsY(m_plan.runTop(i)) - vs;
        if (top >= hdr + body)
            break;
        m_painter.paintBand(p, m_plan.run(i), QPoint(dx, top), state);
    }
    p.restore();
    if (hdr > 0) {
        p.save();
        p.setClipRect(QRect(0, 0, viewport()->width(), hdr));
        m_painter.paintBand(p, BandKind::Header, 0, row, m_plan.headerHeight(), QPoint(dx, 0), state);
        p.restore();
    }
    if (footerPixels() > 0) {
        p.save();
        p.setClipRect(QRect(0, viewport()->height() - footerPixels(), viewport()->width(), footerPixels()));
        m_painter.paintBand(p, BandKind::Footer, 0, lastVisibleRow(), m_plan.footerHeight(),
                            QPoint(dx, viewport()->height() - footerPixels()), state);
        p.restore();
    }
    m_painter.paintBand(p, BandKind::Foreground, 0, row, viewUnits, QPoint(dx, 0), state);
}

} // namespace vq::ui
