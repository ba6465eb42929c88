#pragma once
// "材料选择": the response window through which a page picks one material, or in page "tl" one
// confirmed requisition by its number. The opener names the page in s[1] ("rk" the live catalogue;
// "ll" and "ck" the materials in stock, "ck" with the order receipts of the supplier in s[3] below;
// "kc" every material with its stock) and may narrow a material list by s[2], a column of a fixed
// list (fds_clbh, fds_clmc), with the text it must contain as the first of `values`; the text is
// only ever matched as a value.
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
    ui::DwControl *dw_1, *dw_ck, *dw_ll, *dw_tl, *dw_kc;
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
    bool requisitions() const { return idw_tab && idw_tab == dw_tl; }
    // After each retrieval of a list: its filter, the lower list of the return, the one-row pick.
    void retrieved(ui::DwControl *list);
    // The return's supplier, given by the opener in s[3]; empty when none.
    QString supplier() const;
    // The lower list of the return: the order receipts of the material in row `row` of dw_ck.
    void receiptsOf(int row);
};

} // namespace vq
