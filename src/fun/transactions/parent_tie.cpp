#include "fun/transactions/parent_tie.h"

#include "fun/conditions/conditions.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

namespace {

long countLocked(Transaction &trans, const ParentRow &p, const char *lock)
{
    QString rows = QStringLiteral("select 1 from %1 where (%2)").arg(p.table, p.where);
    if (p.softDeleted)
        rows += QStringLiteral(" and fdb_scbs = 0");
    // A locking clause may not stand beside an aggregate; it may in the subquery that feeds it.
    if (trans.dbms() == Dbms::PostgreSQL)
        rows += QLatin1Char(' ') + QLatin1String(lock);
    const QVariant n = trans.selectValue(QStringLiteral("select count(*) from (%1) held").arg(rows), p.args);
    if (trans.SQLCode == -1)
        return -1;
    return n.toLongLong();
}

Parent state(long n)
{
    return n < 0 ? Parent::Failed : n == 0 ? Parent::Gone : Parent::Live;
}

} // namespace

Parent holdParent(Transaction &trans, const ParentRow &parent)
{
    return state(countLocked(trans, parent, "for share"));
}

long holdParents(Transaction &trans, const ParentRow &parents)
{
    return countLocked(trans, parents, "for share");
}

Parent holdEach(Transaction &trans, const QString &table, const QString &key, QStringList codes, bool softDeleted)
{
    for (QString &code : codes)
        code = code.trimmed();
    codes.removeAll(QString());
    codes.removeDuplicates();
    if (codes.isEmpty())
        return Parent::Live;
    const BoundCondition in = oneOf(trans.dbms(), key, codes);
    const long n = holdParents(trans, ParentRow{table, in.sql, in.values, softDeleted});
    return n < 0 ? Parent::Failed : n == codes.size() ? Parent::Live : Parent::Gone;
}

QStringList parentsWritten(const dw::DataStore &rows, const QString &column)
{
    QStringList codes;
    for (int r = 1; r <= rows.rowCount(); ++r) {
        const dw::ItemStatus row = rows.getItemStatus(r, 0);
        if (row == dw::ItemStatus::NewModified || rows.getItemStatus(r, column) == dw::ItemStatus::DataModified)
            codes << rows.getItemString(r, column).trimmed();
    }
    codes.removeAll(QString());
    codes.removeDuplicates();
    return codes;
}

Parent lockParent(Transaction &trans, const ParentRow &parent)
{
    return state(countLocked(trans, parent, "for update"));
}

long long lockAndCount(Transaction &trans, const ParentRow &parent, const QString &count, const QVariantList &args)
{
    if (lockParent(trans, parent) == Parent::Failed)
        return -1;
    const QVariant n = trans.selectValue(count, args);
    return trans.SQLCode == -1 ? -1 : n.toLongLong();
}

} // namespace vq
