#pragma once
// SQL of layouts: the retrieval arguments of a SELECT and the names that a layout brings into
// generated statements. The SELECT itself is checked by checkSelect (LayoutSafety.h).

#include "runtime/dw/DwLayout.h"

#include <optional>
#include <vector>

namespace vq::dw {

struct BoundSelect {
    QString sql;                 // ":name" replaced by "?"
    // Per "?", the index of its argument in the declared list; a plain "?" of the text is -1 - k,
    // the k-th of the values bound besides the arguments.
    std::vector<int> arguments;
};

// Finds ":name" placeholders and plain "?" marks outside quotes and comments ("::" casts are left alone).
// An unknown name gives nothing and an error text.
std::optional<BoundSelect> bindArguments(const QString &select, const std::vector<RetrieveArgument> &declared,
                                         QString *error = nullptr);
// A plain identifier, optionally qualified once ("dba.v_cw_jkqd").
bool isSqlName(const QString &name);

} // namespace vq::dw
