#include "CommandGate.h"

#include "DwControl.h"
#include "runtime/dw/DropNotice.h"
#include "Window.h"

namespace vq::ui {

namespace {

struct GateState {
    CommandGate gate;
    int depth = 0;
    int typedDrops = 0;
    QPointer<QObject> source;  // a button the click destroys leaves none
};

GateState &state()
{
    static GateState s;
    return s;
}

} // namespace

void setCommandGate(CommandGate gate)
{
    state().gate = std::move(gate);
}

CommandScope::CommandScope(Window *window, GatedCommand command) : m_window(window), m_command(command)
{
    GateState &s = state();
    ++s.depth;
    if (m_window && s.gate.begins)
        s.gate.begins(m_window);
}

CommandScope::~CommandScope()
{
    GateState &s = state();
    if (--s.depth > 0)
        return;
    s.source = nullptr;
    if (s.gate.ended)
        s.gate.ended();
}

bool CommandScope::accept()
{
    const CommandGate &g = state().gate;
    return !m_window || !g.accept || g.accept(m_window, m_command);
}

bool CommandScope::ask()
{
    const CommandGate &g = state().gate;
    return !m_window || !g.ask || g.ask(m_window, m_command);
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

bool runButtonCommand(Window *window, const std::function<void()> &work, QObject *button)
{
    CommandScope scope(window, GatedCommand::Button);
    GateState &s = state();
    if (s.depth == 1)
        s.source = button;
    return scope.accept() && runIn(work);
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

int typedDropsSoFar()
{
    return state().typedDrops;
}

CommandPause::CommandPause() : m_depth(state().depth), m_source(state().source)
{
    GateState &s = state();
    if (m_depth == 0)
        return;
    s.depth = 0;
    s.source = nullptr;
    if (s.gate.paused)
        s.gate.paused();
}

CommandPause::~CommandPause()
{
    GateState &s = state();
    if (m_depth == 0)
        return;
    s.depth = m_depth;
    s.source = m_source;
    if (s.gate.resumed)
        s.gate.resumed();
}

} // namespace vq::ui
