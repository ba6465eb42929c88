// The page editor's canvas driven by mouse and key events: selecting with clicks and Ctrl+clicks,
// nudging with the arrow keys, the right-click marking and the alignment and border menu, and
// dragging a field with the mouse.

#include "EditorFixture.h"

#include "syslib/templates/m_td.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kMarked = QStringLiteral("11827400/0");
const QString kUnmarked = QStringLiteral("536870912/1");

} // namespace

class CanvasDb : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
        addPage(QStringLiteral("第二页"), 2, QStringLiteral("d_t2"), kLayout);
    }
    // One step of the operator: "c name" click, "C name" Ctrl+click, "r name" right-click (the menu
    // dismissed), "k Key" a key with "shift"/"ctrl" after it, "m expr" a layout change; the name
    // "empty" is a spot of the header band where nothing lies.
    void run(uo_tdset *p, const QString &step)
    {
        const QString verb = step.section(u' ', 0, 0), arg = step.section(u' ', 1, 1), mod = step.section(u' ', 2, 2);
        ui::DwControl *dw = p->dw_1;
        const QPoint at = arg == u"empty" ? QPoint(2000, 250) : arg == u"l_1" ? QPoint(500, 100) : QPoint();
        auto where = [&] { return at.isNull() ? middle(dw, arg) : at; };
        if (verb == u"c" || verb == u"C") {
            click(dw, where(), verb == u"C");
        } else if (verb == u"r") {
            // The menu opens over a field of a data row only.
            if (dw->describe(arg + QStringLiteral(".Band")) == u"detail")
                responder.answerPopup(QString());
            rightClick(dw, where());
        } else if (verb == u"k") {
            const int key = arg == u"Left" ? Qt::Key_Left : arg == u"Right" ? Qt::Key_Right : arg == u"Up" ? Qt::Key_Up : Qt::Key_Down;
            press(dw, key, mod == u"shift" ? Qt::ShiftModifier : mod == u"ctrl" ? Qt::ControlModifier : Qt::NoModifier);
        } else if (verb == u"m") {
            dw->modify(arg);
        }
    }
};

TEST_F(CanvasDb, ClicksKeysAndRightClicksKeepTheSelectionTheCurrentObjectAndTheMarking)
{
    struct Case {
        const char *name;
        QStringList steps;
        QStringList selection;
        QString current;
        std::vector<std::pair<const char *, QString>> shown;   // "c_a.X" or a background ("c_a")
    };
    const Case cases[] = {
        {"a_text_or_a_line_changes_nothing", {"c c_a", "c t_1", "c l_1"}, {"c_a"}, "c_a", {{"c_a", kMarked}, {"t_1", kUnmarked}}},
        {"ctrl_click_twice_removes_keeping_the_order", {"C c_a", "C k_1", "C c_b", "C k_1"}, {"c_a", "c_b"}, "",
         {{"k_1", kUnmarked}, {"c_a", kMarked}, {"c_b", kMarked}}},
        {"ctrl_click_on_the_empty_area", {"c c_a", "C empty"}, {"c_a"}, "c_a", {{"c_a", kMarked}}},
        {"click_again_on_the_only_selected", {"c c_a", "c c_a"}, {"c_a"}, "c_a", {{"c_a", kMarked}}},
        {"the_empty_area_empties_but_keeps_the_current", {"c c_a", "c empty", "k Left"}, {}, "c_a",
         {{"c_a", kUnmarked}, {"c_a.X", "400"}}},
        {"left_of_3_is_minus_2", {"m c_a.X=3", "c c_a", "k Left"}, {"c_a"}, "c_a", {{"c_a.X", "-2"}}},
        {"modifiers_make_no_difference", {"c c_c", "k Down shift", "k Down ctrl", "k Up"}, {"c_c"}, "c_c", {{"c_c.Y", "13"}}},
        {"arrows_move_the_selection_only", {"c c_a", "C c_c", "k Right"}, {"c_a", "c_c"}, "c_a",
         {{"c_a.X", "405"}, {"c_c.X", "405"}, {"k_1.X", "800"}}},
        {"first_right_click_gives_nothing_back", {"r c_c"}, {}, "c_c", {{"c_c", kMarked}}},
        {"the_saved_background_goes_to_the_current_object", {"r c_c", "c c_b", "r k_1"}, {"c_b"}, "k_1",
         {{"c_c", kMarked}, {"c_b", kUnmarked}, {"k_1", kMarked}}},
        {"right_click_without_a_row_does_nothing", {"r c_a", "r empty"}, {}, "", {{"c_a", kUnmarked}}},
        {"an_opaque_field_ends_transparent", {"c k_1", "c empty"}, {}, "k_1", {{"k_1", kUnmarked}}},
        {"right_arrow_does_not_move_a_right_clicked_field", {"r c_c", "k Right"}, {}, "c_c", {{"c_c.X", "400"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
            uo_tdset *p = page(w, 1);
            for (const QString &s : c.steps)
                run(p, s);
            EXPECT_EQ(p->io_dwos, c.selection);
            EXPECT_EQ(p->io_dwo, c.current);
            for (const auto &[what, value] : c.shown) {
                const QString name = QString::fromLatin1(what);
                EXPECT_EQ(name.contains(u'.') ? p->dw_1->describe(name) : background(p->dw_1, name), value) << what;
            }
        }));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(CanvasDb, ADragMovesAFieldAndEnterActsAsTab)
{
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        ui::DwControl *dw = page(w, 1)->dw_1;
        const QPoint from = middle(dw, QStringLiteral("c_c"));
        mouse(dw, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(dw, QEvent::MouseMove, from + QPoint(100, 20), Qt::NoButton, Qt::LeftButton);
        mouse(dw, QEvent::MouseMove, from + QPoint(200, 40), Qt::NoButton, Qt::LeftButton);
        mouse(dw, QEvent::MouseButtonRelease, from + QPoint(200, 40), Qt::LeftButton, Qt::NoButton);
        processEvents();
        EXPECT_NEAR(dw->describe(QStringLiteral("c_c.X")).toInt(), 600, 6);
        EXPECT_NEAR(dw->describe(QStringLiteral("c_c.Y")).toInt(), 48, 6);
        EXPECT_EQ(dw->describe(QStringLiteral("t_1.X")), QStringLiteral("20"));
        const int y = dw->describe(QStringLiteral("c_c.Y")).toInt();
        press(dw, Qt::Key_Return);
        EXPECT_EQ(dw->describe(QStringLiteral("c_c.Y")).toInt(), y);
    }));
}

