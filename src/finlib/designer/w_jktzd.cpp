#include "finlib/designer/w_jktzd.h"

#include "main/kit/save_question.h"

#include "finlib/designer/jktzd_catalogue.h"
#include "finlib/designer/m_jktzd.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vq {

w_jktzd::w_jktzd() : ui::Window(QStringLiteral("w_jktzd"))
{
    declareSave(this, {.store = [this] { return ue_save(); },
                       .right = SaveRight::none("the notices' module has no function rights, and 设计缴款单 carries none")});
    setTitle(QStringLiteral("缴款通知单设计"));
    setSize(3648, 2384);
    im_menu = new m_jktzd;
    setMenu(im_menu);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new QMenuBar(this);
    m_bar->setObjectName(QStringLiteral("menubar"));
    m_bar->setNativeMenuBar(false);
    im_menu->fillMenuBar(m_bar);
    column->setMenuBar(m_bar);
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("client"));
    column->addWidget(area, 1);

    const QFont face(QStringLiteral("宋体"), 9);
    setFont(face);
    auto sle = [area](const char *name, int x, int y, int w, int h) {
        auto *e = new ui::SingleLineEdit(area, QString::fromLatin1(name));
        e->setPosition(x, y, w, h);
        return e;
    };
    st_1 = new ui::StaticText(area, QStringLiteral("st_1"), QStringLiteral("名称："));
    st_1->setPosition(37, 40, 165, 48);
    sle_4 = sle("sle_4", 206, 24, 567, 80);
    ddlb_1 = new ui::DropDownListBox(area, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(782, 24, 507, 876);
    ddlb_2 = new ui::DropDownListBox(area, QStringLiteral("ddlb_2"));
    ddlb_2->setPosition(1298, 24, 288, 1096);
    ddlb_3 = new ui::DropDownListBox(area, QStringLiteral("ddlb_3"));
    ddlb_3->setPosition(1595, 24, 261, 684);
    sle_bds = sle("sle_bds", 1865, 24, 1545, 84);
    sle_hhbds = sle("sle_hhbds", 1865, 24, 1545, 80);
    for (ui::SingleLineEdit *e : {sle_bds, sle_hhbds})
        e->setReadOnly(true);
    cb_2 = new ui::CommandButton(area, QStringLiteral("cb_2"), QStringLiteral("…"));
    cb_2->setPosition(3419, 24, 165, 84);

    dw_1 = new ui::DwControl(area);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(23, 112, 3561, 1984);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cbx_1 = new ui::CheckBox(area, QStringLiteral("cbx_1"), QStringLiteral("初始设置值"));
    cbx_1->setPosition(2597, 144, 402, 60);
    cbx_1->hide();
    cbx_1->setEnabled(false);
    sle_5 = sle("sle_5", 2999, 128, 585, 84);
    sle_5->hide();
    sle_5->setEnabled(false);
    dw_3 = new ui::DwControl(area);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setPosition(142, 224, 1417, 132);
    dw_3->setDataObject(QStringLiteral("d_cw_jktzd_zdxz"));
    dw_3->hide();
    cb_1 = new ui::CommandButton(area, QStringLiteral("cb_1"), QStringLiteral("none"));
    cb_1->setPosition(1303, 360, 402, 84);
    cb_1->hide();
    // The catalogue fill: nothing in the program presses this hidden button.
    cb_1->on(QStringLiteral("clicked"), [this] { cw::jktzd_fill(*dw_3->dataStore()); });

    st_2 = new ui::StaticText(area, QStringLiteral("st_2"), QStringLiteral("显示高度"));
    st_2->setPosition(14, 2124, 233, 48);
    em_dh = new ui::EditMask(area, QStringLiteral("em_dh"), QStringLiteral("###0"));
    em_dh->setPosition(256, 2104, 242, 84);
    sle_1 = sle("sle_1", 503, 2104, 2651, 84);
    sle_2 = sle("sle_2", 3150, 2104, 229, 84);
    sle_3 = sle("sle_3", 3374, 2104, 210, 84);
    for (ui::SingleLineEdit *e : {sle_2, sle_3})
        e->setReadOnly(true);
    for (QWidget *w : area->findChildren<QWidget *>())
        w->setFont(face);

    wireLoading();
    wireSaving();
    wireSelection();
    wireNames();
    wireAdding();
    wirePanel();
    wireCanvas();
}

void w_jktzd::wireLoading()
{
    declare(QStringLiteral("ue_add"));
    on(QStringLiteral("open"), [this] { opening(); });
    on(QStringLiteral("ue_add"), [this] { ue_add(); });
    // Delete on the window deletes what "删除" deletes; the key is read as held, not from the event.
    on(QStringLiteral("key"), [this] {
        if (ui::keyDown(Qt::Key_Delete))
            im_menu->m_del->click();
    });
}

void w_jktzd::opening()
{
    is_pbl = gs_workpath + gs_tdfile;
    if (!QFileInfo::exists(QString(is_pbl).replace(u'\\', u'/'))) {
        ui::messageBox(gs_ts, QStringLiteral("文件") + is_pbl + QStringLiteral("不存在,不能设置‘缴款通知单’"));
        close();
        return;
    }
    wf_create(QStringLiteral("1"));
    wf_resetvalue();
    is_syntax = dw_1->describe(QStringLiteral("datawindow.syntax"));
    f_center(this);
}

int w_jktzd::wf_create(const QString &as_dwo)
{
    if (as_dwo == u"1" || as_dwo == u"3")
        is_dwoname = QStringLiteral("d_cw_jktzd");
    else if (as_dwo == u"2")
        is_dwoname = QStringLiteral("d_cw_jktzd_td");
    QString error;
    dw_1->create(dw::libraryExport(is_pbl, is_dwoname), &error);
    dw_1->setTransObject(&sqlca());
    dw_1->insertRow(0);
    trigger(QStringLiteral("ue_title"));
    dw_1->show();
    dw_1->setObjectProperty(QStringLiteral("datawindow"), QStringLiteral("readonly"), QStringLiteral("yes"));
    wf_zd();
    wf_boder(dw_1, 1);
    em_dh->setText(dw_1->describe(QStringLiteral("DataWindow.Detail.Height")));
    wf_dwzd();
    if (as_dwo == u"3")
        is_dwoname = QStringLiteral("d_cw_jktzd_td");
    return 1;
}

void w_jktzd::ue_add()
{
    const QString code = message().StringParm;
    if (code.isEmpty())
        return;
    is_addobj = code;
}

VQ_REGISTER_WINDOW(w_jktzd);

} // namespace vq
