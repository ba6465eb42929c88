#pragma once
// "设备维护": one piece of equipment added or its file changed, in a copy of the record. Opened with a
// gstru_cs: s[3] "A" to add or "M" to change the file in row 1 of dw[1]; the saved row goes back
// into dw[1]. Closes with "1" when a save succeeded.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class uo_dw_ins;

class w_sb_sbdawh : public ui::wroot_response {
    Q_OBJECT
public:
    w_sb_sbdawh();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_dw_ins *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    gstru_cs ist_cs;
    QString is_sav;

    void wf_dw_ini();

private:
    void addNew();
    void copyCallers();
    void edited();
    // 1 refuses a typed asset code, number or name that another file of the site holds.
    int checkUnique(int row, const QString &column, const QString &value);
    void save();
    // Asks before unsaved edits are left; false keeps the dialog open.
    bool mayClose();

    bool m_saving = false;
    bool m_asked = false;
};

} // namespace vq
