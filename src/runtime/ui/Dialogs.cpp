#include "Dialogs.h"

#include "Application.h"
#include "ErrorLogTook.h"
#include "CommandGate.h"
#include "Menu.h"
#include "Window.h"
#include "runtime/core/Paths.h"
#include "runtime/db/Transaction.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QHash>
#include <QTranslator>
#include <QVBoxLayout>
#include <QFile>
#include <QUrl>

namespace vq::ui {

QStringList buttonCaptions(Buttons b)
{
    switch (b) {
    case Buttons::OK: return {QStringLiteral("确定")};
    case Buttons::OKCancel: return {QStringLiteral("确定"), QStringLiteral("取消")};
    case Buttons::YesNo: return {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")};
    case Buttons::YesNoCancel: return {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")};
    case Buttons::RetryCancel: return {QStringLiteral("重试(&R)"), QStringLiteral("取消")};
    case Buttons::AbortRetryIgnore:
        return {QStringLiteral("中止(&A)"), QStringLiteral("重试(&R)"), QStringLiteral("忽略(&I)")};
    }
    return {};
}

int buttonCount(Buttons b)
{
    return int(buttonCaptions(b).size());
}

QString qtFileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char(','));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1].trimmed();
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already shows its pattern ("Dmp Files (*.DMP)") is shown as it is.
        const QString description = parts[i].trimmed();
        const QString shown = QStringLiteral("(%1)").arg(pattern);
        out << (description.endsWith(shown, Qt::CaseInsensitive) ? description : QStringLiteral("%1 %2").arg(description, shown));
    }
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        out << parts.last().trimmed();
    return out.join(QStringLiteral(";;"));
}

namespace {

// Every dialog's owner: the active window, unless its close has been accepted (the platform may
// move activation only later), and never anything a closing window holds.
QWidget *dialogParent()
{
    QWidget *from = QApplication::activeWindow();
    return liveOwner(from ? from : QApplication::activeModalWidget());
}

// Every dialog's loop: the windows holding the dialog wait with their delete until it has ended.
int runModal(QDialog &d)
{
    const DialogLoop running(&d);
    return d.exec();
}

void fillMenu(QMenu *qm, MenuItem *item, QHash<QAction *, MenuItem *> &map)
{
    for (MenuItem *child : item->items()) {
        if (!child->visible())
            continue;
        if (child->isSeparator()) {
            qm->addSeparator();
            continue;
        }
        if (!child->items().isEmpty()) {
            QMenu *sub = qm->addMenu(child->text());
            sub->setEnabled(child->isEffectivelyEnabled());
            fillMenu(sub, child, map);
            continue;
        }
        QAction *a = qm->addAction(child->text());
        a->setEnabled(child->isEffectivelyEnabled());
        a->setCheckable(child->checked());
        a->setChecked(child->checked());
        map.insert(a, child);
    }
}

class QtDialogs : public Dialogs {
public:
    int messageBox(const QString &title, const QString &text, Icon icon, Buttons buttons, int defaultButton) override
    {
        QMessageBox box(dialogParent());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::StopSign: box.setIcon(QMessageBox::Critical); break;
        }
        const QStringList captions = buttonCaptions(buttons);
        QList<QPushButton *> pushed;
        for (int i = 0; i < captions.size(); ++i) {
            const bool rejects = i == captions.size() - 1 && captions.size() > 1;
            pushed << box.addButton(captions[i], rejects ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        }
        if (defaultButton >= 1 && defaultButton <= pushed.size())
            box.setDefaultButton(pushed[defaultButton - 1]);
        if (captions.size() == 1)
            box.setEscapeButton(pushed[0]);
        {
            // What runs while the box waits (a timer's script) is no part of the command that asked.
            CommandPause apart;
            runModal(box);
        }
        const int i = int(pushed.indexOf(static_cast<QPushButton *>(box.clickedButton())));
        return i < 0 ? int(pushed.size()) : i + 1;
    }

    int fileDialog(FileRequest &r, bool save)
    {
        QFileDialog d(dialogParent(), r.title, r.path, qtFileFilter(r.filter));
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!r.defaultExtension.isEmpty())
            d.setDefaultSuffix(r.defaultExtension);
        if (runModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
            return 0;
        r.path = d.selectedFiles().first();
        r.fileName = QFileInfo(r.path).fileName();
        return 1;
    }
    int fileOpen(FileRequest &r) override { return fileDialog(r, false); }
    int fileSave(FileRequest &r) override { return fileDialog(r, true); }

