// Pictures of "套打位置调整" on the receipt page: fields selected, the alignment and border menu
// open over a field, the print field chooser open; and of its page-height dialog.

#include "EditorFixture.h"

#include "syslib/templates/m_td.h"

#include <QComboBox>
#include <QMenu>
#include <QPainter>

using namespace vq;
using namespace vq::test;

TEST_F(EditorDb, PicturesOfTheEditorAndItsDialogs)
{
    ASSERT_TRUE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        ui::DwControl *dw = p->dw_1;
        click(dw, middle(dw, QStringLiteral("fds_khmc")));
        click(dw, middle(dw, QStringLiteral("fds_sjh")), true);
        click(dw, middle(dw, QStringLiteral("fdn_mxje")), true);
        EXPECT_FALSE(shot(w, QStringLiteral("w_wztz_selection.png")).isEmpty());

        // The menu as it stands over the right-clicked field, drawn into the window's picture.
        responder.answerPopup(QString());
        const QPoint at = middle(dw, QStringLiteral("tb_zl_ejfyb_fds_ejfymc"));
        rightClick(dw, at);
        QMenu menu;
        for (ui::MenuItem *i : p->im_dx->items())
            menu.addAction(i->action());
        menu.adjustSize();
        QPixmap picture = w->grab();
        {
            QPainter painter(&picture);
            const QPoint where = dw->viewport()->mapTo(w, ui::units::toPixels(at));
            menu.render(&painter, where);
        }
        EXPECT_TRUE(picture.save(QStringLiteral(VQ_BINARY_DIR "/test-output/w_wztz_popup.png")));

        dw->modify(QStringLiteral("fds_sjh.Tag='收据号' fds_khmc.Tag='客户名称' fdd_sfrq.Tag='收费日期' fdn_mxje.Tag='金额'"));
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_5")));
        EXPECT_FALSE(shot(w, QStringLiteral("w_wztz_chooser.png")).isEmpty());
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_9")));

        responder.onWindow(QStringLiteral("w_printsz"), [&](ui::Window *d) {
            d->show();
            processEvents();
            EXPECT_FALSE(shot(d, QStringLiteral("w_printsz.png")).isEmpty());
            d->forceClose();
        });
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_6")));
    }));
}
