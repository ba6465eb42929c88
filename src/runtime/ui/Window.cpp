#include "Window.h"

#include "CommandGate.h"

#include "Application.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Frame.h"
#include "Menu.h"
#include "Units.h"
#include "WindowHooks.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/core/Paths.h"
#include "runtime/core/RegistrationScope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>

namespace vq::ui {

void registerRuntimeWindows();

namespace {

// A response window or a secondary frame its own scripts did not place opens centred on the
// application's frame (on its parent where no frame is up), kept on the screen.
void centreOverFrame(QWidget *w, QWidget *parent)
{
    QWidget *over = Frame::current();
    if (!over || !over->isVisible())
        over = parent ? parent->window() : nullptr;
    if (!over || !over->isVisible() || over == w)
        return;
    QRect r(QPoint(0, 0), w->size());
    r.moveCenter(over->geometry().center());
    if (const QScreen *screen = over->screen()) {
        const QRect avail = screen->availableGeometry();
        r.moveRight(std::min(r.right(), avail.right()));
        r.moveBottom(std::min(r.bottom(), avail.bottom()));
        r.moveLeft(std::max(r.left(), avail.left()));
        r.moveTop(std::max(r.top(), avail.top()));
    }
    w->move(r.topLeft());
}

QSet<const Window *> &liveWindows()
{
    static QSet<const Window *> s;
    return s;
}

QList<Window *> &responseStack()
{
    static QList<Window *> s;
    return s;
}

QList<QPointer<QWidget>> &runningDialogs()
{
    static QList<QPointer<QWidget>> s;
    return s;
}

QList<QPointer<QWidget>> &deletesWaiting()
{
    static QList<QPointer<QWidget>> s;
    return s;
}

// Whether code may wait on a loop that deleting `w` would pull away: a running dialog or response
// window is held by the window `w` stands in. That is the window itself for a top-level one; for a
// sheet, its subwindow or a window inside another, the top-level window above, since a box opened
// from a sheet's script belongs to the frame and cannot tell which sheet waits on it.
bool holdsRunningDialog(const QWidget *w)
{
    const QWidget *top = w->window();
    for (const QPointer<QWidget> &d : std::as_const(runningDialogs()))
        for (const QWidget *p = d; p; p = p->parentWidget())
            if (p == top)
                return true;
    return false;
}

// A deferred delete of `w` that must wait is kept, to be posted again when the loops holding it
// have ended; true when it waits.
bool deleteWaits(QWidget *w)
{
    if (!holdsRunningDialog(w))
        return false;
    if (!deletesWaiting().contains(w))
        deletesWaiting().append(w);
    return true;
}

// The same wait for a widget that holds windows without being one (a sheet's subwindow).
class DeleteHold : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::DeferredDelete && watched->isWidgetType() && deleteWaits(static_cast<QWidget *>(watched));
    }
};

NameRegistry<WindowFactory> &windowRegistry()
{
    static NameRegistry<WindowFactory> r(QStringLiteral("Window class"));
    return r;
}

bool &runtimeWindowsRegistered()
{
    static bool done = false;
    return done;
}

NameRegistry<WindowFactory> &registry()
{
    if (!runtimeWindowsRegistered()) {
        runtimeWindowsRegistered() = true;
        const RegistrationScope::ProcessWide builtIn;
        registerRuntimeWindows();
    }
    return windowRegistry();
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Decimal>();
    }
}

} // namespace

void putIntoMessage(const QVariant &value)
{
    MessageObject &m = message();
    if (value.typeId() == QMetaType::QString)
        m.StringParm = value.toString();
    else if (value.metaType() == QMetaType::fromType<Decimal>())
        m.DoubleParm = value.value<Decimal>().toDouble();
    else if (isNumber(value))
        m.DoubleParm = value.toDouble();
    else if (value.isValid())
        m.PowerObjectParm = value;
    m.ReturnValue = value;
}

Window::Window(const QString &className, WindowType type, QWidget *parent) : QWidget(parent), m_type(type)
{
    Application::instance();   // key state and idle time are watched from the first window on
    setObjectName(className);
    for (const char *e : {"open", "close", "closequery", "timer", "key", "resize", "activate", "deactivate"})
        declare(QString::fromLatin1(e));
    connect(&m_timer, &QTimer::timeout, this, [this] { trigger(QStringLiteral("timer")); });
    liveWindows().insert(this);
}