    int chooseFont(QFont &font) override
    {
        QFontDialog d(font, dialogParent());
        if (runModal(d) != QDialog::Accepted)
            return 0;
        font = d.selectedFont();
        return 1;
    }
    // Qt's font dialog has no colour: a colour button goes below it.
    int chooseFont(QFont &font, QColor &color) override
    {
        QDialog d(dialogParent());
        d.setWindowTitle(QFontDialog::tr("Select Font"));
        auto *fonts = new QFontDialog(font, &d);
        fonts->setOptions(QFontDialog::NoButtons);
        auto *pick = new QPushButton(QColorDialog::tr("Select Color"), &d);
        QColor chosen = color.isValid() ? color : QColor(Qt::black);
        auto showColor = [pick, &chosen] {
            pick->setStyleSheet(QStringLiteral("QPushButton { border-left: 24px solid %1; padding: 4px; }").arg(chosen.name()));
        };
        showColor();
        QObject::connect(pick, &QPushButton::clicked, &d, [&d, &chosen, showColor] {
            QColorDialog colors(chosen, &d);
            if (runModal(colors) == QDialog::Accepted) {
                chosen = colors.selectedColor();
                showColor();
            }
        });
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        auto *layout = new QVBoxLayout(&d);
        layout->addWidget(fonts);
        layout->addWidget(pick, 0, Qt::AlignLeft);
        layout->addWidget(buttons);
        if (runModal(d) != QDialog::Accepted)
            return 0;
        font = fonts->currentFont();
        color = chosen;
        return 1;
    }
    int chooseColor(QColor &color) override
    {
        QColorDialog d(color, dialogParent());
        if (runModal(d) != QDialog::Accepted || !d.selectedColor().isValid())
            return 0;
        color = d.selectedColor();
        return 1;
    }
    int printerSetup(QPrinter &printer) override
    {
        QPrintDialog d(&printer, dialogParent());
        return runModal(d) == QDialog::Accepted ? 1 : 0;
    }
    void beep() override { QApplication::beep(); }
    bool showHelp(const QString &file, const QString &entry) override
    {
        // The help pages are HTML whatever their file name says: the program's own viewer shows
        // them, so that a machine without a browser for them still has help.
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray page = f.readAll();
        if (!page.trimmed().startsWith("<"))
            return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        // Owned by the modal window asking for help, if any: a modal window blocks every window
        // but its own, and the help must scroll while it is open.
        static QPointer<QTextBrowser> viewer;
        QWidget *owner = QApplication::activeModalWidget();
        if (viewer && viewer->parentWidget() != owner)
            delete viewer;
        if (!viewer) {
            viewer = new QTextBrowser(owner);
            viewer->setWindowFlags(Qt::Window);
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->setObjectName(QStringLiteral("help_viewer"));
            viewer->setOpenExternalLinks(true);
            viewer->resize(760, 560);
        }
        viewer->setSearchPaths({QFileInfo(file).absolutePath()});
        viewer->setHtml(QString::fromUtf8(page));
        viewer->setWindowTitle(viewer->documentTitle().isEmpty() ? QStringLiteral("帮助") : viewer->documentTitle());
        viewer->show();
        viewer->raise();
        if (!entry.isEmpty())
            viewer->scrollToAnchor(entry);
        return true;
    }
    MenuItem *popupMenu(MenuItem *menu, QPoint pos) override
    {
        QMenu qm(dialogParent());
        QHash<QAction *, MenuItem *> map;
        fillMenu(&qm, menu, map);
        const DialogLoop running(&qm);
        QAction *a = qm.exec(pos);
        return a ? map.value(a) : nullptr;
    }
};

QtDialogs &qtDialogs()
{
    static QtDialogs d;
    return d;
}

Dialogs *&installed()
{
    static Dialogs *p = nullptr;
    return p;
}

} // namespace

Dialogs &dialogs()
{
    Dialogs *p = installed();
    return p ? *p : qtDialogs();
}

Dialogs *setDialogs(Dialogs *provider)
{
    Dialogs *old = installed();
    installed() = provider;
    return old;
}

