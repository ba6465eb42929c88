#pragma once
// The customer panel: one customer of tb_zl_khdab in three forms sharing one row, the common form
// dw_kh on top and below it the personal form dw_jt (a household, kind "0") or the company form
// dw_gs (any other kind). idw_kh is the form in use, dw_kh once constructed; the panel starts with
// one empty row. ue_retrieve (as_khbm) shows that customer, or the empty row when none has the code.

#include "runtime/ui/Controls.h"

namespace vq::ui {
class uo_dw;
class DwControl;
} // namespace vq::ui

namespace vq {

class uo_khlx_all : public ui::UserObject {
public:
    explicit uo_khlx_all(QWidget *parent);

    ui::uo_dw *dw_kh;
    ui::uo_dw *dw_jt;
    ui::uo_dw *dw_gs;
    ui::DwControl *idw_kh;

    void ue_retrieve(const QString &as_khbm);
};

} // namespace vq
