#pragma once
// The move-in charge entry "收款凭证": a date, a receipt number and blank lines (as many as the
// system parameters' fdn_zd1, 3 without) each taking an other fee item of the charge type and its
// amount. Opened with the gstru_cs of "入住收费" (s[1] charge type, s[2] registration number,
// s[3] title); "确定(&Y)" drops the lines without an item, numbers the rest from the bottom up and
// inserts them into tb_zx_zxsfb, answering "ok"; "取消(&C)" answers nothing.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class uo_datawindow;

class w_rz_pzsf : public ui::wroot_response {
public:
    w_rz_pzsf();

    ui::EditMask *em_1;
    ui::SingleLineEdit *sle_1;
    uo_datawindow *dw_1;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_3;

    gstru_cs is_cs;

private:
    void open();
    void fillItems();
    // Stores the charges without closing; true when it stored.
    bool save();
    void feeItems();
};

} // namespace vq
