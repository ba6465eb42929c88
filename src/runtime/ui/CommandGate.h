#pragma once
// Where the runtime lets the program decide about typed work before a command drops what a window
// shows: the close (before a closequery script), a tree's or a tab's page change and a grid's row
// change (before their selectionchanging and rowfocuschanging scripts), a menu item (its key and
// toolbar button too), a window's own button. Inside a command, a form about to be read again or emptied
// while it holds typing asks the rule first (beforeDrop), so whatever script the command runs, no
// typing goes unasked. The program installs the rule once at start; without one every command goes on.
// A command is the outermost of these; nested ones belong to it (a response window opened inside
// one runs commands of its own). An event a command posts runs inside it too, as do the events that
// one posts in turn: the command ends when the last of them has run or lost its host.

#include <functional>

#include <QPointer>

namespace vq::ui {

class DwControl;
class Window;

enum class GatedCommand { Close, TreeChange, PageChange, RowChange, Button, MenuItem };

// Thrown by beforeDrop when the rule stops the command; caught where the command began (runCommand,
// the close, a tree's, page's or row's change).
struct CommandStopped {};

struct CommandGate {
    // A command begins on `window` (nested ones too).
    std::function<void(Window *)> begins;
    // The focused text taken; false stops the command with no question.
    std::function<bool(Window *, GatedCommand)> accept;
    // The question over typed work still pending; false stops the command.
    std::function<bool(Window *, GatedCommand)> ask;
    // `form` (of `window`) is about to be read again or emptied inside a command; false stops it.
    std::function<bool(Window *, DwControl *)> drops;
    // The outermost command has ended.
    std::function<void()> ended;
    // A response window's or a box's loop begins inside a command, and ends.
    std::function<void()> paused;
    std::function<void()> resumed;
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

// While one lives, the next command is started by a key that moves no focus (Esc on a window's
// cancel button): as a close or a menu item, it runs no search or check of the focused field.
class KeyedCommand {
public:
    KeyedCommand();
    ~KeyedCommand();
    KeyedCommand(const KeyedCommand &) = delete;
    KeyedCommand &operator=(const KeyedCommand &) = delete;

private:
    bool m_was;
};

bool insideCommand();
// Set on a menu item whose event takes the focused form's text itself and tells its refusal in its
// own words (a save): its command leaves the focused plain field and leaves the form's text to it.
inline constexpr char kAcceptsItsOwnText[] = "vqAcceptsItsOwnText";
// The button or menu item whose click began the outermost command; null: none (a close, a row change).
QObject *commandSource();

// Runs `work` as one command on `window` (an operator's click, a menu item): false when the rule
// stopped it.
bool runCommand(Window *window, GatedCommand command, const std::function<void()> &work);
// The same, the focused text taken first (a refusal stops it, unasked): a command the operator
// starts from the keyboard or a click that takes no focus (a menu item, its key, its toolbar button).
bool runAcceptedCommand(Window *window, GatedCommand command, const std::function<void()> &work, QObject *source = nullptr);
// A window's own button: the focused text is taken first, as leaving the field for the button takes
// it, so a script that checks for pending typing sees it; a refused text stops the click, unasked.
// `button` is the command's source while it runs (commandSource()).
bool runButtonCommand(Window *window, const std::function<void()> &work, QObject *button = nullptr);

// Before `form` drops its rows inside a command: the rule's question when it holds typing. Throws
// CommandStopped when the command must stop (Cancel, a Yes whose save did not work).
void beforeDrop(DwControl *form);
// Set on a form (a property) while what a save stored is all its rows hold typed.
inline constexpr char kStoredSinceTyped[] = "vqStoredSinceTyped";
// How many times a command came to drop a form holding typing, since the start (asked or not): what
// a command does to typed work can be told apart from what it only shows.
int typedDropsSoFar();

// An event posted now: the command it belongs to (0: none), held until runPosted releases it.
unsigned long long holdForPosted();
// Runs a posted event's `work` inside the command `ticket` holds; a null `work` (its host is gone)
// only releases the command.
void runPosted(unsigned long long ticket, const std::function<void()> &work);

// A response window's loop, or a message box's: what runs inside it is no part of the command that
// opened it (a response window's commands are its own).
class CommandPause {
public:
    CommandPause();
    ~CommandPause();
    CommandPause(const CommandPause &) = delete;
    CommandPause &operator=(const CommandPause &) = delete;

private:
    int m_depth;
    QPointer<QObject> m_source;
    unsigned long long m_command;
    bool m_holding;
};

} // namespace vq::ui
