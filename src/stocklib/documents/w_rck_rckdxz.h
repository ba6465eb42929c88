#pragma once
// "入出库单选择": the stored documents of one type in a list suited to the type; closes with the
// chosen document's key, or an empty text. Its parameter is the type code, and after it an optional
// search text: none lists the documents not yet approved, "全部" every approved one, any other text
// the approved ones whose number holds it.

#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;

class w_rck_rckdxz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rck_rckdxz();

    ui::DwControl *dw_1;
    uo_cmd_pic *pb_5;   // 退出
    uo_cmd_pic *pb_1;   // 确定

private:
    void opened();
};

} // namespace vq
