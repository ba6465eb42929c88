#include "TextInk.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QTextLayout>
#include <cmath>

namespace vq::ui {

namespace {

// The line as drawText lays it out, and the pixels its glyphs can set when drawn with the
// baseline's start on a pixel's corner: the glyphs' tight box, widened to whole pixels.
TextInk::Line measure(const QFont &font, QPaintDevice *device, const QString &text)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(0x01000000);
    layout.endLayout();
    TextInk::Line line;
    line.ascent = l.ascent();
    line.descent = l.descent();
    line.advance = l.horizontalAdvance();
    const QRectF tight = QFontMetricsF(font, device).tightBoundingRect(text);
    if (!tight.isEmpty())
        line.ink = QRect(QPoint(int(std::floor(tight.left())), int(std::floor(tight.top()))),
                         QPoint(int(std::ceil(tight.right())) - 1, int(std::ceil(tight.bottom())) - 1));
    return line;
}

} // namespace

const TextInk::Line &TextInk::lineOf(const QFont &font, QPaintDevice *device, const QString &text)
{
    Key key{font, device->logicalDpiX(), device->logicalDpiY(), text};
    if (const auto it = m_lines.constFind(key); it != m_lines.cend())
        return *it;
    if (m_lines.size() >= 4096)
        m_lines.clear();
    return *m_lines.insert(key, measure(font, device, text));
}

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

bool TextInk::inside(QPainter &p, const QRect &rect, int flags, const QString &text)
{
    if (text.isEmpty() || !(flags & Qt::TextSingleLine)
        || (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs | Qt::TextShowMnemonic
                     | Qt::TextHideMnemonic | Qt::TextJustificationForced | Qt::AlignJustify | Qt::TextDontPrint)))
        return false;
    if (!plainRasterText(p) || p.font().italic())
        return false;
    const QFont &font = p.font();
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == u'\t' || u == u'&' || u == 0x9c || u == u'\n' || u == u'\r' || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return false;
    }
    const Line &line = lineOf(font, p.device(), text);
    if (line.ink.isEmpty())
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
    const int left = int(std::floor(x0)) + line.ink.left();
    const int right = int(std::floor(x1)) + line.ink.right() + 1;
    const int top = int(std::ceil(y0 - 0.5)) + line.ink.top();
    const int bottom = int(std::floor(y1 + 0.5)) + line.ink.bottom();
    return left >= device.left() && right <= device.right() && top >= device.top() && bottom <= device.bottom();
}

} // namespace vq::ui
