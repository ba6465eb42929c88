#pragma once
// The application object: the program's events open, close, idle and systemerror, the idle timer,
// the work folder, the fonts, and the key state that events read.
// Handlers are registered by the program (`app().on("open", ...)`); the service object takes them over.

#include "EventHost.h"

#include <QObject>
#include <QSet>
#include <QTimer>

namespace vq::ui {

class Application : public QObject, public EventHost {
    Q_OBJECT
public:
    static Application &instance();

    // Triggers "open" with the command line, runs the event loop while windows are open,
    // then triggers "close". Answers the event loop's exit code.
    int run(const QString &commandLine);

    // Arms the idle timer: "idle" is triggered after `seconds` without keyboard or mouse input; 0 disarms.
    void idle(int seconds);
    int idleSeconds() const { return m_idleSeconds; }

    // Triggers "systemerror" (once at a time: an error inside the handler is only logged).
    void systemError();

    // The work folder (gs_workpath) with a trailing separator; from "--workpath DIR" or the program's folder.
    QString workPath() const { return m_workPath; }
    void setWorkPath(const QString &dir);
    static QString workPathFromArguments(const QStringList &args);

    // The title of the message boxes the DataWindow engine shows by itself.
    QString dataWindowMessageTitle() const { return m_dwTitle; }
    void setDataWindowMessageTitle(const QString &t) { m_dwTitle = t; }
    // The title of the system's own prompts: what a field tells of a value it refused or cut.
    // Until the program sets one, the DataWindow engine's.
    QString promptTitle() const { return m_promptTitle.isEmpty() ? m_dwTitle : m_promptTitle; }
    void setPromptTitle(const QString &t) { m_promptTitle = t; }

    // Maps the system's Chinese font names (宋体, 黑体, ...) onto the installed CJK fonts; done once.
    static void installFonts();
    // The family the program draws its sans-serif text in (the copy installFonts registers).
    static QString sansFamily();

    bool keyDown(int key) const;
    QString hostWindowName() const override { return QStringLiteral("application"); }
    QString hostObjectName() const override { return QStringLiteral("application"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Application();
    QTimer m_idleTimer;
    int m_idleSeconds = 0;
    bool m_inSystemError = false;
    QString m_workPath;
    QString m_dwTitle;
    QString m_promptTitle;
    QSet<int> m_keys;
};

inline Application &app() { return Application::instance(); }

} // namespace vq::ui
