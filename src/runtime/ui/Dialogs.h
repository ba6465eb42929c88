#pragma once
// The dialog seam: every message box, file, font, colour and printer dialog, the beep, help and
// popup menu goes through one interface. The program uses Qt's dialogs; a test installs a
// scripted responder, so no test ever waits on a modal dialog.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace vq::ui {

class MenuItem;
class Window;

enum class Icon { None, Information, Question, Exclamation, StopSign };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The captions of a box's buttons, in the order the system numbers them (1, 2, 3).
QStringList buttonCaptions(Buttons b);
int buttonCount(Buttons b);

// "Text Files (*.TXT),*.TXT,All (*.*),*.*" -> Qt's "Text Files (*.TXT) (*.TXT);;All (*.*) (*.*)".
QString qtFileFilter(const QString &pairs);

struct FileRequest {
    QString title;
    QString path;           // in: the folder or file to start from; out: the full path chosen
    QString fileName;       // out: the file name alone
    QString defaultExtension;
    QString filter;         // description and pattern pairs, comma-separated
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Answers the number of the button chosen (1, 2 or 3).
    virtual int messageBox(const QString &title, const QString &text, Icon icon, Buttons buttons,
                           int defaultButton) = 0;
    // 1 when a file was chosen, 0 on cancel, -1 on error.
    virtual int fileOpen(FileRequest &request) = 0;
    virtual int fileSave(FileRequest &request) = 0;
    // 1 when chosen, 0 on cancel.
    virtual int chooseFont(QFont &font) = 0;
    // The font with its text colour (an invalid colour: none to start from). 1 when chosen, 0 on cancel.
    virtual int chooseFont(QFont &font, QColor & /*color*/) { return chooseFont(font); }
    virtual int chooseColor(QColor &color) = 0;
    // Works on `printer`: what the operator chose is left in it. 1 when chosen, 0 on cancel.
    virtual int printerSetup(QPrinter &printer) = 0;
    virtual void beep() = 0;
    // Shows a help file at a named entry; the file exists (the kit checks that first). False when
    // nothing on the machine can show it.
    virtual bool showHelp(const QString &file, const QString &entry) = 0;
    // Shows the children of `menu` at a global position, modally; answers the item chosen or null.
    virtual MenuItem *popupMenu(MenuItem *menu, QPoint globalPos) = 0;
    // A response window has opened and its modal loop runs: the place where a test drives it.
    virtual void responseWindowOpened(Window *w) { }
};

Dialogs &dialogs();
// Installs a provider (tests); null restores Qt's. Answers the previous one.
Dialogs *setDialogs(Dialogs *provider);

// Qt's own texts (the standard dialogs' buttons and labels) in Chinese, from the machine's Qt
// catalogues; once per program. False when the machine has none.
bool loadQtTranslations();

// The system's calls, through the seam.
int messageBox(const QString &title, const QString &text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);
// A refusal told in its own words (a tie's declared text, after its save ended undone) stands for
// the failure it ended: until the operator's next command the boxes that would tell that failure
// again in generic words stay silent (a box of one button whose text says "失败", or carries the
// refusal's database text; tellDatabaseError). The next box with a choice, the next retrying
// save's start and the event loop's next turn end it. Call on the GUI thread.
void refusalTold(const QString &databaseText);
void refusalToldEnds();
bool refusalStandsTold();
// How many boxes with a choice have been shown so far: one command asks one question.
int choicesOfferedSoFar();
void beep();
// A statement the database refused, told as the program tells it: on screen only `what` failed, in
// the program's words (the database's texts are English and mean nothing to an operator); the
// database's own text and the statement go to the error log (unless `logged` already). Answers the
// button chosen.
int tellDatabaseError(const QString &what, const QString &databaseText, const QString &statement = QString(),
                      const QString &title = QString(), bool logged = false);
// Where the database's texts of tellDatabaseError go: the program sets its system error log.
// Without one they go to the debug output.
// Only the log, for a failure the caller tells in words of its own.
void logDatabaseError(const QString &what, const QString &databaseText, const QString &statement = QString());
using DatabaseErrorLog = std::function<void(const QString &what, const QString &databaseText, const QString &statement)>;
void setDatabaseErrorLog(DatabaseErrorLog log);
// What every save whose transaction ends undone logs as its failure (Transaction::setFailureLog).
QString failedSaveText();
// Opens `file` (under the work folder when relative) at `entry`; a missing file is told in a message box.
// 1 when the help was shown, -1 when the file is missing, 0 when nothing can show it (told too).
int showHelp(const QString &file, const QString &entry);

// The wait cursor while an object of this type lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace vq::ui
