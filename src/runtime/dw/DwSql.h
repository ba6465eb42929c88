#pragma once
// SQL of layouts: the retrieval arguments of a SELECT and the checks on the names and statements
// that a layout brings.

#include "runtime/dw/DwLayout.h"

#include <optional>
#include <vector>

namespace vq::dw {

struct BoundSelect {
    QString sql;                 // ":name" replaced by "?"
    std::vector<int> arguments;  // per "?", the index of its argument in the declared list
};

// Finds ":name" placeholders outside quotes and comments ("::" casts are left alone).
// An unknown name gives nothing and an error text.
std::optional<BoundSelect> bindArguments(const QString &select, const std::vector<RetrieveArgument> &declared,
                                         QString *error = nullptr);
// One SELECT statement: no statement separator, no SELECT ... INTO.
bool isSingleSelect(const QString &sql, QString *error = nullptr);
// A plain identifier, optionally qualified once ("dba.v_cw_jkqd").
bool isSqlName(const QString &name);

} // namespace vq::dw
