#pragma once
// "有偿服务" (module "06_08", opened with 0) and "报修管理" ("06_15", opened with 1): one sheet in
// two modes. The requests of the mode are listed on the left; the chosen one's form, work items and
// later pages stand on the right. The sheet menu's record commands go to the current page's
// DataWindow (idw_tab); the moves go to the list.
//
// Codes (request, work item, dispatch row) are drawn in the save's transaction; a code another
// workstation took meanwhile is drawn again. Choosing another request, another work item or
// another page asks first whenever something typed would be dropped.

#include "main/kit/sheet_menu.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QHash>

namespace vq {

class uo_datawindow;

class w_gz_ycfw : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_ycfw();

    ui::StaticText *st_2;
    uo_datawindow *dw_2;
    ui::DwControl *dw_1;
    ui::StaticText *st_1;
    ui::CommandButton *cb_3;
    ui::Tab *tab_1;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_4;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::UserObject *tabpage_4;
    ui::UserObject *tabpage_5;
    ui::UserObject *tabpage_6;
    uo_datawindow *dw_sq;
    ui::SingleLineEdit *sle_1;
    ui::StaticText *st_3;
    uo_datawindow *dw_pg;
    uo_datawindow *dw_ll;
    uo_datawindow *dw_wg;
    uo_datawindow *dw_js;
    uo_datawindow *dw_hf;

    ui::DwControl *idw_tab = nullptr;
    int ii_index = 0;
    int ii_mk = 0;

    // Opens (true) or closes pages 2 to 6.
    void ue_enabled(bool ab_zt);

private:
    void buildControls();
    void buildPages();
    void routeSheetEvents();
    void opened();
    int leavingPage(int oldindex);
    void enteringPage(int newindex);

    // the list
    void listHandlers();
    int leaveRequest();
    void chooseRequest(int row);
    void otherFees();

    // the request form
    void formHandlers();
    void formRetrieved(int rows);
    void formCheck();
    int formChanged();
    void newRequest();
    void cascade(int row, const QString &column, const QString &value);
    void refreshList();
    void dictionaryButton(int row, const QString &button);

    // the work items
    void itemHandlers();
    void itemsRetrieved(int rows);
    void ue_zt();
    int leaveItem();
    void chooseItem(int row);
    int itemChanged(int row, const QString &column, const QString &value);
    void fillFromCatalogue(int row, const QString &code);
    void pickFromCatalogue();
    void addItem();
    void deleteItem();

    // save and delete
    void saveRequest();
    void deleteRequest();

    // dispatch
    void dispatchHandlers();
    void dispatchRetrieved(int rows);
    void showDispatch(const QString &item);
    void newDispatch();
    void saveDispatch();
    void deleteDispatch();
    bool dispatchPending() const;

    // pages 3 and 5: lists of rows of the request they were read or typed for
    struct RowsPage {
        uo_datawindow *dw;
        int index;              // the page's number
        const char *codeColumn;
        const char *table;
    };
    RowsPage materialsPage() const;
    RowsPage settlementPage() const;
    QString &ownerOf(const RowsPage &p);
    bool rowsPending(const RowsPage &p) const;
    // 数据刷新 over the page's pending rows: asked first; false when the operator stays.
    bool rowsAsked(const RowsPage &p);
    void refreshRows(const RowsPage &p);
    void rowsRetrieved(const RowsPage &p, int rows);
    void enterRows(const RowsPage &p);
    void rowsSaved(const RowsPage &p);
    // New rows take the next codes under `prefix`, the request and `fixed`; false when refused.
    bool saveRows(const RowsPage &p, const QString &prefix, int width, const QString &failed,
                  const QList<QPair<QString, QVariant>> &fixed);
    void deleteRow(const RowsPage &p);

    // materials
    void materialHandlers();
    void newMaterial();
    void saveMaterials();
    // cb_4: a confirmed requisition of the materials store, picked by its number, fills the row.
    void chooseRequisition();

    // settlement
    void settlementHandlers();
    void reloadFees(bool liveOnly);
    void newSettlement();
    void saveSettlement();

    // pages 4 and 6: the completion of the chosen request's work items and its follow-up visit,
    // written into the rows of the item list and of the request form, which they show
    void laterPageHandlers();
    void enterLaterPage(uo_datawindow *dw);
    // The rows the completion or follow-up page writes, as stored.
    void showStored(uo_datawindow *dw);
    bool leaveLaterPage(uo_datawindow *dw);
    void saveCompletion();
    void saveFollowUp();
    // Writes the rows the page shares; false when the update failed (said).
    bool saveShared(uo_datawindow *dw);

    // Dispatch rows and typed dispatcher, or the form and items, hold changes: the question first.
    bool savePendingFirst(const QString &question, bool withRequest);

    // The sheet menu's item of that name, found once.
    ui::MenuItem *item(const char *name) const;
    // An item the operator holds the right of (by its tag) is enabled; always for the super user.
    void enable(const char *name, bool on);
    void setModify(bool checked);
    QString chosenRequest() const;
    QString chosenItem() const;

    bool m_saving = false;
    bool m_choosing = false;
    // The work item the dispatch rows on page 2 belong to.
    QString m_dispatchOf;
    // The request the material rows on page 3 belong to.
    QString m_materialsOf;
    // The request the settlement lines on page 5 belong to.
    QString m_settlementOf;
    // The items found so far, in the menu they were found in.
    mutable SheetMenuItems m_items;
};

} // namespace vq
