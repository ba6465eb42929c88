#pragma once
// The reading date "抄表日期": asks for one date and hands it back as "yyyy-mm-dd", or nothing
// when cancelled. A date not after 1900-01-01 is refused and the dialog stays.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_cw_cbrqlr : public ui::wroot_response {
public:
    w_cw_cbrqlr();

    ui::StaticText *st_1;
    ui::EditMask *em_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

private:
    void confirm();
};

} // namespace vq
