// The sheets' save outcome, kept where the menu's save leaves it (the message object: 3 when the save was
// refused or failed), and the one rule before a command re-reads, resets or replaces what the operator
// typed (a refresh, another record, a new record, a page or tree change that re-reads, the close).
#pragma once

#include "main/kit/save_right.h"
#include "runtime/ui/Dialogs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

namespace vq::ui {
class DwControl;
class EventHost;
class Window;
} // namespace vq::ui

namespace vq {

void setSaveResult(int n);
// The last save left 3: refused or failed.
bool saveFailed();

// The question of a sheet that has none of its own.
QString typedWorkQuestion();

// What a command is about to drop, and how the sheet keeps it.
struct TypedWork {
    // Their field's text is accepted first; their new, changed and deleted rows are pending.
    QList<ui::DwControl *> forms;
    // What the sheet holds besides (ticks, a header without an update table); null: nothing.
    std::function<bool()> pending;
    // Yes: true when the save worked. Null: `saver`'s (else the first form's) ue_action_save, judged by
    // the outcome it leaves and by nothing pending afterwards.
    std::function<bool()> save;
    ui::EventHost *saver = nullptr;
    // No; null: the command's own re-read drops it.
    std::function<void()> drop;
    // The sheet's own question; empty: typedWorkQuestion(). A question the sheet asks with Yes and No
    // only keeps those buttons.
    QString question;
    ui::Buttons buttons = ui::Buttons::YesNoCancel;
    int defaultButton = 1;
};

// Accepts the text still being typed in `forms`, as a save does; false when one refuses it (told, or
// silent where the form keeps it so): the command stops there with the text and the focus kept.
bool acceptTyping(const QList<ui::DwControl *> &forms);
// Something of `work` is pending (after its text was accepted).
bool typedWorkPending(const TypedWork &work);
// Before the command: the text accepted, and when typed work is pending the question asked. False when
// the command must stop: a refused text, Cancel, or a Yes whose save did not work; No drops and goes on.
bool typedWorkFirst(const TypedWork &work);
// The same over the forms alone, with the sheet's question or the kit's.
bool typedWorkFirst(std::initializer_list<ui::DwControl *> forms, const QString &question = {});

// The rule is the program's, installed into the runtime (ui::setCommandGate): the close, a tree's or a
// page's change, a grid's row change and the sheet menu's new record and refresh take the window's
// focused text before its own script runs (a refusal stops them, unasked); the close and the tree
// then ask "有数据未存盘, 是否存盘 ?" / typedWorkQuestion() over what is still pending, unless the
// sheet's own check (typedWorkFirst, or any box with a choice) has asked in the same command. A window
// where nothing typed can be pending, or whose every such command is the drop the operator asked
// for, says so in one line: typedWorkOptOut(this, "why"). A form whose typing is no work to keep (a
// number typed to load what it names) says so the same way: typedWorkOptOut(dw_x, "why").
inline constexpr char kTypedWorkOptOut[] = "typedWorkOptOut";
void typedWorkOptOut(QObject *windowOrForm, const char *reason);

// What becomes of the typing of a window that is not a sheet (a sheet's, and a frame-kind window's,
// save is its ue_action_save), declared to the kit once, in its constructor. The gate reads this and
// nothing else: a window without a save declared is never asked to save.

// The right a save checks at the write (read from user_power then; see rightHeldAtWrite).
class SaveRight {
public:
    // A sheet's: its sheet menu's 数据存盘 right, the module its menu's rights were set for (at its
    // open) and the item's tag; none where the menu's rights were never set by a module.
    SaveRight() = default;
    static SaveRight id(const QString &right);
    // The same, read for the super user too, where the window's open reads it so.
    static SaveRight idForEveryOperator(const QString &right);
    // Read at the save (a right that follows the page shown).
    static SaveRight from(std::function<QString()> right);
    // The opener's operation `tag` (the sheet menu's: "03" 增加记录, "01" 修改数据) under the module
    // the opener works under (its menu's, else the one chosen as it opened): a dialog doing that
    // operation for it.
    static SaveRight openerOperation(const char *tag);
    // The opener's 增加记录 while `adding` (read at the save) says the record is new, its 修改数据
    // otherwise: a dialog that adds or changes a record for its opener.
    static SaveRight openerAddOrChange(std::function<bool()> adding);
    // No right guards the save; `reason` says why.
    static SaveRight none(const char *reason);
    // The save reads its own rights at the write (which ones: `which`), where one right cannot say
    // it (a page each); the kit reads none before it.
    static SaveRight readBySave(const char *which);

