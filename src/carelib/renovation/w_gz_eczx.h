#pragma once
// "二次装修" (main menu, module "06_10"): every renovation application in the list on the left,
// the selected one's form above a tab control, and one page per stage of the application. The
// sheet menu's record commands go to the current page's DataWindow (idw_tab); the moves go to the
// list. Before another application is selected or the sheet closes, the pending changes of every
// page are counted, deleted rows included, and Yes saves each changed page.
//
// Application codes are the business point and six digits, drawn in the save's transaction; a
// code another workstation took meanwhile is drawn again.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <functional>

namespace vq {

class uo_datawindow;

class w_gz_eczx : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_eczx();

    ui::StaticText *st_1;
    ui::StaticText *st_2;
    ui::DwControl *dw_1;
    ui::CommandButton *cb_2;
    ui::Tab *tab_1;
    uo_datawindow *dw_2;
    ui::UserObject *tabpage_6;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::UserObject *tabpage_4;
    ui::UserObject *tabpage_5;
    ui::UserObject *tabpage_7;
    uo_datawindow *dw_sq;
    uo_datawindow *dw_sp;
    uo_datawindow *dw_sf;
    uo_datawindow *dw_bz;
    uo_datawindow *dw_ys;
    uo_datawindow *dw_tf;
    ui::RadioButton *rb_1;
    ui::RadioButton *rb_2;
    uo_datawindow *dw_3;

    ui::DwControl *idw_tab = nullptr;
    int ii_index = 0;

    // Opens (true) or closes every page but the application page.
    void ue_zt(bool ab_zt);

private:
    void buildPages();
    void switchPage(int newindex);
    void listHandlers();
    void reviewHandlers(uo_datawindow *dw, bool approval);
    void formHandlers();
    // 1 refuses the change of the selected application.
    int leaveApplication();
    void selectApplication(int row);
    int closeQuery();
    // The page controls holding changes not stored, each store once.
    QList<ui::DwControl *> pendingPages() const;
    // Saves every changed page; false when one refused or failed.
    bool savePending();

    void formRetrieved(int rows);
    void formCheck();
    void newApplication();
    void cascade(int row, const QString &column, const QString &value);
    dw::DataStore *ownChild(const char *column);
    void saveApplication();
    void deleteApplication();
    void refreshList();
    void emptyState();

    void chargeHandlers();
    void retrieveCharges();
    void chargesRetrieved();
    void chargesCheck();
    void newCharges();
    // A line added to the charges page, stamped with the application the page holds rows of.
    void stampCharge(int row);
    void saveCharges();
    void deleteCharge();
    void filterFeeItems();

    // Stores the page's rows in one transaction, the added rows first given the next codes of the
    // business point in `column`, in row order, and `owner` in `ownerColumn` where they carry none
    // yet; a code taken meanwhile is drawn again. False when nothing was stored: the added rows lose
    // their code again and the refusal has been told.
    bool saveLines(uo_datawindow *dw, const QList<int> &added, const QString &table, const QString &column,
                   const QString &usedUpText, const QString &ownerColumn, const QString &owner);
    // After a page's save: flags reset, browsing, the result 0.
    void pageSaved(uo_datawindow *dw);

    void permitHandlers();
    // 1: the return fields open, the issue fields locked; anything else the other way round.
    void ue_protect(int ai_bz);
    void applyMode();
    void retrievePermits();
    void permitsRetrieved();
    void permitsCheck();
    void newPermit();
    void savePermits();
    void deletePermit();
    void openPermitEdit();

    void refundHandlers();
    void retrieveRefunds(const QString &application);
    void refundsRetrieved();
    void refundsCheck();
    // 1 when the typed deduction or refund is refused.
    int refundRule(int row, const QString &column, const QString &typed);
    // A negative deduction or refund: told, its cell made current, true.
    bool negativeRefund();
    void saveRefunds();
    // Pending lines of the charges and permit pages are dropped (No to the save question).
    void dropPagePending();

    ui::MenuItem *item(const char *name) const;
    // An item the operator holds the right of (by its tag) is enabled; always for the super user.
    void enable(const char *name, bool on);
    // A page's save, run only while the operator holds the sheet's save right: whoever starts it
    // (the menu, the close's, a list change's or a refresh's question) is refused without it.
    void onSave(ui::DwControl *dw, std::function<void()> save);
    void setModify(bool checked);

    bool m_saving = false;
    // The module the sheet was opened for: its rights, whatever was chosen from the main menu since.
    QString m_module;
    // The application the charges page's rows belong to, saved or not.
    QString m_chargesOf;
    // The application the permit rows belong to.
    QString m_permitsOf;
    // The application of the refund rows while they are not yet the charges page's.
    QString m_refundsOf;
    bool m_refundsShared = false;
};

} // namespace vq
