#include "Application.h"

#include "FontCopies.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QDebug>

namespace vq::ui {

Application &Application::instance()
{
    static Application *a = new Application;   // lives to the end of the program, like the globals
    return *a;
}

Application::Application()
{
    declare(QStringLiteral("open"));
    declare(QStringLiteral("close"));
    declare(QStringLiteral("idle"));
    declare(QStringLiteral("systemerror"));
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { trigger(QStringLiteral("idle")); });
    if (qApp) {
        qApp->installEventFilter(this);
        m_workPath = workPathFromArguments(QCoreApplication::arguments());
    }
}

int Application::run(const QString &commandLine)
{
    installFonts();
    trigger(QStringLiteral("open"), {commandLine});
    int rc = 0;
    if (!QApplication::topLevelWidgets().isEmpty() && !QApplication::closingDown()) {
        bool anyVisible = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            anyVisible = anyVisible || w->isVisible();
        if (anyVisible)
            rc = QApplication::exec();
    }
    trigger(QStringLiteral("close"));
    return rc;
}

void Application::idle(int seconds)
{
    m_idleSeconds = seconds > 0 ? seconds : 0;
    if (m_idleSeconds)
        m_idleTimer.start(m_idleSeconds * 1000);
    else
        m_idleTimer.stop();
}

void Application::systemError()
{
    if (m_inSystemError) {
        qWarning() << "run-time error inside systemerror";
        return;
    }
    m_inSystemError = true;
    trigger(QStringLiteral("systemerror"));
    m_inSystemError = false;
}

void Application::setWorkPath(const QString &dir)
{
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    m_workPath = d;
}

QString Application::workPathFromArguments(const QStringList &args)
{
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--workpath")) {
            QString d = QDir(args[i + 1]).absolutePath();
            return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
        }
    QString d = QCoreApplication::applicationDirPath();
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

namespace {

// The installed font file of that name, in the machine's or the user's font folders.
QString installedFont(const QString &fileName)
{
    QStringList roots = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    roots << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    for (const QString &root : roots) {
        QDirIterator it(root, {fileName}, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        if (it.hasNext())
            return it.next();
    }
    return QString();
}

// The family that stands for `installed`: its copy without the radicals (FontCopies.h), registered
// with each of its weights, or the installed family itself where no copy can be made.
QString radicalFree(const QString &installed, const QString &copyFamily, const QStringList &files)
{
    QString family;
    for (const QString &f : files) {
        const FontCopy copy = radicalFreeCopy(installedFont(f), installed, copyFamily);
        if (!copy.file.isEmpty() && QFontDatabase::addApplicationFont(copy.file) >= 0)
            family = copy.family;
    }
    return family.isEmpty() ? installed : family;
}

} // namespace

void Application::installFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString installedSans = QStringLiteral("Noto Sans CJK SC");
    const QString installedSerif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = radicalFree(installedSans, QStringLiteral("Vqhome Sans CJK SC"),
                                     {QStringLiteral("NotoSansCJK-Regular.ttc"), QStringLiteral("NotoSansCJK-Bold.ttc")});
    const QString serif = radicalFree(installedSerif, QStringLiteral("Vqhome Serif CJK SC"),
                                      {QStringLiteral("NotoSerifCJK-Regular.ttc"), QStringLiteral("NotoSerifCJK-Bold.ttc")});
    const struct { const char *name; bool serifFace; } map[] = {
        {"宋体", true}, {"新宋体", true}, {"SimSun", true}, {"NSimSun", true}, {"仿宋", true},
        {"仿宋_GB2312", true}, {"FangSong", true}, {"楷体", true}, {"楷体_GB2312", true}, {"KaiTi", true},
        {"黑体", false}, {"SimHei", false}, {"微软雅黑", false}, {"Microsoft YaHei", false},
        {"幼圆", false}, {"隶书", true}, {"MS Sans Serif", false}, {"Arial", false}, {"Tahoma", false},
    };
    // "@" names a face's vertical variant; the text is drawn across all the same. A radical the copy
    // leaves out comes from the installed face.
    for (const auto &m : map) {
        const QString name = QString::fromUtf8(m.name);
        const QStringList faces = m.serifFace ? QStringList{serif, installedSerif} : QStringList{sans, installedSans};
        QFont::insertSubstitutions(name, faces);
        QFont::insertSubstitutions(QLatin1Char('@') + name, faces);
    }
    QFont::insertSubstitution(sans, installedSans);
    QFont::insertSubstitution(serif, installedSerif);
    if (qApp) {
        QFont f(sans, 9);
        QApplication::setFont(f);
    }
}

QString Application::sansFamily()
{
    installFonts();
    return QFont::substitute(QStringLiteral("黑体"));
}

bool Application::keyDown(int key) const
{
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers();
    switch (key) {
    case Qt::Key_Control: return mods & Qt::ControlModifier || m_keys.contains(key);
    case Qt::Key_Shift: return mods & Qt::ShiftModifier || m_keys.contains(key);
    case Qt::Key_Alt: return mods & Qt::AltModifier || m_keys.contains(key);
    default: return m_keys.contains(key);
    }
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (!k->isAutoRepeat())
            m_keys.insert(k->key());
        break;
    }
    case QEvent::KeyRelease: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (!k->isAutoRepeat())
            m_keys.remove(k->key());
        break;
    }
    case QEvent::ApplicationDeactivate:
        m_keys.clear();
        break;
    default:
        break;
    }
    if (m_idleSeconds) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            m_idleTimer.start(m_idleSeconds * 1000);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vq::ui
