#include "reclib/batchrooms/room_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace vq {

namespace {

constexpr qlonglong kLargestBound = 32767;

bool present(const QVariant &v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

// A number as the rule grammar reads one: digits, perhaps with a fraction and blanks around.
std::optional<double> asNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

// The sort key of a unit, floor or room: its number, else the code of its first character.
std::optional<qlonglong> sortKey(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    const QString s = v.toString();
    if (const auto n = asNumber(s))
        return qlonglong(*n);
    return s.isEmpty() ? 0 : qlonglong(s.at(0).unicode());
}

bool keyLess(const std::optional<qlonglong> &a, const std::optional<qlonglong> &b)
{
    if (!a || !b)
        return !a && b;   // unset first
    return *a < *b;
}

} // namespace

int expandRuleItem(QStringList &values, const QString &item, QString *why)
{
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        values << item;
        return 1;
    }
    const auto low = asNumber(item.left(dash)), high = asNumber(item.mid(dash + 1));
    if (!low || !high) {
        if (why)
            *why = kItemRefused;
        return -1;
    }
    qlonglong a = qlonglong(*low), b = qlonglong(*high);
    if (a > kLargestBound || b > kLargestBound) {
        if (why)
            *why = kBoundTooLarge;
        return -1;
    }
    if (a > b)
        std::swap(a, b);
    for (qlonglong i = a; i <= b; ++i)
        values << QString::number(i);
    return 1;
}

int expandRuleText(QStringList &values, QString *why)
{
    const QString text = values.value(0);
    if (text.isEmpty())
        return -1;
    QStringList out;
    if (!text.contains(QLatin1Char(','))) {
        if (expandRuleItem(out, text, why) < 0)
            return -1;
    } else {
        for (const QString &piece : text.split(QLatin1Char(','))) {
            const QString item = piece.trimmed();
            if (!item.isEmpty() && expandRuleItem(out, item, why) < 0)
                return -1;
        }
    }
    values = out;
    return 1;
}

void sortRooms(QVector<GeneratedRoom> &rooms, bool running)
{
    std::stable_sort(rooms.begin(), rooms.end(), [](const GeneratedRoom &x, const GeneratedRoom &y) {
        const auto xs = {sortKey(x.unit), sortKey(x.floor), sortKey(x.room)};
        const auto ys = {sortKey(y.unit), sortKey(y.floor), sortKey(y.room)};
        return std::lexicographical_compare(xs.begin(), xs.end(), ys.begin(), ys.end(), keyLess);
    });
    if (!running)
        return;
    int number = 0;
    QVariant unit;
    for (int i = 0; i < rooms.size(); ++i) {
        GeneratedRoom &r = rooms[i];
        const bool restart = i == 0 || (!unit.isNull() && !r.unit.isNull() && unit.toString() != r.unit.toString());
        if (restart) {
            number = 1;
            unit = r.unit;
        } else {
            ++number;
        }
        r.xh = QString::number(number);
    }
}

RuleExpansion expandRuleLines(const QVector<RoomRuleLine> &lines, int limit)
{
    RuleExpansion out;
    QStringList units, floors, rooms;
    for (const RoomRuleLine &line : lines) {
        for (auto [rule, list] : {std::pair{&line.unit, &units}, {&line.floor, &floors}, {&line.room, &rooms}}) {
            if (!present(*rule))
                continue;
            *list = QStringList{rule->toString()};
            if (expandRuleText(*list, &out.refusal) < 0) {
                if (out.refusal.isEmpty())
                    out.refusal = kItemRefused;
                return out;
            }
        }
        const qsizetype perRoom = qsizetype(std::max<qsizetype>(units.size(), 1)) * std::max<qsizetype>(floors.size(), 1);
        if (!rooms.isEmpty() && out.rooms.size() + perRoom * rooms.size() > limit) {
            out.refusal = kCodesPast999;
            out.rooms.clear();
            return out;
        }
        const QVariantList unitValues = units.isEmpty() ? QVariantList{QVariant()} : QVariantList(units.begin(), units.end());
        const QVariantList floorValues = floors.isEmpty() ? QVariantList{QVariant()} : QVariantList(floors.begin(), floors.end());
        for (const QVariant &u : unitValues)
            for (const QVariant &f : floorValues)
                for (const QString &r : rooms)
                    out.rooms.append({u, f, r, r, line.separator.isNull() ? QVariant() : QVariant(line.separator.toString())});
    }
    const QVariant mode = lines.isEmpty() ? QVariant() : lines.first().numbering;
    sortRooms(out.rooms, !mode.isNull() && mode.toInt() == 0);
    return out;
}

QString checkRuleLines(const QVector<RoomRuleLine> &lines)
{
    bool perFloor = false, running = false;
    for (const RoomRuleLine &line : lines) {
        if (!line.room.isNull() && line.room.toString().isEmpty())
            return QStringLiteral("请输入房号规则！");
        if (!line.numbering.isNull()) {
            perFloor = perFloor || line.numbering.toInt() == 1;
            running = running || line.numbering.toInt() == 0;
        }
    }
    return perFloor && running ? QStringLiteral("生成方式不一致，请检查！") : QString();
}

QVariant roomNumberText(const QVariant &buildingNumber, const GeneratedRoom &room)
{
    if (buildingNumber.isNull())
        return QVariant();
    QString text = buildingNumber.toString();
    if (present(room.unit))
        text += QLatin1Char('-') + room.unit.toString();
    if (present(room.floor))
        text += QLatin1Char('-') + room.floor.toString();
    return text + room.separator.toString() + room.xh;
}

} // namespace vq
