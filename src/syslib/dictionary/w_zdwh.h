#pragma once
// "字典维护": the live entries of one dictionary type (the text parameter), added, edited, saved in
// one update, deleted by marking and narrowed by a search on name or mnemonic.
//
// A new entry's code is drawn when the list is saved, inside the save's transaction: the last
// character of the business point, the last two of the type and the highest sequence under that
// prefix over every row of the table, deleted ones and those of other writers included, plus one.
// The key refuses the later of two equal codes; the save is then run again from the start.

#include "fun/transactions/numbering.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace dw {
class DataStore;
}
namespace ui {
class CommandButton;
class DropDownListBox;
class DwControl;
class GroupBox;
class SingleLineEdit;
class StaticText;
} // namespace ui

class w_zdwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zdwh();

    // 1 when no two rows of the list share a name (trimmed), 0 after telling the repeat.
    int wf_sjmc();
    // The code of the next entry of type `as_fds_bm` at business point `as_ywdbm` after `as_fds_zdbm`
    // (the one drawn before it in the same save; empty: the highest in the table), read on `trans`.
    // Null when it cannot be read or the sequence outgrows three digits (then in `usedUp`).
    static QString wf_fds_zdbm_max(Transaction &trans, CodesUsedUp &usedUp, const QString &as_fds_bm, const QString &as_ywdbm,
                                   const QString &as_fds_zdbm = QString());
    // 3: initial data; 1: marked deleted and committed; 0: marking failed and rolled back.
    int wf_fds_zdbm_del(const QString &as_fds_zdbm);
    // Saves the list's changes on `trans` in one transaction, with codes drawn for the new rows;
    // a save refused because another workstation's came first is run again. 1 committed, -1 not
    // (a used-up sequence told after the rollback).
    static int saveEntries(dw::DataStore &list, Transaction &trans, const QString &as_fds_bm, const QString &as_ywdbm);
    // A new live entry of type `as_fds_bm` at the top of `list`, current and with the name field
    // focused (`as_ywdbm` stored when given); false after telling a refused insert.
    static bool addEntry(ui::DwControl *list, const QString &as_fds_bm, const QString &as_ywdbm);

    QString is_fds_bm;

    ui::DropDownListBox *ddlb_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    ui::SingleLineEdit *sle_1 = nullptr;
    ui::CommandButton *cb_5 = nullptr;
    ui::GroupBox *gb_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_4 = nullptr;

private:
    void add();
    void save();
    void remove();
    void search();
    void closeAsking();
    void editName(int row);
};

} // namespace vq
