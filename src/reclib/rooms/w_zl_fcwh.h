#pragma once
// "房产维护": the register of rooms. The tree on the left lists the operator's projects, their
// property types, buildings and rooms; choosing a room shows it in the form dw_master (d_zl_fcwh)
// on the tab page. What the tree has chosen is kept in is_xmbm, is_dlbm, is_dldm and is_fcbm, which
// only the tree's handlers write. Leaving an item with unsaved changes asks first. A room is only
// marked deleted, and only without live registrations and without arrears; a save that changes its
// areas works its periodic fee amounts out again in the same transaction. A window of the frame's
// kind, opened beside the application's frame with its own client area and the sheet menu m_work.

#include "runtime/ui/uo_dw.h"
#include "runtime/ui/wroot_mdi.h"

#include <QStringList>

#include <optional>

namespace vq::ui {
class CommandButton;
class DwControl;
class StaticText;
class Tab;
class UserObject;
class uo_cmd;
} // namespace vq::ui

namespace vq {

class uo_tree_jz;

class w_zl_fcwh : public ui::wroot_mdi {
    Q_OBJECT
public:
    w_zl_fcwh();

    // Hides the buttons whose function right the operator lacks.
    void wf_power_set();
    // 1 when another live room of the current row's project carries the room number.
    int wf_pdfh(const QString &as_fjh);
    // Writes the names in use of the three spare pricing factors into the captions fds_qtysN_t.
    void wf_getysmc(ui::DwControl *as_dw);
    // Works the amounts of the room's periodic fee items out again, inside the caller's
    // transaction: 1 written (or nothing to write), -1 failed, nothing stored.
    int wf_gsjs(const QString &as_fcbm);

    QString is_xmbm;  // project of the chosen item
    QString is_dlbm;  // building of the chosen building or room; empty after a project or a type
    long m_addedAt = 0; // the tree item chosen when the room being added was begun
    QString is_dldm;  // that building's own code
    QString is_fcbm;  // the chosen room

    ui::uo_dw *dw_master;   // the room form
    ui::StaticText *st_2 = nullptr;
    ui::StaticText *st_1 = nullptr;
    uo_tree_jz *tv_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::CommandButton *cb_4 = nullptr;
    ui::uo_cmd *cb_3 = nullptr;
    ui::CommandButton *cb_5 = nullptr;  // the price query of the room shown
    ui::CommandButton *cb_99 = nullptr;
    ui::uo_cmd *cb_2 = nullptr;
    ui::CommandButton *cb_8 = nullptr;
    ui::uo_cmd *cb_1 = nullptr;

private:
    // The module the sheet was opened for: its rights, whatever was chosen from the main menu since.
    QString m_module;
    void opened();
    void loadDropDowns();
    // Reads the live property types into the type field's list again; false when there are none.
    bool reloadPropertyTypes();
    void showEditButton();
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
    void deleteRoom();
    long roomItem(long from, const QString &code) const;
    void drawings();
    void facilities();
    void numbers();
    void prices();
    // The locate query keeps to live rooms of the operator's projects.
    void scopeQuery();
};

} // namespace vq
