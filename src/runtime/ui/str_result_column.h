#pragma once
// The parameter of the query dialog wroot_dw_query: the list the query acts on, the DataWindow
// whose columns are offered, a mode, and fixed conditions kept with the operator's.

#include <QMetaType>
#include <QString>

#include <functional>

namespace vq::ui {

class DwControl;

struct str_result_column {
    DwControl *adw_result = nullptr;   // the list that is narrowed and retrieved
    DwControl *adw_column = nullptr;   // whose columns and header texts are offered
    int ai_bz = 0;                     // the caller's mode; the dialog offers the same criteria for every mode
    QString as_where;                  // a fixed condition on the columns (expression syntax)
    QString as_filter;                 // a further fixed condition, as "fds_sbbm='001' "
    bool ab_filter_only = false;       // narrow the rows already there, without retrieving again
    // The caller's own term for a column, an operator and the value typed (expression syntax, the
    // value a literal of it); an empty answer leaves the term to the dialog.
    std::function<QString(const QString &column, const QString &op, const QString &value)> as_term;
};

} // namespace vq::ui

Q_DECLARE_METATYPE(vq::ui::str_result_column)
