#include "EventHost.h"

#include "Application.h"
#include "CommandGate.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QDebug>

namespace vq::ui {

RuntimeError::RuntimeError(const QString &text, int number, int line)
    : std::runtime_error(text.toStdString()), m_number(number), m_line(line)
{
}

EventHost::EventHost() : m_self(std::make_shared<EventHost *>(this)) {}

EventHost::~EventHost() = default;

void EventHost::declare(const QString &name)
{
    m_events[text::lowerKey(name)];
}

void EventHost::addHandler(const QString &name, Handler h, bool replacing)
{
    Entry &e = m_events[text::lowerKey(name)];
    if (replacing)
        e.handlers.clear();
    e.handlers.push_back(std::move(h));
}

bool EventHost::hasEvent(const QString &name) const
{
    return m_events.contains(text::lowerKey(name));
}

bool EventHost::hasScript(const QString &name) const
{
    auto it = m_events.constFind(text::lowerKey(name));
    return it != m_events.constEnd() && !it->handlers.empty();
}

QString EventHost::hostWindowName() const { return QString(); }
QString EventHost::hostObjectName() const { return QString(); }

namespace {

QList<QPointer<QWidget>> &scriptsRunning()
{
    static QList<QPointer<QWidget>> s;
    return s;
}

// The widget whose handlers run, on the stack while they do.
class ScriptRunning {
public:
    explicit ScriptRunning(EventHost *host) : m_widget(dynamic_cast<QWidget *>(host))
    {
        if (m_widget)
            scriptsRunning().append(m_widget);
    }
    ~ScriptRunning()
    {
        if (m_widget)
            scriptsRunning().removeLast();
    }
    ScriptRunning(const ScriptRunning &) = delete;
    ScriptRunning &operator=(const ScriptRunning &) = delete;

private:
    QWidget *m_widget;
};

} // namespace

QList<QWidget *> widgetsWithScriptsRunning()
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : std::as_const(scriptsRunning()))
        if (w)
            out << w.data();
    return out;
}

QVariant EventHost::invoke(const QString &name, const QVariantList &args, bool *declared, bool *failed, bool *scripted)
{
    if (failed)
        *failed = false;
    auto it = m_events.constFind(text::lowerKey(name));
    if (declared)
        *declared = it != m_events.constEnd();
    // Handlers once added are never all removed (a replacement brings its own), and an event
    // without any runs nothing that could add some.
    if (scripted)
        *scripted = it != m_events.constEnd() && !it->handlers.empty();
    if (it == m_events.constEnd())
        return {};
    // A handler may register or replace handlers while running: run a copy.
    const std::vector<Handler> handlers = it->handlers;
    // A handler may also destroy this host (closing its window, ending the program).
    const std::weak_ptr<EventHost *> self = m_self;
    const ScriptRunning running(this);
    QVariant result;
    for (const Handler &h : handlers) {
        try {
            result = h(args);
        } catch (const CommandStopped &) {
            throw;   // the command's owner stops it
        } catch (const RuntimeError &e) {
            reportRuntimeError(self.expired() ? nullptr : this, name, e.number(), e.text(), e.line());
            if (failed)
                *failed = true;
            return {};
        } catch (const std::exception &e) {
            reportRuntimeError(self.expired() ? nullptr : this, name, ErrorException, QString::fromUtf8(e.what()), 0);
            if (failed)
                *failed = true;
            return {};
        } catch (...) {
            reportRuntimeError(self.expired() ? nullptr : this, name, ErrorException, QStringLiteral("Unknown exception"), 0);
            if (failed)
                *failed = true;
            return {};
        }
        if (self.expired())
            break;
    }
    return result;
}

QVariant EventHost::trigger(const QString &name, const QVariantList &args)
{
    bool declared = false, failed = false, scripted = false;
    QVariant v = invoke(name, args, &declared, &failed, &scripted);
    // A scripted event without an answer gives message().ReturnValue, even when its host went
    // while its handlers ran.
    if (declared && !failed && !v.isValid() && scripted)
        return message().ReturnValue;
    return v;
}

void EventHost::post(const QString &name, const QVariantList &args)
{
    std::weak_ptr<EventHost *> self = m_self;
    // Posted inside a command, it runs inside that command, which waits for it.
    const unsigned long long command = holdForPosted();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, name, args, command] {
            if (self.expired()) {
                runPosted(command, {});
                return;
            }
            runPosted(command, [&] {
                if (auto p = self.lock())
                    (*p)->trigger(name, args);
            });
        },
        Qt::QueuedConnection);
}

void reportRuntimeError(const EventHost *host, const QString &event, int number, const QString &text, int line)
{
    ErrorObject &e = error();
    e.Number = number;
    e.Text = text;
    e.WindowMenu = host ? host->hostWindowName() : QString();
    e.Object = host ? host->hostObjectName() : QString();
    e.ObjectEvent = event;
    e.Line = line;
    qWarning().noquote() << "run-time error" << number << text << "in" << e.WindowMenu << e.Object << event;
    Application::instance().systemError();
}

bool keyDown(int key)
{
    return Application::instance().keyDown(key);
}

} // namespace vq::ui
