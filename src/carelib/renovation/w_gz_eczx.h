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
    void saveApplication();
    void deleteApplication();
    void refreshList();
    void emptyState();

    void chargeHandlers();
    void retrieveCharges();
    void chargesRetrieved();
    void chargesCheck();
    void newCharges();
    void saveCharges();
    void deleteCharge();
    void filterFeeItems();

    ui::MenuItem *item(const char *name) const;
    // An item the operator holds the right of (by its tag) is enabled; always for the super user.
    void enable(const char *name, bool on);
    void setModify(bool checked);

    bool m_saving = false;
    // The application the charges page's rows belong to, saved or not.
    QString m_chargesOf;
};

} // namespace vq
