#pragma once
// What a one-row form control lets the operator see: the objects wholly in sight, the objects the
// control's edge cuts, and the pairs that cover one another. Objects wholly beyond the edge or
// below the band are out of sight on purpose and count as neither.

#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Units.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace vq::test {

struct FormSight {
    QStringList inSight;   // "name: shown text"
    QStringList cut;
    QStringList overlapping;
};

inline FormSight formSight(ui::DwControl *dw)
{
    FormSight s;
    const dw::DwLayout &layout = dw->dataStore()->layout();
    const QRect view(0, 0, dw->viewport()->width(),
                     std::min(dw->viewport()->height(), ui::units::toPixelsY(int(layout.detail.number(u"height")))));
    std::vector<std::pair<QString, QRect>> seen;
    for (const dw::DwObject &o : layout.objects) {
        if (o.props.value(u"band").compare(u"detail", Qt::CaseInsensitive) != 0)
            continue;
        const QRect r = dw->painter().objectRect(o, 1);
        if (!dw->painter().objectVisible(o, 1) || r.isEmpty() || !r.intersects(view))
            continue;
        if (!view.contains(r)) {
            s.cut << o.name();
            continue;
        }
        for (const auto &[other, rect] : seen)
            if (rect.intersects(r))
                s.overlapping << other + QLatin1Char('/') + o.name();
        seen.emplace_back(o.name(), r);
        const QString shown = o.kind == u"text" ? dw->painter().property(o, u"text", 1) : dw->painter().displayText(o, 1);
        s.inSight << o.name() + QStringLiteral(": ") + shown;
    }
    return s;
}

// Whether the text `name` shows in `row` fits its object, as the painter draws it within a pixel
// of each side.
inline bool textFits(ui::DwControl *dw, const QString &name, int row = 1)
{
    const dw::DwObject *o = dw->dataStore()->layout().findObject(name);
    if (!o)
        return false;
    const QString shown = dw->painter().displayText(*o, row);
    return QFontMetrics(dw->painter().objectFont(*o, row)).horizontalAdvance(shown)
           <= dw->painter().objectRect(*o, row).width() - 2;
}

} // namespace vq::test
