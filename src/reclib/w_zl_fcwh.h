#pragma once
// "房产维护": the register of rooms. The tree on the left lists the operator's projects, their
// property types, buildings and rooms; choosing a room shows it in the form dw_master (d_zl_fcwh)
// on the tab page. What the tree has chosen is kept in is_xmbm, is_dlbm, is_dldm and is_fcbm, which
// only the tree's handlers write. Leaving an item with unsaved changes asks first.

#include "runtime/ui/wroot_single.h"

#include <QStringList>

namespace vq::ui {
class CommandButton;
class StaticText;
class Tab;
class UserObject;
class uo_cmd;
} // namespace vq::ui

namespace vq {

class uo_tree_jz;

class w_zl_fcwh : public ui::wroot_single {
    Q_OBJECT
public:
    w_zl_fcwh();

    // Hides the buttons whose function right the operator lacks.
    void wf_power_set();
    // 1 when another live room of the current row's project carries the room number.
    int wf_pdfh(const QString &as_fjh);

    QString is_xmbm;  // project of the chosen item
    QString is_dlbm;  // building of the chosen building or room; empty after a project or a type
    QString is_dldm;  // that building's own code
    QString is_fcbm;  // the chosen room

    ui::StaticText *st_2 = nullptr;
    ui::StaticText *st_1 = nullptr;
    uo_tree_jz *tv_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::CommandButton *cb_4 = nullptr;
    ui::uo_cmd *cb_3 = nullptr;
    ui::CommandButton *cb_99 = nullptr;
    ui::uo_cmd *cb_2 = nullptr;
    ui::CommandButton *cb_8 = nullptr;
    ui::uo_cmd *cb_1 = nullptr;

private:
    void opened();
    void loadDropDowns();
    void itemChosen(long handle);
    // 1 refuses leaving the item: its unsaved changes could not be saved.
    int leaveItem(long oldhandle, long newhandle);
    void ue_zt(bool ab_zt);
    void lookUpBuilding();
    void setMenuItem(const QString &name, bool enabled);
    bool isNew(int row) const;
    void enableByRight(const QString &name);
    void lock(const QStringList &columns, bool locked);
    void addRoom();
    int typed(int row, const QString &column, const QString &data);
    // The building's own code, then "-" unit, "-" floor and "0" house number, each when given.
    QString automaticNumber(int row) const;
    void save();
};

} // namespace vq
