#pragma once
// The scripted responder: while one lives, every dialog of the program comes here instead of the
// screen. It records each call (kind, title, text, icon, buttons) and answers as the test scripted.
// A dialog nobody scripted fails the test and gets a safe answer (the last button, cancel), so a
// test never blocks. Response windows are driven the same way: `onWindow` gives the script that
// runs once the window has opened and its modal loop waits; the script must close it.
//
// No dialog inside a transaction: a box, response window, file, font, colour, printer dialog or popup
// menu that opens while sqlca() holds a transaction open fails the test, for the save's locks would
// stand as long as the operator looks at it (on SQLite every other workstation's write waits and
// fails). On in every test; a run with VQ_TEST_DIALOG_IN_TRANSACTION=allow only records it (DialogCall).

#include "runtime/ui/Dialogs.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace vq::ui { class Window; }

namespace vq::test {

struct DialogCall {
    QString kind;          // "messagebox", "fileopen", "filesave", "font", "color", "printer", "help", "popup", "window"
    QString title;
    QString text;          // message text; help: the file; popup: the menu's name; window: its class
    vq::ui::Icon icon = vq::ui::Icon::None;
    vq::ui::Buttons buttons = vq::ui::Buttons::OK;
    int defaultButton = 1;
    QString detail;        // help: the entry; popup: the item chosen; file: the path answered
    int answer = 0;
    bool inTransaction = false;   // opened while sqlca had a transaction open
    QFont font = QFont();  // font: the font and the colour the dialog opened on
    QColor color = QColor();
};

class Responder : public vq::ui::Dialogs {
public:
    Responder();
    ~Responder() override;
    Responder(const Responder &) = delete;
    Responder &operator=(const Responder &) = delete;

    // Message boxes are answered in the order scripted; a non-empty `textContains` must occur in the text.
    // `meanwhile` runs while the box stands, before it is answered (another workstation acting then).
    Responder &answer(int button, const QString &textContains = QString(), std::function<void()> meanwhile = {});
    // File dialogs: the path chosen; an empty path cancels.
    Responder &answerFile(const QString &path);
    // Popup menus: the name of the item chosen; empty dismisses.
    Responder &answerPopup(const QString &itemName);
    Responder &answerFont(const QFont &font);
    // The font dialog with the text colour: the font and colour chosen (an invalid colour keeps it).
    Responder &answerFont(const QFont &font, const QColor &color);
    // The font dialog cancelled.
    Responder &cancelFont();
    Responder &answerColor(const QColor &color);
    // The printer set-up: 1 chosen, 0 cancelled; a chosen `pdfFile` is where later prints go.
    Responder &answerPrinter(int result, const QString &pdfFile = QString());
    // Help: whether the machine opened the file (unscripted: it did).
    Responder &answerHelp(bool opened);
    // The script for the next response window of the class.
    Responder &onWindow(const QString &className, std::function<void(vq::ui::Window *)> script);

    const QVector<DialogCall> &calls() const { return m_calls; }
    QVector<DialogCall> messages() const;      // the message boxes only
    QStringList messageTexts() const;
    int beeps() const { return m_beeps; }
    // Scripted answers not used yet.
    int pending() const;
    void clear();

    // Whether a dialog inside a transaction fails the test (see above); answers the previous setting.
    static bool refusesDialogsInTransaction();
    static bool setRefusesDialogsInTransaction(bool refuse);
    // While one lives, a dialog inside a transaction is recorded only: for a test that opens a
    // transaction of its own around a call on purpose, where the program never does.
    class AllowingDialogsInTransaction {
    public:
        AllowingDialogsInTransaction() : m_kept(setRefusesDialogsInTransaction(false)) {}
        ~AllowingDialogsInTransaction() { setRefusesDialogsInTransaction(m_kept); }
        AllowingDialogsInTransaction(const AllowingDialogsInTransaction &) = delete;
        AllowingDialogsInTransaction &operator=(const AllowingDialogsInTransaction &) = delete;

    private:
        bool m_kept;
    };

    // Dialogs
    int messageBox(const QString &title, const QString &text, vq::ui::Icon icon, vq::ui::Buttons buttons,
                   int defaultButton) override;
    int fileOpen(vq::ui::FileRequest &request) override;
    int fileSave(vq::ui::FileRequest &request) override;
    int chooseFont(QFont &font) override;
    int chooseFont(QFont &font, QColor &color) override;
    int chooseColor(QColor &color) override;
    int printerSetup(QPrinter &printer) override;
    void beep() override { ++m_beeps; }
    bool showHelp(const QString &file, const QString &entry) override;
    vq::ui::MenuItem *popupMenu(vq::ui::MenuItem *menu, QPoint globalPos) override;
    void responseWindowOpened(vq::ui::Window *w) override;

private:
    // Records whether sqlca holds a transaction open, and fails the test for it when the mode is on.
    bool openedInTransaction(const char *kind, const QString &what) const;
    int fileDialog(const char *kind, vq::ui::FileRequest &request);
    struct BoxAnswer { int button; QString match; std::function<void()> meanwhile; };
    QList<BoxAnswer> m_boxes;
    QList<QString> m_files;
    QList<QString> m_popups;
    struct FontAnswer { std::optional<QFont> font; QColor color; };
    QList<FontAnswer> m_fonts;
    QList<QColor> m_colors;
    struct PrinterAnswer { int result; QString file; };
    QList<PrinterAnswer> m_printers;
    QList<bool> m_helps;
    QHash<QString, QList<std::function<void(vq::ui::Window *)>>> m_windows;
    QVector<DialogCall> m_calls;
    int m_beeps = 0;
    vq::ui::Dialogs *m_previous = nullptr;
};

} // namespace vq::test
