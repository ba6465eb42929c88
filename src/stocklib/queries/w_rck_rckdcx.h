#pragma once
// "入出库单查询": the approved stock documents of every type in use, of a period and one warehouse or
// all of them, narrowed to one type; the list prints under its warehouse and period, and a
// double-click opens a document's print view.

#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace ui {
class DwControl;
class StaticText;
} // namespace ui
class CriteriaList;
class uo_ckxz;
class uo_cmd_help;
class uo_cmd_pic;
class uo_comctl_datetime;

class w_rck_rckdcx : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rck_rckdcx();

    CriteriaList *ddlb_2;   // type
    uo_cmd_pic *pb_2;       // 打印
    uo_cmd_pic *pb_5;       // 退出
    uo_cmd_help *pb_4;
    uo_cmd_pic *pb_1;       // 查找
    uo_comctl_datetime *uo_2;
    uo_comctl_datetime *uo_1;
    ui::DwControl *dw_1;
    uo_ckxz *uo_3;

    static constexpr const char *Report = "000107";

private:
    void search();
    void print();
};

} // namespace vq
