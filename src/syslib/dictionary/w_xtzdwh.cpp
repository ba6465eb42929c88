#include "syslib/dictionary/w_xtzdwh.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/dictionary/uo_treeview.h"

#include <QFileInfo>

namespace vq {

w_xtzdwh::w_xtzdwh() : ui::wroot_sheet(QStringLiteral("w_xtzdwh"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("数据字典维护"));
    setTag(QStringLiteral("系统字典"));
    typedWorkOptOut(this, "a tree of the dictionary's kinds: a kind's entries are typed in the dialog 确定 opens");
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(2176, 1544);
    setFixedSize(size());

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(41, 28, 2053, 1244);
    auto *tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("系统字典选择"));
    tabpage_1->setPictureName(QStringLiteral("Custom087!"));
    tab_1->openTab(tabpage_1);
    // The page is only the frame behind the tree, which sits on the window.
    tv_1 = new uo_treeview(this, QStringLiteral("tv_1"), QStringLiteral("d_treeview_zdwh"),
                           {QStringLiteral("CrossTab!"), QStringLiteral("DataWindow1!")});
    tv_1->setPosition(82, 168, 1970, 1064);
    tv_1->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(1230, 1300, 402, 84);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1637, 1300, 402, 84);
    setTabOrder(tv_1, cb_1);
    setTabOrder(cb_1, cb_2);

    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) {
        ui::TreeViewItem item;
        if (tv_1->getItem(a.value(1).toLongLong(), item) == 1 && item.level == 2)
            is_fds_bm = item.data.toString();
    });
    tv_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        const long handle = a.value(0).toLongLong();
        ui::TreeViewItem item;
        if (handle < 1 || tv_1->getItem(handle, item) != 1)
            return;
        if (!item.children)
            openEntries();
    });
    cb_1->on(QStringLiteral("clicked"), [this] { openEntries(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });

    declare(QStringLiteral("ue_keydown"));
    on(QStringLiteral("key"), [this](const QVariantList &a) { trigger(QStringLiteral("ue_keydown"), a); });
    on(QStringLiteral("ue_keydown"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_F1)
            trigger(QStringLiteral("ue_help"));
    });
    // The help a sheet's 系统帮助 shows: the program's file at the entry the tag names.
    declare(QStringLiteral("ue_help"));
    on(QStringLiteral("ue_help"), [this] {
        const QString file = QStringLiteral("help\\zomahelp.hlp");
        if (QFileInfo::exists(workPath(gs_workpath, file)))
            ui::showHelp(file, tag());
    });

    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        f_center(this);
        setTitle(sappname + QStringLiteral("-") + QStringLiteral("数据字典维护"));
    });
}

void w_xtzdwh::openEntries()
{
    if (text::trim(is_fds_bm).isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择项目"));
        return;
    }
    ui::openWindow(QStringLiteral("w_zdwh"), is_fds_bm, this);
}

VQ_REGISTER_WINDOW(w_xtzdwh);

} // namespace vq
