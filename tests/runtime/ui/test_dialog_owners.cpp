// Qt's own dialogs and the windows that own them: a dialog opened just after a response window
// closed belongs to the window above it, never to the closing one; a window closed while a dialog it
// owns waits is deleted only once the dialog has ended. Every method of the dialog seam is a row.
#include "support/UiHarness.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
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

class DialogOwners : public vq::test::UiTest, public ::testing::WithParamInterface<std::string> {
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
        w->activateWindow();
        QApplication::setActiveWindow(w);
        waitFor([&] { return QApplication::activeWindow() == w; });
        return w;
    }

private:
    Dialogs *m_kept = nullptr;
};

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

TEST_P(DialogOwners, ADialogOpenedAsTheOpenersResponseWindowClosesBelongsToTheOpener)
{
    const Method &m = method(GetParam());
    struct Way { const char *name; std::function<void(Window *)> close; };
    const Way ways[] = {
        {"its button with a return", [](Window *r) { vq::test::click(r, QStringLiteral("cb_ok")); }},
        {"close()", [](Window *r) { r->close(); }},
        {"Esc", [](Window *r) { vq::test::key(r, QStringLiteral("cb_ok"), Qt::Key_Escape); }},
        {"the close box", [](Window *r) { r->windowHandle()->close(); }},
    };
    for (const Way &way : ways) {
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

INSTANTIATE_TEST_SUITE_P(Seam, DialogOwners, ::testing::ValuesIn(loopMethods()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

} // namespace
