// Moves by a typed step and the levelling of the detail band (of the first group header on the
// receipt template), and the help line of the three buttons.

#include "EditorFixture.h"

#include "runtime/dw/LayoutLibrary.h"

using namespace vq;
using namespace vq::test;

class MovesDb : public EditorDb {
protected:
    static QString at(ui::DwControl *dw, const QStringList &what)
    {
        QStringList out;
        for (const QString &w : what)
            out << dw->describe(w);
        return out.join(u' ');
    }
};

TEST_F(MovesDb, TypedMovesShiftEveryFieldOrOnTypeTwoTheHeaderBand)
{
    struct Case {
        const char *name, *type, *button, *step;
        const char *before;   // a layout change first, or ""
        const char *after;    // c_a.Y k_1.Y c_b.Y c_c.Y t_1.Y header.height | c_a.X k_1.X c_c.X
    };
    const Case cases[] = {
        {"down_10", "1", "cb_2", "10", "", "20 18 18 18 10 300 | 400 800 400"},
        {"up_10", "1", "cb_2", "-10", "", "0 -2 -2 -2 10 300 | 400 800 400"},
        {"plus_2_5_cuts_toward_zero", "1", "cb_2", "2.5", "c_a.Y=100", "102 10 10 10 10 300 | 400 800 400"},
        {"minus_2_5_cuts_toward_zero", "1", "cb_2", "-2.5", "c_a.Y=100", "97 5 5 5 10 300 | 400 800 400"},
        {"type_2_moves_the_header_band", "2", "cb_2", "10", "", "20 8 8 8 10 310 | 400 800 400"},
        {"type_2_header_300_plus_2_5", "2", "cb_2", "2.5", "", "12 8 8 8 10 302 | 400 800 400"},
        {"beyond_16_bits", "1", "cb_2", "10", "c_a.Y=32765", "32775 18 18 18 10 300 | 400 800 400"},
        {"right_20_on_any_type", "2", "cb_1", "20", "", "10 8 8 8 10 300 | 420 820 420"},
        {"left_2_5", "1", "cb_1", "-2.5", "", "10 8 8 8 10 300 | 397 797 397"},
        {"an_empty_step_moves_nothing", "2", "cb_2", "", "", "10 8 8 8 10 300 | 400 800 400"},
        {"a_zero_step_moves_nothing", "2", "cb_1", "0", "", "10 8 8 8 10 300 | 400 800 400"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("delete from tb_gy_tdyz where fds_tdbm = '09'"), 0);
        addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout, QString::fromLatin1(c.type));
        ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
            uo_tdset *p = page(w, 1);
            if (*c.before)
                p->dw_1->modify(QString::fromLatin1(c.before));
            ASSERT_TRUE(type(p, QStringLiteral("em_1"), QString::fromLatin1(c.step)));
            ASSERT_TRUE(vq::test::click(p, QString::fromLatin1(c.button)));
            const QString got = at(p->dw_1, {"c_a.Y", "k_1.Y", "c_b.Y", "c_c.Y", "t_1.Y", "DataWindow.Header.Height"}) + QStringLiteral(" | ")
                                + at(p->dw_1, {"c_a.X", "k_1.X", "c_c.X"});
            EXPECT_EQ(got, QString::fromLatin1(c.after));
        }));
    }
}

TEST_F(MovesDb, LevellingGivesTheBandsFieldsTheFirstPositiveHeightAndItsTop)
{
    struct Case {
        const char *name, *tdbm;
        const char *heights, *tops;   // of k_1, c_b, c_c
        const char *after;            // heights, tops, detail height
    };
    const Case cases[] = {
        {"heights_60_72_80", "09", "60 72 80", "8 10 12", "60 60 60 8 8 8 64"},
        {"a_first_height_of_0", "09", "0 72 80", "8 10 12", "0 72 72 8 10 10 76"},
        {"no_height_changes_nothing", "09", "0 0 0", "8 10 12", "0 0 0 8 10 12 80"},
        {"the_receipt_levels_the_first_group_header", "01", "60 72 80", "8 10 12", "60 60 60 8 8 8 64"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList h = QString::fromLatin1(c.heights).split(u' '), t = QString::fromLatin1(c.tops).split(u' ');
        QString layout = kLayout;
        const QString band = std::string(c.tdbm) == "01" ? QStringLiteral("header.1") : QStringLiteral("detail");
        if (band != u"detail") {
            layout.replace(QStringLiteral("band=detail"), QStringLiteral("band=header.1"));
            layout.replace(QStringLiteral("table("), QStringLiteral("group(level=1 header.height=90 trailer.height=0 by=(\"c_a\" ) )\ntable("));
        }
        const char *names[] = {"k_1", "c_b", "c_c"};
        for (int i = 0; i < 3; ++i) {
            const QString obj = QStringLiteral("(name=%1 band=%2").arg(QLatin1String(names[i]), band);
            const int from = int(layout.indexOf(obj));
            ASSERT_GE(from, 0);
            const int y = int(layout.indexOf(QStringLiteral(" y=8 width=300 height=60 "), from));
            layout.replace(y, int(QStringLiteral(" y=8 width=300 height=60 ").size()), QStringLiteral(" y=%1 width=300 height=%2 ").arg(t[i], h[i]));
        }
        ASSERT_EQ(db().execute("delete from tb_gy_tdyz where fds_tdbm = '09'"), 0);
        if (band == u"detail")
            addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), layout, QStringLiteral("2"));
        else
            ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_cw_sksj_td"), layout, QString()), 1);
        ASSERT_TRUE(edit(QString::fromLatin1(c.tdbm), QString::fromUtf8(band == u"detail" ? "样张" : "收据示范"), [&](w_wztz *w) {
            uo_tdset *p = page(w, 1);
            p->cb_xm->show();
            ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_xm")));
            EXPECT_EQ(at(p->dw_1, {"k_1.Height", "c_b.Height", "c_c.Height", "k_1.Y", "c_b.Y", "c_c.Y", "DataWindow.Detail.Height"}),
                      QString::fromLatin1(c.after));
            EXPECT_EQ(p->dw_1->describe(QStringLiteral("c_a.Height")), QStringLiteral("60"));
        }));
    }
}

TEST_F(MovesDb, PointingAtAButtonShowsItsHelp)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout, QStringLiteral("2"));
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        for (const auto &[button, help] : {std::pair{"cb_2", "如果要向上移动,请输入负数"}, std::pair{"cb_1", "如果要向右移动,请输入正数"},
                                           std::pair{"cb_xm", "以左边第一列高度为基准"}}) {
            SCOPED_TRACE(button);
            QWidget *b = control(p, QString::fromLatin1(button));
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(b->mapToGlobal(QPoint(5, 5))), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(b, &move);
            processEvents();
            EXPECT_TRUE(p->st_1->isVisible());
            EXPECT_TRUE(p->st_1->text().contains(QString::fromUtf8(help)));
            p->em_1->setFocus();
            processEvents();
            EXPECT_FALSE(p->st_1->isVisible());
        }
    }));
}
