// A text's clip is left out only where it would remove nothing: drawn with and without it, the
// picture is the same, byte for byte, on either side of where the glyphs meet the cell's edge.
#include "support/UiHarness.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/TextInk.h"

#include <QImage>
#include <QPainter>

using namespace vq;
using namespace vq::ui;

namespace {

struct Case {
    const char *name;
    QFont font;
    const char *text;
    int flags;
    bool skips;   // some roomy cell must leave the clip out
};

// The text drawn into a cell at a fractional place; `skip` leaves Qt's clip out when TextInk says so.
QImage drawn(TextInk &ink, const Case &c, QRect cell, QPointF shift, bool skip, bool *skipped = nullptr)
{
    QImage img(64 + cell.right(), 32 + cell.bottom(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(shift);
    p.setFont(c.font);
    p.setPen(Qt::black);
    int flags = c.flags;
    const bool inside = ink.inside(p, cell, flags, QString::fromUtf8(c.text));
    if (skip && inside)
        flags |= Qt::TextDontClip;
    if (skipped)
        *skipped = inside;
    p.drawText(cell, flags, QString::fromUtf8(c.text));
    return img;
}

} // namespace

TEST(TextInk, LeavingOutTheClipDrawsTheSamePixels)
{
    const QFont list = dwFont(QStringLiteral("宋体"), -9, 400, false, false, false);
    const QFont bold = dwFont(QStringLiteral("宋体"), -12, 700, false, false, false);
    const QFont latin(QStringLiteral("DejaVu Sans"), 10);
    const int single = Qt::AlignVCenter | Qt::TextSingleLine;
    const std::vector<Case> cases = {
        {"a name in a list's cell", list, "赵六", Qt::AlignLeft | single, true},
        {"a date and time", list, "2026-12-29 09:00", Qt::AlignLeft | single, true},
        {"centred heading", list, "巡查时间", Qt::AlignHCenter | single, true},
        // Flush right, the last glyph's edge meets the cell's: the clip may always stay.
        {"right-aligned amount", list, "1,234,567.89", Qt::AlignRight | single, false},
        {"descenders and capitals", latin, "Qypgj|ÅÉ", Qt::AlignLeft | single, true},
        {"bold and larger", bold, "设备维护记录", Qt::AlignHCenter | single, true},
        {"mixed scripts", list, "设备A-12（正常）", Qt::AlignLeft | single, true},
        {"at the top", list, "王五", Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, true},
        {"at the bottom", latin, "gjy", Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, false},
    };
    TextInk ink;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int skippedSome = 0, keptSome = 0;
        const QFontMetrics fm(c.font);
        const QRect tight = fm.boundingRect(QString::fromUtf8(c.text));
        // Cells from too narrow and too low for the glyphs to roomy, at eight fractions of a pixel.
        for (int dw = -3; dw <= 4; ++dw)
            for (int dh = -4; dh <= 6; ++dh)
                for (int f = 0; f < 8; ++f) {
                    const QRect cell(5, 7, tight.width() + 2 * dw + 4, std::max(1, tight.height() + dh));
                    const QPointF shift(f / 8.0, (7 - f) / 8.0);
                    bool skipped = false;
                    const QImage withClip = drawn(ink, c, cell, shift, false);
                    const QImage without = drawn(ink, c, cell, shift, true, &skipped);
                    ASSERT_TRUE(withClip == without) << "cell " << cell.width() << "x" << cell.height() << " at " << f << "/8";
                    (skipped ? skippedSome : keptSome)++;
                }
        // The sweep reached the edge (some clips kept) and, where it can, went past it.
        EXPECT_GT(keptSome, 0);
        if (c.skips) {
            EXPECT_GT(skippedSome, 0);
        }
    }
}

TEST(TextInk, WhatCannotBeToldKeepsTheClip)
{
    const QFont list = dwFont(QStringLiteral("宋体"), -9, 400, false, false, false);
    QFont italic = list;
    italic.setItalic(true);
    QFont underlined = list;
    underlined.setUnderline(true);
    const QRect roomy(0, 0, 400, 60);
    struct Refused {
        const char *name;
        QFont font;
        QString text;
        int flags;
    };
    const std::vector<Refused> refused = {
        {"several lines", list, QStringLiteral("甲乙"), Qt::AlignTop | Qt::TextWordWrap},
        {"italic", italic, QStringLiteral("甲乙"), Qt::AlignVCenter | Qt::TextSingleLine},
        {"underlined", underlined, QStringLiteral("甲乙"), Qt::AlignVCenter | Qt::TextSingleLine},
        {"a leading space", list, QStringLiteral(" 甲乙"), Qt::AlignVCenter | Qt::TextSingleLine},
        {"a trailing space", list, QStringLiteral("甲乙 "), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine},
        {"a tab", list, QStringLiteral("甲\t乙"), Qt::AlignVCenter | Qt::TextSingleLine},
        {"an ampersand", list, QStringLiteral("甲&乙"), Qt::AlignVCenter | Qt::TextSingleLine},
        {"right to left", list, QStringLiteral("שלום"), Qt::AlignVCenter | Qt::TextSingleLine},
    };
    TextInk ink;
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        QImage img(500, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        p.setFont(r.font);
        EXPECT_FALSE(ink.inside(p, roomy, r.flags, r.text));
    }
    // A scaled painter (a printer's, a high-density screen's) keeps Qt's own clip too.
    QImage img(500, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setFont(list);
    EXPECT_TRUE(ink.inside(p, roomy, Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("甲乙")));
    p.scale(2, 2);
    EXPECT_FALSE(ink.inside(p, roomy, Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("甲乙")));
}
