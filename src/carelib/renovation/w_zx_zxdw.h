#pragma once
// "装修单位维护": the renovation contractors, a read-only list and a one-record form over the same
// rows, with add, delete, save and close buttons. Opened with the caller's DataWindow control,
// whose contractor drop-down (column fds_dwbm) it reads again after each save. Codes are the
// business point and three digits, drawn in the save's transaction.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QPointer>

namespace vq {

class uo_datawindow;

class w_zx_zxdw : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zx_zxdw();

    ui::DwControl *dw_1;
    uo_datawindow *dw_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_4;
    ui::GroupBox *gb_1;
    ui::GroupBox *gb_2;

    QPointer<ui::DwControl> idw_cs;

private:
    void add();
    void save();
    // The save as the close's Yes runs it: true when it stored and nothing is left to store.
    bool store();
    void remove();
    int closeQuery();
    bool m_saving = false;
};

} // namespace vq
