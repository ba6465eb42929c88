#pragma once
// "房产定价查询": the recorded prices of one room, opened with its room code. The records with a
// line in effect are listed once at open; the window shows one record at a time, the last first,
// and steps through them with four buttons.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_fjcx : public ui::wroot_sheet {
public:
    w_zl_fjcx();

    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_1;

    QString is_fcbm;

private:
    void open();
    void showRecord(int row);
    // Goes to the record of `row` and sets the step buttons for where it stands.
    void step(int row);
};

} // namespace vq
