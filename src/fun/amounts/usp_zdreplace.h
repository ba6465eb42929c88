#pragma once
// The substitution behind usp_zdreplace: a charge formula with the room's own values in place of
// the names of its formula variables (tb_zl_gszdb) and the quantity in place of 用量. The procedure
// reads the variables for each call; a caller pricing many rooms in one run keeps one of these and
// reads them once.

#include "runtime/core/Decimal.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>
#include <vector>

namespace vq {

class Transaction;

class FormulaVariables {
public:
    // Reads the variables in use; false (the status in `t`) when the read fails.
    bool load(Transaction &t);
    // The expression with the values of `room` and `quantity` for 用量; nullopt, with the reason in
    // `t`'s status, when a name cannot be resolved: a variable that cannot be read, a metered item's
    // usage or amount (a charge is given its own usage only, as 用量), 用量 without a quantity.
    // The values of the last room asked are kept for the next call.
    std::optional<QString> replace(Transaction &t, const QString &expression, const QString &room,
                                   const std::optional<Decimal> &quantity);
    // The expression with the usage variables of metered item `item` written as 用量, the quantity
    // the charge of that item is given; a longer name holding one of them is left whole.
    QString ownUsage(const QString &expression, const QString &item) const;
    // Reads the room values of the rooms `condition` picks (on fds_fcbm, its values bound) at once,
    // for a run over them; a room not among them is read when asked. False when a read fails.
    bool preload(Transaction &t, const QString &condition, const QVariantList &values);

private:
    enum class Kind { Room, Metered, Quantity };
    struct Variable {
        QString name;
        Kind kind = Kind::Room;   // "1" a column of the room; "2" a metered item's usage or amount; 用量
        QString table;
        QString column;           // for a metered item's, the item's code
    };
    // The variable whose name begins `rest`, the longest first; null when none does.
    const Variable *at(QStringView rest) const;
    std::optional<QString> roomColumn(Transaction &t, const Variable &v);

    QVector<Variable> m_variables;
    // The variables by the first character of their name, in the order of m_variables.
    QHash<char16_t, QVector<int>> m_startingWith;
    QHash<QString, QSet<QString>> m_columnsOf;
    // The value of a variable for a room, as the variable's column holds it.
    std::optional<QString> value(Transaction &t, const Variable &v, const QString &room);

    QString m_room;
    QHash<QString, QString> m_valueOf;
    // The preloaded values: one table's rows, each room's values side by side in one vector, so
    // that a run over thousands of rooms makes no map of its own for each.
    struct Preloaded {
        QHash<QString, qsizetype> rowOf;   // room -> its first value's place in `values`
        std::vector<QVariant> values;
    };
    std::vector<Preloaded> m_preloaded;
    QHash<QString, std::pair<size_t, qsizetype>> m_preloadedAt;   // variable name -> table, column
};

} // namespace vq
