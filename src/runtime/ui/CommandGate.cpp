#include "CommandGate.h"

#include "Controls.h"
#include "DwControl.h"
#include "runtime/dw/DropNotice.h"
#include "Window.h"

#include <QHash>

#include <utility>

namespace vq::ui {

namespace {

struct GateState {
    CommandGate gate;
    int depth = 0;
    int typedDrops = 0;
    QPointer<QObject> source;  // a button the click destroys leaves none
    unsigned long long command = 0;       // the outermost command running, or held, at this level
    unsigned long long lastCommand = 0;
    bool holding = false;                 // it has ended, but events it posted are still to run
    bool keyed = false;                   // a key that moves no focus starts the next command
    QHash<unsigned long long, int> posted;   // events still to run, by command
};

GateState &state()
{
    static GateState s;
    return s;
}

void endCommand(GateState &s)
{
    s.posted.remove(s.command);
    s.command = 0;
    s.holding = false;
    s.source = nullptr;
    if (s.gate.ended)
        s.gate.ended();
}

} // namespace

void setCommandGate(CommandGate gate)
{
    state().gate = std::move(gate);
}

CommandScope::CommandScope(Window *window, GatedCommand command) : m_window(window), m_command(command)
{
    GateState &s = state();
    if (s.depth == 0) {
        // The operator's next command: what the held one posted and has not run is no part of it.
        if (s.holding)
            endCommand(s);
        s.command = ++s.lastCommand;
    }
    ++s.depth;
    if (m_window && s.gate.begins)
        s.gate.begins(m_window);
}

CommandScope::~CommandScope()
{
    GateState &s = state();
    if (--s.depth > 0)
        return;
    if (s.posted.value(s.command) > 0) {
        s.holding = true;
        return;
    }
    endCommand(s);
}

bool CommandScope::accept()
{
    // A plain field applies what was typed in it when it is left, as the command's click or key
    // would have made it: its script sees the text before the window's typing is looked at. A close
    // and a menu item take the focus from no control, so a search or a check is not run for them.
    const bool keyed = std::exchange(state().keyed, false);
    leaveFocusedField(m_window, m_command != GatedCommand::Close && m_command != GatedCommand::MenuItem && !keyed);
    const CommandGate &g = state().gate;
    const QObject *source = state().source;
    if (source && source->property(kAcceptsItsOwnText).toBool())
        return true;
    return !m_window || !g.accept || g.accept(m_window, m_command);
}

bool CommandScope::ask()
{
    const CommandGate &g = state().gate;
    return !m_window || !g.ask || g.ask(m_window, m_command);
}

KeyedCommand::KeyedCommand() : m_was(state().keyed)
{
    state().keyed = true;
}

KeyedCommand::~KeyedCommand()
{
    state().keyed = m_was;
}

bool insideCommand()
{
    return state().depth > 0;
}

QObject *commandSource()
{
    return state().source;
}

namespace {

bool runIn(const std::function<void()> &work)
{
    try {
        work();
    } catch (const CommandStopped &) {
        return false;
    }
    return true;
}

} // namespace

bool runCommand(Window *window, GatedCommand command, const std::function<void()> &work)
{
    CommandScope scope(window, command);
    return runIn(work);
}

bool runAcceptedCommand(Window *window, GatedCommand command, const std::function<void()> &work, QObject *source)
{
    CommandScope scope(window, command);
    GateState &s = state();
    if (s.depth == 1)
        s.source = source;
    return scope.accept() && runIn(work);
}

bool runButtonCommand(Window *window, const std::function<void()> &work, QObject *button)
{
    return runAcceptedCommand(window, GatedCommand::Button, work, button);
}

namespace {

// The rows `form` drops hold typing: its own, or another form's of the window that shows the same
// rows (a form over a grid's current row). What a save has just stored is no typing to ask about,
// whatever flags it left.
bool typedIn(const DwControl *form, const Window *w)
{
    const auto typed = [](const DwControl *dw) { return !dw->property(kStoredSinceTyped).toBool() && dw->hasPendingChanges(); };
    if (typed(form))
        return true;
    if (!w)
        return false;
    for (const DwControl *other : w->findChildren<DwControl *>())
        if (other != form && windowOf(other) == w && dw::sameRows(*other->dataStore(), *form->dataStore()) && typed(other))
            return true;
    return false;
}

} // namespace

void beforeDrop(DwControl *form)
{
    GateState &s = state();
    if (s.depth == 0)
        return;
    Window *w = windowOf(form);
    // Typing the window holds outside its forms' rows goes with whatever form the command re-reads.
    if (!typedIn(form, w) && !(w && w->holdsTypedWork()))
        return;
    ++s.typedDrops;
    if (!s.gate.drops)
        return;
    if (w && !s.gate.drops(w, form))
        throw CommandStopped{};
}

unsigned long long holdForPosted()
{
    GateState &s = state();
    if (s.depth == 0)
        return 0;
    ++s.posted[s.command];
    return s.command;
}

void runPosted(unsigned long long ticket, const std::function<void()> &work)
{
    GateState &s = state();
    const auto it = s.posted.find(ticket);
    if (it != s.posted.end())
        --*it;
    // Its command is over, still running (a loop inside it) or paused under a box: the event runs
    // as it comes.
    if (it == s.posted.end() || ticket != s.command || !s.holding) {
        if (work)
            work();
        return;
    }
    s.holding = false;
    if (work) {
        ++s.depth;
        struct Back { int &depth; ~Back() { --depth; } } back{s.depth};
        runIn(work);
    }
    if (s.posted.value(ticket) > 0)
        s.holding = true;
    else
        endCommand(s);
}

int typedDropsSoFar()
{
    return state().typedDrops;
}

CommandPause::CommandPause()
    : m_depth(state().depth), m_source(state().source), m_command(state().command), m_holding(state().holding)
{
    GateState &s = state();
    if (m_depth == 0)
        return;
    s.depth = 0;
    s.source = nullptr;
    s.command = 0;
    s.holding = false;
    if (s.gate.paused)
        s.gate.paused();
}

CommandPause::~CommandPause()
{
    GateState &s = state();
    if (m_depth == 0)
        return;
    // A command of the loop still held ends with the loop.
    if (s.holding)
        endCommand(s);
    s.depth = m_depth;
    s.source = m_source;
    s.command = m_command;
    s.holding = m_holding;
    if (s.gate.resumed)
        s.gate.resumed();
}

} // namespace vq::ui
