#pragma once
// The meter window: opened with "2" it is "总表数据录入", the master readings page alone; opened
// with anything else it is "房间仪表录入", the meter register and the room-meter page. The register
// keeps the master meters of one project and meter type as a grid (dw_1), a form of the current
// meter (dw_4, sharing the grid's rows) and a tree by level and parent (tv_1). The sheet menu's
// record operations go by name to the current page's DataWindow (idw_tab).
//
// The room-meter page (tabpage_2) and the master readings page (tabpage_3) are built in their own
// files, w_cw_zbdy_tabpage_2.cpp and w_cw_zbdy_tabpage_3.cpp: the window makes both pages and then
// calls buildRoomMeterPage() and buildReadingsPage(), which make the pages' controls. The frame
// reads only the members below (null until a builder makes them): it routes to dw_fw and dw_2,
// shows and hides cb_3, and fills ddlb_3 with the meter types.

#include "runtime/ui/wroot_sheet.h"

#include <memory>

namespace vq::ui {
class CommandButton;
class DropDownListBox;
class DwControl;
class StaticText;
class Tab;
class TreeView;
class UserObject;
class pfc_sort;
}

namespace vq {

class uo_datawindow;
class uo_fsyf;
class uo_xmxz;

class w_cw_zbdy : public ui::wroot_sheet {
public:
    w_cw_zbdy();
    ~w_cw_zbdy() override;

    ui::DwControl *idw_tab = nullptr;
    bool ib_open = false;
    std::unique_ptr<ui::pfc_sort> ipfc_sort;
    int ii_m = 0;
    int ii_dex = 0;
    // Opened with "2": the master readings page alone.
    bool ib_readings = false;

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::CommandButton *cb_3;   // 读虚拟总表

    // The meter register page.
    ui::DwControl *dw_4;       // the meter form
    ui::CommandButton *cb_1;   // the meter types' dictionary
    ui::DropDownListBox *ddlb_2;
    ui::StaticText *st_2;
    ui::TreeView *tv_1;
    uo_datawindow *dw_1;       // the meter grid
    uo_xmxz *uo_1 = nullptr;

    // The room-meter page, made by buildRoomMeterPage().
    ui::DwControl *dw_3 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::StaticText *st_4 = nullptr;
    ui::DwControl *dw_fw = nullptr;
    ui::TreeView *tv_3 = nullptr;

    // The master readings page, made by buildReadingsPage().
    ui::StaticText *st_3 = nullptr;
    ui::DropDownListBox *ddlb_3 = nullptr;
    ui::TreeView *tv_2 = nullptr;
    uo_fsyf *uo_3 = nullptr;
    uo_xmxz *uo_2 = nullptr;
    ui::DwControl *dw_2 = nullptr;

    // The month before `as_rq` ("yyyymm" or "yyyy-mm") as "yyyymm".
    static QString wf_getsy(const QString &as_rq);

private:
    // The project whose meters the register shows: the picker's, unless it was refused for its
    // sub-projects.
    QString is_xmbm;
    // A save asked for while the tree's selection changes rebuilds the tree once the change is over.
    bool m_changingItem = false;
    bool m_rebuildPending = false;
    bool m_refusedAtOpen = false;

    void buildRegisterPage();
    void buildRoomMeterPage();
    void buildReadingsPage();
    void opened();
    void selectPage(int position);
    ui::MenuItem *item(const char *name) const;
    void enableItem(const char *name, bool on);

    // The meter types (w_cw_zbdy_types.cpp).
    void fillTypes();
    void openTypes();
    void typeChosen(int index);
    QString typeCode() const;

    // The meter tree (w_cw_zbdy_tree.cpp).
    void rebuildTree();
    int leaveItem();
    void arriveAt(long handle);
    void treeMenu(long handle);
    void rebuildPending();
    void selectMeter(const QString &code);

    // The meter grid and form (w_cw_zbdy_dw_1.cpp).
    void gridHandlers();
    void addMeter();
    void addMeterUnder(long handle);
    void saveMeters();
    void retrieved(int rowcount);
    void ue_ztjc();
    void deleteMeter();
    void projectChosen(const QString &as_xmbm);
    int kindChanged(int row, const QString &column, const QString &data);
    void protectShare(int row);
    void leaveEditing();
    bool editing() const;
};

} // namespace vq
