#pragma once
// The shared dictionary-entry editor "字典维护", opened with a gstru_cs: s[1] the dictionary type,
// s[2] a code to preselect, s[3] the caller's column, dw[1] the caller's DataWindow. It lists the
// live entries of the type; the operator adds, deletes (marks deleted) and saves entries, or picks
// one with OK, which writes its code into the caller's current row and closes returning it.
// A read-only caller only lets the operator look and close. After its own save and delete the
// caller's drop-down of that column is retrieved again.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QPointer>

namespace vq {

struct gstru_cs;

class w_zl_zdjswh : public ui::wroot_response {
public:
    w_zl_zdjswh();

    ui::DwControl *dw_1;
    ui::CommandButton *cb_add;
    ui::CommandButton *cb_del;
    ui::CommandButton *cb_save;
    ui::CommandButton *cb_ok;
    ui::CommandButton *cb_close;

private:
    void add();
    void del();
    void save();
    void ok();
    void refreshCaller(bool afterDelete);

    QString is_bm;
    QString is_column;
    QPointer<ui::DwControl> idw_caller;
};

} // namespace vq
