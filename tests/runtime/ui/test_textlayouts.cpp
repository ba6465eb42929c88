// A text drawn from a kept layout is the very picture QPainter::drawText gives, byte for byte:
// single lines and wrapped ones, each alignment, cells too small for the text (clipped or not),
// at fractional places; drawn again from what was kept, it is still the same.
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
    const char *text;
    int flags;
    QRect cell;
};

QImage drawn(const QFont &font, const Case &c, QPointF shift, TextLayouts *kept)
{
    QImage img(c.cell.right() + 48, c.cell.bottom() + 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(shift);
    p.setFont(font);
    p.setPen(QColor(0x12, 0x34, 0x56));
    const QString text = QString::fromUtf8(c.text);
    if (kept)
        EXPECT_TRUE(kept->draw(p, c.cell, c.flags, text)) << c.name;
    else
        p.drawText(c.cell, c.flags, text);
    return img;
}

} // namespace

TEST(TextLayouts, DrawTheSamePixelsAsDrawText)
{
    const int single = Qt::TextSingleLine;
    const int wrapped = Qt::AlignTop | Qt::TextWordWrap;
    const QRect cell(10, 6, 60, 40);
    const std::vector<Case> cases = {
        {"room cell", "■\n1500.00", Qt::AlignHCenter | wrapped, cell},
        {"room cell without content", "\n■", Qt::AlignHCenter | wrapped, cell},
        {"heading, left", "1单元", Qt::AlignLeft | Qt::AlignVCenter | single, cell},
        {"heading, right", "12层", Qt::AlignRight | Qt::AlignVCenter | single, cell},
        {"heading, centred, unclipped", "东区 楼1", Qt::AlignHCenter | Qt::AlignVCenter | single | Qt::TextDontClip, cell},
        {"at the bottom", "gjy", Qt::AlignRight | Qt::AlignBottom | single, cell},
        {"a line break on one line", "甲\r\n乙\t丙", Qt::AlignLeft | Qt::AlignVCenter | single, cell},
        {"trailing spaces, right", "总计  ", Qt::AlignRight | Qt::AlignVCenter | single, cell},
        {"wider than its cell", "房间编码1001001001001", Qt::AlignLeft | Qt::AlignVCenter | single, QRect(3, 4, 40, 12)},
        {"words wrapped in a narrow cell", "the quick brown fox jumps over", Qt::AlignLeft | wrapped, QRect(5, 5, 50, 60)},
        {"more lines than room", "一\n二\n三\n四\n五", Qt::AlignHCenter | wrapped, QRect(5, 5, 40, 30)},
        {"more lines, unclipped", "一\n二\n三\n四\n五", Qt::AlignHCenter | wrapped | Qt::TextDontClip, QRect(5, 5, 40, 30)},
        {"centred block", "■\n12.5", Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, cell},
        {"empty lines", "\n\n末", Qt::AlignRight | wrapped, cell},
    };
    const std::vector<QFont> fonts = {dwFont(QStringLiteral("宋体"), -9, 400, false, false, false),
                                      dwFont(QStringLiteral("宋体"), -12, 700, true, false, false),
                                      QFont(QStringLiteral("DejaVu Sans"), 10)};
    for (const QFont &font : fonts) {
        TextLayouts kept;
        for (const Case &c : cases)
            for (const QPointF shift : {QPointF(0, 0), QPointF(3, 2), QPointF(0.5, 0.25)})
                for (int round = 0; round < 2; ++round)
                    EXPECT_EQ(drawn(font, c, shift, &kept), drawn(font, c, shift, nullptr))
                        << c.name << " / " << font.family().toStdString() << " at " << shift.x() << "," << shift.y()
                        << (round ? ", drawn again" : "");
    }
}

// What it cannot be sure of is left to drawText.
TEST(TextLayouts, LeaveToDrawTextWhatTheyCannotBeSureOf)
{
    QImage img(80, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    TextLayouts kept;
    const QRect r(0, 0, 80, 40);
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignLeft | Qt::TextShowMnemonic, QStringLiteral("&File")));
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignLeft | Qt::TextExpandTabs, QStringLiteral("a\tb")));
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignJustify | Qt::TextWordWrap, QStringLiteral("a b")));
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignLeft, QString::fromUtf8("שלום")));
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignLeft, QString()));
    QFont underlined = p.font();
    underlined.setUnderline(true);
    p.setFont(underlined);
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignLeft, QStringLiteral("a")));
    p.setFont(QFont());
    p.scale(2, 2);
    EXPECT_FALSE(kept.draw(p, r, Qt::AlignLeft, QStringLiteral("a")));
}
