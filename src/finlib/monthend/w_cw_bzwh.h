#pragma once
// "币种维护" (main menu, module "04_05"): the live currencies of tb_cw_bzb with their rates and the
// base currency, added, checked, saved and deleted through four buttons, each of add, delete and
// save shown only to an operator holding its right. A new row shows the next code at once; the
// save draws the codes of its new rows again inside its own transaction (the highest code of the
// table, deleted rows included, plus one), so the stored code is the one shown afterwards and two
// workstations adding at once both store. Codes end at "999". A delete only marks the row.

#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace ui {
class CommandButton;
class DwControl;
class Tab;
class UserObject;
} // namespace ui

class w_cw_bzwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_cw_bzwh();

    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_4 = nullptr;

    // Rows added since the sheet opened or last saved, still in the list.
    long il_count = 0;

    // 1 when every name in the list is unique; 0 with the message, or for an empty list.
    int wf_bzbm_test();
    // 1 when every rate set is above 0 and every name unique; 0 with the message.
    int wf_bzwh();
    // The code after `as_bzbm` ("DD": after the table's highest), zero-padded to three digits.
    QString wf_bzbm_max(const QString &as_bzbm);
    void wf_power_set();

private:
    void add();
    void remove();
    // 1 saved, 0 nothing to save or refused by a check, -1 failed.
    int save();
    void leave();
    int closeQuery();
    void say(const QString &text);
    // The message on a name met twice, the cursor on the later row's name; 0.
    int nameTaken(int row);
    bool m_leaving = false;
};

} // namespace vq
