#pragma once
// Where the runtime lets the program decide about typed work before a command drops what a window
// shows: the close (before a closequery script), a tree's or a tab's page change and a grid's row
// change (before their selectionchanging and rowfocuschanging scripts). The program installs the
// rule once at start; without one every command goes on.
// A command is the outermost of these; nested ones belong to it.

#include <functional>

namespace vq::ui {

class Window;

enum class GatedCommand { Close, TreeChange, PageChange, RowChange, SheetMenu };

struct CommandGate {
    // The focused text taken; false stops the command with no question.
    std::function<bool(Window *, GatedCommand)> accept;
    // The question over typed work still pending; false stops the command.
    std::function<bool(Window *, GatedCommand)> ask;
    // The outermost command has ended.
    std::function<void()> ended;
};

void setCommandGate(CommandGate gate);

// One command on `window`; nested scopes belong to the outermost one.
class CommandScope {
public:
    CommandScope(Window *window, GatedCommand command);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

    bool accept();
    bool ask();

private:
    Window *m_window;
    GatedCommand m_command;
};

bool insideCommand();

} // namespace vq::ui
