#pragma once
// "预交、押金费用初始": the opening prepayments and deposits of rooms, one room at a time. The room
// tree tv_1 (or its search, 定位查询) chooses the room; dw_1 lists the room's receivables, dw_2 the
// receipt lines paying the current one. 增加记录 asks which entry to make (周期预交, 押金录入,
// 帐户预交) and opens the fee entry w_cw_fyxz for the room in that mode, with that kind's fee
// items; the list is read again after a save. No menu opens it: it is opened by name.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class GroupBox;
class StaticText;
} // namespace vq::ui

namespace vq {

class uo_datawindow;
class uo_tree_jz;

class w_cw_synclib : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_cw_synclib();

    // The room last chosen in the tree; kept while other items are chosen.
    QString is_fds_fcbm;

    ui::StaticText *st_2 = nullptr;   // 房产检索：
    uo_tree_jz *tv_1 = nullptr;
    ui::StaticText *st_1 = nullptr;   // 欠款明细
    uo_datawindow *dw_1 = nullptr;    // the room's receivables
    ui::GroupBox *gb_1 = nullptr;
    uo_datawindow *dw_2 = nullptr;    // the receipt lines paying the current receivable

private:
    void opened();
    void treeChosen(long handle);
    void retrieveReceivables();
    void retrieveDetail();
    void addEntry();
};

} // namespace vq
