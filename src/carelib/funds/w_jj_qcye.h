#pragma once
// "维修资金期初余额录入", opened from the charge settings' "维修资金": the opening balance of each
// granted estate's public fund (page 1) and of each of its buildings' funds (page 2). Opening
// prepares a row for every live estate and building that has none stored; the save stores the page
// in view. One row per estate and per building: a building held twice is refused before the write,
// and a row another workstation stored meanwhile fails the save.

#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace ui {
class CommandButton;
class DwControl;
class Tab;
class UserObject;
} // namespace ui

class uo_datawindow;

class w_jj_qcye : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_jj_qcye();

    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::UserObject *tabpage_2 = nullptr;
    uo_datawindow *dw_1 = nullptr;
    uo_datawindow *dw_2 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_1 = nullptr;

    // The page in view, which the save stores.
    ui::DwControl *idw = nullptr;

private:
    void opened();
    // Stores one page; true when it stored.
    bool savePage(ui::DwControl *page);
};

} // namespace vq
