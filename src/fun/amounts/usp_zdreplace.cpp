// usp_zdreplace: a charge formula with the room's own values in place of the names of its formula
// variables (tb_zl_gszdb) and the quantity in place of 用量, ready for the calculator's evaluator.
// Arguments: the expression, the room code, the quantity and the month text. The result is one row
// holding the expression; a name that cannot be resolved fails the call, so no charge is made 0.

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

// The quantity's own word, as the rule texts compare it.
const QString kQuantity = QStringLiteral("用量");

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
        Variable v{cursor->value(0).toString().trimmed(),
                   cursor->value(1).toString().trimmed() == QLatin1String("1") ? Kind::Room : Kind::Metered,
                   cursor->value(2).toString().trimmed(), cursor->value(3).toString().trimmed()};
        if (!v.name.isEmpty())
            m_variables.append(v);
    }
    if (rc == -1)
        return false;
    if (std::none_of(m_variables.cbegin(), m_variables.cend(), [](const Variable &v) { return v.name == kQuantity; }))
        m_variables.append({kQuantity, Kind::Quantity, QString(), QString()});
    // The longest name first, so that a name is never cut by a shorter one inside it.
    std::stable_sort(m_variables.begin(), m_variables.end(),
                     [](const Variable &a, const Variable &b) { return a.name.size() > b.name.size(); });
    m_startingWith.clear();
    for (int i = 0; i < m_variables.size(); ++i)
        m_startingWith[m_variables[i].name.front().unicode()].append(i);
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

const FormulaVariables::Variable *FormulaVariables::at(QStringView rest) const
{
    if (rest.isEmpty())
        return nullptr;
    const auto candidates = m_startingWith.constFind(rest.front().unicode());
    if (candidates == m_startingWith.cend())
        return nullptr;
    for (int i : *candidates)
        if (rest.startsWith(m_variables[i].name))
            return &m_variables[i];
    return nullptr;
}

QString FormulaVariables::ownUsage(const QString &expression, const QString &item) const
{
    QString out;
    for (qsizetype i = 0; i < expression.size();) {
        const Variable *v = at(QStringView(expression).mid(i));
        if (!v) {
            out += expression.at(i++);
            continue;
        }
        i += v->name.size();
        const bool own = v->kind == Kind::Metered && !item.isEmpty() && v->column == item && v->name.endsWith(kQuantity);
        out += own ? kQuantity : v->name;
    }
    return out;
}

std::optional<QString> FormulaVariables::replace(Transaction &t, const QString &expression, const QString &room,
                                                 const std::optional<Decimal> &quantity)
{
    if (room != m_room) {
        m_room = room;
        m_valueOf.clear();
    }
    QString out;
    out.reserve(expression.size() + 16);
    // The text between names goes over in one piece: a formula is priced for every room of a run.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < expression.size();) {
        const Variable *hit = at(QStringView(expression).mid(i));
        if (!hit) {
            ++i;
            continue;
        }
        out += QStringView(expression).mid(plain, i - plain);
        i += hit->name.size();
        plain = i;
        if (hit->kind == Kind::Quantity) {
            if (!quantity)
                return refuse(t, QStringLiteral("\"%1\" is named without a quantity").arg(hit->name));
            out += QLatin1Char('(');
            out += quantity->normalized().toString();
            out += QLatin1Char(')');
            continue;
        }
        // Another item's usage or amount is nothing this charge knows: it fails rather than count 0.
        if (hit->kind == Kind::Metered)
            return refuse(t, QStringLiteral("Formula variable \"%1\" is a metered item's, which this charge is not given").arg(hit->name));
        auto known = m_valueOf.constFind(hit->name);
        if (known == m_valueOf.cend()) {
            const std::optional<QString> v = value(t, *hit, room);
            if (!v)
                return std::nullopt;
            known = m_valueOf.insert(hit->name, *v);
        }
        out += QLatin1Char('(');
        out += *known;
        out += QLatin1Char(')');
    }
    out += QStringView(expression).mid(plain);
    return out;
}

std::optional<QString> FormulaVariables::value(Transaction &t, const Variable &v, const QString &room)
{
    QVariant stored;
    // Only a variable of a room column is preloaded: one found there needs no check of its column.
    const Preloaded *table = nullptr;
    qsizetype at = -1;
    if (const auto where = m_preloadedAt.constFind(v.name); where != m_preloadedAt.cend()) {
        table = &m_preloaded[where->first];
        if (const auto row = table->rowOf.constFind(room); row != table->rowOf.cend())
            at = *row + where->second;
    }
    if (at >= 0) {
        stored = table->values[size_t(at)];
    } else {
        const std::optional<QString> sql = roomColumn(t, v);
        if (!sql)
            return refuse(t, QStringLiteral("Formula variable \"%1\" names no column of a room table").arg(v.name));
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
    m_preloadedAt.clear();
    // Each room table once, with the columns its variables name.
    QHash<QString, QList<const Variable *>> ofTable;
    for (const Variable &v : std::as_const(m_variables))
        if (v.kind == Kind::Room && roomColumn(t, v))
            ofTable[v.table.toLower()] << &v;
    for (auto it = ofTable.cbegin(); it != ofTable.cend(); ++it) {
        QStringList columns;
        for (const Variable *v : it.value())
            columns << v->column.toLower();
        auto c = t.open(QStringLiteral("select fds_fcbm, %1 from %2 where %3").arg(columns.join(QStringLiteral(", ")), it.key(), condition),
                        values);
        Preloaded read;
        const qsizetype width = it.value().size();
        int rc;
        while ((rc = c->fetch()) == 0) {
            // A room read twice keeps its last row's values.
            read.rowOf.insert(c->value(0).toString().trimmed(), qsizetype(read.values.size()));
            for (qsizetype i = 0; i < width; ++i)
                read.values.push_back(c->value(int(i) + 1));
        }
        if (rc == -1) {
            m_preloaded.clear();
            m_preloadedAt.clear();
            return false;
        }
        for (qsizetype i = 0; i < width; ++i)
            m_preloadedAt.insert(it.value()[i]->name, {m_preloaded.size(), i});
        m_preloaded.push_back(std::move(read));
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
    const std::optional<QString> out = variables.replace(t, expression, room, Decimal::fromVariant(args.value(2)));
    if (!out)
        return {};
    return {{*out}};
}

} // namespace

VQ_PROCEDURE("usp_zdreplace", zdreplace);

} // namespace vq
