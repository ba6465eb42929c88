// The font command through the font dialog (heights both ways, the style texts, the colour,
// cancel, only the current field), bitor, the print field chooser, the page-height dialog, the
// import from another library file, and the fourth-page view.

#include "EditorFixture.h"

#include "fun/globals.h"

#include "runtime/dw/LayoutLibrary.h"
#include "syslib/templates/bitor.h"
#include "syslib/templates/nvo_commdlg.h"
#include "syslib/templates/w_printsz.h"

#include <QComboBox>

using namespace vq;
using namespace vq::test;

namespace {

QList<DialogCall> fontCalls(const Responder &r)
{
    QList<DialogCall> out;
    for (const DialogCall &c : r.calls())
        if (c.kind == u"font")
            out << c;
    return out;
}

} // namespace

TEST(Bitor, CombinesTwoOrMoreFlagWords)
{
    Responder responder;
    EXPECT_EQ(bitor_({131072, 3, 256, 64}), 131395);
    EXPECT_EQ(bitor_({5, 5}), 5);
    for (const QVector<long> &few : {QVector<long>{7}, QVector<long>{}}) {
        responder.clear();
        responder.answer(1);
        EXPECT_EQ(bitor_(few), -1);
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().at(0).title, QStringLiteral("Error"));
        EXPECT_EQ(responder.messages().at(0).text, QStringLiteral("This function needs 2 values!"));
        EXPECT_EQ(responder.messages().at(0).icon, ui::Icon::StopSign);
    }
}

TEST(FontDialog, DefaultFlagsAndACancelClearsTheFontButKeepsTheColour)
{
    Responder responder;
    nvo_commdlg d;
    d.facename = QStringLiteral("宋体");
    d.height = -12;
    d.weight = 700;
    d.italic = d.underline = true;
    d.rgbcolors = 255;
    responder.cancelFont();
    EXPECT_FALSE(d.fontdialog());
    EXPECT_EQ(d.flags, nvo_commdlg::kDefaultFlags);
    EXPECT_TRUE(d.facename.isEmpty());
    EXPECT_EQ(d.height, 0);
    EXPECT_EQ(d.weight, 0);
    EXPECT_FALSE(d.italic || d.underline || d.strikeout);
    EXPECT_EQ(d.rgbcolors, 255);
    ASSERT_EQ(fontCalls(responder).size(), 1);
    const DialogCall call = fontCalls(responder).at(0);
    EXPECT_EQ(call.font.pointSizeF(), 9.0);
    EXPECT_EQ(call.font.weight(), QFont::Bold);
    EXPECT_EQ(call.color, QColor(255, 0, 0));
}

class DialogsDb : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    }
};

TEST_F(DialogsDb, TheFontCommandChangesTheCurrentFieldOnly)
{
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        ui::DwControl *dw = p->dw_1;
        // Before any field is current nothing opens.
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_7")));
        EXPECT_TRUE(fontCalls(responder).isEmpty());

        click(dw, middle(dw, QStringLiteral("c_a")));
        click(dw, middle(dw, QStringLiteral("c_c")), true);
        QFont chosen(QStringLiteral("黑体"));
        chosen.setPointSize(12);
        chosen.setWeight(QFont::Bold);
        chosen.setItalic(true);
        responder.answerFont(chosen, QColor(0, 0, 255));
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_7")));
        ASSERT_EQ(fontCalls(responder).size(), 1);
        const DialogCall opened = fontCalls(responder).at(0);
        EXPECT_EQ(opened.font.family(), QStringLiteral("宋体"));
        EXPECT_EQ(opened.font.pointSizeF(), 9.0);   // -9 in the layout is -12 for the dialog
        EXPECT_EQ(opened.color, QColor(0, 0, 0));
        const QStringList font = {"face", "height", "weight", "italic", "underline", "strikethrough"};
        auto of = [dw, &font](const QString &name) {
            QStringList out;
            for (const QString &f : font)
                out << dw->describe(name + QStringLiteral(".font.") + f);
            return out.join(u'|') + u'|' + dw->describe(name + QStringLiteral(".color"));
        };
        EXPECT_EQ(of(QStringLiteral("c_a")), QStringLiteral("黑体|-12|700|1|0|0|16711680"));
        EXPECT_EQ(of(QStringLiteral("c_c")), QStringLiteral("宋体|-9|400|?|?|?|0"));

        // A cancel leaves the field as it is.
        responder.cancelFont();
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_7")));
        EXPECT_EQ(of(QStringLiteral("c_a")), QStringLiteral("黑体|-12|700|1|0|0|16711680"));
        EXPECT_EQ(fontCalls(responder).at(1).font.pointSizeF(), 12.0);
    }));
}

