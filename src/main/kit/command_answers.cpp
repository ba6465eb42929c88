// The question before typed work is dropped and what one command has answered (asked once per
// command), the gate installed into the runtime, and the save outcome the answers judge by.
#include "main/kit/save_question.h"
#include "main/kit/save_question_detail.h"

#include "fun/globals.h"
#include "main/kit/control_right.h"
#include "runtime/core/Message.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/WindowHooks.h"
#include "runtime/ui/wroot_sheet.h"

#include <vector>

namespace vq {

using kit_detail::CommandAnswers;
using kit_detail::Declaration;
using kit_detail::declaredSave;
using kit_detail::declined;
using kit_detail::putBack;
using kit_detail::rightHeldForSave;
using kit_detail::storeDeclared;
using kit_detail::thisCommand;
using kit_detail::typedForms;

void setSaveResult(int n)
{
    message().DoubleParm = n;
}

bool saveFailed()
{
    return int(message().DoubleParm) == 3;
}

QString typedWorkQuestion()
{
    return QStringLiteral("数据已更改,是否存盘?");
}

bool acceptTyping(const QList<ui::DwControl *> &forms)
{
    for (ui::DwControl *dw : forms)
        if (dw && dw->acceptText() != 1)
            return false;
    return true;
}

bool typedWorkPending(const TypedWork &work)
{
    for (const ui::DwControl *dw : work.forms)
        if (dw && (dw->modifiedCount() > 0 || dw->deletedCount() > 0))
            return true;
    return work.pending && work.pending();
}

namespace {

ui::Window *windowOfWork(const TypedWork &work)
{
    for (ui::DwControl *dw : work.forms)
        if (dw)
            return ui::windowOf(dw);
    if (auto *w = dynamic_cast<ui::Window *>(work.saver))
        return w;
    // A form named as the saver stands in its window, whose save right the Yes reads.
    auto *widget = dynamic_cast<QWidget *>(work.saver);
    return widget ? ui::windowOf(widget) : nullptr;
}

// Yes: the sheet's save, judged by what it leaves.
bool saveTypedWork(const TypedWork &work)
{
    if (!rightHeldForSave(windowOfWork(work)))
        return false;
    if (work.save)
        return work.save();
    ui::EventHost *saver = work.saver;
    if (!saver && !work.forms.isEmpty())
        saver = work.forms.first();
    if (!saver)
        return false;
    setSaveResult(0);
    saver->trigger(QStringLiteral("ue_action_save"));
    return !saveFailed() && !typedWorkPending(work);
}

// One set per command; a response window's loop inside a command runs commands of its own.
std::vector<CommandAnswers> &commandStack()
{
    static std::vector<CommandAnswers> stack(1);
    return stack;
}

} // namespace

namespace kit_detail {

CommandAnswers &thisCommand()
{
    return commandStack().back();
}

} // namespace kit_detail

namespace {

void commandBegins(const ui::Window *w)
{
    if (ui::insideCommand() && !thisCommand().choicesBefore.contains(w))
        thisCommand().choicesBefore.insert(w, ui::choicesOfferedSoFar());
}

// The command has asked its question on `w` already (one of the sheet's own, or any box with a choice).
bool askedAlready(const ui::Window *w)
{
    const CommandAnswers &c = thisCommand();
    return c.answer.contains(w) || (c.choicesBefore.contains(w) && ui::choicesOfferedSoFar() > c.choicesBefore.value(w));
}

void commandEnds()
{
    const QList<QPointer<ui::DwControl>> declined = thisCommand().declined;
    thisCommand() = {};
    putBack(declined);
}

bool optedOut(const ui::Window *w)
{
    return !w->property(kTypedWorkOptOut).toString().isEmpty();
}

// Nothing to ask: the window opted out, or the button whose click is the command is the drop the
// operator asks for (its focused text is still taken).
bool dropsUnasked(const ui::Window *w)
{
    const QObject *button = ui::commandSource();
    return optedOut(w) || (button && !button->property(kTypedWorkOptOut).toString().isEmpty());
}

// A button a right shows or enables reads it at its click, once the focused text is taken: a right
// taken away since the open refuses (told), and its script never runs.
bool buttonRightHeld()
{
    CommandAnswers &c = thisCommand();
    if (c.sourceRightRead)
        return true;
    c.sourceRightRead = true;
    return boundRightHeld(ui::commandSource());
}

bool gateAccepts(ui::Window *w, ui::GatedCommand command)
{
    if (!optedOut(w)) {
        commandBegins(w);
        for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
            if (ui::windowOf(dw) == w && dw->acceptText() != 1) {
                // The refused text keeps the keyboard, wherever the click that started the command went.
                if (QWidget *editor = dw->editor())
                    editor->setFocus();
                return false;
            }
    }
    return command != ui::GatedCommand::Button || buttonRightHeld();
}

// The question has a save to answer Yes with: a sheet, a window of the frame's kind, or a window
// that declared its save (a picker or a query input hands its rows to its caller and is not asked).
bool savesItself(const ui::Window *w)
{
    return w->isSheet() || w->windowType() == ui::WindowType::Mdi || declaredSave(w);
}

// A dialog whose close is the cancel of its entry drops at the close unasked.
bool closeDrops(const ui::Window *w)
{
    const Declaration *d = declaredSave(w);
    return d && d->save.closeDrops;
}

// The question and its answer; Yes saves through the window's own save and goes on only when it
// worked and nothing is left pending. No, asked before the command's scripts run (a tree's change),
// puts the window's typing back at once; asked inside a script, at the command's end, over whatever
// the command has not read again.
bool askAndSave(ui::Window *w, bool closing, bool beforeScripts = false)
{
    const int answer = ui::messageBox(closing ? ui::wroot_sheet::questionTitle() : gs_ts,
                                      closing ? ui::wroot_sheet::pendingQuestion() : typedWorkQuestion(), ui::Icon::Question,
                                      ui::Buttons::YesNoCancel, 1);
    thisCommand().answer.insert(w, answer);
    if (answer == 2) {
        if (beforeScripts)
            putBack(typedForms(w));
        else
            thisCommand().declined << typedForms(w);
    }
    if (answer != 1)
        return answer == 2;
    // A refused right or save keeps the window on the typing.
    const Declaration *d = declaredSave(w);
    if (!rightHeldForSave(w) || !storeDeclared(w, d))
        return false;
    if (closing && d && !d->save.answer.isNull())
        ui::handBackOnClose(w, d->save.answer);
    return true;
}

bool gateAsks(ui::Window *w, ui::GatedCommand command)
{
    if (dropsUnasked(w) || askedAlready(w) || !savesItself(w) || !ui::sheet_parts::hasPendingChanges(w))
        return true;
    if (command == ui::GatedCommand::Close && closeDrops(w))
        return true;
    return askAndSave(w, command == ui::GatedCommand::Close, command == ui::GatedCommand::TreeChange);
}

// A form is about to be read again or emptied inside a command: what it holds typed is asked about
// once per command, whichever script of the window does it.
bool gateDrops(ui::Window *w, ui::DwControl *form)
{
    // The runtime asks only where the drop takes typing (the form's, a form's over the same rows, or
    // what the window holds outside them).
    if (dropsUnasked(w) || !form->property(kTypedWorkOptOut).toString().isEmpty())
        return true;
    const CommandAnswers &c = thisCommand();
    if (c.answer.contains(w))
        return c.answer.value(w) != 3;   // Yes saved (or its failure stopped the script), No drops
    if (askedAlready(w) || !savesItself(w))
        return true;
    return gateAccepts(w, ui::GatedCommand::Button) && askAndSave(w, false);
}

const bool gateInstalled = [] {
    ui::CommandGate gate;
    gate.begins = commandBegins;
    gate.accept = gateAccepts;
    gate.ask = gateAsks;
    gate.drops = gateDrops;
    gate.ended = commandEnds;
    gate.paused = [] { commandStack().emplace_back(); };
    gate.resumed = [] {
        if (commandStack().size() > 1)
            commandStack().pop_back();
    };
    ui::setCommandGate(std::move(gate));
    return true;
}();

} // namespace

bool typedWorkFirst(const TypedWork &work)
{
    if (!acceptTyping(work.forms))
        return false;
    if (!typedWorkPending(work))
        return true;
    ui::Window *w = windowOfWork(work);
    // The command's question has been answered on this window already: the answer holds.
    if (w && thisCommand().answer.contains(w)) {
        const int given = thisCommand().answer.value(w);
        if (given == 2)
            declined(work);
        return given == 1 ? saveTypedWork(work) : given == 2;
    }
    const QString question = work.question.isEmpty() ? typedWorkQuestion() : work.question;
    const int answer = ui::messageBox(gs_ts, question, ui::Icon::Question, work.buttons, work.defaultButton);
    if (w && ui::insideCommand())
        thisCommand().answer.insert(w, answer);
    if (answer == 1)
        return saveTypedWork(work);
    if (answer == 2) {
        declined(work);
        return true;
    }
    return false;
}

bool typedWorkFirst(std::initializer_list<ui::DwControl *> forms, const QString &question)
{
    TypedWork work;
    work.forms = QList<ui::DwControl *>(forms);
    work.question = question;
    return typedWorkFirst(work);
}

bool saveChangesFirst(ui::DwControl *form)
{
    return saveChangesFirst(form, QStringLiteral("数据已更改,是否保存"));
}

bool saveChangesFirst(ui::DwControl *form, const QString &question)
{
    const int answer = ui::messageBox(gs_ts, question, ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
    if (answer == 3)
        return false;
    if (answer == 1) {
        if (!rightHeldForSave(ui::windowOf(form)))
            return false;
        setSaveResult(0);
        form->trigger(QStringLiteral("ue_action_save"));
        if (saveFailed())
            return false;
    }
    return true;
}

} // namespace vq
