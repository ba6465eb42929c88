#pragma once
// "材料选择": the response window through which a page picks one material. The opener names the
// page in s[1] and may narrow the list by s[2], a column of a fixed list (fds_clbh, fds_clmc), with
// the text it must contain as the first of `values`; the text is only ever matched as a value.
// Closes with a new gstru_cs holding the picked row, or with the text "ggg" when nothing was picked.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class w_wl_clxz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_wl_clxz();

    ui::StaticText *st_3;
    ui::CommandButton *cb_3;
    ui::DropDownListBox *ddlb_1;
    ui::SingleLineEdit *sle_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1, *tabpage_2, *tabpage_3, *tabpage_4, *tabpage_5;
    ui::DwControl *dw_rk;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;

    gstru_cs is_cs;
    ui::DwControl *idw_tab = nullptr;
    bool ib_close = false;

private:
    void opened();
    void query();
    void pick();
    void cancel();
    void okIsDefault(bool ok);
};

} // namespace vq
