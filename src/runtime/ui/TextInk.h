#pragma once
// Whether a single line of text drawn by QPainter::drawText(rect, flags, text) sets pixels only
// inside `rect`. Qt clips such a text to its rectangle whenever the line's box (ascent plus
// descent) overflows it, and on the raster engine each clip costs a pass over the whole window's
// height; a list's cells are often lower than the line's box while the glyphs fit. When this
// answers true, the clip removes nothing and Qt::TextDontClip draws the same pixels.
//
// Only what can be told for certain answers true: one line, left to right, on the raster engine
// with no transformation beyond a translation, a font without italic or lines, a text without
// tabs, mnemonics, length variants or spaces at either end. Anything else answers false.

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QString>

namespace vq::ui {

// The painter draws on the raster engine with no transformation beyond a translation: what the
// shortcuts of the painting code assume to give Qt's own pixels.
bool untransformedRaster(const QPainter &p);
// That, and a left-to-right text in a font without lines or extra spacing.
bool plainRasterText(const QPainter &p);

// Keeps what it measured per font and text (a list shows the same names and dates on every
// paint); its owner's lifetime bounds the fonts it holds.
class TextInk {
public:
    bool inside(QPainter &p, const QRect &rect, int flags, const QString &text);

    struct Line {
        qreal ascent = 0;
        qreal descent = 0;
        qreal advance = 0;
        QRect ink;
    };
    struct Key {
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        QString text;
        bool operator==(const Key &o) const
        {
            return dpiX == o.dpiX && dpiY == o.dpiY && text == o.text && font == o.font;
        }
        friend size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.font, k.dpiX, k.dpiY, k.text); }
    };

private:
    const Line &lineOf(const QFont &font, QPaintDevice *device, const QString &text);
    QHash<Key, Line> m_lines;
};

} // namespace vq::ui
