#pragma once
// The batch room entry, opened with the range picker's str_room_range. Its list dw_1 holds the
// rooms; "房间附设" opens the facilities window for the first room, which hands its lines back into
// il_fssl / is_fsxx and presses OK; OK saves the list and writes those lines to every room whose
// property type does not keep its facilities.

#include "reclib/rooms/gs_fsxx.h"
#include "runtime/ui/uo_cmdbtn.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QVector>

namespace vq {

class w_zl_fcwh_pllr : public ui::wroot_response {
public:
    w_zl_fcwh_pllr();

    ui::DwControl *dw_1;
    ui::uo_cmdbtn *cb_4;
    ui::uo_cmdbtn *cb_2;
    ui::uo_cmdbtn *cb_1;

    long il_fssl = 0;
    // Indexed from 1, as the facilities window fills it; element 0 is unused.
    QVector<gs_fsxx> is_fsxx;

private:
    void ok();
    // The collected lines replace the facilities of every room of the list that does not keep its
    // own; false (rolled back, reported) when a statement fails.
    bool writeFacilities();
};

} // namespace vq
