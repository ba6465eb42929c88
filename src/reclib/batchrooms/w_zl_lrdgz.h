#pragma once
// "数据录入": the one value the batch room entry writes into a column of every room. Opened with a
// gstru_cs (s[1] the column's caption, s[2] the clicked row's value, s[3] its edit limit); closes
// with the text after OK, a null string after Close. For "套型" it offers the suite types of the
// dictionary, with "…" opening the dictionary editor to add one.

#include "syslib/settings/gstru_cs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/uo_cmdbtn.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_lrdgz : public ui::wroot_sheet {
public:
    w_zl_lrdgz();

    ui::StaticText *st_1;
    ui::SingleLineEdit *sle_1;
    ui::DwControl *dw_1;
    ui::CommandButton *cb_3;
    ui::uo_cmdbtn *cb_2;
    ui::uo_cmdbtn *cb_1;

    gstru_cs is_cs;

private:
    void opened();
    void dictionary();
    void ok();
};

} // namespace vq
