// The sample sheet's page worked on as the operator does: objects picked with the mouse and moved
// with the arrow keys, the step moves, the font of the object clicked last, the page's layout saved
// into the template library file. The page is the test template's, laid out by the test.

#include "SampleSheetFixture.h"

using namespace vq;
using namespace vq::test;

namespace {
const QString kSelected = QStringLiteral("15793151/0");
const QString kClear = QStringLiteral("536870912/1");
constexpr QPoint kEmpty{2000, 200};   // page space no object covers
} // namespace

class SampleSheetDesignDb : public SampleSheetDb {
protected:
    void SetUp() override
    {
        SampleSheetDb::SetUp();
        addDesignPage();
    }
    void onPage(const std::function<void(w_tdyzxz *)> &script)
    {
        openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
            ASSERT_EQ(w->is_bbmc, QStringLiteral("d_t9_show"));
            script(w);
        });
    }
    static void clickOn(w_tdyzxz *w, const QString &object, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint at = object.isEmpty() ? kEmpty : pointOf(w->dw_1, object);
        if (mods & Qt::ControlModifier)
            return click(w->dw_1, at, true);
        mouse(w->dw_1, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
        mouse(w->dw_1, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
        processEvents();
    }
    static int at(w_tdyzxz *w, const QString &object, const char *property)
    {
        return w->dw_1->describe(object + u'.' + QLatin1String(property)).toInt();
    }
};

TEST_F(SampleSheetDesignDb, ClicksSelectAndHighlightObjects)
{
    struct Click {
        const char *object;   // "" empty page space
        Qt::KeyboardModifiers mods;
    };
    struct Case {
        const char *name;
        std::vector<Click> clicks;
        QStringList selected;
        QStringList cleared;   // objects whose background is the transparent one afterwards
        const char *last;
    };
    const auto ctrl = Qt::ControlModifier;
    const auto none = Qt::NoModifier;
    const Case cases[] = {
        {"a then b", {{"c_a", none}, {"c_b", none}}, {"c_b"}, {"c_a"}, "c_b"},
        {"the selected one again", {{"c_a", none}, {"c_a", none}}, {"c_a"}, {}, "c_a"},
        {"ctrl a b c, then b", {{"c_a", ctrl}, {"c_b", ctrl}, {"c_c", ctrl}, {"c_b", ctrl}}, {"c_a", "c_c"}, {"c_b"}, "c_b"},
        {"an opaque field in and out", {{"k_1", ctrl}, {"k_1", ctrl}}, {}, {"k_1"}, "k_1"},
        {"shift is a plain click", {{"c_a", none}, {"c_b", Qt::ShiftModifier}}, {"c_b"}, {"c_a"}, "c_b"},
        {"ctrl on empty space", {{"c_a", none}, {"", ctrl}}, {"c_a"}, {}, "datawindow"},
        {"empty space clears", {{"c_a", ctrl}, {"t_1", ctrl}, {"", none}}, {}, {"c_a", "t_1"}, "datawindow"},
        {"a text and a line", {{"t_1", none}, {"l_1", ctrl}}, {"t_1", "l_1"}, {}, "l_1"},
    };
    onPage([&](w_tdyzxz *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            clickOn(w, QString());
            for (const Click &k : c.clicks)
                clickOn(w, QString::fromLatin1(k.object), k.mods);
            EXPECT_EQ(w->io_dwos, c.selected);
            EXPECT_EQ(w->ii_i, c.selected.size());
            EXPECT_EQ(w->io_dwo, QString::fromLatin1(c.last));
            for (const QString &o : c.selected)
                EXPECT_EQ(background(w->dw_1, o), kSelected) << o.toStdString();
            for (const QString &o : c.cleared)
                EXPECT_EQ(background(w->dw_1, o), kClear) << o.toStdString();
        }
    });
}

