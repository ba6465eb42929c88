#pragma once
// The move-out dialog "客户迁出录入", opened with a gstru_cs: s[1] the customer, s[2] the room,
// s[3] the lease code (may be empty). On the customer's registration in the room it asks for the
// move-out date and reason and prepares one final reading per metered fee item of the room that the
// customer's account pays ("抄表记录"); it shows the lease's deposits ("押金浏览") and the
// prepayments still held ("预 交 款"), neither of which it writes. "确定(&O)" ends the registration
// and stores the readings effective, with their receivables, in one transaction and answers "确定";
// "关闭(&C)" answers the empty text. The openers check prepayments and deposits before they open it.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <memory>

namespace vq {

class uo_cwcal;
class uo_datawindow;

class w_zl_khqc_lr : public ui::wroot_response {
public:
    w_zl_khqc_lr();
    ~w_zl_khqc_lr() override;

    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;
    uo_datawindow *dw_1;
    ui::GroupBox *gb_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    uo_datawindow *dw_4;   // final readings
    uo_datawindow *dw_3;   // deposits of the lease
    uo_datawindow *dw_2;   // prepayments

    gstru_cs is_cs;
    std::unique_ptr<uo_cwcal> iuo_cw;

private:
    void open();
    // Stores the move-out without closing; true when it stored.
    bool save();
    void refuse(const QString &column, const QString &text);
    // The final-reading rows of the registration's room (the form's retrieve end).
    void buildReadings(int rows);
    // A current reading or shared consumption typed on a row: 0 taken, 1 refused.
    int readingChanged(int row, const QString &column, const QString &data);
    // Every row still without an amount priced for its usage before the save; false when one cannot be (told).
    bool priceUntouched();
    void defaultRefunds(int rows);
    QString account(const QString &khbm) const;

    // Read once as the dialog opens, for the form's retrieve end too: the opener's customer's live
    // account and the server's day (null when it could not be read).
    QString m_account;
    QDateTime m_today;
};

} // namespace vq
