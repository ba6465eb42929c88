#pragma once
// "入住验房": the acceptance inspection of one move-in registration, one record per item inspected
// (tb_zl_rzyfb, keyed by the registration number and three digits). Opened with the registration
// number as its string parameter; records are added, removed and saved together; "验收项目维护"
// edits the inspection items (dictionary type 059) and leaves the chosen item's name in the row.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_datawindow;

class w_rz_yf : public ui::wroot_response {
public:
    w_rz_yf();

    uo_datawindow *dw_1;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_4;

    QString is_fcbm;

private:
    void open();
    void add();
    void remove();
    void save();
    void items();
};

} // namespace vq
