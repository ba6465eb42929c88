#include "reclib/roomfees/fee_choice.h"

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

fee_choice fee_choice_of_kind(int kind, bool change)
{
    const QString deposits = QStringLiteral("001003");
    const QString accountPrepayment = QStringLiteral("001004001");
    fee_choice f;
    f.liveOnly = true;
    if (kind == 1 && !change) {
        f.notCategories = {deposits};
        f.notItems = {accountPrepayment};
    } else if (kind == 2) {
        f.chargeType = QStringLiteral("周期类");
    } else if (kind == 3) {
        f.categories = {deposits};
    } else if (kind == 4) {
        f.items = {accountPrepayment};
    }
    return f;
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