TEST_F(SampleSheetDesignDb, ArrowKeysMoveTheSelectionByFive)
{
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
        int dx, dy;
    };
    const Case cases[] = {
        {"left", Qt::Key_Left, Qt::NoModifier, -5, 0},
        {"right", Qt::Key_Right, Qt::NoModifier, 5, 0},
        {"up", Qt::Key_Up, Qt::NoModifier, 0, -5},
        {"down", Qt::Key_Down, Qt::NoModifier, 0, 5},
        {"ctrl left", Qt::Key_Left, Qt::ControlModifier, -5, 0},
        {"shift left", Qt::Key_Left, Qt::ShiftModifier, -5, 0},
        {"another key", Qt::Key_A, Qt::NoModifier, 0, 0},
    };
    onPage([&](w_tdyzxz *w) {
        clickOn(w, QStringLiteral("c_a"), Qt::ControlModifier);
        clickOn(w, QStringLiteral("k_1"), Qt::ControlModifier);
        clickOn(w, QStringLiteral("l_1"), Qt::ControlModifier);
        ASSERT_EQ(w->ii_i, 3);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const int ax = at(w, "c_a", "x"), ay = at(w, "c_a", "y"), kx = at(w, "k_1", "x");
            const int x1 = at(w, "l_1", "x1"), x2 = at(w, "l_1", "x2"), y1 = at(w, "l_1", "y1"), y2 = at(w, "l_1", "y2");
            const int bx = at(w, "c_b", "x");
            press(w->dw_1, c.key, c.mods);
            EXPECT_EQ(at(w, "c_a", "x"), ax + c.dx);
            EXPECT_EQ(at(w, "c_a", "y"), ay + c.dy);
            EXPECT_EQ(at(w, "k_1", "x"), kx + c.dx);
            // A line moves by both its end points.
            EXPECT_EQ(at(w, "l_1", "x1"), x1 + c.dx);
            EXPECT_EQ(at(w, "l_1", "x2"), x2 + c.dx);
            EXPECT_EQ(at(w, "l_1", "y1"), y1 + c.dy);
            EXPECT_EQ(at(w, "l_1", "y2"), y2 + c.dy);
            EXPECT_EQ(at(w, "c_b", "x"), bx);
        }
        // Nothing limits a move: Y 3 goes to -2.
        clickOn(w, QStringLiteral("c_a"));
        w->dw_1->setObjectProperty(QStringLiteral("c_a"), QStringLiteral("y"), QStringLiteral("3"));
        press(w->dw_1, Qt::Key_Up);
        EXPECT_EQ(at(w, "c_a", "y"), -2);
        // Nothing selected, nothing moves.
        clickOn(w, QString());
        const QString before = w->dw_1->describe(QStringLiteral("DataWindow.Syntax"));
        press(w->dw_1, Qt::Key_Right);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Syntax")), before);
        press(w->dw_1, Qt::Key_Escape);
        EXPECT_FALSE(w->isOpen());
    });
}

TEST_F(SampleSheetDesignDb, TheStepButtonsMoveEveryColumnAndComputedField)
{
    struct Case {
        const char *button;
        const char *step;
        const char *property;
        int by;   // 0: refused
    };
    const Case cases[] = {
        {"cb_5", "100", "y", 100},
        {"cb_6", "100", "x", 100},
        {"cb_6", "-2.5", "x", -2},   // 497.5 and the like land half away from zero
        {"cb_5", "0.4", "y", 0},
        {"cb_5", "", "y", 0},
        {"cb_6", "0", "x", 0},
    };
    onPage([&](w_tdyzxz *w) {
        // Moved whether selected or not; texts and lines stay.
        clickOn(w, QStringLiteral("c_a"));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.button) + " " + c.step);
            responder.clear();
            const QStringList moved = {QStringLiteral("c_a"), QStringLiteral("c_b"), QStringLiteral("c_c"), QStringLiteral("k_1")};
            QList<int> before;
            for (const QString &o : moved)
                before << at(w, o, c.property);
            const int text = at(w, "t_1", c.property), line = at(w, "l_1", c.property[0] == 'x' ? "x1" : "y1");
            w->em_1->setText(QString::fromLatin1(c.step));
            const bool refused = QString::fromLatin1(c.step).toDouble() == 0;
            if (refused)
                responder.answer(1, QStringLiteral("请输入要移动的步长!"));
            w->findChild<ui::CommandButton *>(QString::fromLatin1(c.button))->trigger(QStringLiteral("clicked"));
            for (int i = 0; i < moved.size(); ++i)
                EXPECT_EQ(at(w, moved[i], c.property), before[i] + (refused ? 0 : c.by)) << moved[i].toStdString();
            EXPECT_EQ(at(w, "t_1", c.property), text);
            EXPECT_EQ(at(w, "l_1", c.property[0] == 'x' ? "x1" : "y1"), line);
            EXPECT_EQ(responder.beeps(), refused ? 1 : 0);
            EXPECT_EQ(responder.pending(), 0);
        }
        // Another direction than across or down moves nothing.
        const QString before = w->dw_1->describe(QStringLiteral("DataWindow.Syntax"));
        w->wf_movexy(Decimal(50), 3);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Syntax")), before);
    });
}