TEST_F(DialogsDb, StyleTextsOpenTheDialogOnOrOff)
{
    const struct { const char *text; bool on; } cases[] = {{"0", false}, {"no", false}, {"false", false}, {"?", false}, {"1", true}, {"yes", true}};
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        click(p->dw_1, middle(p->dw_1, QStringLiteral("c_a")));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            for (const char *style : {"underline", "italic", "strikethrough"})
                p->dw_1->setObjectProperty(QStringLiteral("c_a"), QStringLiteral("font.") + QLatin1String(style), QString::fromLatin1(c.text));
            responder.cancelFont();
            ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_7")));
            const QFont f = fontCalls(responder).last().font;
            EXPECT_EQ(f.underline(), c.on);
            EXPECT_EQ(f.italic(), c.on);
            EXPECT_EQ(f.strikeOut(), c.on);
        }
    }));
}

TEST_F(DialogsDb, TheChooserShowsTaggedFieldsAndAppliesOnlyOnConfirm)
{
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        ui::DwControl *dw = p->dw_1;
        dw->modify(QStringLiteral("c_a.Tag='甲' k_1.Tag='乙' c_b.Tag='null' t_1.Tag='标签' c_c.Visible='1~tif(1=1,1,0)'"));
        dw->modify(QStringLiteral("k_1.Visible='0'"));
        dw->setObjectProperty(QStringLiteral("c_c"), QStringLiteral("tag"), QStringLiteral("丙"));
        auto list = [p] {
            QStringList out;
            for (int r = 1; r <= p->dw_4->rowCount(); ++r)
                out << p->dw_4->getItemString(r, QStringLiteral("fds_zdmc")) + u'=' + p->dw_4->getItemNumber(r, QStringLiteral("fdb_xs")).toString()
                           + u'/' + p->dw_4->getItemString(r, QStringLiteral("fds_zdsm"));
            return out;
        };
        auto shown = [dw] {
            return dw->describe(QStringLiteral("c_a.Visible")) + u' ' + dw->describe(QStringLiteral("k_1.Visible")) + u' '
                   + dw->describe(QStringLiteral("c_b.Visible")) + u' ' + dw->describe(QStringLiteral("c_c.Visible"));
        };
        const QString before = shown();
        struct Step { const char *press; QStringList list; bool open; QString canvas; };
        const Step steps[] = {
            {"cb_5", {"c_a=1/甲", "k_1=0/乙", "c_c=0/丙"}, true, before},
            {"rb_2", {"c_a=1/甲", "k_1=1/乙", "c_c=1/丙"}, true, before},
            {"cb_9", {"c_a=1/甲", "k_1=1/乙", "c_c=1/丙"}, false, before},
            {"cb_5", {"c_a=1/甲", "k_1=0/乙", "c_c=0/丙"}, true, before},
            // Confirmed as it stands: the field shown by an expression is hidden with a plain 0.
            {"cb_8", {"c_a=1/甲", "k_1=0/乙", "c_c=0/丙"}, false, QStringLiteral("1 0 1 0")},
            {"cb_5", {"c_a=1/甲", "k_1=0/乙", "c_c=0/丙"}, true, QStringLiteral("1 0 1 0")},
            {"rb_1", {"c_a=0/甲", "k_1=0/乙", "c_c=0/丙"}, true, QStringLiteral("1 0 1 0")},
            {"cb_8", {"c_a=0/甲", "k_1=0/乙", "c_c=0/丙"}, false, QStringLiteral("0 0 1 0")},
        };
        for (const Step &s : steps) {
            SCOPED_TRACE(s.press);
            ASSERT_TRUE(vq::test::click(p, QString::fromLatin1(s.press)));
            EXPECT_EQ(list(), s.list);
            EXPECT_EQ(p->tab_1->isVisible(), s.open);
            EXPECT_EQ(shown(), s.canvas);
            for (const char *b : {"cb_5", "cb_1", "cb_2", "cb_xm", "cb_4", "cb_3", "cb_7", "cb_6", "cb_10"})
                EXPECT_EQ(control(p, QString::fromLatin1(b))->isEnabled(), !s.open) << b;
            EXPECT_TRUE(p->em_1->isEnabled());
        }
        // A tick still being edited counts.
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_5")));
        ASSERT_TRUE(clickCheckBox(p, QStringLiteral("dw_4"), 2, QStringLiteral("fdb_xs")));
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_8")));
        EXPECT_EQ(dw->describe(QStringLiteral("k_1.Visible")), QStringLiteral("1"));
    }));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_gy_zdxz")).toInt(), 0);
}

