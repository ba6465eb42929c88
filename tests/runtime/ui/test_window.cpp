// Windows: open with a parameter, response windows that answer through the message object,
// closequery, validity, the registry by class name.
#include "support/UiHarness.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/pfc_n_cst_resize.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QPushButton>
#include <gtest/gtest-spi.h>

using namespace vq;
using namespace vq::ui;

namespace {

// A structure passed between windows, as the system's shared parameter structures are.
struct stru_test {
    QString s;
    double d = 0;
};

// A response dialog: reads the structure, lets the operator type, answers with what was typed.
struct w_test_response : Window {
    QLineEdit *sle_1;
    QPushButton *cb_ok;
    QPushButton *cb_cancel;
    stru_test received;
    w_test_response() : Window(QStringLiteral("w_test_response"), WindowType::Response)
    {
        sle_1 = new QLineEdit(this);
        sle_1->setObjectName(QStringLiteral("sle_1"));
        cb_ok = new QPushButton(QStringLiteral("确定"), this);
        cb_ok->setObjectName(QStringLiteral("cb_ok"));
        cb_cancel = new QPushButton(QStringLiteral("取消"), this);
        cb_cancel->setObjectName(QStringLiteral("cb_cancel"));
        cb_cancel->move(0, 40);
        on(QStringLiteral("open"), [this] {
            received = message().PowerObjectParm.value<stru_test>();
            sle_1->setText(received.s);
        });
        connect(cb_ok, &QPushButton::clicked, this, [this] { closeWithReturn(sle_1->text()); });
        connect(cb_cancel, &QPushButton::clicked, this, [this] { close(); });
    }
};
VQ_REGISTER_WINDOW(w_test_response);

using WindowKit = vq::test::UiTest;

TEST_F(WindowKit, ResponseWindowOpenedWithStructureAnswersThroughCloseWithReturn)
{
    stru_test parm{QStringLiteral("初值"), 3};
    bool scriptRan = false;
    responder.onWindow(QStringLiteral("w_test_response"), [&](Window *w) {
        scriptRan = true;
        EXPECT_EQ(vq::test::text(w, QStringLiteral("sle_1")), QStringLiteral("初值"));
        EXPECT_EQ(static_cast<w_test_response *>(w)->received.d, 3);
        vq::test::type(w, QStringLiteral("sle_1"), QStringLiteral("A栋101"));
        vq::test::click(w, QStringLiteral("cb_ok"));
    });
    message().StringParm = QStringLiteral("stale");
    Window *w = openWindow(QStringLiteral("w_test_response"), QVariant::fromValue(parm));
    // The opener's code resumes only after the dialog has closed.
    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(message().StringParm, QStringLiteral("A栋101"));
    EXPECT_EQ(message().ReturnValue.toString(), QStringLiteral("A栋101"));
}

TEST_F(WindowKit, CloseWithReturnPutsEachKindOfValueWhereTheOpenerLooks)
{
    struct Case { const char *name; QVariant value; QString string; double number; bool object; };
    const Case cases[] = {
        {"text", QStringLiteral("确定"), QStringLiteral("确定"), 0, false},
        {"number", 1, QString(), 1, false},
        {"structure", QVariant::fromValue(stru_test{QStringLiteral("x"), 2}), QString(), 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.onWindow(QStringLiteral("w_test_response"), [&](Window *w) { w->closeWithReturn(c.value); });
        openWindow(QStringLiteral("w_test_response"));
        EXPECT_EQ(message().StringParm, c.string);
        EXPECT_EQ(message().DoubleParm, c.number);
        EXPECT_EQ(message().PowerObjectParm.isValid(), c.object);
    }
}

TEST_F(WindowKit, OpenWithParmFillsTheMessageObjectBeforeOpenRuns)
{
    struct w_reader : Window {
        MessageObject seen;
        w_reader() : Window(QStringLiteral("w_reader")) { on(QStringLiteral("open"), [this] { seen = message(); }); }
    };
    struct Case { const char *name; QVariant parm; QString s; double d; bool object; };
    int n = 7;
    const Case cases[] = {
        {"string", QStringLiteral("02_07"), QStringLiteral("02_07"), 0, false},
        {"number", 12.5, QString(), 12.5, false},
        {"object", QVariant::fromValue(&n), QString(), 0, true},
        {"none", QVariant(), QString(), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        message().StringParm = QStringLiteral("left over");
        auto *w = new w_reader;
        w->open(c.parm);
        EXPECT_EQ(w->seen.StringParm, c.s);
        EXPECT_EQ(w->seen.DoubleParm, c.d);
        EXPECT_EQ(w->seen.PowerObjectParm.isValid(), c.object);
        w->close();
    }
}

TEST_F(WindowKit, CloseQueryRefusalKeepsTheWindowOpen)
{
    struct w_guarded : Window {
        bool allow = false;
        int closes = 0;
        w_guarded() : Window(QStringLiteral("w_guarded"))
        {
            on(QStringLiteral("closequery"), [this] { return allow ? 0 : 1; });
            on(QStringLiteral("close"), [this] { ++closes; });
        }
    };
    auto *w = new w_guarded;
    w->open();
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(isValid(w));
    EXPECT_EQ(w->closes, 0);
    w->allow = true;
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(isValid(w));
}

TEST_F(WindowKit, WindowClosedInItsOpenEventAnswersMinusOne)
{
    struct w_refuses : Window {
        w_refuses() : Window(QStringLiteral("w_refuses")) { on(QStringLiteral("open"), [this] { close(); }); }
    };
    auto *w = new w_refuses;
    EXPECT_EQ(w->open(), -1);
    EXPECT_FALSE(isValid(w));
}

TEST_F(WindowKit, UnknownClassIsARunTimeErrorNotACrash)
{
    EXPECT_THROW(createWindow(QStringLiteral("w_nowhere")), RuntimeError);
    EXPECT_TRUE(isWindowRegistered(QStringLiteral("W_TEST_RESPONSE")));
}

TEST_F(WindowKit, PositionsAndSizesGoThroughLayoutUnits)
{
    struct Case { int units; int px; int back; };
    // Horizontal: 7/32 px per unit; vertical: 1/4 px per unit.
    EXPECT_EQ(units::toPixelsX(3200), 700);
    EXPECT_EQ(units::toPixelsY(400), 100);
    EXPECT_EQ(units::fromPixelsX(700), 3200);
    EXPECT_EQ(units::fromPixelsY(100), 400);
    Window w(QStringLiteral("w_sized"));
    w.setSize(3200, 2000);
    EXPECT_EQ(w.size(), QSize(700, 500));
    EXPECT_EQ(w.unitWidth(), 3200);
    EXPECT_EQ(w.unitHeight(), 2000);
}

TEST_F(WindowKit, TimerTriggersTheTimerEventUntilStopped)
{
    Window w(QStringLiteral("w_timed"));
    int ticks = 0;
    w.on(QStringLiteral("timer"), [&] {
        if (++ticks == 2)
            w.timer(0);
    });
    w.timer(0.05);
    ASSERT_TRUE(vq::test::waitFor([&] { return ticks >= 2; }));
    vq::test::processEvents(200);
    EXPECT_EQ(ticks, 2) << "the timer stopped at the second tick";
}

TEST_F(WindowKit, UnscriptedResponseWindowFailsTheTestWithoutBlocking)
{
    EXPECT_NONFATAL_FAILURE(openWindow(QStringLiteral("w_test_response")), "unexpected response window");
}

TEST_F(WindowKit, IconComesFromTheWorkFolderWhicheverSeparatorsTheNameUses)
{
    QTemporaryDir dir;
    const QString old = app().workPath();
    app().setWorkPath(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("bmp"));
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("bmp/vq2.png"))));
    Window w(QStringLiteral("w_icon"));
    for (const char *name : {"bmp\\vq2.png", "\\bmp\\vq2.png", "bmp//vq2.png"})
        EXPECT_TRUE(w.setIcon(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_FALSE(w.setIcon(QStringLiteral("bmp\\missing.ico")));
    app().setWorkPath(old);
}

TEST_F(WindowKit, KeyStateIsWhatIsHeldWhenTheEventRuns)
{
    Window w(QStringLiteral("w_keys"));
    bool ctrlSeen = false;
    w.on(QStringLiteral("ue_check"), [&] { ctrlSeen = keyDown(Qt::Key_Control); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&w, &press);
    w.trigger(QStringLiteral("ue_check"));
    EXPECT_TRUE(ctrlSeen);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    w.trigger(QStringLiteral("ue_check"));
    EXPECT_FALSE(ctrlSeen);
}

TEST_F(WindowKit, ResizeServiceMovesAndGrowsRegisteredControls)
{
    Window w(QStringLiteral("w_resize"));
    w.resize(400, 300);
    w.show();
    auto *fixedRight = new QWidget(&w);
    fixedRight->setGeometry(300, 10, 80, 20);
    auto *scaled = new QWidget(&w);
    scaled->setGeometry(10, 40, 380, 200);
    pfc_n_cst_resize resize(&w);
    resize.of_register(fixedRight, pfc_n_cst_resize::FixedRight);
    resize.of_register(scaled, pfc_n_cst_resize::Scale);
    w.resize(500, 360);
    EXPECT_EQ(fixedRight->geometry(), QRect(400, 10, 80, 20));
    EXPECT_EQ(scaled->geometry(), QRect(10, 40, 480, 260));
}

// A sheet opened in a frame area smaller than itself is fitted to the area: the grid gives up the
// difference and the button at its foot stays in view, the same distance above the bottom edge.
TEST_F(WindowKit, ResizeServiceFitsASheetIntoASmallerArea)
{
    QMdiArea area;
    area.resize(300, 200);
    area.show();
    auto *w = new Window(QStringLiteral("w_resize_sheet"));
    w->resize(400, 300);
    auto *grid = new QWidget(w);
    grid->setGeometry(10, 10, 380, 220);
    auto *button = new QWidget(w);
    button->setGeometry(10, 250, 80, 30);
    auto *resize = new pfc_n_cst_resize(w);
    resize->of_register(grid, pfc_n_cst_resize::ScaleRightBottom);
    resize->of_register(button, pfc_n_cst_resize::FixedBottom);
    QMdiSubWindow *sub = area.addSubWindow(w);
    sub->resize(w->size() + QSize(10, 30));
    sub->show();
    w->show();
    test::processEvents();
    const QRect view = area.viewport()->rect();
    EXPECT_TRUE(view.contains(sub->geometry())) << sub->width() << "x" << sub->height();
    const QSize lost = QSize(400, 300) - w->size();
    ASSERT_GT(lost.height(), 0);
    EXPECT_EQ(grid->geometry(), QRect(10, 10, 380 - lost.width(), 220 - lost.height()));
    EXPECT_EQ(w->height() - button->y(), 50);
    EXPECT_TRUE(view.contains(QRect(button->mapTo(area.viewport(), QPoint(0, 0)), button->size())));
}

} // namespace
