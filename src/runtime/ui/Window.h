#pragma once
// Windows: main, child, popup and response (modal: the opener's code waits until it closes), and
// sheets of the MDI frame. A window's behaviour lives in its events ("open", "closequery", "close",
// "timer", "key", "resize", "activate", "deactivate" and its own user events and functions).
//
// Opening sets the message object from the parameter (a text into StringParm, a number into
// DoubleParm, anything else: a DataStore, a window, a structure, into PowerObjectParm), then runs
// "open". closeWithReturn leaves its value in the message object once the window has closed.
// Closing runs "closequery" first: an answer of 1 refuses and the window stays.

#include "EventHost.h"
#include "runtime/core/Registry.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <functional>

#include <QMdiSubWindow>

class QEventLoop;

namespace vq::ui {

class Frame;
class Menu;

enum class WindowType { Main, Child, Popup, Response, Mdi };

class Window : public QWidget, public EventHost {
    Q_OBJECT
public:
    explicit Window(const QString &className, WindowType type = WindowType::Main, QWidget *parent = nullptr);
    ~Window() override;

    QString className() const { return objectName(); }
    WindowType windowType() const { return m_type; }
    void setWindowType(WindowType t) { m_type = t; }

    QString title() const { return windowTitle(); }
    void setTitle(const QString &t) { setWindowTitle(t); }
    QString tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }
    // An icon file under the work folder ("bmp\vq2.ico"); a missing file leaves the icon as it was.
    bool setIcon(const QString &file);

    // Position and size in layout units.
    void setPosition(int x, int y);
    void setSize(int width, int height);
    int unitX() const;
    int unitY() const;
    int unitWidth() const;
    int unitHeight() const;

    // The window's menu; the window takes ownership. A sheet's menu shows on the frame.
    void setMenu(Menu *menu);
    Menu *menu() const { return m_menu; }

    // Opens the window: "open" runs, then it shows; a response window waits here until it closes.
    // `parent` owns popup, child and response windows. Answers 1, or -1 when it closed during open.
    int open(const QVariant &parm = {}, Window *parent = nullptr);
    // Opens as a sheet of `frame`.
    int openSheet(Frame *frame, const QVariant &parm = {});
    // Closes (closequery may refuse) and hands `value` to the opener through the message object.
    bool closeWithReturn(const QVariant &value);
    // Closes without asking closequery (for a test that must not leave a window behind).
    void forceClose();
    bool isOpen() const { return m_opened && !m_closed; }
    // A close has begun (its question may still keep the window) or is done.
    bool isClosing() const { return m_closing || m_closed; }
    bool isSheet() const { return m_frame != nullptr; }
    Frame *frame() const { return m_frame; }
    Window *parentWindow() const { return m_parentWindow; }
    QMdiSubWindow *subWindow() const { return m_subWindow; }

    // The window timer: "timer" every `seconds`; 0 stops it.
    void timer(double seconds);

    // The response window currently waiting in its modal loop (innermost), or null.
    static Window *activeResponse();

    QString hostWindowName() const override { return className(); }
    QString hostObjectName() const override { return className(); }

    // Typing the window holds outside a layout with an update table (ticks it writes itself, a header
    // its save copies into rows): a working window holding such says so, and its close asks over it.
    virtual bool holdsTypedWork() const { return false; }

Q_SIGNALS:
    void opened();
    void closed();

protected:
    // Runs when the window opens, after the parameter is in the message object and before "open"
    // (an ancestor's set-up that a descendant's own open handling cannot skip).
    virtual void beforeOpen() {}
    // The close check of a window that has no closequery script of its own (1 refuses).
    virtual int defaultCloseQuery() { return 0; }
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class Frame;
    void setParm(const QVariant &parm);
    bool runOpen(const QVariant &parm);
    void finishClose();