class PageHeightDb : public DialogsDb {
protected:
    // Picks a paper in the dialog's list as the operator does.
    static void choosePaper(ui::Window *d, const QString &label)
    {
        ASSERT_TRUE(focusCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("aaa")));
        auto *combo = qobject_cast<QComboBox *>(control<ui::DwControl>(d, QStringLiteral("dw_1"))->editor());
        ASSERT_TRUE(combo);
        const int i = combo->findText(label);
        ASSERT_GE(i, 0) << label.toStdString();
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        processEvents();
    }
};

TEST_F(PageHeightDb, TheHeightComesFromThePaperAndTheCopiesOrIsTyped)
{
    struct Case {
        const char *name;
        int height;                        // the layout's detail height at the start
        QStringList steps;                 // "paper:<label>", "rb_1", "rb_2", "type:<text>", "cb_1", "cb_2"
        QString box;                       // the height box after the steps
        bool stillOpen;
        QString layout;                    // paper size / detail height after
    };
    const Case cases[] = {
        {"ok_at_once", 80, {"cb_1"}, "80", false, "9/80"},
        {"a5_one_copy", 80, {"paper:A5 148 x 210 mm", "cb_1"}, "2950", false, "11/2950"},
        {"a4_two_copies", 3000, {"paper:A4 210 x 297 mm", "rb_2"}, "2100", true, "0/3000"},
        {"a4_small_two_copies", 3000, {"paper:A4 Small 210 x 297 mm", "rb_2"}, "2100", true, "0/3000"},
        {"a5_two_copies", 3000, {"paper:A5 148 x 210 mm", "rb_2"}, "1470", true, "0/3000"},
        {"heights_compare_as_numbers", 10000, {"rb_2", "paper:A5 148 x 210 mm"}, "1470", true, "0/10000"},
        {"low_enough_already", 900, {"rb_2", "cb_1"}, "", true, "0/900"},
        {"switching_recomputes_from_the_layout", 3000, {"rb_1", "type:55", "rb_2"}, "2100", true, "0/3000"},
        {"a_typed_height_with_blanks", 80, {"type:  1800  ", "cb_1"}, "  1800  ", false, "9/1800"},
        {"zero", 80, {"type:0", "cb_1"}, "0", true, "0/80"},
        {"negative", 80, {"type:-5", "cb_1"}, "-5", true, "0/80"},
        {"letters", 80, {"type:abc", "cb_1"}, "abc", true, "0/80"},
        {"blanks", 80, {"type:   ", "cb_1"}, "   ", true, "0/80"},
        {"close_drops_everything", 80, {"paper:A5 148 x 210 mm", "cb_2"}, "2950", false, "0/80"},
    };
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            p->dw_1->modify(QStringLiteral("DataWindow.Detail.Height=%1 DataWindow.Print.Paper.Size=0").arg(c.height));
            bool opened = false;
            responder.onWindow(QStringLiteral("w_printsz"), [&](ui::Window *d) {
                opened = true;
                EXPECT_EQ(vq::test::text(d, QStringLiteral("sle_1")), QString::number(c.height));
                for (const QString &s : c.steps) {
                    if (s.startsWith(u"paper:"))
                        choosePaper(d, s.mid(6));
                    else if (s.startsWith(u"type:"))
                        control<QLineEdit>(d, QStringLiteral("sle_1"))->setText(s.mid(5));
                    else
                        vq::test::click(d, s);
                    processEvents();
                }
                const bool open = ui::isValid(d) && d->isOpen();
                EXPECT_EQ(open, c.stillOpen);
                if (open) {
                    EXPECT_EQ(vq::test::text(d, QStringLiteral("sle_1")), c.box);
                    d->forceClose();
                }
            });
            ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_6")));
            EXPECT_TRUE(opened);
            EXPECT_EQ(p->dw_1->describe(QStringLiteral("DataWindow.Print.Paper.Size")) + u'/' + p->dw_1->describe(QStringLiteral("DataWindow.Detail.Height")),
                      c.layout);
        }
    }));
}

