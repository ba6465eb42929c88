#include "CommandGate.h"

namespace vq::ui {

namespace {

struct GateState {
    CommandGate gate;
    int depth = 0;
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
    ++state().depth;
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

} // namespace vq::ui
