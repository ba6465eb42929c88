// Qt's own dialogs and the windows that own them: a dialog opened just after a response window
// closed belongs to the window above it, never to the closing one; a window closed while a dialog it
// owns waits is deleted only once the dialog has ended. Every method of the dialog seam is a row. A
// response window's own loop holds its owners the same way, and a sheet closed through its
// subwindow or by the frame's exit waits as a window does.
#include "support/UiHarness.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace vq::ui;
using vq::test::waitFor;

namespace {

// The seam's methods as its interface declares them: "name/number of parameters".
QStringList declaredMethods()
{
    QFile f(QStringLiteral(VQ_SOURCE_DIR "/src/runtime/ui/Dialogs.h"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QRegularExpression(QStringLiteral("//[^\n]*|/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    const qsizetype from = text.indexOf(QStringLiteral("class Dialogs {"));
    const qsizetype to = text.indexOf(QStringLiteral("\n};"), from);
    if (from < 0 || to < 0)
        return {};
    QStringList out;
    static const QRegularExpression method(QStringLiteral("virtual\\s[^;{}()~]*?\\b(\\w+)\\s*\\(([^)]*)\\)"));
    for (const QRegularExpressionMatch &m : method.globalMatch(text.mid(from, to - from))) {
        const QString parms = m.captured(2).trimmed();
        out << QStringLiteral("%1/%2").arg(m.captured(1)).arg(parms.isEmpty() ? 0 : parms.count(u',') + 1);
    }
    return out;
}

// How each method is opened. A method without a loop of its own (the beep, the help viewer that
// stays beside the windows, the hook that drives response windows in tests) has none.
struct Method {
    const char *key;
    std::function<void()> open;
};

const std::vector<Method> &methods()
{
    static const std::vector<Method> all{
        {"messageBox/5", [] { dialogs().messageBox(QStringLiteral("提示信息"), QStringLiteral("确定吗？"), Icon::Question, Buttons::YesNo, 1); }},
        {"fileOpen/1", [] {
             FileRequest r{QStringLiteral("选择文件"), QDir::tempPath(), {}, QStringLiteral("txt"), QStringLiteral("文本文件 (*.txt),*.txt")};
             dialogs().fileOpen(r);
         }},
        {"fileSave/1", [] {
             FileRequest r{QStringLiteral("另存为"), QDir::tempPath(), {}, QStringLiteral("txt"), QStringLiteral("文本文件 (*.txt),*.txt")};
             dialogs().fileSave(r);
         }},
        {"chooseFont/1", [] { QFont f; dialogs().chooseFont(f); }},
        {"chooseFont/2", [] { QFont f; QColor c; dialogs().chooseFont(f, c); }},
        {"chooseColor/1", [] { QColor c(Qt::red); dialogs().chooseColor(c); }},
        {"printerSetup/1", [] { QPrinter p; dialogs().printerSetup(p); }},
        {"popupMenu/2", [] {
             MenuItem popup(QStringLiteral("m_popup"), QStringLiteral("弹出"));
             popup.addItem(QStringLiteral("m_a"), QStringLiteral("甲"));
             dialogs().popupMenu(&popup, QPoint(40, 40));
         }},
        {"beep/0", nullptr},
        {"showHelp/2", nullptr},
        {"responseWindowOpened/1", nullptr},
    };
    return all;
}

// The methods that run a loop of their own: each a row of the tests below.
std::vector<std::string> loopMethods()
{
    std::vector<std::string> keys;
    for (const Method &m : methods())
        if (m.open)
            keys.push_back(m.key);
    return keys;
}

const Method &method(const std::string &key)
{
    for (const Method &m : methods())
        if (key == m.key)
            return m;
    throw std::logic_error(key);
}

// The dialog whose loop runs now: a popup menu, else the modal dialog (no window of the program's).
QWidget *runningDialog()
{
    if (QWidget *p = QApplication::activePopupWidget())
        return p;
    QWidget *m = QApplication::activeModalWidget();
    return m && !qobject_cast<Window *>(m) ? m : nullptr;
}

void endDialog(QWidget *d)
{
    if (auto *dialog = qobject_cast<QDialog *>(d))
        dialog->reject();
    else
        d->close();
}

// Runs `open` with a timer beside it that finds the dialog, notes its parent and ends it once
// `mayEnd` allows; answers the parent (null: no dialog was seen).
QPointer<QWidget> runEnded(const std::function<void()> &open, const std::function<bool()> &mayEnd, bool *seen)
{
    QPointer<QWidget> owner;
    *seen = false;
    int ticks = 0;
    QTimer ender;
    ender.setInterval(5);
    QObject::connect(&ender, &QTimer::timeout, [&] {
        QWidget *d = runningDialog();
        if (!d)
            return;
        if (!*seen) {
            *seen = true;
            owner = d->parentWidget();
        }
        if (mayEnd() || ++ticks > 2000)   // the count only keeps a broken row from hanging
            endDialog(d);
    });
    ender.start();
    open();
    ender.stop();
    return owner;
}

struct w_owner : Window {
    explicit w_owner(const QString &name) : Window(name) { resize(400, 300); }
};

// A response window closed in one of the ways an operator or a script closes one.
struct w_owner_response : Window {
    w_owner_response() : Window(QStringLiteral("w_owner_response"), WindowType::Response)
    {
        resize(300, 200);
        auto *ok = new CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确定"));
        ok->on(QStringLiteral("clicked"), [this] { closeWithReturn(1); });
        auto *cancel = new CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消"));
        cancel->setCancelButton(true);
        cancel->move(0, 60);
        cancel->on(QStringLiteral("clicked"), [this] { closeWithReturn(0); });
    }
};

class QtDialogsTest : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        m_kept = setDialogs(nullptr);   // Qt's dialogs, as the program has them
    }
    void TearDown() override
    {
        setDialogs(m_kept);
        vq::test::UiTest::TearDown();
    }
    QPointer<Window> openActive(const QString &name)
    {
        QPointer<Window> w = new w_owner(name);
        w->open();
        activate(w);
        return w;
    }
    // A frame made active, with one sheet: the operator works in the sheet.
    QPointer<Window> openActiveSheet()
    {
        auto *frame = new Frame(QStringLiteral("w_owner_frame"));
        frame->resize(800, 560);
        frame->open();
        QPointer<Window> sheet = new w_owner(QStringLiteral("w_owner_sheet"));
        sheet->openSheet(frame);
        activate(frame);
        return sheet;
    }
    static void activate(QWidget *w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        waitFor([&] { return QApplication::activeWindow() == w; });
    }

private:
    Dialogs *m_kept = nullptr;
};

class DialogOwners : public QtDialogsTest, public ::testing::WithParamInterface<std::string> {};

using DialogSeamRows = vq::test::UiTest;

TEST_F(DialogSeamRows, EveryMethodOfTheInterfaceIsARow)
{
    const QStringList declared = declaredMethods();
    ASSERT_GE(declared.size(), 5) << "Dialogs.h not read";
    QStringList rows;
    for (const Method &m : methods())
        rows << QString::fromLatin1(m.key);
    EXPECT_EQ(QSet<QString>(declared.begin(), declared.end()), QSet<QString>(rows.begin(), rows.end()))
        << "declared: " << declared.join(u' ').toStdString();
}

// The ways a response window closes, and what its opener then reads as its return.
struct Way {
    const char *name;
    std::function<void(Window *)> close;
    QVariant handsBack;
};

const std::vector<Way> &closeWays()
{
    static const std::vector<Way> all{
        {"its button with a return", [](Window *r) { vq::test::click(r, QStringLiteral("cb_ok")); }, 1},
        {"close()", [](Window *r) { r->close(); }, {}},
        {"Esc", [](Window *r) { vq::test::key(r, QStringLiteral("cb_ok"), Qt::Key_Escape); }, 0},
        {"the close box", [](Window *r) { r->windowHandle()->close(); }, {}},
    };
    return all;
}

TEST_P(DialogOwners, ADialogOpenedAsTheOpenersResponseWindowClosesBelongsToTheOpener)
{
    const Method &m = method(GetParam());
    for (const Way &way : closeWays()) {
        SCOPED_TRACE(std::string("closed by ") + way.name);
        QPointer<Window> opener = openActive(QStringLiteral("w_owner_opener"));
        QPointer<Window> response;
        QString activeAtOpen;
        QPointer<QWidget> owner;
        bool seen = false;
        // The opener's script: the response window, then at once the dialog.
        opener->declare(QStringLiteral("ue_ask"));
        opener->on(QStringLiteral("ue_ask"), [&] {
            auto *r = new w_owner_response;
            response = r;
            QTimer::singleShot(0, r, [&way, r] {
                r->activateWindow();
                QApplication::setActiveWindow(r);
                if (!waitFor([r] { return QApplication::activeWindow() == r; }))
                    return;
                way.close(r);
                // As the window system has it until it moves activation, later than the close.
                QApplication::setActiveWindow(r);
            });
            r->open();
            QWidget *active = QApplication::activeWindow();
            activeAtOpen = !active ? QStringLiteral("none") : active == response ? QStringLiteral("the response window") : active->objectName();
            owner = runEnded(m.open, [] { return true; }, &seen);
        });
        opener->trigger(QStringLiteral("ue_ask"));
        EXPECT_TRUE(seen);
        EXPECT_EQ(activeAtOpen, QStringLiteral("the response window"));
        EXPECT_EQ(owner.data(), opener.data());
        vq::test::processEvents();
        EXPECT_TRUE(response.isNull());
        if (opener)
            opener->forceClose();
        vq::test::processEvents();
    }
}

TEST_P(DialogOwners, AWindowClosedWhileItsDialogWaitsIsDeletedOnlyAfterTheDialogEnded)
{
    const Method &m = method(GetParam());
    QPointer<Window> other = openActive(QStringLiteral("w_owner_other"));
    QPointer<Window> opener = openActive(QStringLiteral("w_owner_opener"));
    bool seen = false;
    int ticksClosed = 0;
    // Another window's timer closes the opener while its dialog waits.
    other->on(QStringLiteral("timer"), [&] {
        if (seen && isValid(opener))
            opener->close();
    });
    other->timer(0.005);
    QPointer<QWidget> owner;
    bool openerAfter = false;
    opener->declare(QStringLiteral("ue_ask"));
    opener->on(QStringLiteral("ue_ask"), [&] {
        owner = runEnded(m.open, [&] { return !isValid(opener) && ++ticksClosed > 3; }, &seen);
        // The script goes on in a window that is closed but still there.
        openerAfter = opener && !opener->isOpen();
    });
    Window *script = opener;
    script->trigger(QStringLiteral("ue_ask"));
    EXPECT_TRUE(seen);
    EXPECT_GT(ticksClosed, 3) << "the dialog ended before its owner closed";
    EXPECT_EQ(owner.data(), script);
    EXPECT_TRUE(openerAfter);
    other->timer(0);
    vq::test::processEvents();
    EXPECT_TRUE(opener.isNull()) << "the delete that waited never came";
    other->forceClose();
    vq::test::processEvents();
}

TEST_P(DialogOwners, ASheetClosedWhileItsDialogWaitsIsDeletedOnlyAfterTheDialogEnded)
{
    const Method &m = method(GetParam());
    struct Closing {
        const char *name;
        std::function<void(Window *)> close;
    };
    const Closing closings[] = {
        {"through its subwindow", [](Window *sheet) { sheet->subWindow()->close(); }},
        {"by the frame's exit", [](Window *sheet) { sheet->frame()->close(); }},
    };
    for (const Closing &c : closings) {
        SCOPED_TRACE(std::string("the sheet closed ") + c.name);
        QPointer<Window> other = openActive(QStringLiteral("w_owner_other"));
        QPointer<Window> sheet = openActiveSheet();
        QPointer<Window> frame = sheet->frame();
        QPointer<QMdiSubWindow> sub = sheet->subWindow();
        bool seen = false;
        other->on(QStringLiteral("timer"), [&] {
            if (seen && isValid(sheet))
                c.close(sheet);
        });
        other->timer(0.005);
        QPointer<QWidget> owner;
        bool sheetAfter = false;
        sheet->declare(QStringLiteral("ue_ask"));
        sheet->on(QStringLiteral("ue_ask"), [&, script = sheet.data()] {
            int ticksClosed = 0;
            owner = runEnded(m.open, [&] { return !isValid(sheet) && ++ticksClosed > 3; }, &seen);
            sheetAfter = sheet && !script->isOpen();
        });
        sheet->trigger(QStringLiteral("ue_ask"));
        EXPECT_TRUE(seen);
        EXPECT_EQ(owner.data(), frame.data()) << "a sheet's dialog belongs to the active window";
        EXPECT_TRUE(sheetAfter) << "the sheet was deleted under its script";
        other->timer(0);
        vq::test::processEvents();
        EXPECT_TRUE(sheet.isNull()) << "the delete that waited never came";
        EXPECT_TRUE(sub.isNull());
        if (frame && isValid(frame))
            frame->forceClose();
        other->forceClose();
        vq::test::processEvents();
        EXPECT_TRUE(frame.isNull());
    }
}

// A sheet's script (a timer's, say) that opens a dialog while another window is active: the dialog
// belongs to that window, and the sheet, closed meanwhile, is still not deleted under its script.
TEST_P(DialogOwners, ASheetWhoseScriptWaitsOnADialogOfAnotherWindowIsDeletedOnlyAfterTheDialogEnded)
{
    const Method &m = method(GetParam());
    QPointer<Window> closer = openActive(QStringLiteral("w_owner_closer"));
    QPointer<Window> sheet = openActiveSheet();
    QPointer<Window> frame = sheet->frame();
    QPointer<Window> other = openActive(QStringLiteral("w_owner_other"));
    bool seen = false;
    closer->on(QStringLiteral("timer"), [&] {
        if (seen && isValid(sheet))
            sheet->subWindow()->close();
    });
    closer->timer(0.005);
    QPointer<QWidget> owner;
    bool sheetAfter = false;
    sheet->declare(QStringLiteral("ue_ask"));
    sheet->on(QStringLiteral("ue_ask"), [&, script = sheet.data()] {
        int ticksClosed = 0;
        owner = runEnded(m.open, [&] { return !isValid(sheet) && ++ticksClosed > 3; }, &seen);
        sheetAfter = sheet && !script->isOpen();
    });
    sheet->trigger(QStringLiteral("ue_ask"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner.data(), other.data()) << "the dialog belongs to the window active when it opened";
    EXPECT_TRUE(sheetAfter) << "the sheet was deleted under its script";
    closer->timer(0);
    vq::test::processEvents();
    EXPECT_TRUE(sheet.isNull()) << "the delete that waited never came";
    if (frame && isValid(frame))
        frame->forceClose();
    other->forceClose();
    closer->forceClose();
    vq::test::processEvents();
}

// Who waits on the response window, and how its owner is closed meanwhile.
struct Opener {
    const char *name;
    bool sheet;       // else a response window (its script opens the second)
    bool asParent;    // the sheet passes itself as the response window's parent, as the kit does
};

TEST_F(QtDialogsTest, AResponseWindowWhoseOwnerClosesWhileItWaitsReturnsToALiveOpenerAndAllAreDeletedAfter)
{
    const Opener openers[] = {
        {"a sheet, the response window's parent", true, true},
        {"a sheet, the response window the frame's", true, false},
        {"a response window", false, false},
    };
    for (const Opener &o : openers)
        for (const Way &way : closeWays()) {
            SCOPED_TRACE(std::string(o.name) + ", closed by " + way.name);
            QPointer<Window> other = openActive(QStringLiteral("w_owner_other"));
            QPointer<Window> opener;
            QPointer<QWidget> frame;
            QPointer<QMdiSubWindow> sub;
            if (o.sheet) {
                opener = openActiveSheet();
                frame = opener->frame();
                sub = opener->subWindow();
            } else {
                opener = new Window(QStringLiteral("w_owner_first"), WindowType::Response);
                opener->resize(360, 240);
            }
            QPointer<Window> response;
            // Another window's timer closes the owner (a sheet through its subwindow) while the
            // response window waits.
            other->on(QStringLiteral("timer"), [&] {
                if (!response || !response->isOpen() || !isValid(opener))
                    return;
                if (sub)
                    sub->close();
                else
                    opener->close();
            });
            other->timer(0.005);
            bool ran = false;
            bool openerAfter = false;
            bool responseShownAfter = true;
            QVariant seenReturn;
            opener->declare(QStringLiteral("ue_ask"));
            opener->on(QStringLiteral("ue_ask"), [&, script = opener.data()] {
                auto *r = new w_owner_response;
                response = r;
                auto *ender = new QTimer(r);
                ender->setInterval(5);
                QObject::connect(ender, &QTimer::timeout, r, [&way, &opener, r, ender, ticks = 0, ticksClosed = 0]() mutable {
                    // A few rounds of events after the owner closed, then the close; the count only
                    // keeps a broken row from hanging.
                    if ((isValid(opener) || ++ticksClosed <= 3) && ++ticks < 2000)
                        return;
                    ender->stop();
                    activate(r);
                    way.close(r);
                    if (r->isOpen())
                        r->forceClose();
                });
                ender->start();
                r->open({}, o.asParent ? script : nullptr);
                ran = true;
                openerAfter = opener && !script->isOpen();
                responseShownAfter = response && (response->isVisible() || findOpenWindow(QStringLiteral("w_owner_response")));
                seenReturn = vq::message().ReturnValue;
            });
            if (o.sheet) {
                opener->trigger(QStringLiteral("ue_ask"));
            } else {
                Window *first = opener;
                QTimer::singleShot(0, first, [first] { first->trigger(QStringLiteral("ue_ask")); });
                first->open({}, other);
            }
            EXPECT_TRUE(ran);
            EXPECT_TRUE(openerAfter) << "the opener was deleted under its script";
            EXPECT_FALSE(responseShownAfter) << "the response window did not close at once";
            const auto shown = [](const QVariant &v) { return v.isValid() ? v.toString().toStdString() : std::string("none"); };
            EXPECT_EQ(shown(seenReturn), shown(way.handsBack));
            other->timer(0);
            vq::test::processEvents();
            EXPECT_TRUE(opener.isNull()) << "the delete that waited never came";
            EXPECT_TRUE(response.isNull());
            EXPECT_TRUE(sub.isNull());
            if (auto *f = qobject_cast<Window *>(frame.data()))
                f->forceClose();
            other->forceClose();
            vq::test::processEvents();
            EXPECT_TRUE(frame.isNull());
            EXPECT_TRUE(other.isNull());
        }
}

INSTANTIATE_TEST_SUITE_P(Seam, DialogOwners, ::testing::ValuesIn(loopMethods()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

} // namespace
