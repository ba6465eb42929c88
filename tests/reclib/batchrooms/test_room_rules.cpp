// The rule grammar as data: items and rule texts expand to their values or are refused; lines
// expand to rooms sorted by unit, floor and room, numbered per floor or running on in a unit.

#include "reclib/batchrooms/room_rules.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

QString expanded(const QString &rule)
{
    QStringList values{rule};
    QString why;
    if (expandRuleText(values, &why) < 0)
        return why.isEmpty() ? QStringLiteral("(empty)") : QStringLiteral("refused: ") + why;
    return values.join(QLatin1Char('|'));
}

// Rooms as unit/floor/room/xh, "-" for an unset value.
QString rooms(const QVector<RoomRuleLine> &lines, int limit = 999)
{
    const RuleExpansion e = expandRuleLines(lines, limit);
    if (!e.refusal.isEmpty())
        return QStringLiteral("refused: ") + e.refusal;
    QStringList out;
    for (const GeneratedRoom &r : e.rooms)
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(r.unit.isNull() ? QStringLiteral("-") : r.unit.toString(),
                        r.floor.isNull() ? QStringLiteral("-") : r.floor.toString(), r.room, r.xh);
    return out.join(QLatin1Char(' '));
}

RoomRuleLine line(const char *unit, const char *floor, const char *room, QVariant numbering = 1, QVariant sep = QStringLiteral("0"))
{
    const auto v = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    return {v(unit), v(floor), v(room), sep, numbering};
}

} // namespace

