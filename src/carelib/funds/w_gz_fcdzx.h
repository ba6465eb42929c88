#pragma once
// "房产大中修" (main menu, module "01_05"): the works plans of the two maintenance funds, the
// public fund of an estate on page 1 and the fund of one building on page 2. Each page lists its
// fund's plans top left, shows the chosen plan in a form top right and the expenditures booked
// against it below. The sheet menu's record commands go to the current page's form (idw); the
// moves go to that page's list.
//
// A plan's amount, estate or building is checked against the fund's balance as it is entered
// (wf_getye). Plan codes are the business point and three digits, one sequence for both funds,
// drawn in the save's transaction, where the plan number is checked again as well.

#include "runtime/core/Decimal.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <optional>

namespace vq {

class uo_datawindow;

class w_gz_fcdzx : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_fcdzx();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::StaticText *st_1;
    ui::DwControl *dw_3;
    uo_datawindow *dw_dj;
    uo_datawindow *dw_2;
    ui::UserObject *tabpage_2;
    ui::StaticText *st_2;
    uo_datawindow *dw_5;
    uo_datawindow *dw_1;
    uo_datawindow *dw_4;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    // The plan form of the selected page.
    ui::DwControl *idw = nullptr;

    // The balance check of a plan amount: 1 nothing checked (no amount, or no estate or building),
    // 0 the amount fits, -1 it does not, or the balance could not be read (the operator is told).
    // `as_fybm` names the fund by its fee item; the stored amount of the plan `as_jhbm` is left
    // out of the planned sum, since `an_je` replaces it.
    int wf_getye(const QString &as_fybm, const QString &as_xmbm, const std::optional<Decimal> &an_je,
                 const QString &as_jhbm = QString());
    // The fund's balance without the plan `as_jhbm` (a plan code, "" for none); nullopt when it
    // cannot be read. Read on sqlca, inside the caller's transaction when there is one.
    static std::optional<Decimal> fundBalance(const QString &as_fybm, const QString &as_xmbm, const QString &as_jhbm);

private:
    // One fund page: its form, list and grid, and what sets its plans apart.
    struct FundPage {
        uo_datawindow *form;
        ui::DwControl *list;
        uo_datawindow *grid;
        QString type;     // fds_lx of its plans
        QString fee;      // the fee item its payments are collected under
        QString key;      // the plan column that names the fund
    };
    FundPage page(const ui::DwControl *form) const;
    FundPage selectedPage() const;

    void buildPage(ui::UserObject *tab, bool publicFund);
    void selectPage(int newindex);
    void move(int to);
    void listHandlers(ui::DwControl *list, bool remembersRow);
    void gridHandlers(uo_datawindow *grid);
    void formHandlers(uo_datawindow *form);

    // The list's row r shown in its page's form and grid.
    void showPlan(const FundPage &p, int r);
    // The form's placeholder row, and an empty grid.
    void showNoPlan(const FundPage &p);
    // The plan current in the list (the nearest row when the current one went), or none.
    void showCurrent(const FundPage &p);

    void formCheck(const FundPage &p);
    void refresh(const FundPage &p);
    void editMode(const FundPage &p, bool open);
    void formRetrieved(const FundPage &p, int rows);
    int itemChanged(const FundPage &p, int row, const QString &column, const QString &data);
    void newPlan(const FundPage &p);
    // Before the list's row changes: 0 lets it (the changes saved, or dropped with No), 1 keeps
    // the row (Cancel, or a save that was refused).
    int leavePlan(const FundPage &p);
    void savePlan(const FundPage &p);
    void deletePlan(const FundPage &p);
    void queryPlans(const FundPage &p);

    // The expenditures of the plan in view, on the selected page.
    void expenditureHandlers();
    void addExpenditure();
    void saveExpenditures();
    void deleteExpenditure();

    ui::MenuItem *item(const char *name) const;
    // An item the operator holds the right of (by its tag) is enabled; always for the super user.
    void enable(const char *name, bool on);
    void setModify(bool checked);

    bool m_saving = false;
    // While the refresh reads a list again: its question was asked before.
    bool m_refreshing = false;
    // The module the sheet was opened for: its rights, whatever was chosen from the main menu since.
    QString m_module;
};

} // namespace vq
