#pragma once
// "收费设置": the fee items each room pays and who pays them. The room tree tv_1 chooses a
// project, a building or a room; page "收费项目" lists the chosen room's fee rows (item, standard,
// standing amount, payer), which the sheet menu adds through w_zl_fcfyxz, edits (standard and
// payer), deletes and saves; page "初始费用录入" lists the room's opening entries of one kind
// (arrears, periodic prepayment, deposit, account prepayment) and opens the fee entry on them.

#include "runtime/ui/wroot_sheet.h"

#include <QHash>

namespace vq::ui {
class CommandButton;
class DropDownListBox;
class StaticText;
class Tab;
class UserObject;
} // namespace vq::ui

namespace vq {

class uo_datawindow;
class uo_tree_jz;

class w_zl_fcfywh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zl_fcfywh();

    QString is_xmbm;
    QString is_dlbm;
    QString is_fcbm;

    uo_tree_jz *tv_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::UserObject *tabpage_2 = nullptr;
    // fee rows of the room
    uo_datawindow *dw_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;   // 房间仪表...
    ui::CommandButton *cb_2 = nullptr;   // 收费项目设置...
    // opening entries of the room
    ui::StaticText *st_1 = nullptr;
    ui::DropDownListBox *ddlb_1 = nullptr;
    uo_datawindow *dw_2 = nullptr;       // arrears: the room's receivables
    uo_datawindow *dw_3 = nullptr;       // the other kinds: the room's receipt lines
    ui::CommandButton *cb_3 = nullptr;   // 增加
    ui::CommandButton *cb_5 = nullptr;   // 修改
    ui::CommandButton *cb_4 = nullptr;   // 维修资金

    // The kind chosen on the opening-entries page: 1 arrears, 2 periodic prepayment, 3 deposit,
    // 4 account prepayment.
    int kind() const;

private:
    void createPages();
    void opened();
    int leaveRoom();
    void treeChosen(long handle);
    void pageChosen();
    void retrieveRows();
    void retrieveEntries();
    // Narrows the standards list to the live standards of the row's fee item.
    void narrowStandards(int row);
    bool held(const char *operation) const;
    void followRights();

    // sheet commands
    void addRows();
    void editMode(bool on);
    void deleteRow();
    bool save();
    int itemChanged(int row, const QString &column, const QString &data);
    // opening entries
    void openEntry(bool edit);

    bool m_editing = false;
    // The module the sheet was opened for: its menu's rights and its save's, whatever was chosen
    // from the main menu since.
    QString m_module;
};

} // namespace vq
