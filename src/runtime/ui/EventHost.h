#pragma once
// Events and functions by name. Every window, control, menu item and service object keeps a table
// of handlers keyed by the lower-cased name, so "ue_action_OpenEdit" reaches `ue_action_openedit`.
// A class registers its handlers in its constructor: an ancestor's constructor runs first, so `on`
// chains a descendant's handler after the ancestor's, and `replace` drops the ancestor's.
// Triggering a name nobody declared does nothing and answers a null value.
// A handler that throws fills the global error object and raises the application's systemerror;
// the program goes on.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <type_traits>
#include <vector>

class QWidget;

namespace vq::ui {

// A run-time error raised by our own checks (a missing object, a bad argument).
class RuntimeError : public std::runtime_error {
public:
    // `line`: the script line where the error arose, 0 when no script gives one; the kit's own
    // source lines are no business of the operator's.
    explicit RuntimeError(const QString &text, int number = 1, int line = 0);
    int number() const { return m_number; }
    int line() const { return m_line; }
    QString text() const { return QString::fromStdString(what()); }

private:
    int m_number;
    int m_line;
};

// Error numbers the kit fills into error().Number.
enum ErrorNumber { ErrorScript = 1, ErrorNullObject = 2, ErrorException = 3 };

// A checked accessor: the object, or a RuntimeError "null object reference" naming it.
template <class T>
T *checked(T *p, const char *what = "object", std::source_location where = std::source_location::current())
{
    if (!p)
        throw RuntimeError(QStringLiteral("Null object reference: %1").arg(QString::fromUtf8(what)),
                           ErrorNullObject, int(where.line()));
    return p;
}

class EventHost {
public:
    using Handler = std::function<QVariant(const QVariantList &args)>;

    EventHost();
    virtual ~EventHost();
    EventHost(const EventHost &) = delete;
    EventHost &operator=(const EventHost &) = delete;

    // Declares an event without a script: triggering it does nothing.
    void declare(const QString &name);
    // Adds a handler after those already there (the ancestor's runs first).
    template <class F> void on(const QString &name, F &&f) { addHandler(name, wrap(std::forward<F>(f)), false); }
    // Replaces whatever the ancestors registered for the name.
    template <class F> void replace(const QString &name, F &&f) { addHandler(name, wrap(std::forward<F>(f)), true); }

    bool hasEvent(const QString &name) const;
    bool hasScript(const QString &name) const;

    // Runs the handlers now. The answer is the last handler's value, or message().ReturnValue
    // when the handlers gave none; a null value when nothing is declared under the name.
    QVariant trigger(const QString &name, const QVariantList &args = {});
    // Runs the handlers after the current event has finished (queued), if the object still lives.
    void post(const QString &name, const QVariantList &args = {});

    // Names for the error object: the window (or menu) and the object within it.
    virtual QString hostWindowName() const;
    virtual QString hostObjectName() const;

protected:
    // Runs the handlers and answers the last one's raw value; *declared tells whether any exist,
    // *failed whether a handler raised a run-time error (the rest of them do not run then), *scripted
    // whether the name had handlers (one name is looked up once).
    QVariant invoke(const QString &name, const QVariantList &args, bool *declared = nullptr, bool *failed = nullptr,
                    bool *scripted = nullptr);

private:
    struct Entry {
        std::vector<Handler> handlers;
    };
    void addHandler(const QString &name, Handler h, bool replacing);

    template <class R> static QVariant toVariant(R &&r)
    {
        if constexpr (std::is_same_v<std::decay_t<R>, QVariant>)
            return r;
        else
            return QVariant::fromValue(std::forward<R>(r));
    }
    template <class F> static Handler wrap(F &&f)
    {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Fn &, const QVariantList &>) {
            using R = std::invoke_result_t<Fn &, const QVariantList &>;
            if constexpr (std::is_void_v<R>)
                return [fn = Fn(std::forward<F>(f))](const QVariantList &a) mutable { fn(a); return QVariant(); };
            else
                return [fn = Fn(std::forward<F>(f))](const QVariantList &a) mutable { return toVariant(fn(a)); };
        } else {
            using R = std::invoke_result_t<Fn &>;
            if constexpr (std::is_void_v<R>)
                return [fn = Fn(std::forward<F>(f))](const QVariantList &) mutable { fn(); return QVariant(); };
            else
                return [fn = Fn(std::forward<F>(f))](const QVariantList &) mutable { return toVariant(fn()); };
        }
    }

    QHash<QString, Entry> m_events;
    std::shared_ptr<EventHost *> m_self;   // posted events check it is still alive
};

// The widgets whose handlers are running now, outermost first: a window whose script waits on a
// nested loop is among them until the loop ends.
QList<QWidget *> widgetsWithScriptsRunning();

// Raises the application's systemerror for an error caught in `event` of `host`.
void reportRuntimeError(const EventHost *host, const QString &event, int number, const QString &text, int line);

// The key state at the moment an event runs (Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt or any other key).
bool keyDown(int key);

} // namespace vq::ui
