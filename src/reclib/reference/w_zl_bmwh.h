#pragma once
// The department window "部门维护": the departments as a tree by parent department (tv_1), the
// record of the selected department (dw_master on the page "部门情况") and its posts (dw_gw on the
// page "部门岗位"). The sheet's new, save and open-edit commands go to the current page's
// DataWindow (idw_tab); delete on the first page deletes the selected department (marked deleted,
// refused for the initial data, for departments with live operators or sub-departments, and when
// a check cannot be read).
//
// Department codes are the business point, "A" and four digits, drawn in the save's transaction
// as the highest under that prefix plus one, deleted departments included; post keys are the
// department code and three digits, drawn when the posts are saved.

#include "fun/transactions/numbering.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/wroot_single.h"

namespace vq {

class uo_datawindow;

class w_zl_bmwh : public ui::wroot_single {
public:
    w_zl_bmwh();

    // The next department code of the business point, read in the caller's transaction; null when
    // none can be drawn.
    QString wf_bmbm_max(const QString &as_ywdbm, CodesUsedUp &usedUp);
    // Inserts the live sub-departments of `fbz` under the item `fjd`; false when it has none.
    bool getchilditem(long fjd, const QString &fbz, ui::TreeView *tv);

    ui::StaticText *st_1;
    ui::StaticText *st_2;
    ui::TreeView *tv_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    uo_datawindow *dw_gw;

    QString is_gjdbt;
    QString is_handle;
    long il_handle = 0;
    QString is_bmbm;
    long il_oldhandle = 0;
    bool ib_need_save = false;
    int ii_index = 1;
    ui::DwControl *idw_tab;

private:
    void masterHandlers();
    void postHandlers();
    void treeHandlers();
    void buildTree();
    // The tree built again, the department chosen before still chosen.
    void buildTreeKeepingChoice();
    void selectItem(long newhandle);
    int leaveItem();
    void deleteDepartment();
    void saveDepartment();
    void savePosts();
    void switchPage(int newindex);
    void ue_kz();
    void fillPostChoices();
    int closeQuery();
    ui::MenuItem *item(const char *name) const;
    // Enables a record item only with the operator's right of the module (always for the super user).
    void enableByRight(const char *name, const char *code);

    bool m_saving = false;
    // The module the sheet was opened for: its rights, whatever was chosen from the main menu since.
    QString m_module;
    QString m_dbError;
};

} // namespace vq
