#include "Responder.h"

#include "runtime/db/Transaction.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Window.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPointer>
#include <gtest/gtest.h>
#include <utility>

namespace vq::test {

using vq::ui::Buttons;
using vq::ui::Icon;

namespace {

bool &refusing()
{
    static bool on = qgetenv("VQ_TEST_DIALOG_IN_TRANSACTION") != "allow";
    return on;
}

} // namespace

bool Responder::refusesDialogsInTransaction() { return refusing(); }

bool Responder::setRefusesDialogsInTransaction(bool refuse)
{
    return std::exchange(refusing(), refuse);
}

bool Responder::openedInTransaction(const char *kind, const QString &what) const
{
    const Transaction &t = vq::sqlca();
    if (!t.inTransaction())
        return false;
    if (refusing())
        ADD_FAILURE() << kind << " \"" << what.toStdString() << "\" opened while a transaction is open (depth "
                      << t.transactionDepth() << "): ask before it begins, tell after its commit or rollback";
    return true;
}

Responder::Responder()
{
    m_previous = vq::ui::setDialogs(this);
}

Responder::~Responder()
{
    vq::ui::setDialogs(m_previous);
    // A printer a test chose is that test's only.
    vq::ui::resetProgramPrinter();
    if (pending() > 0)
        ADD_FAILURE() << "scripted dialog answers never used: " << pending();
}

Responder &Responder::answer(int button, const QString &textContains, std::function<void()> meanwhile)
{
    m_boxes.append({button, textContains, std::move(meanwhile)});
    return *this;
}

Responder &Responder::answerFile(const QString &path) { m_files.append(path); return *this; }
Responder &Responder::answerPopup(const QString &itemName) { m_popups.append(itemName); return *this; }
Responder &Responder::answerFont(const QFont &font) { m_fonts.append({font, QColor()}); return *this; }
Responder &Responder::answerFont(const QFont &font, const QColor &color) { m_fonts.append({font, color}); return *this; }
Responder &Responder::cancelFont() { m_fonts.append({std::nullopt, QColor()}); return *this; }
Responder &Responder::answerColor(const QColor &color) { m_colors.append(color); return *this; }
Responder &Responder::answerPrinter(int result, const QString &pdfFile)
{
    m_printers.append({result, pdfFile});
    return *this;
}
Responder &Responder::answerHelp(bool opened) { m_helps.append(opened); return *this; }

Responder &Responder::onWindow(const QString &className, std::function<void(vq::ui::Window *)> script)
{
    m_windows[className.toLower()].append(std::move(script));
    return *this;
}

QVector<DialogCall> Responder::messages() const
{
    QVector<DialogCall> out;
    for (const DialogCall &c : m_calls)
        if (c.kind == QLatin1String("messagebox"))
            out.append(c);
    return out;
}

QStringList Responder::messageTexts() const
{
    QStringList out;
    for (const DialogCall &c : messages())
        out << c.text;
    return out;
}

int Responder::pending() const
{
    int n = int(m_boxes.size() + m_files.size() + m_popups.size() + m_fonts.size() + m_colors.size() + m_printers.size() + m_helps.size());
    for (const auto &l : m_windows)
        n += int(l.size());
    return n;
}

void Responder::clear()
{
    m_boxes.clear();
    m_files.clear();
    m_popups.clear();
    m_fonts.clear();
    m_colors.clear();
    m_printers.clear();
    m_helps.clear();
    m_windows.clear();
    m_calls.clear();
    m_beeps = 0;
}

int Responder::messageBox(const QString &title, const QString &text, Icon icon, Buttons buttons, int defaultButton)
{
    DialogCall call{QStringLiteral("messagebox"), title, text, icon, buttons, defaultButton, QString(), 0};
    call.inTransaction = openedInTransaction("message box", text);
    if (m_boxes.isEmpty()) {
        ADD_FAILURE() << "unexpected message box \"" << title.toStdString() << "\": " << text.toStdString();
        call.answer = vq::ui::buttonCount(buttons);
    } else {
        const BoxAnswer a = m_boxes.takeFirst();
        if (!a.match.isEmpty() && !text.contains(a.match))
            ADD_FAILURE() << "message box \"" << text.toStdString() << "\" does not contain \""
                          << a.match.toStdString() << "\"";
        if (a.meanwhile)
            a.meanwhile();
        call.answer = a.button;
    }
    m_calls.append(call);
    return call.answer;
}

int Responder::fileDialog(const char *kind, vq::ui::FileRequest &r)
{
    DialogCall call;
    call.kind = QString::fromLatin1(kind);
    call.title = r.title;
    call.text = r.filter;
    call.inTransaction = openedInTransaction(kind, r.title);
    if (m_files.isEmpty()) {
        ADD_FAILURE() << "unexpected " << kind << " dialog \"" << r.title.toStdString() << "\"";
        call.answer = 0;
    } else {
        const QString path = m_files.takeFirst();
        call.detail = path;
        call.answer = path.isEmpty() ? 0 : 1;
        if (!path.isEmpty()) {
            r.path = path;
            r.fileName = QFileInfo(path).fileName();
        }
    }
    m_calls.append(call);
    return call.answer;
}

int Responder::fileOpen(vq::ui::FileRequest &r) { return fileDialog("fileopen", r); }
int Responder::fileSave(vq::ui::FileRequest &r) { return fileDialog("filesave", r); }

int Responder::chooseFont(QFont &font)
{
    QColor color;
    return chooseFont(font, color);
}

int Responder::chooseFont(QFont &font, QColor &color)
{
    DialogCall call;
    call.kind = QStringLiteral("font");
    call.font = font;
    call.color = color;
    call.inTransaction = openedInTransaction("font dialog", QString());
    if (m_fonts.isEmpty()) {
        ADD_FAILURE() << "unexpected font dialog";
    } else {
        const FontAnswer a = m_fonts.takeFirst();
        if (a.font) {
            font = *a.font;
            if (a.color.isValid())
                color = a.color;
            call.answer = 1;
        }
    }
    m_calls.append(call);
    return call.answer;
}

int Responder::chooseColor(QColor &color)
{
    DialogCall call;
    call.kind = QStringLiteral("color");
    call.inTransaction = openedInTransaction("colour dialog", QString());
    if (m_colors.isEmpty()) {
        ADD_FAILURE() << "unexpected colour dialog";
    } else {
        QColor c = m_colors.takeFirst();
        call.answer = c.isValid() ? 1 : 0;
        if (c.isValid())
            color = c;
    }
    m_calls.append(call);
    return call.answer;
}

int Responder::printerSetup(QPrinter &printer)
{
    DialogCall call;
    call.kind = QStringLiteral("printer");
    // What the dialog was opened on: its file, or its printer.
    call.text = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    call.inTransaction = openedInTransaction("printer set-up", call.text);
    if (m_printers.isEmpty()) {
        ADD_FAILURE() << "unexpected printer set-up dialog";
    } else {
        const PrinterAnswer a = m_printers.takeFirst();
        call.answer = a.result;
        if (a.result == 1 && !a.file.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(a.file);
        }
        call.detail = a.file;
    }
    m_calls.append(call);
    return call.answer;
}

bool Responder::showHelp(const QString &file, const QString &entry)
{
    DialogCall call;
    call.kind = QStringLiteral("help");
    call.text = file;
    call.detail = entry;
    call.answer = m_helps.isEmpty() || m_helps.takeFirst() ? 1 : 0;
    m_calls.append(call);
    return call.answer == 1;
}

vq::ui::MenuItem *Responder::popupMenu(vq::ui::MenuItem *menu, QPoint)
{
    DialogCall call;
    call.kind = QStringLiteral("popup");
    call.text = menu ? menu->name() : QString();
    call.inTransaction = openedInTransaction("popup menu", call.text);
    vq::ui::MenuItem *chosen = nullptr;
    if (m_popups.isEmpty()) {
        ADD_FAILURE() << "unexpected popup menu " << call.text.toStdString();
    } else {
        const QString name = m_popups.takeFirst();
        call.detail = name;
        if (!name.isEmpty()) {
            chosen = menu ? menu->find(name) : nullptr;
            if (!chosen)
                ADD_FAILURE() << "popup menu " << call.text.toStdString() << " has no item " << name.toStdString();
            else if (!chosen->visible() || !chosen->isEffectivelyEnabled())
                ADD_FAILURE() << "popup item " << name.toStdString() << " cannot be chosen (hidden or disabled)";
        }
        call.answer = chosen ? 1 : 0;
    }
    m_calls.append(call);
    return chosen;
}

void Responder::responseWindowOpened(vq::ui::Window *w)
{
    DialogCall call;
    call.kind = QStringLiteral("window");
    call.text = w->className();
    call.title = w->title();
    call.inTransaction = openedInTransaction("response window", call.text);
    m_calls.append(call);
    QPointer<vq::ui::Window> guard(w);
    auto it = m_windows.find(w->className().toLower());
    if (it == m_windows.end() || it->isEmpty()) {
        ADD_FAILURE() << "unexpected response window " << w->className().toStdString();
        w->forceClose();
        return;
    }
    auto script = it->takeFirst();
    if (it->isEmpty())
        m_windows.erase(it);
    script(w);
    if (guard && guard->isOpen()) {
        ADD_FAILURE() << "response window " << guard->className().toStdString() << " still open after its script";
        guard->forceClose();
    }
}

} // namespace vq::test
