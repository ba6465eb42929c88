#pragma once
// Page "房间仪表录入" of the meter window: which water, electricity and gas master meter each room
// hangs on (fds_qtys1 to fds_qtys3 of the room). The room tree tv_3 lists one room, "批量录入" a
// range from the range picker; the form dw_3 shows the first listed room's three meters, offered
// from its project's non-public meters of each type, and a double-click on a header clears one.
// The save writes the form's three values into every listed room in one transaction, by room code
// and those three columns only.
//
// The window builds the page on its tab page and reaches dw_fw by the sheet events' names
// (ue_ztjc, ue_action_openedit, ue_action_closeedit, ue_action_save, ue_action_del,
// ue_action_query, ue_action_new), as for any page's DataWindow.

#include "finlib/meters/sheet_items.h"

#include <QObject>

namespace vq::ui {
class CommandButton;
class DwControl;
class StaticText;
class UserObject;
} // namespace vq::ui

namespace vq {

class uo_tree_jz;

class w_cw_zbdy_rooms : public QObject {
public:
    w_cw_zbdy_rooms(ui::wroot_sheet *sheet, ui::UserObject *tabpage_2);

    ui::DwControl *dw_3 = nullptr;      // d_zl_fjzblr_bm: the three meters of the first listed room
    ui::CommandButton *cb_2 = nullptr;  // 批量录入
    ui::StaticText *st_4 = nullptr;
    ui::DwControl *dw_fw = nullptr;     // d_zl_fjzblr: the rooms being assigned
    uo_tree_jz *tv_3 = nullptr;

    // The link columns in type order (water, electricity, gas) and their meter types.
    static const QStringList &linkColumns();
    static const QStringList &meterTypes();

private:
    void treeChosen(long handle);
    void rangeChosen();
    void listRetrieved(int rows);
    void formRetrieved(int rows);
    int headerDoubleClicked(int row, const QString &object);
    // True when the rooms took the form's meters.
    bool save();
    // Before another room or range is read over a changed form: asked first; false when the operator stays.
    bool leaveMeters();
    void ue_ztjc();
    void removeRoom();

    sheet_items m_items;
};

} // namespace vq
