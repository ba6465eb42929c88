#pragma once
// Drawing a text as QPainter::drawText(rect, flags, text) draws it, from a layout kept per font,
// text, rectangle size and flags. Qt lays a text out afresh on every call; a chart or list shows
// the same few texts in many cells and again on every paint, so the layout is made once.
//
// Only what is certain to come out the same is drawn here: the raster engine with no
// transformation beyond a translation, left to right, a font without lines or extra spacing,
// plain alignment, single-line or word-wrapped, no expanded tabs, mnemonics or length variants.
// draw() answers false for anything else, and the caller draws it as before.
//
// A single line whose box overflows its rectangle is clipped as drawText clips it, unless its
// glyphs, measured once with the layout, fall inside (TextInk.h): then the clip would remove
// nothing and is not made.

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace vq::ui {

class TextLayouts {
public:
    bool draw(QPainter &p, const QRect &rect, int flags, const QString &text);
    // How many clips drawText would have made were left out because the glyphs fit.
    int clipsSpared() const { return m_clipsSpared; }

private:
    struct Key {
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        QSize size;
        int flags = 0;
        QString text;
        bool operator==(const Key &o) const
        {
            return flags == o.flags && size == o.size && dpiX == o.dpiX && dpiY == o.dpiY && text == o.text && font == o.font;
        }
        friend size_t qHash(const Key &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.font, k.dpiX, k.dpiY, k.size.width(), k.size.height(), k.flags, k.text);
        }
    };
    struct Laid {
        std::shared_ptr<QTextLayout> layout;
        qreal width = 0;
        qreal height = 0;
        // The glyphs' box, once a clip asked for it; empty where it cannot be told.
        mutable std::optional<QRect> glyphs;
    };
    QHash<Key, Laid> m_laid;
    int m_clipsSpared = 0;
};

} // namespace vq::ui
