#include "reclib/fee_choice.h"

namespace vq {

namespace {

void addList(BoundCondition &c, const QString &column, const QStringList &values, bool negated)
{
    if (values.isEmpty())
        return;
    QStringList marks;
    for (const QString &v : values) {
        marks << QStringLiteral("?");
        c.values << v;
    }
    if (!c.sql.isEmpty())
        c.sql += QStringLiteral(" and ");
    c.sql += column + (negated ? QStringLiteral(" not in (") : QStringLiteral(" in (")) + marks.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

} // namespace

bool fee_choice::narrowsItems() const
{
    return !categories.isEmpty() || !notCategories.isEmpty() || !items.isEmpty() || !notItems.isEmpty()
        || !chargeType.isEmpty() || liveOnly;
}

BoundCondition fee_choice_condition(const fee_choice &choice)
{
    BoundCondition c;
    addList(c, QStringLiteral("fds_yjfybm"), choice.categories, false);
    addList(c, QStringLiteral("fds_yjfybm"), choice.notCategories, true);
    addList(c, QStringLiteral("fds_ejfybm"), choice.items, false);
    addList(c, QStringLiteral("fds_ejfybm"), choice.notItems, true);
    if (!choice.chargeType.isEmpty())
        addList(c, QStringLiteral("fds_fylx"), {choice.chargeType}, false);
    if (choice.liveOnly)
        c.sql += (c.sql.isEmpty() ? QString() : QStringLiteral(" and ")) + QStringLiteral("fdb_scbs = 0");
    return c;
}

} // namespace vq