    WindowType m_type;
    QString m_tag;
    Menu *m_menu = nullptr;
    Frame *m_frame = nullptr;
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<Window> m_parentWindow;
    QTimer m_timer;
    bool m_opened = false;
    bool m_closed = false;
    bool m_closing = false;
    bool m_forced = false;
    bool m_hasReturn = false;
    QVariant m_return;
    QEventLoop *m_loop = nullptr;
};

// The window that holds a widget (a control's window), or null.
Window *windowOf(const QWidget *w);
// True while the window is open (not closed, not destroyed).
bool isValid(const Window *w);
// What a window or dialog opened now belongs to: the top-level widget of `from`, or, when a window
// whose close was accepted holds it, the nearest one above that no such window holds; null if none.
QWidget *liveOwner(QWidget *from);

// While one lives, `dialog` (a Qt dialog, or a response window) runs its modal loop: a window that
// holds the dialog (its parent, or one above; for a sheet, its frame), and one whose script waits on
// the loop, waits with its delete until the loop has ended, so that neither the dialog nor the code
// waiting on it is deleted under the loop.
class DialogLoop {
public:
    explicit DialogLoop(QWidget *dialog);
    ~DialogLoop();
    DialogLoop(const DialogLoop &) = delete;
    DialogLoop &operator=(const DialogLoop &) = delete;

private:
    QPointer<QWidget> m_dialog;
    QList<QPointer<QWidget>> m_scripts;   // the top-level windows of the scripts waiting on it
};
// The delete of `w`, a widget that holds windows without being one (a sheet's subwindow), waits
// by the same rule as a window's own.
void holdDeleteUnderDialogs(QWidget *w);
// An open window of the class (names compare without regard to case), or null.
Window *findOpenWindow(const QString &className);

// Windows found and opened by class name: each library registers its windows from static initialisers.
// A class registered twice is a RegistryError naming both places; a test that stands in for a
// window passes Registration::Replace.
using WindowFactory = std::function<Window *()>;
bool registerWindow(const QString &className, WindowFactory factory, Registration how = Registration::Refuse,
                    std::source_location where = std::source_location::current());
// Tests: while one lives, `factory` stands in for the class; afterwards the class is as it was
// (the library's window again, or none), so that no later test meets the stand-in.
class WindowStandIn {
public:
    WindowStandIn(const QString &className, WindowFactory factory,
                  std::source_location where = std::source_location::current());
    ~WindowStandIn();
    WindowStandIn(const WindowStandIn &) = delete;
    WindowStandIn &operator=(const WindowStandIn &) = delete;

private:
    QString m_className;
    NameRegistry<WindowFactory>::Saved m_saved;
};
// Whether a library registered the class: for the dispatch that tells the operator a window is not
// there yet, instead of failing.
bool isWindowRegistered(const QString &className);
// Every class registered (in lower case), and where each registration stands in the tree
// ("src/finlib/monthend/w_cw_jkcl.cpp:312"): for the checks that walk all windows.
QStringList registeredWindows();
QString windowRegisteredAt(const QString &className);
// A new, unopened window of the class; a RuntimeError when no library registered it.
Window *createWindow(const QString &className);
// Opens by class name. Answers the open window; null for a response window (closed by then,
// its answer is in the message object) and for a window that closed while opening.
Window *openWindow(const QString &className, const QVariant &parm = {}, Window *parent = nullptr);
// Opens by class name as a sheet of `frame` (the application's frame when null); a response
// window and a window of the frame's kind open as windows of their own.
Window *openSheet(const QString &className, const QVariant &parm = {}, Frame *frame = nullptr);

// Hands each parameter and answer to message(): texts to StringParm, numbers to DoubleParm, others to PowerObjectParm.
void putIntoMessage(const QVariant &value);

} // namespace vq::ui

#define VQ_REGISTER_WINDOW(cls) \
    static const bool vq_window_registered_##cls = ::vq::ui::registerWindow(QStringLiteral(#cls), [] { return new cls; })
