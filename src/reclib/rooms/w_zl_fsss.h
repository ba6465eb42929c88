#pragma once
// The ancillary facilities of one room "房屋附属设施", a response window opened with the room code.
// Three modes, fixed at open: read-only when the code ends in "A"; batch when the batch room entry
// is open (its save hands the lines to that window and presses its OK, its delete removes the
// facility by name from every room of the batch); edit otherwise (it writes tb_zl_fsssb itself,
// each new facility coded as the room code and the next digit the room has never used).

#include "runtime/ui/Controls.h"
#include "runtime/ui/uo_cmdbtn.h"
#include "runtime/ui/uo_dw_single.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_fcwh_pllr;

class w_zl_fsss : public ui::wroot_sheet {
public:
    w_zl_fsss();

    ui::uo_cmdbtn *cb_4;
    ui::uo_dw_single *dw_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::uo_cmdbtn *cb_3;
    ui::uo_cmdbtn *cb_2;
    ui::uo_cmdbtn *cb_1;

    QString is_fjhm;
    bool ib_pllr = false;

private:
    void open();
    void add();
    // The first line without a name, refused as the operator sees it; 0 when every line has one.
    int refuseUnnamed();
    void refuseFull();
    // True when stored; `tell`: "保存成功！" then.
    bool save(bool tell);
    void saveBatch(w_zl_fcwh_pllr *batch);
    void del();
    void amountRule(int row, const QString &column, const QString &data);
    void chooseName(int row, const QString &object);
    void highlight(int row);
    void retrieveList();
};

} // namespace vq
