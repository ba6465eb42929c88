// A text's clip is left out only where it would remove nothing: drawn from the kept layouts, which
// leave it out where the glyphs fit, and by drawText, which always clips an overflowing line box,
// the picture is the same, byte for byte, on either side of where the glyphs meet the cell's edge.
#include "support/UiHarness.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/TextLayouts.h"

#include <QImage>
#include <QPainter>

using namespace vq;
using namespace vq::ui;

namespace {

struct Case {
    const char *name;
    QFont font;
    QString text;
    int flags;
    bool spares;   // some roomy cell must leave the clip out
};

// The text drawn into a cell at a fractional place, from `kept` (and by drawText where the kept
// layouts leave it to drawText) or by drawText alone.
QImage drawn(TextLayouts *kept, const Case &c, QRect cell, QPointF shift, bool scaled = false)
{
    QImage img(64 + cell.right(), 32 + cell.bottom(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(shift);
    if (scaled)
        p.scale(2, 2);
    p.setFont(c.font);
    p.setPen(Qt::black);
    if (!kept || !kept->draw(p, cell, c.flags, c.text))
        p.drawText(cell, c.flags, c.text);
    return img;
}

QFont listFont()
{
    return dwFont(QStringLiteral("宋体"), -9, 400, false, false, false);
}

} // namespace

TEST(TextInk, LeavingOutTheClipDrawsTheSamePixels)
{
    const QFont list = listFont();
    const QFont bold = dwFont(QStringLiteral("宋体"), -12, 700, false, false, false);
    const QFont latin(QStringLiteral("DejaVu Sans"), 10);
    const int single = Qt::AlignVCenter | Qt::TextSingleLine;
    const std::vector<Case> cases = {
        {"a name in a list's cell", list, QStringLiteral("赵六"), Qt::AlignLeft | single, true},
        {"a date and time", list, QStringLiteral("2026-12-29 09:00"), Qt::AlignLeft | single, true},
        {"centred heading", list, QStringLiteral("巡查时间"), Qt::AlignHCenter | single, true},
        // Flush right, the last glyph's edge meets the cell's: the clip may always stay.
        {"right-aligned amount", list, QStringLiteral("1,234,567.89"), Qt::AlignRight | single, false},
        {"descenders and capitals", latin, QStringLiteral("Qypgj|ÅÉ"), Qt::AlignLeft | single, true},
        {"bold and larger", bold, QStringLiteral("设备维护记录"), Qt::AlignHCenter | single, true},
        {"mixed scripts", list, QStringLiteral("设备A-12（正常）"), Qt::AlignLeft | single, true},
        {"at the top", list, QStringLiteral("王五"), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, true},
        {"at the bottom", latin, QStringLiteral("gjy"), Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextLayouts kept;
        int sparedSome = 0, keptSome = 0;
        const QFontMetrics fm(c.font);
        const QRect tight = fm.boundingRect(c.text);
        // Cells from too narrow and too low for the glyphs to roomy, at eight fractions of a pixel,
        // each drawn twice: the second time from what the first kept.
        for (int dw = -3; dw <= 4; ++dw)
            for (int dh = -4; dh <= 6; ++dh)
                for (int f = 0; f < 8; ++f)
                    for (int round = 0; round < 2; ++round) {
                        const QRect cell(5, 7, tight.width() + 2 * dw + 4, std::max(1, tight.height() + dh));
                        const QPointF shift(f / 8.0, (7 - f) / 8.0);
                        const int before = kept.clipsSpared();
                        ASSERT_TRUE(drawn(&kept, c, cell, shift) == drawn(nullptr, c, cell, shift))
                            << "cell " << cell.width() << "x" << cell.height() << " at " << f << "/8" << (round ? ", again" : "");
                        (kept.clipsSpared() > before ? sparedSome : keptSome)++;
                    }
        // The sweep reached the edge (some clips kept) and, where it can, went past it.
        EXPECT_GT(keptSome, 0);
        if (c.spares) {
            EXPECT_GT(sparedSome, 0);
        }
    }
}

TEST(TextInk, WhatCannotBeToldKeepsTheClip)
{
    const QFont list = listFont();
    QFont italic = list;
    italic.setItalic(true);
    QFont underlined = list;
    underlined.setUnderline(true);
    // Roomy across, a little lower than the line's box: the glyphs fit, the box does not.
    const QRect cell(4, 4, 400, QFontMetrics(list).height() - 2);
    const int single = Qt::AlignVCenter | Qt::TextSingleLine;
    const std::vector<Case> refused = {
        {"several lines", list, QStringLiteral("甲乙"), Qt::AlignTop | Qt::TextWordWrap, false},
        {"italic", italic, QStringLiteral("甲乙"), single, false},
        {"underlined", underlined, QStringLiteral("甲乙"), single, false},
        {"a leading space", list, QStringLiteral(" 甲乙"), single, false},
        {"a trailing space", list, QStringLiteral("甲乙 "), Qt::AlignRight | single, false},
        {"a tab", list, QStringLiteral("甲\t乙"), single, false},
        {"an ampersand", list, QStringLiteral("甲&乙"), single, false},
        {"right to left", list, QStringLiteral("שלום"), single, false},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        TextLayouts kept;
        EXPECT_EQ(drawn(&kept, c, cell, {}), drawn(nullptr, c, cell, {}));
        EXPECT_EQ(kept.clipsSpared(), 0);
    }
    // The same text told for certain spares its clip; on a scaled painter (a printer's, a
    // high-density screen's) it keeps Qt's own.
    const Case plain{"plain", list, QStringLiteral("甲乙"), single, true};
    TextLayouts kept;
    EXPECT_EQ(drawn(&kept, plain, cell, {}), drawn(nullptr, plain, cell, {}));
    EXPECT_EQ(kept.clipsSpared(), 1);
    EXPECT_EQ(drawn(&kept, plain, cell, {}, true), drawn(nullptr, plain, cell, {}, true));
    EXPECT_EQ(kept.clipsSpared(), 1);
}
