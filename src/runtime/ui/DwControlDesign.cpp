// DwControl: a designer's dragging and sizing of objects and grid columns, and the drawing order.

#include "DwControl.h"

#include "DwControlPrivate.h"
#include "Units.h"

#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace vq::ui {

using dw::DwObject;
using namespace dwcontrol;

int DwControl::setPosition(const QString &object, const QString &band, bool front)
{
    dw::DwLayout &l = layoutRef();
    auto it = std::find_if(l.objects.begin(), l.objects.end(),
                           [&](const DwObject &o) { return o.name().compare(object, Qt::CaseInsensitive) == 0; });
    if (it == l.objects.end())
        return -1;
    if (!band.isEmpty()) {
        BandKind kind;
        int level;
        DwObject probe;
        probe.props.set(QStringLiteral("band"), band);
        DwPainter::objectBand(probe, kind, level);
        if (bandKey(kind, level) != band.toLower())
            return -1;
        it->props.set(QStringLiteral("band"), band.toLower());
    }
    DwObject moved = std::move(*it);
    l.objects.erase(it);
    if (front)
        l.objects.push_back(std::move(moved));
    else
        l.objects.insert(l.objects.begin(), std::move(moved));
    dropEditor();
    layoutChanged();
    return 1;
}

bool DwControl::startGridResize(QPoint pos)
{
    if (!isGridLike(dwStyle(m_store->layout())) || pos.y() >= headerPixels())
        return false;
    const int dx = -horizontalScrollBar()->value();
    for (const DwObject &o : m_store->layout().objects) {
        BandKind kind;
        int level;
        DwPainter::objectBand(o, kind, level);
        if (kind != BandKind::Header || o.kind == u"line")
            continue;
        const QRect r = m_painter.objectRect(o, 0).translated(dx, 0);
        if (r.width() <= 0 || std::abs(pos.x() - (r.right() + 1)) > 3)
            continue;
        m_drag = Drag{};
        m_drag.mode = Drag::GridColumn;
        m_drag.object = o.name();
        m_drag.start = pos;
        m_drag.x = o.props.number(u"x");
        m_drag.w = o.props.number(u"width");
        // The column beneath moves with its header; everything to the right shifts along.
        for (const DwObject &other : m_store->layout().objects) {
            if (&other == &o || other.kind == u"line")
                continue;
            const int x = other.props.number(u"x");
            if (x >= m_drag.x + m_drag.w)
                m_drag.shifted.push_back({other.name(), x});
        }
        return true;
    }
    return false;
}

bool DwControl::startDesignDrag(const Hit &hit, QPoint pos)
{
    if (!hit.object)
        return false;
    const dw::PropertyMap &pr = hit.object->props;
    const bool moveable = pr.flag(u"moveable");
    const bool resizeable = pr.flag(u"resizeable");
    if (!moveable && !resizeable)
        return false;
    m_drag = Drag{};
    m_drag.object = hit.object->name();
    m_drag.start = pos;
    m_drag.x = pr.number(u"x");
    m_drag.y = pr.number(u"y");
    m_drag.w = pr.number(u"width");
    m_drag.h = pr.number(u"height");
    m_drag.x1 = pr.number(u"x1");
    m_drag.y1 = pr.number(u"y1");
    m_drag.x2 = pr.number(u"x2");
    m_drag.y2 = pr.number(u"y2");
    const QRect r = m_painter.objectRect(*hit.object, hit.row).translated(hit.bandOrigin);
    const bool nearEdge = hit.object->kind != u"line" && (std::abs(pos.x() - r.right()) <= 3 || std::abs(pos.y() - r.bottom()) <= 3);
    if (resizeable && (nearEdge || !moveable))
        m_drag.mode = Drag::Size;
    else
        m_drag.mode = Drag::Move;
    return true;
}

void DwControl::continueDrag(QPoint pos)
{
    const int du = units::fromPixelsX(pos.x() - m_drag.start.x());
    const int dv = units::fromPixelsY(pos.y() - m_drag.start.y());
    const dw::DwLayout &l = m_store->layout();
    const DwObject *o = l.findObject(m_drag.object);
    if (!o)
        return;
    QStringList statements;
    auto set = [&statements](const QString &object, const char *prop, int value) {
        statements << QStringLiteral("%1.%2=%3").arg(object, QString::fromLatin1(prop)).arg(value);
    };
    switch (m_drag.mode) {
    case Drag::Move:
        if (o->kind == u"line") {
            set(m_drag.object, "x1", m_drag.x1 + du);
            set(m_drag.object, "x2", m_drag.x2 + du);
            set(m_drag.object, "y1", m_drag.y1 + dv);
            set(m_drag.object, "y2", m_drag.y2 + dv);
        } else {
            set(m_drag.object, "x", m_drag.x + du);
            set(m_drag.object, "y", m_drag.y + dv);
        }
        break;
    case Drag::Size:
        set(m_drag.object, "width", std::max(0, m_drag.w + du));
        set(m_drag.object, "height", std::max(0, m_drag.h + dv));
        break;
    case Drag::GridColumn: {
        const int w = std::max(0, m_drag.w + du);
        set(m_drag.object, "width", w);
        for (const DwObject &other : l.objects)
            if (&other != o && other.props.number(u"x") == m_drag.x && other.kind != u"line")
                set(other.name(), "width", w);
        for (const auto &s : m_drag.shifted)
            set(s.first, "x", s.second + (w - m_drag.w));
        break;
    }
    case Drag::None:
        return;
    }
    m_store->modify(statements.join(u' '));
    m_painter.sync();
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

Qt::CursorShape DwControl::cursorAt(QPoint pos)
{
    if (m_preview)
        return Qt::ArrowCursor;
    if (isGridLike(dwStyle(m_store->layout())) && pos.y() < headerPixels()) {
        const int dx = -horizontalScrollBar()->value();
        for (const DwObject &o : m_store->layout().objects) {
            BandKind kind;
            int level;
            DwPainter::objectBand(o, kind, level);
            if (kind != BandKind::Header)
                continue;
            const QRect r = m_painter.objectRect(o, 0).translated(dx, 0);
            if (r.width() > 0 && std::abs(pos.x() - (r.right() + 1)) <= 3)
                return Qt::SplitHCursor;
        }
    }
    const Hit h = hitAt(pos);
    if (!h.object)
        return Qt::ArrowCursor;
    const QRect r = m_painter.objectRect(*h.object, h.row).translated(h.bandOrigin);
    if (h.object->props.flag(u"resizeable") && !isKind(h.object, u"line")
        && (std::abs(pos.x() - r.right()) <= 3 || std::abs(pos.y() - r.bottom()) <= 3))
        return Qt::SizeFDiagCursor;
    if (h.object->props.flag(u"moveable"))
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

} // namespace vq::ui
