#pragma once
// The recipient picker "客户查找": heads of household in the projects granted to the operator,
// searched by name (a Chinese text) or by mnemonic code; "确定(&O)" hands every listed customer
// whose mobile number is 11 bytes long to the compose window, with its current text.

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;

class w_dx_khcz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_dx_khcz();

    ui::StaticText *st_1;
    ui::SingleLineEdit *sle_1;
    uo_cmd_pic *pb_3, *pb_5, *pb_1, *pb_2;
    ui::DwControl *dw_1;

private:
    void search();
    void query();
    void handOver();
    // Only the picker's own searches read the list: each carries the grant condition.
    bool m_searching = false;
};

} // namespace vq
