#pragma once
// "设备维护": one maintenance plan, maintenance record, check, running-time record, fault event or
// repair of a piece of equipment, added or changed in a one-row form. Opened with a gstru_cs: s[1]
// the kind, s[2] the caption, s[3] "A" to add, s[4] the equipment, d[1] the caller's row and dw[1]
// the caller's list, which gets the stored record. Closes with "1" when a save succeeded.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

struct CodesUsedUp;
class uo_dw_ins;

// The repair form's long-text buttons: the column and editor caption of `button`; false for any
// other button.
bool repairLongText(const QString &button, QString &column, QString &caption);

class w_sb_sbwh : public ui::wroot_response {
    Q_OBJECT
public:
    w_sb_sbwh();

    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;
    uo_dw_ins *dw_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;

    gstru_cs ist_cs;
    QString is_sav;

    void wf_dw_ini();
    // The code of a new record of the dialog's kind and equipment, drawn inside the save's
    // transaction; null when none can be drawn (a failed read, or used up: `usedUp`).
    QString wf_get_bm(CodesUsedUp &usedUp);

private:
    void addNew();
    void copyCallers();
    void edited();
    int itemChanged(const QString &column, const QString &value);
    // 1 refuses a typed number another record of the equipment holds.
    int checkDuplicate(const QString &column, const QString &value);
    void fillFromPlan(const QString &plan);
    void longText(const QString &button);
    void save();
    void intoCallersList();
    // Asks before unsaved edits are left; false keeps the dialog open.
    bool mayClose();
    bool adding() const;

    bool m_saving = false;
    bool m_asked = false;
};

} // namespace vq
