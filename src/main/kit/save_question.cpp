#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/control_right.h"
#include "main/kit/save_right.h"
#include "runtime/core/Message.h"
#include "runtime/dw/PutBack.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/WindowHooks.h"
#include "runtime/ui/wroot_sheet.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <vector>

namespace vq {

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

// What a window declared, kept as its child so that it goes with it.
class Declaration : public QObject {
public:
    explicit Declaration(ui::Window *w) : QObject(w) { setObjectName(QString::fromLatin1(kTypedWorkDeclaration)); }
    TypedWorkKind kind = TypedWorkKind::Undeclared;
    DeclaredSave save;
    QString reason;
};

Declaration *declarationOf(const ui::Window *w)
{
    if (!w)
        return nullptr;
    return dynamic_cast<Declaration *>(w->findChild<QObject *>(QString::fromLatin1(kTypedWorkDeclaration), Qt::FindDirectChildrenOnly));
}

Declaration *declare(ui::Window *w, TypedWorkKind kind)
{
    Declaration *d = declarationOf(w);
    if (!d)
        d = new Declaration(w);
    d->kind = kind;
    return d;
}

// The module chosen as a window opened, kept then (the frame's gs_mk_id moves on).
constexpr char kOpenedUnder[] = "vqOpenedUnder";

QString menuModule(const ui::Window *w)
{
    const QString module = f_power_module(w->menu());
    return module.isEmpty() ? w->property(kOpenedUnder).toString() : module;
}

// A sheet menu whose rights were never set by a module guards its 数据存盘 with none.
QString sheetSaveRight(const ui::Window *w)
{
    ui::Menu *menu = w->menu();
    const QString module = f_power_module(menu);
    ui::MenuItem *save = menu ? menu->find(QStringLiteral("m_operation_save")) : nullptr;
    const QString tag = save ? save->tag().trimmed() : QString();
    return module.isEmpty() || tag.isEmpty() ? QString() : module + QLatin1Char('_') + tag;
}

// The window the dialog was opened over: its sheet where the frame was the active window.
const ui::Window *openerWindow(const ui::Window *w)
{
    const ui::Window *opener = w ? w->parentWindow() : nullptr;
    if (opener && opener->windowType() == ui::WindowType::Mdi)
        if (auto *frame = dynamic_cast<const ui::Frame *>(opener); frame && frame->activeSheet())
            return frame->activeSheet();
    return opener;
}

// The right the save of `w` checks now; empty: none.
QString saveRightOf(const ui::Window *w)
{
    if (!w)
        return QString();
    if (const Declaration *d = declarationOf(w); d && d->save.right.stated())
        return d->save.right.of(w);
    return sheetSaveRight(w);
}

SuperUser saveRightSuperUser(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    return d && d->save.right.stated() ? d->save.right.superUser() : SuperUser::Holds;
}

bool rightHeldForSave(const ui::Window *w)
{
    const QString right = saveRightOf(w);
    return right.isEmpty() || rightHeldAtWrite(right, saveRightSuperUser(w));
}

const Declaration *declaredSave(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    return d && d->kind == TypedWorkKind::Save ? d : nullptr;
}

// The declared save, or the window's ue_action_save judged by what it leaves.
bool storeDeclared(ui::Window *w, const Declaration *d)
{
    if (d && d->save.store)
        return d->save.store();
    setSaveResult(0);
    (d && d->save.saver ? d->save.saver : w)->trigger(QStringLiteral("ue_action_save"));
    return !saveFailed() && !ui::sheet_parts::hasPendingChanges(w);
}

} // namespace

SaveRight SaveRight::id(const QString &right)
{
    SaveRight r;
    r.m_kind = Kind::Id;
    r.m_id = right;
    return r;
}

SaveRight SaveRight::idForEveryOperator(const QString &right)
{
    SaveRight r = id(right);
    r.m_superUser = SuperUser::IsRead;
    return r;
}

SaveRight SaveRight::from(std::function<QString()> right)
{
    SaveRight r;
    r.m_kind = Kind::From;
    r.m_from = std::move(right);
    return r;
}

SaveRight SaveRight::openerOperation(const char *tag)
{
    SaveRight r;
    r.m_kind = Kind::OpenerOperation;
    r.m_id = QString::fromLatin1(tag);
    return r;
}

SaveRight SaveRight::openerAddOrChange(std::function<bool()> adding)
{
    SaveRight r;
    r.m_kind = Kind::OpenerOperation;
    r.m_adding = std::move(adding);
    return r;
}

SaveRight SaveRight::none(const char *reason)
{
    SaveRight r;
    r.m_kind = Kind::None;
    r.m_id = QString::fromUtf8(reason);
    return r;
}

SaveRight SaveRight::readBySave(const char *which)
{
    // To the kit it is no right to read first.
    return none(which);
}