TEST_F(CanvasDb, ThePopupMarksTheTargetsCodesAndWritesTheChosenOne)
{
    struct Case {
        const char *name;
        int alignment, border;
        const char *choose;                // item chosen, or "" to dismiss
        QStringList marked;                // checked items after
        QString written;                   // "alignment/border" of the target after
    };
    const Case cases[] = {
        {"right_with_a_box", 1, 2, "", {"m_ra", "m_yk"}, "1/2"},
        {"left_without_a_border", 0, 0, "", {"m_la", "m_wk"}, "0/0"},
        {"border_3_clears_its_group", 2, 3, "", {"m_ca"}, "2/3"},
        {"justify_a_centred_field", 2, 6, "m_ja", {"m_ja", "m_sk"}, "3/6"},
        {"raised_then_lowered", 0, 6, "m_xk", {"m_la", "m_xk"}, "0/5"},
    };
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        m_td *menu = p->im_dx.get();
        // One separator shows, between the alignment and the border items.
        QStringList shown;
        for (ui::MenuItem *i : menu->items())
            if (i->visible())
                shown << i->text();
        EXPECT_EQ(shown, (QStringList{"左对齐", "右对齐", "居中对齐", "两边对齐", "-", "无边框", "带阴影显示", "有边框", "下划线风格", "下沉风格", "凸出显示"}));
        // Marks of an earlier opening never stay: every case after the first opens on them.
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            p->dw_1->modify(QStringLiteral("c_c.Alignment='%1' c_c.Border='%2'").arg(c.alignment).arg(c.border));
            p->dw_1->modify(QStringLiteral("c_b.Alignment='0' c_b.Border='0'"));
            responder.answerPopup(QString::fromLatin1(c.choose));
            p->dw_1->setFocus();
            if (!p->io_dwos.contains(QStringLiteral("c_b")))
                run(p, QStringLiteral("C c_b"));
            rightClick(p->dw_1, middle(p->dw_1, QStringLiteral("c_c")));
            QStringList checked;
            for (ui::MenuItem *i : menu->items())
                if (i->checked())
                    checked << i->name();
            EXPECT_EQ(checked, c.marked);
            EXPECT_EQ(p->dw_1->describe(QStringLiteral("c_c.Alignment")) + u'/' + p->dw_1->describe(QStringLiteral("c_c.Border")), c.written);
            // Only the right-clicked field changes, though another is selected.
            EXPECT_EQ(p->dw_1->describe(QStringLiteral("c_b.Alignment")) + u'/' + p->dw_1->describe(QStringLiteral("c_b.Border")), QStringLiteral("0/0"));
        }
        // Each page opens its own menu.
        EXPECT_EQ(p->im_dx->io_xz, QStringLiteral("c_c"));
        EXPECT_TRUE(page(w, 2)->im_dx->io_xz.isEmpty());
        const auto popups = std::count_if(responder.calls().begin(), responder.calls().end(), [](const DialogCall &d) { return d.kind == u"popup"; });
        EXPECT_EQ(popups, 5);
    }));
}
