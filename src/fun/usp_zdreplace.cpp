// usp_zdreplace: a charge formula with the room's own values in place of the names of its formula
// variables (tb_zl_gszdb), ready for the calculator's evaluator. Arguments: the expression, the room
// code, the quantity and the month text; the quantity is already in the text when it is named.
// The result is one row holding the expression; a variable that cannot be read fails the call.

#include "fun/conditions.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Procedures.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace vq {

namespace {

struct Variable {
    QString name;
    bool ofRoom = false;   // kind "1": a column of the room; kind "2": a metered item's usage or amount
    QString table;
    QString column;
};

QVector<QVariantList> refuse(Transaction &t, const QString &why)
{
    t.SQLCode = -1;
    t.SQLErrText = why;
    return {};
}

// The stored variable names a table and a column; only the room tables, keyed by the room code,
// and only a column the table has may be read.
std::optional<QString> roomColumn(Transaction &t, QHash<QString, QSet<QString>> &columnsOf, const Variable &v)
{
    static const QSet<QString> roomTables{QStringLiteral("tb_zl_fczlb"), QStringLiteral("v_tb_zl_fczlb")};
    const QString table = v.table.toLower();
    const QString column = v.column.toLower();
    if (!isPlainName(table) || !roomTables.contains(table) || !isPlainName(column))
        return std::nullopt;
    if (!columnsOf.contains(table)) {
        QSet<QString> names;
        // The names are read before the fetch, which ends the empty result.
        auto cursor = t.open(QStringLiteral("select * from %1 where 1 = 0").arg(table));
        for (int i = 0; i < cursor->columnCount(); ++i)
            names.insert(cursor->column(i).name.toLower());
        if (cursor->fetch() == -1)
            return std::nullopt;
        columnsOf.insert(table, names);
    }
    if (!columnsOf.value(table).contains(column))
        return std::nullopt;
    return QStringLiteral("select %1 from %2 where fds_fcbm = ?").arg(column, table);
}

QVector<QVariantList> zdreplace(Transaction &t, const QVariantList &args)
{
    const QString expression = args.value(0).toString().trimmed();
    const QString room = args.value(1).toString().trimmed();
    if (expression.isEmpty())
        return {{QStringLiteral("0")}};

    QVector<Variable> variables;
    auto cursor = t.open(QStringLiteral("select fds_zdc, fds_zdlx, fds_table, fds_zde from tb_zl_gszdb "
                                        "where fdb_sybs = 1 and fds_zdlx in ('1', '2')"));
    int rc = 0;
    while ((rc = cursor->fetch()) == 0) {
        Variable v{cursor->value(0).toString().trimmed(), cursor->value(1).toString().trimmed() == QLatin1String("1"),
                   cursor->value(2).toString().trimmed(), cursor->value(3).toString().trimmed()};
        if (!v.name.isEmpty())
            variables.append(v);
    }
    if (rc == -1)
        return {};
    // The longest name first, so that a name is never cut by a shorter one inside it.
    std::stable_sort(variables.begin(), variables.end(),
                     [](const Variable &a, const Variable &b) { return a.name.size() > b.name.size(); });

    QHash<QString, QSet<QString>> columnsOf;
    QHash<QString, QString> valueOf;
    QString out;
    for (qsizetype i = 0; i < expression.size();) {
        const QStringView rest = QStringView(expression).mid(i);
        const auto hit = std::find_if(variables.cbegin(), variables.cend(),
                                      [rest](const Variable &v) { return rest.startsWith(v.name); });
        if (hit == variables.cend()) {
            out += expression.at(i++);
            continue;
        }
        i += hit->name.size();
        // A usage the caller has not put in is not charged.
        if (!hit->ofRoom) {
            out += QStringLiteral("(0)");
            continue;
        }
        if (!valueOf.contains(hit->name)) {
            const std::optional<QString> sql = roomColumn(t, columnsOf, *hit);
            if (!sql)
                return refuse(t, QStringLiteral("Formula variable \"%1\" names no column of a room table").arg(hit->name));
            QVariantList row;
            const int found = t.selectInto(*sql, {room}, row);
            if (found == -1)
                return {};
            if (found != 0 || row.isEmpty())
                return refuse(t, QStringLiteral("Room \"%1\" does not exist").arg(room));
            const std::optional<Decimal> value = row.first().isNull() ? std::optional<Decimal>(Decimal(0)) : Decimal::fromVariant(row.first());
            if (!value)
                return refuse(t, QStringLiteral("Formula variable \"%1\" is not a number").arg(hit->name));
            valueOf.insert(hit->name, value->normalized().toString());
        }
        out += QLatin1Char('(') + valueOf.value(hit->name) + QLatin1Char(')');
    }
    return {{out}};
}

} // namespace

VQ_PROCEDURE("usp_zdreplace", zdreplace);

} // namespace vq