    bool stated() const { return m_kind != Kind::Sheet; }
    // The right `w`'s save checks now; empty: none.
    QString of(const ui::Window *w) const;
    SuperUser superUser() const { return m_superUser; }

private:
    enum class Kind { Sheet, Id, From, OpenerOperation, None };
    Kind m_kind = Kind::Sheet;
    QString m_id;
    std::function<QString()> m_from;
    std::function<bool()> m_adding;
    SuperUser m_superUser = SuperUser::Holds;
};

struct DeclaredSave {
    // Stores what is typed; true when it stored. It does not close the window. Null: `saver`'s
    // ue_action_save (the window's when null), judged by the outcome it leaves and nothing pending.
    std::function<bool()> store{};
    ui::EventHost *saver = nullptr;
    SaveRight right{};
    // What the window hands its opener after a save when its save closes it ("确定"); null: the
    // save leaves it open.
    QVariant answer{};
    // Set where the close is the cancel of the entry (a 取消 that drops it, the close box doing the
    // same): why. The close then drops unasked.
    const char *closeDrops = nullptr;
};

// A save that tells nothing: it stored when nothing typed is left pending in `w` afterwards.
std::function<bool()> storedWhenNothingPending(ui::Window *w, std::function<void()> save);

// The window stores its typing through `save`; its close (关闭, the close box, Esc where it closes)
// asks over typed work, and Yes stores as its own save does, handing back the same answer.
void declareSave(ui::Window *w, DeclaredSave save);
// A sheet whose save is guarded by another right than its menu's 数据存盘 names it.
void declareSaveRight(ui::Window *sheet, SaveRight right);
// The window hands its choice back to its opener and stores nothing itself (a picker).
void declarePicker(ui::Window *w, const char *reason);
// What is typed is a query's input, never stored.
void declareQueryInput(ui::Window *w, const char *reason);

// The declaration is the window's child of this name.
inline constexpr char kTypedWorkDeclaration[] = "vqTypedWorkDeclaration";
enum class TypedWorkKind { Undeclared, Save, Picker, QueryInput, NothingStored };
// What `w` declared (typedWorkOptOut(this, ...) is "nothing stored").
TypedWorkKind typedWorkKind(const ui::Window *w);
// Whether `w`'s declared close is the cancel of its entry (dropping unasked).
bool declaredCloseDrops(const ui::Window *w);
// Whether `w`'s save carries a right statement: a sheet's (its menu's, unless it names another), or
// the one a declared save names. False for a declared save without one.
bool saveRightStated(const ui::Window *w);

// The window that opened the dialog `w` (the frame's active sheet where the frame was); null: none.
const ui::Window *openerOf(const ui::Window *w);

// The window's declared save run as its own button runs it: the right read, the typing stored, and
// where the save closes the window, closed with the declared answer. False when nothing was stored.
bool runDeclaredSave(ui::Window *w);
// The right `w`'s save checks, read now (told when refused); true where none guards it.
bool saveRightHeld(const ui::Window *w);

// False where the refusal of `right` has been told already in the command running (then it is not
// told again); true otherwise, and outside a command.
bool firstRefusalInCommand(const QString &right);

// "数据已更改,是否保存" (or `question`), asked unconditionally: Yes saves through the form's
// ue_action_save. False when the caller must stop (Cancel, or a Yes whose save did not happen); No
// goes on without saving.
bool saveChangesFirst(ui::DwControl *form);
bool saveChangesFirst(ui::DwControl *form, const QString &question);

} // namespace vq
