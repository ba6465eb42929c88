#pragma once
// "入住收费": the one-off charges of one move-in registration. Opened with a gstru_cs: s[1] the
// charge type ("09"), s[2] the registration number, s[3] the title. The upper list holds one row per
// receipt number, date, handler and refund mark, the lower the lines of the chosen row. "收款" takes
// a collection through w_rz_pzsf, "退款" refunds the chosen collection with opposite lines (mark
// "2"), "打印凭证" prints its voucher. The lines live in tb_zx_zxsfb beside the renovation charges,
// one line-code sequence per business point over both.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class uo_datawindow;
struct CodeSequence;

// The line codes of tb_zx_zxsfb: the business point and six digits, over both charge types.
CodeSequence chargeLineSequence();

class w_zl_rzsf : public ui::wroot_response {
public:
    w_zl_rzsf();

    uo_datawindow *dw_1;   // receipts
    uo_datawindow *dw_2;   // lines of the chosen receipt
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_2;

    gstru_cs is_cs;

private:
    void open();
    void retrieveReceipts();
    void receiptChosen(int row);
    void collect();
    void refund();
    void voucher();
};

} // namespace vq
