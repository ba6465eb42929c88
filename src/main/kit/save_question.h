// The sheets' save outcome, kept where the menu's save leaves it (the message object: 3 when the save was
// refused or failed), and the one rule before a command re-reads, resets or replaces what the operator
// typed (a refresh, another record, a new record, a page or tree change that re-reads, the close).
#pragma once

#include "runtime/ui/Dialogs.h"

#include <QList>
#include <QObject>
#include <QString>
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

// "数据已更改,是否保存" (or `question`), asked unconditionally: Yes saves through the form's
// ue_action_save. False when the caller must stop (Cancel, or a Yes whose save did not happen); No
// goes on without saving.
bool saveChangesFirst(ui::DwControl *form);
bool saveChangesFirst(ui::DwControl *form, const QString &question);

} // namespace vq
