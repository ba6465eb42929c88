#include "TextInk.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <cmath>

namespace vq::ui {

bool untransformedRaster(const QPainter &p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster
           && p.deviceTransform().type() <= QTransform::TxTranslate;
}

bool plainRasterText(const QPainter &p)
{
    if (!untransformedRaster(p) || p.layoutDirection() == Qt::RightToLeft)
        return false;
    const QFont &font = p.font();
    return !font.underline() && !font.overline() && !font.strikeOut() && font.letterSpacing() == 0 && font.wordSpacing() == 0;
}

namespace ink {

bool measurable(const QPainter &p, int flags, const QString &text)
{
    if (text.isEmpty() || !(flags & Qt::TextSingleLine)
        || (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs | Qt::TextShowMnemonic
                     | Qt::TextHideMnemonic | Qt::TextJustificationForced | Qt::AlignJustify | Qt::TextDontPrint)))
        return false;
    if (!plainRasterText(p) || p.font().italic())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == u'\t' || u == u'&' || u == 0x9c || u == u'\n' || u == u'\r' || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return false;
    }
    return true;
}

QRect glyphBox(const QFont &font, QPaintDevice *device, const QString &text)
{
    const QRectF tight = QFontMetricsF(font, device).tightBoundingRect(text);
    if (tight.isEmpty())
        return {};
    return QRect(QPoint(int(std::floor(tight.left())), int(std::floor(tight.top()))),
                 QPoint(int(std::ceil(tight.right())) - 1, int(std::ceil(tight.bottom())) - 1));
}

bool inside(const QPainter &p, const QRect &rect, int flags, const LineBox &line, const QRect &glyphs)
{
    if (glyphs.isEmpty())
        return false;
    // Where drawText puts the line: its box aligned in the rectangle, the baseline at its ascent.
    const qreal height = line.ascent + line.descent;
    qreal xoff = 0, yoff = 0;
    if (flags & Qt::AlignRight)
        xoff = rect.width() - line.advance;
    else if (flags & Qt::AlignHCenter)
        xoff = (rect.width() - line.advance) / 2;
    if (flags & Qt::AlignBottom)
        yoff = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (rect.height() - height) / 2;
    const QPointF at = p.deviceTransform().map(QPointF(rect.x() + xoff, rect.y() + yoff + line.ascent));
    const QRect device = p.deviceTransform().mapRect(rect);
    // The position reaches the raster engine in 64ths of a pixel, one of the two nearest; a glyph
    // starts on the pixel at or left of it and is drawn at the fraction past it, so it may reach
    // one pixel further right; the baseline lies on the nearest pixel row.
    const qreal x0 = std::floor(at.x() * 64) / 64, x1 = std::ceil(at.x() * 64) / 64;
    const qreal y0 = std::floor(at.y() * 64) / 64, y1 = std::ceil(at.y() * 64) / 64;
    const int left = int(std::floor(x0)) + glyphs.left();
    const int right = int(std::floor(x1)) + glyphs.right() + 1;
    const int top = int(std::ceil(y0 - 0.5)) + glyphs.top();
    const int bottom = int(std::floor(y1 + 0.5)) + glyphs.bottom();
    return left >= device.left() && right <= device.right() && top >= device.top() && bottom <= device.bottom();
}

} // namespace ink

} // namespace vq::ui
