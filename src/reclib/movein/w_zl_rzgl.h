#pragma once
// "客户资料": the move-in console. The room tree tv_1 chooses a project, a building or a room
// (is_xmbm, is_dlbm, is_fcbm; the codes below the chosen level empty) and the tab pages show what
// belongs to it: the room's registrations (tabpage_1), its customers (tabpage_2), its leases with
// the tenant, the deposits and the move-in (tabpage_3 "租赁管理"), the move-out of its customers
// (tabpage_5 "客户迁出") and the former customers of the chosen level (tabpage_4 "历史档案").
// The sheet menu's commands go to the current page's list idw_main by name. Other windows are
// opened by name, and one not there yet is told as such.

#include "runtime/ui/wroot_sheet.h"

#include <QHash>

namespace vq::ui {
class CommandButton;
class DwControl;
class MenuItem;
class SingleLineEdit;
class StaticText;
class Tab;
class UserObject;
} // namespace vq::ui

namespace vq::dw {
class DataStore;
}

namespace vq {

class uo_datawindow;
class uo_khlx_all;
class uo_tree_jz;
struct gstru_cs;

class w_zl_rzgl : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zl_rzgl();

    // Shows the pages and enables the buttons by the operator's function rights.
    void wf_power_set();

    QString is_xmbm;
    QString is_dlbm;
    QString is_fcbm;
    ui::DwControl *idw_main = nullptr;

    uo_tree_jz *tv_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::UserObject *tabpage_2 = nullptr;
    ui::UserObject *tabpage_3 = nullptr;
    ui::UserObject *tabpage_5 = nullptr;
    ui::UserObject *tabpage_4 = nullptr;

    // registrations of the room
    uo_datawindow *dw_1 = nullptr;
    uo_khlx_all *uo_rz = nullptr;           // the customer of the current registration
    ui::CommandButton *cb_3 = nullptr;      // 入住抄表
    ui::CommandButton *cb_rzsf = nullptr;   // 入住收费
    ui::CommandButton *cb_yzys = nullptr;   // 业主验收
    // customers of the room
    uo_datawindow *dw_4 = nullptr;
    ui::CommandButton *cb_6 = nullptr;      // 更改户主(&G)
    // leases
    ui::CommandButton *cb_xgyj = nullptr;
    ui::CommandButton *cb_8 = nullptr;      // 入住(&R)
    ui::StaticText *st_6 = nullptr;
    uo_khlx_all *uo_kh = nullptr;           // the tenant
    ui::CommandButton *cb_7 = nullptr;      // 抄表(&W)
    ui::CommandButton *cb_scyj = nullptr;
    ui::CommandButton *cb_xzyj = nullptr;
    uo_datawindow *dw_yj = nullptr;
    uo_datawindow *dw_2 = nullptr;
    // move-out
    ui::DwControl *dw_fy = nullptr;
    ui::StaticText *st_fy = nullptr;
    ui::StaticText *st_qf = nullptr;        // what is owed while the move-out is greyed
    ui::DwControl *dw_qc = nullptr;
    ui::StaticText *st_qc = nullptr;
    // history
    ui::SingleLineEdit *sle_2 = nullptr;
    ui::StaticText *st_7 = nullptr;
    uo_datawindow *dw_5 = nullptr;
    ui::SingleLineEdit *sle_3 = nullptr;

private:
    void createPages();
    void createLeasePage();
    void createMoveOutPages();
    void opened();
    void treeChosen(long handle);
    void pageChosen(int index);
    ui::MenuItem *menuItem(const char *name) const;
    void setMenu(const char *name, bool enabled) const;
    void hideDelete() const;
    // A button enabled by the state of its page stays off without its function right.
    void enable(ui::CommandButton *cb, bool on);
    bool held(const QString &right) const;
    // Opens the window by name when a library provides it; false (told) when none does.
    bool openByName(const QString &window, const QVariant &parm);
    bool openByName(const QString &window, const gstru_cs &parm);

    // registrations and customers
    void newRegistration();
    void openRegistration();
    void meterRowsOfRegistration();
    // The chosen registration's number; empty without one.
    QString chosenRegistration() const;
    void moveInCharges();
    void moveInInspection();
    void changeHead();
    void registrationCustomer();
    // leases
    void leaseRetrieved(int rowcount);
    // The lease form's room number and areas, of the room chosen (empty and 0.00 without one).
    void roomTexts();
    void newLease();
    void openLease();
    void deleteLease();
    void leaseMeterRows();
    void tenantMoveIn();
    void tenantPanel(const QString &khbm);
    // deposits
    void addDeposit();
    void changeDeposit();
    void deleteDeposit();
    void depositsFollowRow(int row);
    QString payerAccount(const QString &khbm) const;
    void openDepositEntry(const QString &zlbm, const QString &fcbm, const QString &khbm, const QString &ysbm);
    // move-out and history
    void moveOutArrears();
    void moveOutGate();
    void moveOut();
    void keepHead();
    void historyFor();
    void findRoom();

    QHash<ui::CommandButton *, bool> m_allowed;
};

} // namespace vq
