#pragma once
// The household member window "家庭成员", a response window opened with a gstru_cs: s[1] the mode,
// s[2] the room, s[3] a customer. "add" adds a member to the room: a new customer with the next
// "KH" code and a resident registration of kind "2" carrying the lease code of customer s[3]'s
// live registration in the room; "edit" changes customer s[3]; any other mode shows it read-only.
// A save closes the window answering "确定", as a Yes at its close does; "关闭(&C)" answers an empty text.

#include "fun/transactions/numbering.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

namespace vq {

class uo_datawindow;

class w_zl_khda_fjcy : public ui::Window {
public:
    w_zl_khda_fjcy();

    uo_datawindow *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    QString is_lx;
    QString is_fcbm;
    QString is_khbm;

private:
    void open();
    // Stores the member; true when stored (the window then closes with "确定").
    bool save();
    bool addMember(CodesUsedUp &usedUp, bool &roomGone);
};

} // namespace vq