TEST(RoomRuleText, ExpandsItemsAndRefusesWhatIsNoRange)
{
    const QString refused = QStringLiteral("refused: ") + kItemRefused;
    const struct {
        const char *rule, *values;
    } cases[] = {
        {"5", "5"},
        {"5-5", "5"},
        {"18-16", "16|17|18"},
        {"01-03", "1|2|3"},
        {"01,03", "01|03"},
        {"1-3,,6,", "1|2|3|6"},
        {" 2 , 4 ", "2|4"},
        {" 2 ", " 2 "},
        {"1_3", "1_3"},
        {"1，3", "1，3"},
        {"A,B", "A|B"},
        {"32766-32767", "32766|32767"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expanded(QString::fromUtf8(c.rule)), QString::fromUtf8(c.values)) << c.rule;
    for (const char *rule : {"-5", "5-", "A-C", "1-2-3", "1-3，6"})
        EXPECT_EQ(expanded(QString::fromUtf8(rule)), refused) << rule;
    // A bound past 16 bits is refused in plain words, not wrapped.
    for (const char *rule : {"1-32768", "40000-1", "1,2-99999"})
        EXPECT_EQ(expanded(QString::fromUtf8(rule)), QStringLiteral("refused: ") + kBoundTooLarge) << rule;
    EXPECT_EQ(expanded(QString()), QStringLiteral("(empty)"));
}

TEST(RoomRuleLines, ExpandSortAndNumberAsTheWindowsHelpSays)
{
    const struct {
        const char *name;
        QVector<RoomRuleLine> lines;
        const char *rooms;
    } cases[] = {
        {"per floor", {line("1-2", "1-3", "1-2")},
         "1/1/1/1 1/1/2/2 1/2/1/1 1/2/2/2 1/3/1/1 1/3/2/2 2/1/1/1 2/1/2/2 2/2/1/1 2/2/2/2 2/3/1/1 2/3/2/2"},
        {"running", {line("1-2", "1-3", "1-2", 0)},
         "1/1/1/1 1/1/2/2 1/2/1/3 1/2/2/4 1/3/1/5 1/3/2/6 2/1/1/1 2/1/2/2 2/2/1/3 2/2/2/4 2/3/1/5 2/3/2/6"},
        {"no unit", {line(nullptr, "1-2", "1,3")}, "-/1/1/1 -/1/3/3 -/2/1/1 -/2/3/3"},
        {"no unit running", {line("", "1-2", "1,3", 0)}, "-/1/1/1 -/1/3/2 -/2/1/3 -/2/3/4"},
        {"letters", {line("A,B", "1", "1-2")}, "A/1/1/1 A/1/2/2 B/1/1/1 B/1/2/2"},
        {"sorted", {line(nullptr, "12-10", "2,1")}, "-/10/1/1 -/10/2/2 -/11/1/1 -/11/2/2 -/12/1/1 -/12/2/2"},
        {"unit reused", {line("1", "1-2", "1-2", 0), line(nullptr, "3", "1", 0)},
         "1/1/1/1 1/1/2/2 1/2/1/3 1/2/2/4 1/3/1/5"},
        {"no unit before a unit", {line(nullptr, "1", "1", 0), line("2", "1", "1", 0)}, "-/1/1/1 2/1/1/2"},
        {"first line decides", {line("1", "1-2", "1", 1), line("2", "1-2", "1", 0)}, "1/1/1/1 1/2/1/1 2/1/1/1 2/2/1/1"},
        {"unset mode is per floor", {line("1", "1-2", "1-2", QVariant())}, "1/1/1/1 1/1/2/2 1/2/1/1 1/2/2/2"},
        {"duplicates kept", {line("1", "1", "1"), line("1", "1", "1")}, "1/1/1/1 1/1/1/1"},
        {"no room rule", {line("1", "1", nullptr)}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rooms(c.lines), QString::fromUtf8(c.rooms)) << c.name;
    EXPECT_EQ(rooms({line("1-3，6", "1", "1")}), QStringLiteral("refused: ") + kItemRefused);
}

TEST(RoomRuleLines, StopAtTheRoomsTheCodesCanHold)
{
    // 10 x 10 x 10 rooms is one past what three digits number from 0.
    EXPECT_EQ(rooms({line("1-10", "1-10", "1-9")}).count(QLatin1Char(' ')) + 1, 900);
    EXPECT_EQ(rooms({line("1-10", "1-10", "1-10")}), QStringLiteral("refused: ") + kCodesPast999);
    EXPECT_EQ(rooms({line(nullptr, "1", "1-5")}, 4), QStringLiteral("refused: ") + kCodesPast999);
    // Never expanded whole: the largest ranges answer at once.
    EXPECT_EQ(rooms({line("1-32767", "1-32767", "1-32767")}), QStringLiteral("refused: ") + kCodesPast999);
}

TEST(RoomRuleLines, SavingRefusesAnEmptyRoomRuleAndMixedModes)
{
    EXPECT_EQ(checkRuleLines({line("1", "1", "1"), line("2", "1", "", 1)}), QStringLiteral("请输入房号规则！"));
    EXPECT_EQ(checkRuleLines({line("1", "1", "1", 1), line("2", "1", "1", 0)}), QStringLiteral("生成方式不一致，请检查！"));
    EXPECT_EQ(checkRuleLines({line("1", "1", "1", 0), line("2", "1", "1", 0)}), QString());
}

TEST(RoomNumberText, JoinsBuildingUnitFloorSeparatorAndRoomPart)
{
    const auto number = [](const char *unit, const char *floor, QVariant sep) {
        const auto v = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        return roomNumberText(QStringLiteral("3"), {v(unit), v(floor), QStringLiteral("1"), QStringLiteral("2"), sep}).toString();
    };
    EXPECT_EQ(number("1", "5", QStringLiteral("0")), QStringLiteral("3-1-502"));
    EXPECT_EQ(number("1", nullptr, QStringLiteral("0")), QStringLiteral("3-102"));
    EXPECT_EQ(number(nullptr, "5", QStringLiteral("-")), QStringLiteral("3-5-2"));
    EXPECT_EQ(number("", "", QStringLiteral("0")), QStringLiteral("302"));
    // An unset separator joins floor and room directly.
    EXPECT_EQ(number(nullptr, "5", QVariant()), QStringLiteral("3-52"));
    EXPECT_TRUE(roomNumberText(QVariant(), {QVariant(), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}).isNull());
}
