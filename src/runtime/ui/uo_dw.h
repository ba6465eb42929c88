#pragma once
// The DataWindow-control class of the window ancestors (the master form `dw_master` of
// wroot_single is one). Its own scripts of the sheet events:
//   ue_action_new       empties the form, inserts one row and makes it current
//   ue_action_newcopy   inserts a copy of the current row after it
//   ue_action_del       deletes the current row
//   ue_action_save      writes the rows, commits on success and rolls back on failure; leaves 1 in
//                       message().ReturnValue when the save failed, 0 when it succeeded (see save())
//   ue_action_openedit / ue_action_closeedit   edit mode on and off: with editing off every
//                       column reads the protect value "1"
//   ue_action_refresh   retrieves again
//   ue_action_reselectrow   reads the current row again from the database
//   ue_action_query     opens the query dialog wroot_dw_query with `istr_1`
//   ue_move_first/prior/next/last   moves the current row
//   ue_enter            Enter moves on as Tab (through `inv_dw`)
// `ib_need_save` is true while the rows hold changes not yet saved.

#include "DwControl.h"
#include "str_result_column.h"

namespace vq::ui {

class pfc_dwsrv;

class uo_dw : public DwControl {
    Q_OBJECT
public:
    uo_dw(QWidget *parent, const QString &name);

    bool ib_allow_edit = false;
    bool ib_need_save = false;
    str_result_column istr_1;
    pfc_dwsrv *inv_dw;

    // Edit mode: protect "0" on every column when on, "1" when off.
    void setEditMode(bool on);
    // What save() answers when nothing was written.
    enum SaveRefusal { SaveWriteFailed = -1, SaveRequiredEmpty = -2 };
    // Outside a transaction: accepts the edit, checks the required fields (telling the operator),
    // writes and commits: 1, or -1 rolled back.
    // Inside a caller's transaction (the caller accepted the edit before it began): neither commits,
    // rolls back nor shows anything, and keeps the update flags for the caller to reset after its
    // commit: 1 written, or the check that failed; the caller rolls back, then tells (for
    // SaveRequiredEmpty, requiredFilled() tells and puts the cursor there).
    int save();
    // False, after telling the operator and putting the cursor there, while a field the layout
    // marks required is empty on a changed row; save() asks it before writing.
    bool requiredFilled();
    // Drops what was typed and not saved: stored rows are read again, new rows go (an empty form
    // keeps one empty row).
    void discardChanges();
    // The changes stay on screen but no longer count as pending: the rows take what they show as
    // read, so no question comes over them and a save stores nothing of them.
    void keepChangesShown();
    // The sheet events the class answers, for windows that pass them on.
    static const QStringList &events();
};

} // namespace vq::ui
