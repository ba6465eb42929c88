#pragma once
// "项目维护": the operator's projects (management areas) and their buildings. The tree on the left
// chooses a project or a building; the tab control's two pages show it in the one form dw_master,
// which carries d_zl_xmwh on the project page and d_zl_dlwh on the building page.
//
// A project holds either sub-projects or buildings. New records get their codes when first saved,
// inside the save's transaction: a project the business point and three digits, a building its
// project's code and three digits. A new project is granted to its creator in the same transaction.
// Records are deleted by marking, once nothing lives below them. Leaving a tree item or a page
// with unsaved changes asks first.

#include "fun/transactions/numbering.h"
#include "runtime/ui/wroot_single.h"

namespace vq::ui {
class StaticText;
class Tab;
class UserObject;
} // namespace vq::ui

namespace vq {

class Transaction;
class uo_tree_jz;

class w_zl_xmwh : public ui::wroot_single {
    Q_OBJECT
public:
    w_zl_xmwh();

    // The next project code of the site (ai_flag 1) or building code of is_xmbm (any other), read
    // on `trans`; null when none can be handed out.
    QString wf_getlsh(int ai_flag, Transaction &trans, CodesUsedUp &usedUp);
    // May a record of kind ai_flag (1 project, 2 building) be added under project as_id; tells why not.
    bool wf_addable(int ai_flag, const QString &as_id);
    // May the current record be saved: no live record already holds its new code or changed name.
    bool wf_validation();

    QString is_xmbm;    // project of the chosen item (the project itself, or the building's)
    bool ib_gjd = false;  // the root is chosen
    long il_jdlx = 0;   // 0 root, 1 project, 2 building: the kind worked on
    QString is_xmtj;    // code of the project chosen for page 1
    QString is_dltj;    // code of the building chosen for page 2
    bool ib_edit = false;

    ui::StaticText *st_1 = nullptr;
    ui::StaticText *st_2 = nullptr;
    uo_tree_jz *tv_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::UserObject *tabpage_2 = nullptr;

private:
    // The page whose form dw_master holds; while the tab changes, the tab already names the next one.
    int shownPage() const { return m_page; }
    int m_page = 1;
    void pageChanged(int newindex);
    // 1 refuses leaving the record: its unsaved changes could not be saved.
    int leaveRecord();
    // The tree item being left while its form is saved on the way; 0 outside such a move.
    long m_leaving = 0;
    void itemChosen(long handle);
    void addRecord();
    void newRecord();
    int typed(int row, const QString &column, const QString &data);
    void save();
    void remove();
    void buttonClicked(int row, const QString &button);
    void lockStoredCode();
    void setMenuItem(const QString &name, bool enabled);
    int count(const QString &sql, const QVariantList &args);
};

} // namespace vq
