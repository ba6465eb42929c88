#pragma once
// The cashier's collection desk "财务收款" (module "02_07"): a room chosen in the tree, its payer
// accounts in dw_5, and on four pages the room's receivables, other fees, deposits and past
// collections. The pages and action buttons the operator lacks the right to are hidden. Below the
// receivables stands the reading behind the current one (dw_4), which edit mode lets the cashier
// correct; each accepted correction is recomputed and stored at once.

#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"

#include <QDate>
#include <QMap>
#include <memory>
#include <optional>

namespace vq::ui {
class CheckBox;
class Menu;
class pfc_dwsrv;
class pfc_sort;
class CommandButton;
class DwControl;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;
class Tab;
class UserObject;
}

namespace vq {

namespace finlib { class uo_cwcal; }
class uo_tree_jz;
class Transaction;
struct CodesUsedUp;

class w_cw_skgl : public ui::wroot_sheet {
public:
    w_cw_skgl();
    ~w_cw_skgl() override;

    QString is_fds_fcbm;
    QString is_fds_xmbm;
    int ii_tab = 1;
    int ii_tp = 1;
    ui::DwControl *idw_dw = nullptr;
    std::unique_ptr<finlib::uo_cwcal> iuo_cw;
    std::unique_ptr<ui::pfc_sort> ipfc_sort;
    ui::pfc_dwsrv *inv_dw = nullptr;
    // The receivables' late fees as the grid last read them, and the day it read them: the receipt
    // collects a fee typed over one only while the one read is still due.
    QMap<QString, Decimal> listedLateFees;
    QDate lateFeesListedOn;

    ui::DwControl *dw_6;
    ui::CommandButton *cb_4;   // 收据启用...
    ui::DwControl *dw_5;
    ui::CommandButton *cb_3;   // 收款(&S)...
    ui::CommandButton *cb_1;   // 退款(&R)...
    ui::DwControl *dw_4;
    ui::StaticText *st_2;
    uo_tree_jz *tv_1;
    ui::StaticText *st_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::UserObject *tabpage_4;
    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    ui::DwControl *dw_3;
    ui::DwControl *dw_7;
    ui::StaticText *st_3;
    ui::EditMask *em_1;
    ui::StaticText *st_4;
    ui::EditMask *em_2;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_2;   // 出纳扎帐...
    ui::CommandButton *cb_6;   // 费用减免
    ui::GroupBox *gb_1;
    ui::CheckBox *cbx_1;       // 滞纳金
    ui::SingleLineEdit *sle_1;
    ui::StaticText *st_5;
    ui::SingleLineEdit *sle_2;
    ui::DwControl *dw_8;
    ui::CheckBox *cbx_2;       // 全收
    ui::CommandButton *cb_7;   // 帐户结转

    void wf_power_set();
    // Loads the room named by is_fds_fcbm: its project, number, payer list, then the page on show.
    void wf_selectfc();
    // The current accounting month of the desk's project; the argument takes no part.
    QString wf_getyf(const QString &as_fds_fcbm = QString()) const;
    // The next free income-record code of the server's day, read inside the caller's transaction;
    // null when none can be handed out.
    static QString wf_getsrbm(Transaction &trans, CodesUsedUp &usedUp);
    // The payer list's condition of a room (bound: the room twice).
    static QString payerCondition();
    // The page change: reloads page `newindex` for the room and payer on the desk.
    void tabChanged(int oldindex, int newindex);
    // Recomputes reading row `row` of dw_4: 0 done, -1 current below previous, -2 total below zero
    // (told); on -1 and -2 the row is left as it was.
    int ue_jejs(int row, std::optional<Decimal> syyl, std::optional<Decimal> yl, std::optional<Decimal> gtl);
    void ue_save();
    // The query of page 4: income of the room and account between the two months.
    void queryPage();
    // The refund popup of a list (deposits, query): "收据退费" alone, disabled without a current row.
    std::unique_ptr<ui::Menu> refundMenu(ui::DwControl *list) const;
    // Opens the refund window on `receipt` (empty: the window opens empty) and reloads the page
    // when a refund was posted there. True when it was.
    bool wf_opentf(const QString &receipt);

private:
    void createControls();
    void setUpGrid();
    void setUpPages();
    // Switches and meter records for the grid's current row, after a retrieval or a row change.
    void gridRowChanged();
    void switchesOn();
    int amountChanged(int row, const QString &column, const QString &data);
    void refundPopup(ui::DwControl *list);
    void opened();
    void trimMenu();
    void treeChosen(long handle);
    // The meter records of the grid's current row into dw_4.
    void loadReading();
    int readingChanged(int row, const QString &column, const QString &data);
    void collect();
    void activateBooks();
    void reloadPage() { tabChanged(0, ii_tab); }
    // Room searches (w_cw_skgl_search.cpp).
    void connectSearches();
    void searchRoomNumber();
    void searchMnemonic();
    void pickAccount(int row);
    // Reduction and carry-over (w_cw_skgl_reduce.cpp).
    void connectIncome();
    bool incomeChecks(QString &month, QString &account);
    void bookTyped(const QString &type, const QString &month, const QString &account, const QString &failure);
    void reduce();
    void carryOver();

    bool m_settingRights = false;
};

} // namespace vq
