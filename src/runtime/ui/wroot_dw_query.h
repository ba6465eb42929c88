#pragma once
// The query dialog: opened with a str_result_column, it offers the columns of `adw_column` (by
// their header texts) for up to six conditions joined by "并且"/"或者", and on 确定 narrows
// `adw_result` to the rows that meet them together with `as_filter` and `as_where`, retrieving
// the list again (or, with ab_filter_only, among the rows it holds). The operator's values never become SQL text: they are literals of the filter
// expression, checked against the column's type first. A caller may write a column's term itself
// (str_result_column::as_term).

#include "Controls.h"
#include "str_result_column.h"

namespace vq::ui {

class wroot_dw_query : public Window {
    Q_OBJECT
public:
    wroot_dw_query();

    static constexpr int Rows = 6;
    // The filter expression for what the operator entered; empty with *error set when a value
    // does not fit its column.
    QString condition(QString *error) const;
    // Applies the condition to adw_result: 1 applied, -1 refused (after a message).
    int apply();

    str_result_column parm;
    DropDownListBox *ddlb_col[Rows];
    DropDownListBox *ddlb_op[Rows];
    SingleLineEdit *sle_value[Rows];
    DropDownListBox *ddlb_join[Rows - 1];
    CommandButton *cb_ok;
    CommandButton *cb_cancel;
    CommandButton *cb_clear;

private:
    void fillColumns();
};

} // namespace vq::ui
