#pragma once
// Whether a single line of text drawn by QPainter::drawText(rect, flags, text) sets pixels only
// inside `rect`. Qt clips such a text to its rectangle whenever the line's box (ascent plus
// descent) overflows it, and on the raster engine each clip costs a pass over the whole window's
// height; a list's cells are often lower than the line's box while the glyphs fit. When the glyphs
// fall inside, the clip removes nothing and Qt::TextDontClip draws the same pixels.
//
// Only what can be told for certain counts: one line, left to right, on the raster engine with no
// transformation beyond a translation, a font without italic or lines, a text without tabs,
// mnemonics, length variants or spaces at either end.

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace vq::ui {

// The painter draws on the raster engine with no transformation beyond a translation: what the
// shortcuts of the painting code assume to give Qt's own pixels.
bool untransformedRaster(const QPainter &p);
// That, and a left-to-right text in a font without lines or extra spacing.
bool plainRasterText(const QPainter &p);

namespace ink {

// The line as drawText lays it out: its box and its advance.
struct LineBox {
    qreal ascent = 0;
    qreal descent = 0;
    qreal advance = 0;
};

// The text, the flags and the painter are of the kind whose ink can be told.
bool measurable(const QPainter &p, int flags, const QString &text);
// The pixels the glyphs can set when drawn with the baseline's start on a pixel's corner: their
// tight box, widened to whole pixels; empty when nothing is inked.
QRect glyphBox(const QFont &font, QPaintDevice *device, const QString &text);
// Drawn into `rect` by `flags`, a line of that box and ink sets pixels only inside `rect`.
bool inside(const QPainter &p, const QRect &rect, int flags, const LineBox &line, const QRect &glyphs);

} // namespace ink

} // namespace vq::ui
