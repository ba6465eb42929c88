#pragma once
// Crosstab processing. A crosstab layout (processing=3) carries its definition in the datawindow
// section:
//   crosstab.columns="fds_ejfymc"                      one column group per distinct value
//   crosstab.rows="fds_xmmc, fds_dlmc, fdn_sqje"       one result row per distinct row key
//   crosstab.values="sum(fdn_ysje for crosstab), sum(fdn_yfje for crosstab)"
// and its table holds the source columns its SELECT retrieves. The pivot turns the retrieved
// source rows into a layout of its own whose value columns repeat per column value: the first group
// keeps the names (fdn_ysje), the next ones end in _1, _2, ... Objects standing over the value
// columns repeat with them, objects to their right move along, a text "@<column>" shows the group's
// column value, and crosstabsum(n) is the row's total of value n over all groups.
// Rows keep the order in which their keys first come in the source; column values are sorted.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vq::dw {

class DataStore;

struct CrosstabDefinition {
    QString column;          // expression of the column groups
    QStringList rows;        // row columns
    struct Value {
        QString aggregate;   // sum, count, avg, max, min
        QString expression;  // over the source row
        QString name;        // the value column's name (the expression's column, else value_n)
    };
    std::vector<Value> values;

    static std::optional<CrosstabDefinition> of(const DwLayout &layout, QString *error = nullptr);
};

bool isCrosstab(const DwLayout &layout);

// Builds `pivot` from the primary rows of `source`, whose layout is the crosstab layout: the pivot
// gets the derived layout and one row per row key, all not modified. 1, or -1 with *error.
int crosstab(const DataStore &source, DataStore &pivot, QString *error = nullptr);

} // namespace vq::dw
