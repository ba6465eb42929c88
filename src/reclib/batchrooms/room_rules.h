#pragma once
// The room-number rule grammar: a line's unit, floor and room rules are items separated by
// half-width commas, each item a value kept as written or a range "a-b" of whole numbers; the
// lines expand into one room per unit, floor and room, sorted, with the room part of the number
// either the room value (numbering per floor) or a running number within the unit. The window's
// own generation and the server procedure both expand through here, so both give the same rooms.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace vq {

// One rule line as stored: texts or null; `numbering` 1 (per floor), 0 (running on) or null.
struct RoomRuleLine {
    QVariant unit, floor, room, separator, numbering;
};

// One generated room: unit and floor null where the rule has none; `xh` the room part of the number.
struct GeneratedRoom {
    QVariant unit, floor;
    QString room, xh;
    QVariant separator;
};

inline const QString kItemRefused = QStringLiteral("下划线'_'两边必须是数字...!\r\n生成房号失败...!");
inline const QString kBoundTooLarge = QStringLiteral("范围的数值不能超过32767...!\r\n生成房号失败...!");
inline const QString kCodesPast999 = QStringLiteral("编码序号已超过3位，不能再生成新的编码！");

// Appends the values of one item to `values`; -1 with the refusal in `why` (values as far as grown).
int expandRuleItem(QStringList &values, const QString &item, QString *why);
// Replaces `values`, whose first element holds one rule text, by the values of that text; -1 on an
// empty text (no refusal text) or a refused item.
int expandRuleText(QStringList &values, QString *why);

struct RuleExpansion {
    QVector<GeneratedRoom> rooms;
    QString refusal;    // empty when expanded
};
// All lines in order, sorted by unit, floor and room; more than `limit` rooms stops the expansion
// with kCodesPast999.
RuleExpansion expandRuleLines(const QVector<RoomRuleLine> &lines, int limit);
// Sorts by unit, floor and room keys (stable) and, when `running`, numbers xh within each unit.
void sortRooms(QVector<GeneratedRoom> &rooms, bool running);
// Why the lines may not be saved; empty when they may.
QString checkRuleLines(const QVector<RoomRuleLine> &lines);
// The room number: building number, unit, floor and room part as the window's help shows them;
// null when the building has no number. An unset separator joins floor and room directly.
QVariant roomNumberText(const QVariant &buildingNumber, const GeneratedRoom &room);

} // namespace vq
