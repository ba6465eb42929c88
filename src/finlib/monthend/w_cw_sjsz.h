#pragma once
// "收据设置": the cashier activates a receipt book of his own (mode "1") or of his department
// (mode "2"), opened from the desk's "收据启用..." with the desk's receipt-number mode. Activation
// marks the batch active and makes it the book the receipt windows number from: the operator's or
// the department's current and last number become the batch's start and end, in one transaction.
// Numbers left unused in the book being replaced are given up only after the cashier says so.

#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace ui {
class CommandButton;
class DwControl;
class Tab;
class UserObject;
} // namespace ui

class w_cw_sjsz : public ui::wroot_sheet {
public:
    w_cw_sjsz();

    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;

private:
    void opened();
    void activate();
    QString m_mode;
    QString m_holder;   // the operator's code, or his department's
};

} // namespace vq