TEST_F(DialogsDb, ImportTakesThePageFromAnotherLibraryIntoTheTemplateLibrary)
{
    // Another library holding the page, moved, and one without it.
    const QString other = workDir() + QStringLiteral("other.pbl"), empty = workDir() + QStringLiteral("empty.pbl");
    ASSERT_EQ(dw::libraryCreate(other), 1);
    ASSERT_EQ(dw::libraryCreate(empty), 1);
    QString moved = kLayout;
    moved.replace(QStringLiteral("name=c_a band=header id=1 x=400"), QStringLiteral("name=c_a band=header id=1 x=999"));
    ASSERT_EQ(dw::libraryImport(other, QStringLiteral("d_t2"), moved, QString()), 1);
    addPage(QStringLiteral("第二页"), 2, QStringLiteral("d_t2"), QVariant());
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 2);
        w->tab_1->selectTab(2);
        ASSERT_FALSE(p->ib_cl);
        // Cancelled, then a library without the page: nothing changes.
        responder.answerFile(QString());
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_10")));
        responder.answerFile(empty).answer(1, QStringLiteral("数据引入失败！"));
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_10")));
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().at(0).title, QStringLiteral("提示信息"));
        EXPECT_FALSE(dw::libraryEntries(library()).contains(QStringLiteral("d_t2"), Qt::CaseInsensitive));
        EXPECT_FALSE(p->ib_cl);

        responder.answerFile(other);
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_10")));
        EXPECT_EQ(responder.messages().size(), 1);
        EXPECT_TRUE(p->ib_cl);
        EXPECT_TRUE(p->cb_3->isEnabled());
        EXPECT_EQ(p->dw_1->describe(QStringLiteral("c_a.X")), QStringLiteral("999"));
        EXPECT_EQ(p->dw_1->describe(QStringLiteral("c_a.Moveable")), QStringLiteral("1"));
        EXPECT_EQ(dw::libraryExport(library(), QStringLiteral("d_t2")), moved);
        const auto fileCall = std::find_if(responder.calls().begin(), responder.calls().end(), [](const DialogCall &c) { return c.kind == u"fileopen"; });
        ASSERT_NE(fileCall, responder.calls().end());
        EXPECT_EQ(fileCall->title, gs_workpath);
    }));
}

TEST_F(DialogsDb, ANewLayoutForgetsTheSelectionTheCurrentFieldAndTheMenusTarget)
{
    const QString other = workDir() + QStringLiteral("other.pbl");
    ASSERT_EQ(dw::libraryCreate(other), 1);
    ASSERT_EQ(dw::libraryImport(other, QStringLiteral("d_t1"), kLayout, QString()), 1);
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        click(p->dw_1, middle(p->dw_1, QStringLiteral("c_a")));
        responder.answerPopup(QString());
        rightClick(p->dw_1, middle(p->dw_1, QStringLiteral("c_c")));
        responder.answerFile(other);
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_10")));
        EXPECT_TRUE(p->io_dwos.isEmpty());
        EXPECT_TRUE(p->io_dwo.isEmpty());
        EXPECT_EQ(p->il_bgys, -1);
        // The arrow keys and the font command act on nothing of the old layout.
        press(p->dw_1, Qt::Key_Right);
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_7")));
        EXPECT_EQ(p->dw_1->describe(QStringLiteral("c_a.X")), QStringLiteral("400"));
        EXPECT_TRUE(fontCalls(responder).isEmpty());
    }));
}

TEST_F(DialogsDb, TheFourthPageViewHidesWhatLiesRightOf2600)
{
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        ui::DwControl *dw = p->dw_1;
        dw->modify(QStringLiteral("c_a.X=2600 c_b.X=2601 k_1.Visible='0'"));
        dw->modify(QStringLiteral("k_1.X=3000"));
        p->cbx_2->show();
        const struct { bool check; const char *after; } steps[] = {{true, "1 0 0 1"}, {false, "1 1 1 1"}};
        for (const auto &s : steps) {
            if (p->cbx_2->isChecked() != s.check) {
                ASSERT_TRUE(vq::test::click(p, QStringLiteral("cbx_2")));
            }
            EXPECT_EQ(dw->describe(QStringLiteral("c_a.Visible")) + u' ' + dw->describe(QStringLiteral("c_b.Visible")) + u' '
                          + dw->describe(QStringLiteral("k_1.Visible")) + u' ' + dw->describe(QStringLiteral("t_1.Visible")),
                      QString::fromLatin1(s.after));
        }
    }));
}
