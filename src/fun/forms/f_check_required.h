#pragma once
// Checks of a DataWindow's data before a save: each stops at the first problem, tells it in a
// message box and answers so that the caller abandons the save.

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

// Every column tagged "&" holds a value in the current row; else "请输入‘label’" and false,
// with the focus in that column and 3 in message().DoubleParm.
bool gf_isnull(ui::DwControl *adw);
// Column `as_col` is not empty (by its type) in the current row, or in every row when `ai_all`
// is 1: 1; -1 after the message; 0 when there is no row to look at.
int f_check_null(ui::DwControl *adw_dw, const QString &as_col, int ai_all);
// No required column is empty in the inserted or changed rows: true; else the message titled
// sappname, the focus on that row and column, and false.
bool f_check_required(ui::DwControl *arg_dw);
// No two rows hold the same text in column `as_zd`: 1; else the message naming both rows and -1.
int gf_check_mult(ui::DwControl *as_dw, const QString &as_zd);
// The first key column's name and base type ("char" of "char(7)"); both empty when none is a key.
void f_getdwpkey(ui::DwControl *pdw, QString &pkcolname, QString &pkcoltype);

} // namespace vq
