#pragma once
// The fee selection "费用选择": one money item of a payer for a room, chosen by d[1] of the
// parameter (fee_choice_parm, reclib/roomfees/fee_choice.h; a plain gstru_cs offers every fee item).
// Mode 1 "欠费录入" enters or changes one receivable of tb_cw_ysmxb on d_cw_qfsr, or, given a batch
// of rooms (fee_choice_parm::rooms), raises one receivable per current payer account of the kind
// chosen ("业主" or "租户") in each of them, all in one transaction. Modes 2 "周期预交", 3 "押金录入"
// and 4 "帐户预交" enter or change one receipt on d_cw_fycshlr: its header in tb_cw_skzd and its one
// line in tb_cw_skmx (mode 2 with the months paid for). It answers "确定" after a saved entry and
// the empty text when closed.

#include "fun/transactions/numbering.h"
#include "reclib/roomfees/fee_choice.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_datawindow;
namespace dw {
class DataStore;
}

class w_cw_fyxz : public ui::wroot_response {
public:
    w_cw_fyxz();

    // The next receivable code, drawn on `trans` inside the save's transaction: the business point,
    // the server's date and five digits; null when none (the server's date unread, a failed read,
    // or the day's codes used up, in `usedUp`).
    static QString wf_getysbm(Transaction &trans, CodesUsedUp &usedUp);
    // The next collection serial, drawn as every receipt's is (f_getsklsh), inside the save.
    static QString wf_getsklsh(Transaction &trans, CodesUsedUp &usedUp);
    // Row 1 may be saved (as_cs 1: the arrears rules, else the receipt rules, with the months for
    // 2 and the receipt number for 3); false once the operator has been told why not.
    bool wf_check(int as_cs);

    uo_datawindow *dw_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;

    gstru_cs igs_cs;
    fee_choice i_fees;
    std::optional<str_room_range> i_rooms;

private:
    void open();
    dw::DataStore *offerFees();
    void setUpArrears();
    void defaults();
    void setUpReceipt();
    void receiptDefaults();
    // Stores the entry without closing; true when it stored.
    bool save();
    bool saveReceipt();
    int itemChanged(const QString &column, const QString &data);
    // The batch's receivables, one per current account of the kind in row 1 in each room; false
    // when the save failed or refused (`none` set when no room has such an account).
    bool saveBatch(bool &none, CodesUsedUp &usedUp, QString &gone);
    bool refuse(const QString &column, const QString &text);

    int i_mode = 0;
    QString is_dberror;
};

} // namespace vq
