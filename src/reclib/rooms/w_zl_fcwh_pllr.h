#pragma once
// "批量录入": the details of a range of rooms in one grid, opened by the range picker with its
// str_room_range. A double-click fills one value into a column of every room (w_zl_lrdgz), an
// area deriving the other three; "房间附设" opens the facilities window for the first room, which
// hands its lines back into il_fssl / is_fsxx and presses OK. OK stores the rooms, the facilities
// of every room whose type does not keep its own, and, when an area changed, the rooms' periodic
// fees, in one transaction.

#include "fun/conditions/str_room_range.h"
#include "reclib/rooms/gs_fsxx.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/uo_cmdbtn.h"
#include "runtime/ui/wroot_sheet.h"

#include <QVector>

namespace vq {

class Decimal;

class w_zl_fcwh_pllr : public ui::wroot_sheet {
public:
    w_zl_fcwh_pllr();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::DwControl *dw_1;
    ui::uo_cmdbtn *cb_2;
    ui::uo_cmdbtn *cb_3;
    ui::uo_cmdbtn *cb_4;

    str_room_range is_range;
    QString is_xmbm;
    long il_fssl = 0;
    // Indexed from 1, as the facilities window fills it; element 0 is unused.
    QVector<gs_fsxx> is_fsxx;

private:
    void opened();
    void fill(int row, const QString &column);
    void ue_js(const Decimal *jz, const Decimal *tn, const Decimal *gt, const Decimal *xs, const QString &as_zd);
    // Rooms, facilities and fees in one transaction; false when nothing was stored (told); `tell`:
    // "保存成功!" once stored.
    bool save(bool tell);
    bool writeFacilities();

    bool m_saving = false;
};

} // namespace vq