QString SaveRight::of(const ui::Window *w) const
{
    switch (m_kind) {
    case Kind::Sheet:
        return sheetSaveRight(w);
    case Kind::Id:
        return m_id;
    case Kind::From:
        return m_from ? m_from() : QString();
    case Kind::OpenerOperation: {
        const ui::Window *opener = openerWindow(w);
        // Without an opener, the module chosen as the dialog opened.
        const QString module = menuModule(opener ? opener : w);
        // The sheet menu's tags: 增加记录 "03", 修改数据 "01".
        const QString tag = m_adding ? QString::fromLatin1(m_adding() ? "03" : "01") : m_id;
        return module.isEmpty() ? QString() : module + QLatin1Char('_') + tag;
    }
    case Kind::None:
        break;
    }
    return QString();
}

void declareSave(ui::Window *w, DeclaredSave save)
{
    declare(w, TypedWorkKind::Save)->save = std::move(save);
}

void declareSaveRight(ui::Window *sheet, SaveRight right)
{
    Declaration *d = declarationOf(sheet);
    if (!d)
        d = new Declaration(sheet);
    d->save.right = std::move(right);
}

std::function<bool()> storedWhenNothingPending(ui::Window *w, std::function<void()> save)
{
    return [w, save = std::move(save)] {
        save();
        return !ui::sheet_parts::hasPendingChanges(w);
    };
}

void declarePicker(ui::Window *w, const char *reason)
{
    declare(w, TypedWorkKind::Picker)->reason = QString::fromUtf8(reason);
}

void declareQueryInput(ui::Window *w, const char *reason)
{
    // Where the runtime's own query windows say it too.
    w->setProperty(ui::kQueryInput, QString::fromUtf8(reason));
}

TypedWorkKind typedWorkKind(const ui::Window *w)
{
    if (!w->property(kTypedWorkOptOut).toString().isEmpty())
        return TypedWorkKind::NothingStored;
    if (!w->property(ui::kQueryInput).toString().isEmpty())
        return TypedWorkKind::QueryInput;
    const Declaration *d = declarationOf(w);
    return d ? d->kind : TypedWorkKind::Undeclared;
}

bool saveRightStated(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    if (d && d->save.right.stated())
        return true;
    return !d || d->kind != TypedWorkKind::Save;
}

bool declaredCloseDrops(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    return d && d->kind == TypedWorkKind::Save && d->save.closeDrops;
}

const ui::Window *openerOf(const ui::Window *w)
{
    return openerWindow(w);
}

bool saveRightHeld(const ui::Window *w)
{
    return rightHeldForSave(w);
}

bool runDeclaredSave(ui::Window *w)
{
    const Declaration *d = declaredSave(w);
    if (!rightHeldForSave(w) || !storeDeclared(w, d))
        return false;
    if (d && !d->save.answer.isNull())
        w->closeWithReturn(d->save.answer);
    return true;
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

} // namespace

namespace {

// What one command has asked so far, window by window: the boxes with a choice shown before it
// began there, and the answer a question of the sheet's own gave.
struct CommandAnswers {
    QHash<const ui::Window *, int> choicesBefore;
    QHash<const ui::Window *, int> answer;
    // The forms a No was given over: what the command has not read again by its end goes back as stored.
    QList<QPointer<ui::DwControl>> declined;
    // The rights whose refusal the command has told.
    QSet<QString> refused;
    // The right recorded on the button whose click is the command has been read.
    bool sourceRightRead = false;
};

// One set per command; a response window's loop inside a command runs commands of its own.
std::vector<CommandAnswers> &commandStack()
{
    static std::vector<CommandAnswers> stack(1);
    return stack;
}

CommandAnswers &thisCommand()
{
    return commandStack().back();
}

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

// The window's forms holding typing it keeps for a save.
QList<QPointer<ui::DwControl>> typedForms(const ui::Window *w)
{
    QList<QPointer<ui::DwControl>> out;
    for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
        if (ui::windowOf(dw) == w && dw->property(kTypedWorkOptOut).toString().isEmpty() && dw->hasPendingChanges())
            out << dw;
    return out;
}

// No drops all it was asked over, so that nothing declined stays pending.
void putBack(const QList<QPointer<ui::DwControl>> &forms)
{
    for (const QPointer<ui::DwControl> &dw : forms)
        if (dw && dw->hasPendingChanges())
            dw::putBackAsStored(*dw->dataStore());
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
    ui::setWindowOpening([](ui::Window *w) { w->setProperty(kOpenedUnder, gs_mk_id); });
    return true;
}();

// No to the window's own question: its drop, and what of its forms the command leaves typed is put
// back at the command's end (at once outside a command).
void declined(const TypedWork &work)
{
    if (work.drop)
        work.drop();
    QList<QPointer<ui::DwControl>> forms;
    for (ui::DwControl *dw : work.forms)
        if (dw)
            forms << dw;
    if (ui::insideCommand())
        thisCommand().declined << forms;
    else
        putBack(forms);
}

} // namespace

bool firstRefusalInCommand(const QString &right)
{
    if (!ui::insideCommand())
        return true;
    QSet<QString> &refused = thisCommand().refused;
    if (refused.contains(right))
        return false;
    refused.insert(right);
    return true;
}

void typedWorkOptOut(QObject *windowOrForm, const char *reason)
{
    windowOrForm->setProperty(kTypedWorkOptOut, QString::fromUtf8(reason));
}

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