namespace {

// Texts of Qt's dialogs that its shipped Chinese catalogue leaves in English: the kinds the file
// dialogs list beside each name ("Folder" in the backup and restore dialogs).
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return QString();
        static const QHash<QByteArray, QString> texts = {
            {"Folder", QStringLiteral("文件夹")}, {"File Folder", QStringLiteral("文件夹")},
            {"Drive", QStringLiteral("驱动器")},  {"Shortcut", QStringLiteral("快捷方式")},
            {"File", QStringLiteral("文件")},      {"%1 File", QStringLiteral("%1 文件")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

bool loadQtTranslations()
{
    static QPointer<QTranslator> loaded;
    if (loaded)
        return true;
    // Searched after the catalogue installed below: only what it leaves out is taken from here.
    static const bool missing = QCoreApplication::installTranslator(new MissingQtTexts(qApp));
    (void)missing;
    auto *t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    loaded = t;
    return true;
}

namespace {

int &choicesOffered()
{
    static int n = 0;
    return n;
}

} // namespace

namespace {

struct ToldRefusal {
    bool standing = false;
    QString databaseText;
};

ToldRefusal &toldRefusal()
{
    static ToldRefusal told;
    return told;
}

// The window's generic box for the failure a told refusal stands for.
bool toldAlready(const QString &text)
{
    const ToldRefusal &told = toldRefusal();
    if (!told.standing)
        return false;
    return text.contains(QStringLiteral("失败")) || (!told.databaseText.isEmpty() && text.contains(told.databaseText));
}

} // namespace

void refusalTold(const QString &databaseText)
{
    ToldRefusal &told = toldRefusal();
    const bool wasStanding = told.standing;
    told.standing = true;
    told.databaseText = databaseText.trimmed();
    // The operator's next command begins once the event loop has its turn again.
    if (!wasStanding && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { refusalToldEnds(); });
}

void refusalToldEnds()
{
    toldRefusal() = {};
}

bool refusalStandsTold()
{
    return toldRefusal().standing;
}

int messageBox(const QString &title, const QString &text, Icon icon, Buttons buttons, int defaultButton)
{
    if (buttons == Buttons::OK && toldAlready(text))
        return 1;
    if (buttons != Buttons::OK) {
        refusalToldEnds();
        ++choicesOffered();
    }
    return dialogs().messageBox(title, text, icon, buttons, defaultButton);
}

int choicesOfferedSoFar()
{
    return choicesOffered();
}

namespace {

DatabaseErrorLog &databaseErrorLog()
{
    static DatabaseErrorLog log;
    return log;
}

} // namespace

void setDatabaseErrorLog(DatabaseErrorLog log)
{
    databaseErrorLog() = std::move(log);
}

namespace {

// The text last logged and whether its row was written, for a box told after the log was made.
struct LastLogged {
    QString text;
    bool written = true;
};

LastLogged &lastLogged()
{
    static LastLogged last;
    return last;
}

bool writtenEarlier(const QString &databaseText)
{
    return lastLogged().text != databaseText || lastLogged().written;
}

std::function<bool()> &logTook()
{
    static std::function<bool()> took;
    return took;
}

} // namespace

void setErrorLogTook(std::function<bool()> took)
{
    logTook() = std::move(took);
}

void logDatabaseError(const QString &what, const QString &databaseText, const QString &statement)
{
    // The end of the save's transaction has just logged it (a script's own dberror log meets it again).
    if (sqlca().failureLogged(databaseText))
        return;
    bool written = true;
    if (const DatabaseErrorLog &log = databaseErrorLog()) {
        log(what, databaseText, statement);
        written = !logTook() || logTook()();
    } else {
        qWarning().noquote() << what << databaseText << statement;
    }
    lastLogged() = {databaseText, written};
}

QString failedSaveText()
{
    return QStringLiteral("保存失败，所做的修改已撤消");
}

namespace {

// Every save that fails writes its cause into the error log, whichever way it was made.
const bool failedSavesLogged = [] {
    Transaction::setFailureLog([](const QString &text, const QString &statement) {
        logDatabaseError(failedSaveText(), text, statement);
    });
    return true;
}();

} // namespace

int tellDatabaseError(const QString &what, const QString &databaseText, const QString &statement, const QString &title,
                      bool logged)
{
    if (refusalStandsTold())
        return 1;
    if (!logged)
        logDatabaseError(what, databaseText, statement);
    const bool written = writtenEarlier(databaseText);
    // A row the log could not take is only kept in memory, and a close drops it.
    return messageBox(title.isEmpty() ? Application::instance().dataWindowMessageTitle() : title,
                      what + (written ? QStringLiteral("\n详细原因已记入系统出错日志。") : QStringLiteral("\n详细原因未能记入系统出错日志。")),
                      Icon::Exclamation);
}

void beep()
{
    dialogs().beep();
}

int showHelp(const QString &file, const QString &entry)
{
    const QString path = workPath(Application::instance().workPath(), file);
    if (!QFileInfo::exists(path)) {
        messageBox(QStringLiteral("帮助"), QStringLiteral("找不到帮助文件：%1").arg(QDir::toNativeSeparators(path)),
                   Icon::Exclamation);
        return -1;
    }
    if (!dialogs().showHelp(path, entry)) {
        messageBox(QStringLiteral("帮助"), QStringLiteral("本机没有可以打开帮助文件的程序：%1").arg(QDir::toNativeSeparators(path)),
                   Icon::Exclamation);
        return 0;
    }
    return 1;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace vq::ui
