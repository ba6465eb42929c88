#pragma once
// "入出库单选择" for the documents of one kind, given as its parameter: "01" lists every
// stock-taking sheet by number and answers the chosen sheet's key. Any other kind lists nothing
// and answers nothing. Leaving without a choice, by "退出(&E)" or the frame, answers "".

#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;

class w_rck_pdbxz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rck_pdbxz();

    ui::DwControl *dw_1;
    uo_cmd_pic *pb_5;   // 退出
    uo_cmd_pic *pb_1;   // 确定

    QString is_lx;

private:
    void opened();
    void choose();
};

} // namespace vq
