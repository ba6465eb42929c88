#pragma once
// Page "总表读数录入" of the meter window: one reading per master meter and month (tb_cw_zbdsb).
// Choosing a project (uo_2, which also brings its accounting month into uo_3), a month or a meter
// type (ddlb_3) refreshes the page: the register grid of the first page is read for the project and
// type, the tree tv_2 shows the meters by level, and dw_2 holds the month's stored readings plus a
// new row for each meter without one, its previous reading carried over from the month before.
// A refresh that would drop readings typed since the last refresh or save asks first.
//
// The save gives new rows the code meter + month and refuses, inside its transaction, a meter and
// month that another workstation stored meanwhile; nothing is stored then. The window's button
// "读虚拟总表" (cb_3) works out the usage of meters that are not read on site from their rooms'
// readings and passes it up the tree; pressed again it gives the same totals.

#include "finlib/meters/sheet_items.h"

#include <QObject>
#include <QPointer>

namespace vq::ui {
class CommandButton;
class DropDownListBox;
class DwControl;
class StaticText;
class TreeView;
class UserObject;
} // namespace vq::ui

namespace vq {

class uo_datawindow;
class uo_fsyf;
class uo_xmxz;

class w_cw_zbdy_readings : public QObject {
public:
    // `dw_1` is the register grid of the first page, which the refresh retrieves and whose `jb`
    // column takes the tree handles; `cb_3` the window's button whose Tag takes the deepest level;
    // `ii_dex` the window's index of the type last chosen in ddlb_3 (0 while none with a code is).
    w_cw_zbdy_readings(ui::wroot_sheet *sheet, ui::UserObject *tabpage_3, ui::DwControl *dw_1, ui::CommandButton *cb_3,
                       int &dex);

    ui::StaticText *st_3 = nullptr;
    ui::DropDownListBox *ddlb_3 = nullptr;
    ui::TreeView *tv_2 = nullptr;
    uo_fsyf *uo_3 = nullptr;
    uo_xmxz *uo_2 = nullptr;
    uo_datawindow *dw_2 = nullptr;

    // ddlb_3's selectionchanged: the page's refresh.
    void refresh(int index);
    // The readings typed (or deleted, or worked out by cb_3) since the last refresh or save.
    bool hasTypedReadings() const { return m_typed; }
    // Asks "数据已更改，是否保存?" while readings are typed: Yes saves, No drops them; false when
    // the operator cancels or the save fails, and the caller stays.
    bool leaveReadings();
    bool save();
    // cb_3 "读虚拟总表".
    void readVirtualMeters();

private:
    void projectChosen(const QString &project);
    void ue_select();
    int itemChanged(int row, const QString &column, const QString &data);
    void deleteRow();
    void treeSelected(long handle);
    void treeClicked(long handle);
    QString month() const;
    // The picker's project; while the picker is being made, the one it picked.
    QString project() const;
    QString typeCode() const;
    // Puts project, month and type back to what the grid shows (a cancelled refresh).
    void showShown();

    sheet_items m_items;
    int &ii_dex;
    QPointer<ui::DwControl> m_register;
    QPointer<ui::CommandButton> m_cb_3;
    bool m_typed = false;
    bool m_refreshing = false;
    QString m_picked;
    // What dw_2 holds the rows of.
    QString m_shownProject;
    QString m_shownMonth;
    int m_shownIndex = 0;
};

} // namespace vq
