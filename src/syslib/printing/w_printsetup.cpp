// "打印设置": the page set-up of a report or print template, opened with a stru_cw_sksj. It shows
// the stored paper size and orientation, stores the choice on the catalogue row the structure names
// and sets it on the structure's DataWindow. A store that fails is rolled back and told; the
// dialog then stays open with the choice, and nothing is set on the DataWindow.
#include "syslib/printing/page_setup_frame.h"

#include "main/kit/save_question.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/w_dw_print_options.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/printing/f_printsetup.h"

#include <QTabBar>

namespace vq {

class w_printsetup : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_printsetup() : ui::wroot_sheet(QStringLiteral("w_printsetup"), ui::WindowType::Response)
    {
        declareQueryInput(this, "the settings typed are this print's");
        const PagePlacer onPage = buildPageSetupFrame(this, tab_1, tabpage_1);

        st_1 = new ui::StaticText(tabpage_1, QStringLiteral("st_1"), QStringLiteral("纸张大小(&Z):"));
        onPage(st_1, 110, 236, 340, 64);
        dw_1 = new ui::DwControl(tabpage_1);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        onPage(dw_1, 440, 216, 1000, 100);
        dw_1->setFrameStyle(QFrame::NoFrame);
        dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_1->setDataObject(QStringLiteral("d_printsetup"));
        gb_1 = new ui::GroupBox(tabpage_1, QStringLiteral("gb_1"), QStringLiteral("方向"));
        onPage(gb_1, 110, 380, 1380, 440);
        // The pictures and radio buttons lie on the page, over the group box.
        p_1 = new ui::Picture(tabpage_1, QStringLiteral("p_1"));
        onPage(p_1, 200, 480, 230, 240);
        rb_1 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_1"), QStringLiteral("纵向(&P)"));
        onPage(rb_1, 530, 560, 300, 80);
        p_2 = new ui::Picture(tabpage_1, QStringLiteral("p_2"));
        onPage(p_2, 860, 480, 230, 240);
        rb_2 = new ui::RadioButton(tabpage_1, QStringLiteral("rb_2"), QStringLiteral("横向(&L)"));
        onPage(rb_2, 1190, 560, 290, 80);
        for (QWidget *w : std::initializer_list<QWidget *>{p_1, rb_1, p_2, rb_2})
            w->raise();

        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(731, 920, 402, 96);
        cb_1->setDefaultButton(true);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(1153, 920, 402, 96);
        cb_2->setCancelButton(true);

        dw_1->on(QStringLiteral("constructor"), [this] {
            dw_1->setTransObject(&sqlca());
            dw_1->insertRow(0);
        });
        p_2->on(QStringLiteral("constructor"), [this] { p_2->setPictureName(QStringLiteral("bmp\\横向.bmp")); });
        p_1->on(QStringLiteral("constructor"), [this] { p_1->setPictureName(QStringLiteral("bmp\\纵向.bmp")); });
        rb_1->on(QStringLiteral("constructor"), [this] { rb_1->setChecked(true); });
        for (ui::EventHost *c : std::initializer_list<ui::EventHost *>{dw_1, p_2, p_1, rb_1})
            c->trigger(QStringLiteral("constructor"));

        replace(QStringLiteral("open"), [this] { open(); });
        cb_1->on(QStringLiteral("clicked"), [this] { confirm(); });
        cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    }

    ui::stru_cw_sksj istru_cw_sksj;
    QString is_bbbm;

    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::GroupBox *gb_1 = nullptr;
    ui::Picture *p_1 = nullptr;
    ui::RadioButton *rb_1 = nullptr;
    ui::Picture *p_2 = nullptr;
    ui::RadioButton *rb_2 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;

private:
    void open()
    {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        istru_cw_sksj = message().PowerObjectParm.value<ui::stru_cw_sksj>();
        is_bbbm = istru_cw_sksj.bbbm;
        const PageSetup stored = storedPageSetup(istru_cw_sksj.sklx, is_bbbm);
        dw_1->setItem(1, QStringLiteral("aaa"), stored.paper);
        if (stored.orientation == 1)
            rb_2->setChecked(true);
    }

    void confirm()
    {
        if (dw_1->acceptText() != 1)
            return;
        PageSetup chosen;
        chosen.paper = dw_1->getItemNumber(1, QStringLiteral("aaa")).toLongLong();
        chosen.orientation = rb_1->isChecked() ? 2 : 1;
        if (storePageSetup(istru_cw_sksj.sklx, is_bbbm, chosen) == -1) {
            ui::messageBox(gs_ts, QStringLiteral("保存失败！"));
            return;
        }
        ui::DwControl *target = istru_cw_sksj.dw1;
        // A page built from a layout's text counts as much as one named by its object.
        if (target && target->dataStore()->isValid()) {
            target->setRedraw(false);
            applyPageSetup(target, chosen);
            target->setRedraw(true);
        }
        close();
    }
};

VQ_REGISTER_WINDOW(w_printsetup);

} // namespace vq

#include "w_printsetup.moc"
