#pragma once
// The codes of the balance tests' year over many rooms of one building: months of 2026, rooms and
// their payers' accounts numbered from 1.

#include <QString>

namespace vq::test::year {

inline const QString kItem = QStringLiteral("001001004");   // 物业管理费
constexpr int kRooms = 200;

inline QString month(int m)
{
    return QStringLiteral("2026%1").arg(m, 2, 10, QLatin1Char('0'));
}

inline QString room(int i)
{
    return QStringLiteral("001001001%1").arg(i, 3, 10, QLatin1Char('0'));
}

inline QString account(int i)
{
    return QStringLiteral("001%1").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace vq::test::year
