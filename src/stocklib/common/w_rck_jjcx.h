#pragma once
// "进价查询": one part's catalogue record with its purchase price in one warehouse by the costing
// method. Opened with a gstru_cs: s[1] the warehouse, s[2] the part. Read-only; answers nothing.

#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;

class w_rck_jjcx : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rck_jjcx();

    ui::DwControl *dw_1;
    uo_cmd_pic *pb_1;   // 关闭

private:
    void opened();
};

} // namespace vq