Window::~Window()
{
    if (m_loop)   // destroyed while its opener waits: let the opener go on
        m_loop->quit();
    liveWindows().remove(this);
    responseStack().removeAll(this);
    delete m_menu;
}

bool Window::setIcon(const QString &file)
{
    const QString path = workPath(Application::instance().workPath(), file);
    if (!QFileInfo::exists(path))
        return false;
    setWindowIcon(QIcon(path));
    return true;
}

void Window::setPosition(int x, int y) { move(units::toPixelsX(x), units::toPixelsY(y)); }
void Window::setSize(int w, int h) { resize(units::toPixelsX(w), units::toPixelsY(h)); }
int Window::unitX() const { return units::fromPixelsX(x()); }
int Window::unitY() const { return units::fromPixelsY(y()); }
int Window::unitWidth() const { return units::fromPixelsX(width()); }
int Window::unitHeight() const { return units::fromPixelsY(height()); }

void Window::setMenu(Menu *menu)
{
    if (m_menu == menu)
        return;
    delete m_menu;
    m_menu = menu;
    if (m_menu) {
        m_menu->setParent(nullptr);
        m_menu->setWindow(this);
        if (!isSheet() && m_type != WindowType::Mdi)
            m_menu->attachShortcuts(this);
    }
    if (m_frame)
        m_frame->sheetMenuChanged(this);
    else if (m_type == WindowType::Mdi)
        static_cast<Frame *>(this)->sheetMenuChanged(nullptr);
}

void Window::setParm(const QVariant &parm)
{
    message().clear();
    if (parm.isValid())
        putIntoMessage(parm);
    message().ReturnValue = QVariant();
}

bool Window::runOpen(const QVariant &parm)
{
    setParm(parm);
    m_opened = true;
    windowOpening(this);
    try {
        beforeOpen();
    } catch (...) {
        // What the ancestor's set-up asked for is missing (a menu class no library registered):
        // the window goes without its open or close scripts, and the opener hears of the error.
        m_closed = true;
        liveWindows().remove(this);
        if (m_subWindow) {
            if (m_frame)   // out of the frame at once, so that no sheet change comes of its going
                m_frame->mdiArea()->removeSubWindow(m_subWindow);
            m_subWindow->deleteLater();
        }
        Q_EMIT closed();   // the frame gives the place back to the sheet before
        deleteLater();
        throw;
    }
    trigger(QStringLiteral("open"));
    return !m_closed;
}

int Window::open(const QVariant &parm, Window *parent)
{
    if (m_closed)
        return -1;
    if (m_opened) {
        raise();
        activateWindow();
        return 1;
    }
    if (!parent && m_type != WindowType::Main && m_type != WindowType::Mdi) {
        parent = activeResponse();
        if (!parent)
            parent = qobject_cast<Window *>(liveOwner(QApplication::activeWindow()));
    }
    m_parentWindow = parent;
    switch (m_type) {
    case WindowType::Main:
        // Opened from a response window still open, it would stay blocked by it: it takes the
        // input itself until it closes, and the response window has it back then.
        if (activeResponse())
            setWindowModality(Qt::ApplicationModal);
        break;
    case WindowType::Mdi:
        break;
    case WindowType::Child:
        if (parent)
            setParent(parent, Qt::Widget);
        break;
    case WindowType::Popup:
        setParent(parent, Qt::Window);
        break;
    case WindowType::Response:
        setParent(parent, Qt::Dialog);
        setWindowModality(Qt::ApplicationModal);
        break;
    }
    if (!runOpen(parm))
        return -1;
    const bool secondaryFrame = m_type == WindowType::Mdi && Frame::current() && Frame::current() != this;
    if ((m_type == WindowType::Response || secondaryFrame) && !testAttribute(Qt::WA_Moved))
        centreOverFrame(this, parent);
    show();
    Q_EMIT opened();
    if (m_type != WindowType::Response)
        return 1;

    QEventLoop loop;
    m_loop = &loop;
    responseStack().append(this);
    QPointer<Window> self(this);
    QTimer::singleShot(0, this, [this] {
        if (isOpen())
            dialogs().responseWindowOpened(this);
    });
    if (!m_closed) {
        CommandPause ownCommands;
        // The opener's script waits here: neither it nor this window is deleted under the loop.
        const DialogLoop running(this);
        loop.exec(QEventLoop::DialogExec);
    }
    if (self) {
        m_loop = nullptr;
        responseStack().removeAll(this);
    }
    return 1;
}

