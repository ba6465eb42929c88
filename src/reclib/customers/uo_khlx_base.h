#pragma once
// What the two customer panels share: one customer of tb_zl_khdab in three forms over one set of
// rows, the common form dw_kh on top and below it the household form dw_jt (kind "0") or the
// company form dw_gs (any other kind). idw_kh is the form in use, dw_kh once constructed; the panel
// starts with one empty row. The name button b_khmc of dw_kh opens the customer picker with the
// panel's own is_cs (dw[1] dw_kh), prepared by ue_xzkh, and shows the customer picked.

#include "runtime/ui/Controls.h"
#include "syslib/settings/gstru_cs.h"

namespace vq::ui {
class uo_dw;
class DwControl;
} // namespace vq::ui

namespace vq {

class uo_khlx_base : public ui::UserObject {
public:
    ui::uo_dw *dw_kh;
    ui::uo_dw *dw_jt;
    ui::uo_dw *dw_gs;
    ui::DwControl *idw_kh;
    gstru_cs is_cs;

    // An empty code or "khbm": no customer, kind "0". The form of the customer's kind is shown
    // with dw_kh's read-only state; the panel always shows one row.
    void ue_retrieve(const QString &as_khbm);
    void ue_xzkh();

protected:
    // The forms' layouts: common, household, company.
    uo_khlx_base(QWidget *parent, const QString &className, const QString &common, const QString &household,
                 const QString &company);

private:
    void pickCustomer();
};

} // namespace vq
