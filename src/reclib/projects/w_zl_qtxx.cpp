#include "reclib/projects/w_zl_qtxx.h"

#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "reclib/projects/str_zl_detail.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/uo_dw.h"

namespace vq {

w_zl_qtxx::w_zl_qtxx() : ui::wroot_sheet(QStringLiteral("w_zl_qtxx"), ui::WindowType::Response)
{
    // The counts are the building record's: stored under the project window's save right.
    declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                       .right = SaveRight::id(QString::fromLatin1(kZlSaveRight))});
    setMenuClassName(QString());
    setTitle(QStringLiteral("其他信息维护"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(2222, 1516);
    setFixedSize(size());

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QString());
    gb_1->setPosition(50, 20, 2085, 1240);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(59, 36, 2066, 1216);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("其他信息"));
    tabpage_1->setPictureName(QStringLiteral("QueryGovernor!"));
    tab_1->openTab(tabpage_1);
    dw_master = new ui::uo_dw(this, QStringLiteral("dw_master"));
    dw_master->setPosition(96, 220, 1966, 932);
    dw_master->setFrameShape(QFrame::NoFrame);
    dw_master->setDataObject(QStringLiteral("d_zl_qtxx"));
    dw_master->setTransObject(&sqlca());
    dw_master->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存[&S]"));
    cb_1->setPosition(1321, 1288, 402, 84);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&X)"));
    cb_2->setPosition(1723, 1288, 402, 84);

    dw_master->replace(QStringLiteral("ue_enter"), [this] {
        dw_master->pressKey(Qt::Key_Tab);
        return 1;
    });
    // The save tells its own outcome.
    dw_master->on(QStringLiteral("dberror"), [] { return 1; });
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });

    on(QStringLiteral("open"), [this] {
        if (mainwindow)
            mainwindow->post(QStringLiteral("ue_setbar"), {0, 0});
        setTitle(sappname + QStringLiteral("-") + title());
        const str_zl_detail parm = zl_detailParm();
        is_dlbm = parm.code;
        dw_master->retrieve({is_dlbm});
        const bool writable = parm.editing && zl_maySave();
        dw_master->setEditMode(writable);
        dw_master->setReadOnly(!writable);
        cb_1->setEnabled(writable);
    });
}

void w_zl_qtxx::save()
{
    dw_master->acceptText();
    Transaction &t = sqlca();
    // The building may have been deleted since the window opened: nothing is written for it then.
    const bool live = dw_master->rowCount() > 0
                      && t.selectValue(QStringLiteral("select count(*) from tb_zl_dlb where fds_dlbm = ? and fdb_scbs = 0"), {is_dlbm})
                                 .toInt()
                             > 0;
    if (!live) {
        ui::messageBox(gs_ts, QStringLiteral("该大楼已被删除，不能保存!"), ui::Icon::StopSign);
        return;
    }
    if (dw_master->update() == 1 && t.commit() == 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
        return;
    }
    t.rollback();
    ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
}

VQ_REGISTER_WINDOW(w_zl_qtxx);

} // namespace vq