int Window::openSheet(Frame *frame, const QVariant &parm)
{
    if (!frame)
        return open(parm);
    if (m_opened)
        return open(parm);
    frame->adoptSheet(this);
    if (!runOpen(parm)) {
        return -1;
    }
    frame->showSheet(this);
    Q_EMIT opened();
    return 1;
}

bool Window::closeWithReturn(const QVariant &value)
{
    m_hasReturn = true;
    m_return = value;
    const bool done = close();
    if (!done && !m_closed)
        m_hasReturn = false;
    return m_closed;
}

void Window::forceClose()
{
    if (m_closed)
        return;
    m_forced = true;
    close();
    if (!m_closed)   // not shown: no close event came
        finishClose();
}

void Window::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_closing) {
        event->ignore();
        return;
    }
    if (!m_forced) {
        m_closing = true;
        CommandScope command(this, GatedCommand::Close);
        // The program's rule over typed work: the focused text is taken before anything else; a
        // window's own check then decides (its conditions, its question), else the rule asks.
        bool refused = !command.accept();
        try {
            if (!refused && hasScript(QStringLiteral("closequery"))) {
                bool declared = false;
                refused = invoke(QStringLiteral("closequery"), {}, &declared).toInt() == 1;
            } else if (!refused) {
                // A close that hands a value back (a choice made) is the drop the operator asked
                // for; one that hands back nothing is a plain close and asks as any other.
                const bool handsBack = m_hasReturn && !m_return.isNull() && !(m_return.typeId() == QMetaType::QString && m_return.toString().isEmpty());
                refused = defaultCloseQuery() == 1 || (!handsBack && !command.ask());
            }
        } catch (const CommandStopped &) {
            refused = true;
        }
        if (!refused && m_type == WindowType::Mdi)
            refused = !static_cast<Frame *>(this)->closeSheetsForExit();
        m_closing = false;
        // A save the close's question ran hands back what the window's own save would have.
        QVariant answer;
        const bool handed = takeHandBack(this, answer);
        if (refused) {
            event->ignore();
            return;
        }
        if (handed) {
            m_hasReturn = true;
            m_return = answer;
        }
    }
    event->accept();
    finishClose();
}

void Window::finishClose()
{
    if (m_closed)
        return;
    m_closed = true;
    liveWindows().remove(this);
    m_timer.stop();
    trigger(QStringLiteral("close"));
    if (m_menu)
        m_menu->detachShortcuts();
    if (m_hasReturn)
        putIntoMessage(m_return);
    if (m_loop)
        m_loop->quit();
    Q_EMIT closed();
    if (m_subWindow)
        m_subWindow->deleteLater();
    deleteLater();
}

void Window::timer(double seconds)
{
    if (seconds <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(seconds * 1000));
}

Window *Window::activeResponse()
{
    for (auto it = responseStack().crbegin(); it != responseStack().crend(); ++it)
        if (isValid(*it))
            return *it;
    return nullptr;
}

void Window::keyPressEvent(QKeyEvent *event)
{
    trigger(QStringLiteral("key"), {event->key(), int(event->modifiers())});
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter || event->key() == Qt::Key_Escape) {
        if (CommandButton *b = enter ? CommandButton::defaultOf(this) : CommandButton::cancelOf(this)) {
            if (enter) {
                b->click();
            } else {
                KeyedCommand escape;
                b->click();
            }
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_opened && !m_closed)
        trigger(QStringLiteral("resize"), {0, unitWidth(), unitHeight()});
}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete && deleteWaits(this))
        return true;
    if (!m_closed && m_opened) {
        if (event->type() == QEvent::WindowActivate)
            trigger(QStringLiteral("activate"));
        else if (event->type() == QEvent::WindowDeactivate)
            trigger(QStringLiteral("deactivate"));
    }
    return QWidget::event(event);
}

Window *windowOf(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (auto *win = qobject_cast<const Window *>(p))
            return const_cast<Window *>(win);
    return nullptr;
}

bool isValid(const Window *w)
{
    return w && liveWindows().contains(w);
}

