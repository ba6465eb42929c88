#include "TextLayouts.h"

#include "TextInk.h"

#include <QFontMetricsF>
#include <QTextOption>

#include <cmath>

namespace vq::ui {

namespace {

constexpr int Handled = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextDontClip
                        | Qt::TextWordWrap;
// A screenful and more: a list of thousands of different texts starts again rather than growing.
constexpr qsizetype MaxKept = 1024;

} // namespace

bool TextLayouts::draw(QPainter &p, const QRect &rect, int flags, const QString &text)
{
    if (text.isEmpty() || (flags & ~Handled) || (flags & Qt::AlignJustify) || (flags & Qt::AlignAbsolute))
        return false;
    if (!plainRasterText(p))
        return false;
    const QFont &font = p.font();
    const bool singleLine = flags & Qt::TextSingleLine;
    const bool wrap = flags & Qt::TextWordWrap;
    const bool dontClip = flags & Qt::TextDontClip;
    QPaintDevice *device = p.device();
    Key key{font, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0, rect.size(), flags, text};
    auto known = m_laid.constFind(key);
    if (known == m_laid.cend()) {
        // The text as drawText reads it: a carriage return (or any line break on a single line)
        // is a space, a line feed breaks the line, a tab is a space.
        QString shown = text;
        for (QChar &c : shown) {
            const char16_t u = c.unicode();
            if (u == 0x9c || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
                return false;
            if (u == u'\r' || u == u'\t' || (singleLine && u == u'\n'))
                c = u' ';
            else if (u == u'\n')
                c = QChar::LineSeparator;
        }
        auto layout = std::make_shared<QTextLayout>(shown, font, device);
        QTextOption option = layout->textOption();
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        const qreal lineWidth = wrap ? std::max<qreal>(0, rect.width()) : qreal(0x01000000);
        const qreal leading = QFontMetricsF(font).leading();
        qreal height = -leading;
        qreal width = 0;
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            height += leading;
            height = std::ceil(height);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            if (!dontClip && height >= rect.height())
                break;
        }
        layout->endLayout();
        if (m_laid.size() >= MaxKept)
            m_laid.clear();
        known = m_laid.insert(key, Laid{std::move(layout), width, height, std::nullopt});
    }
    const Laid &laid = *known;
    const QRectF r(rect);
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - laid.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - laid.height) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - laid.width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - laid.width) / 2;
    bool clip = !dontClip && !r.contains(QRectF(r.x() + xoff, r.y() + yoff, laid.width, laid.height));
    if (clip && laid.layout->lineCount() == 1) {
        const QTextLine line = laid.layout->lineAt(0);
        // Whether the ink can be told depends on nothing but the key: asked once, an empty box
        // where it cannot.
        if (!laid.glyphs)
            laid.glyphs = ink::measurable(p, flags, text) ? ink::glyphBox(font, device, text) : QRect();
        if (ink::inside(p, rect, flags, {line.ascent(), line.descent(), line.horizontalAdvance()}, *laid.glyphs)) {
            clip = false;
            ++m_clipsSpared;
        }
    }
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        line.draw(&p, QPointF(r.x() + x, r.y() + yoff));
    }
    if (clip)
        p.restore();
    return true;
}

} // namespace vq::ui
