#include "CommandGate.h"

#include "DwControl.h"
#include "Window.h"

namespace vq::ui {

namespace {

struct GateState {
    CommandGate gate;
    int depth = 0;
    int typedDrops = 0;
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

bool runCommand(Window *window, GatedCommand command, const std::function<void()> &work)
{
    CommandScope scope(window, command);
    try {
        work();
    } catch (const CommandStopped &) {
        return false;
    }
    return true;
}

void beforeDrop(DwControl *form)
{
    GateState &s = state();
    if (s.depth == 0)
        return;
    // What a save has just stored is no typing to ask about, whatever flags it left.
    if (form->property(kStoredSinceTyped).toBool() || !form->hasPendingChanges())
        return;
    ++s.typedDrops;
    if (!s.gate.drops)
        return;
    Window *w = windowOf(form);
    if (w && !s.gate.drops(w, form))
        throw CommandStopped{};
}

int typedDropsSoFar()
{
    return state().typedDrops;
}

CommandPause::CommandPause() : m_depth(state().depth)
{
    GateState &s = state();
    if (m_depth == 0)
        return;
    s.depth = 0;
    if (s.gate.paused)
        s.gate.paused();
}

CommandPause::~CommandPause()
{
    GateState &s = state();
    if (m_depth == 0)
        return;
    s.depth = m_depth;
    if (s.gate.resumed)
        s.gate.resumed();
}

} // namespace vq::ui