QWidget *liveOwner(QWidget *from)
{
    QWidget *top = from ? from->window() : nullptr;
    // A window closing (or closed and not yet deleted) owns nothing new, nor does anything it holds.
    QWidget *closing = nullptr;
    for (QWidget *p = top; p; p = p->parentWidget())
        if (auto *w = qobject_cast<Window *>(p); w && !isValid(w))
            closing = p;
    if (!closing)
        return top;
    QWidget *above = closing->parentWidget();
    return above ? above->window() : nullptr;
}

DialogLoop::DialogLoop(QWidget *dialog) : m_dialog(dialog)
{
    runningDialogs().append(m_dialog);
    // The windows whose scripts wait on this loop are held too, whoever owns the dialog: a timer's
    // script of a sheet may open a box over another window that is active then.
    for (QWidget *w : widgetsWithScriptsRunning())
        if (QWidget *top = w->window(); top && top != dialog && !m_scripts.contains(top))
            m_scripts.append(top);
    runningDialogs().append(m_scripts);
}

DialogLoop::~DialogLoop()
{
    for (const QPointer<QWidget> &w : std::as_const(m_scripts))
        runningDialogs().removeOne(w);
    if (m_dialog)
        runningDialogs().removeOne(m_dialog);
    runningDialogs().removeIf([](const QPointer<QWidget> &d) { return d.isNull(); });
    // A delete that waited is posted again from here, the level of the code that opened the dialog.
    QList<QPointer<QWidget>> &waiting = deletesWaiting();
    for (qsizetype i = 0; i < waiting.size();) {
        QWidget *w = waiting[i];
        if (w && holdsRunningDialog(w)) {
            ++i;
            continue;
        }
        waiting.removeAt(i);
        if (w)
            QCoreApplication::postEvent(w, new QDeferredDeleteEvent());
    }
}

void holdDeleteUnderDialogs(QWidget *w)
{
    w->installEventFilter(new DeleteHold(w));
}

Window *findOpenWindow(const QString &className)
{
    Window *found = nullptr;
    for (const Window *w : std::as_const(liveWindows()))
        if (w->isOpen() && w->className().compare(className, Qt::CaseInsensitive) == 0)
            found = const_cast<Window *>(w);
    return found;
}

bool registerWindow(const QString &className, WindowFactory factory, Registration how, std::source_location where)
{
    keepForPutBack(registry(), className);
    registry().add(className, std::move(factory), how, registrationPlace(where));
    return true;
}

WindowStandIn::WindowStandIn(const QString &className, WindowFactory factory, std::source_location where)
    : m_className(className), m_saved(registry().save(className))
{
    keepForPutBack(registry(), className);
    registry().add(className, std::move(factory), Registration::Replace, registrationPlace(where));
}

WindowStandIn::~WindowStandIn()
{
    registry().restore(m_className, std::move(m_saved));
}

bool isWindowRegistered(const QString &className)
{
    return registry().contains(className);
}

QStringList registeredWindows()
{
    return registry().names();
}

QString windowRegisteredAt(const QString &className)
{
    return registry().placeOf(className);
}

Window *createWindow(const QString &className)
{
    const WindowFactory *f = registry().find(className);
    if (!f)
        throw RuntimeError(QStringLiteral("Window class not found: %1").arg(className));
    return (*f)();
}

Window *openWindow(const QString &className, const QVariant &parm, Window *parent)
{
    QPointer<Window> w = createWindow(className);
    const bool response = w->windowType() == WindowType::Response;
    if (w->open(parm, parent) != 1 || response || !w || !w->isOpen())
        return nullptr;
    return w;
}

Window *openSheet(const QString &className, const QVariant &parm, Frame *frame)
{
    if (!frame)
        frame = Frame::current();
    QPointer<Window> w = createWindow(className);
    if (w->windowType() == WindowType::Response) {
        w->open(parm);
        return nullptr;
    }
    // A window of the frame's kind is never a sheet: it opens as a window of its own.
    if (w->windowType() == WindowType::Mdi)
        return w->open(parm) == 1 && w && w->isOpen() ? w.data() : nullptr;
    if (w->openSheet(frame, parm) != 1 || !w || !w->isOpen())
        return nullptr;
    return w;
}

} // namespace vq::ui
