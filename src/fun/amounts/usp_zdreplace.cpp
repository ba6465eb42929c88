// usp_zdreplace: a charge formula with the room's own values in place of the names of its formula
// variables (tb_zl_gszdb), ready for the calculator's evaluator. Arguments: the expression, the room
// code, the quantity and the month text; the quantity is already in the text when it is named.
// The result is one row holding the expression; a variable that cannot be read fails the call.

#include "fun/amounts/usp_zdreplace.h"

#include "fun/conditions/conditions.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Procedures.h"

#include <algorithm>

namespace vq {

namespace {

std::nullopt_t refuse(Transaction &t, const QString &why)
{
    t.SQLCode = -1;
    t.SQLErrText = why;
    return std::nullopt;
}

} // namespace

bool FormulaVariables::load(Transaction &t)
{
    m_variables.clear();
    m_columnsOf.clear();
    m_room.clear();
    m_valueOf.clear();
    auto cursor = t.open(QStringLiteral("select fds_zdc, fds_zdlx, fds_table, fds_zde from tb_zl_gszdb "
                                        "where fdb_sybs = 1 and fds_zdlx in ('1', '2')"));
    int rc = 0;
    while ((rc = cursor->fetch()) == 0) {
        Variable v{cursor->value(0).toString().trimmed(), cursor->value(1).toString().trimmed() == QLatin1String("1"),
                   cursor->value(2).toString().trimmed(), cursor->value(3).toString().trimmed()};
        if (!v.name.isEmpty())
            m_variables.append(v);
    }
    if (rc == -1)
        return false;
    // The longest name first, so that a name is never cut by a shorter one inside it.
    std::stable_sort(m_variables.begin(), m_variables.end(),
                     [](const Variable &a, const Variable &b) { return a.name.size() > b.name.size(); });
    return true;
}

// The stored variable names a table and a column; only the room tables, keyed by the room code,
// and only a column the table has may be read.
std::optional<QString> FormulaVariables::roomColumn(Transaction &t, const Variable &v)
{
    static const QSet<QString> roomTables{QStringLiteral("tb_zl_fczlb"), QStringLiteral("v_tb_zl_fczlb")};
    const QString table = v.table.toLower();
    const QString column = v.column.toLower();
    if (!isPlainName(table) || !roomTables.contains(table) || !isPlainName(column))
        return std::nullopt;
    if (!m_columnsOf.contains(table)) {
        QSet<QString> names;
        // The names are read before the fetch, which ends the empty result.
        auto cursor = t.open(QStringLiteral("select * from %1 where 1 = 0").arg(table));
        for (int i = 0; i < cursor->columnCount(); ++i)
            names.insert(cursor->column(i).name.toLower());
        if (cursor->fetch() == -1)
            return std::nullopt;
        m_columnsOf.insert(table, names);
    }
    if (!m_columnsOf.value(table).contains(column))
        return std::nullopt;
    return QStringLiteral("select %1 from %2 where fds_fcbm = ?").arg(column, table);
}

std::optional<QString> FormulaVariables::replace(Transaction &t, const QString &expression, const QString &room)
{
    if (room != m_room) {
        m_room = room;
        m_valueOf.clear();
    }
    QString out;
    for (qsizetype i = 0; i < expression.size();) {
        const QStringView rest = QStringView(expression).mid(i);
        const auto hit = std::find_if(m_variables.cbegin(), m_variables.cend(),
                                      [rest](const Variable &v) { return rest.startsWith(v.name); });
        if (hit == m_variables.cend()) {
            out += expression.at(i++);
            continue;
        }
        i += hit->name.size();
        // A usage the caller has not put in is not charged.
        if (!hit->ofRoom) {
            out += QStringLiteral("(0)");
            continue;
        }
        if (!m_valueOf.contains(hit->name)) {
            const std::optional<QString> v = value(t, *hit, room);
            if (!v)
                return std::nullopt;
            m_valueOf.insert(hit->name, *v);
        }
        out += QLatin1Char('(') + m_valueOf.value(hit->name) + QLatin1Char(')');
    }
    return out;
}

std::optional<QString> FormulaVariables::value(Transaction &t, const Variable &v, const QString &room)
{
    const std::optional<QString> sql = roomColumn(t, v);
    if (!sql)
        return refuse(t, QStringLiteral("Formula variable \"%1\" names no column of a room table").arg(v.name));
    QVariant stored;
    if (const auto known = m_preloaded.constFind(room); known != m_preloaded.cend() && known->contains(v.name)) {
        stored = known->value(v.name);
    } else {
        QVariantList row;
        const int found = t.selectInto(*sql, {room}, row);
        if (found == -1)
            return std::nullopt;
        if (found != 0 || row.isEmpty())
            return refuse(t, QStringLiteral("Room \"%1\" does not exist").arg(room));
        stored = row.first();
    }
    const std::optional<Decimal> number = stored.isNull() ? std::optional<Decimal>(Decimal(0)) : Decimal::fromVariant(stored);
    if (!number)
        return refuse(t, QStringLiteral("Formula variable \"%1\" is not a number").arg(v.name));
    return number->normalized().toString();
}

bool FormulaVariables::preload(Transaction &t, const QString &condition, const QVariantList &values)
{
    m_preloaded.clear();
    // Each room table once, with the columns its variables name.
    QHash<QString, QList<const Variable *>> ofTable;
    for (const Variable &v : std::as_const(m_variables))
        if (v.ofRoom && roomColumn(t, v))
            ofTable[v.table.toLower()] << &v;
    for (auto it = ofTable.cbegin(); it != ofTable.cend(); ++it) {
        QStringList columns;
        for (const Variable *v : it.value())
            columns << v->column.toLower();
        auto c = t.open(QStringLiteral("select fds_fcbm, %1 from %2 where %3").arg(columns.join(QStringLiteral(", ")), it.key(), condition),
                        values);
        int rc;
        while ((rc = c->fetch()) == 0) {
            QHash<QString, QVariant> &room = m_preloaded[c->value(0).toString().trimmed()];
            for (int i = 0; i < it.value().size(); ++i)
                room.insert(it.value()[i]->name, c->value(i + 1));
        }
        if (rc == -1) {
            m_preloaded.clear();
            return false;
        }
    }
    return true;
}

namespace {

QVector<QVariantList> zdreplace(Transaction &t, const QVariantList &args)
{
    const QString expression = args.value(0).toString().trimmed();
    const QString room = args.value(1).toString().trimmed();
    if (expression.isEmpty())
        return {{QStringLiteral("0")}};
    FormulaVariables variables;
    if (!variables.load(t))
        return {};
    const std::optional<QString> out = variables.replace(t, expression, room);
    if (!out)
        return {};
    return {{*out}};
}

} // namespace

VQ_PROCEDURE("usp_zdreplace", zdreplace);

} // namespace vq
