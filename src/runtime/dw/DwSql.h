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

// The select list of a SELECT's outer query, for editing a layout's data source item by item.
// Sub-selects, parentheses, quotes and comments are passed over; a leading DISTINCT or ALL is no
// part of the first item.
struct SelectList {
    struct Item {
        qsizetype start = 0;   // the item's text, blanks around it left out
        qsizetype end = 0;
        qsizetype comma = -1;  // the comma before it (-1 for the first)
    };
    std::vector<Item> items;
    qsizetype from = -1;       // where the outer FROM begins
};
// Nothing when the text has no outer SELECT with a FROM, or an unclosed quote or comment.
std::optional<SelectList> selectList(const QString &select);
// The SELECT with `item` as the last item of its outer select list, or nothing (as selectList).
std::optional<QString> appendSelectItem(const QString &select, const QString &item);
// The SELECT without item `index` (1-based) of its outer list and its comma; nothing when there
// is no such item or it is the only one.
std::optional<QString> removeSelectItem(const QString &select, int index);

} // namespace vq::dw
