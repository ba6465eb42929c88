#include "main/w_frame.h"

#include "fun/globals.h"
#include "main/halt.h"
#include "main/login_window.h"
#include "main/vqhome.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <QFrame>
#include <QVBoxLayout>

namespace vq {

namespace {

void setRights(ui::MenuItem *item, const QSet<QString> &modules, bool all)
{
    for (ui::MenuItem *child : item->items()) {
        const QString tag = child->tag().trimmed();
        if (!tag.isEmpty())
            child->setRightAllowed(all || modules.contains(tag));
        setRights(child, modules, all);
    }
}

} // namespace

w_frame::w_frame() : ui::Frame(QStringLiteral("w_frame"))
{
    declare(QStringLiteral("ue_power"));
    declare(QStringLiteral("ue_closeall"));
    on(QStringLiteral("ue_power"), [this] {
        wf_power();
        wf_mk(QStringLiteral("00"));
    });
    on(QStringLiteral("ue_closeall"), [this] { wf_closeall(); });
    // The sheet menus' "返回" (Ctrl+F4) closes the active sheet through its own closequery.
    on(QStringLiteral("ue_closesheet"), [this] {
        if (ui::Window *sheet = activeSheet())
            sheet->close();
    });

    on(QStringLiteral("open"), [this] {
        // One copy of the program per work folder.
        if (!lockSingleInstance(gs_workpath)) {
            ui::messageBox(sappname, sappname + QStringLiteral("正在运行, 不允许多次启动."), ui::Icon::StopSign);
            halt();
            return;
        }
        setTitle(sappname);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        setMenu(ui::createMenu(QStringLiteral("m_frame")));
        setSize(4400, 2800);
        setWindowState(Qt::WindowMaximized);
        mainwindow = this;
    });
    on(QStringLiteral("closequery"), [this] {
        if (gs_czybm.isEmpty())
            return 0;
        if (ui::messageBox(sappname, QStringLiteral("结束 ") + sappname + QStringLiteral("?"), ui::Icon::Question,
                           ui::Buttons::YesNo) != 1)
            return 1;
        Transaction &t = sqlca();
        dw::DataStore log(QStringLiteral("d_tb_czy_usesys_log"));
        log.setTransObject(&t);
        const int row = log.insertRow(0);
        setLoginLogRow(log, row, gs_czybm, gs_czyxm, QString(), workstationNow(), QStringLiteral("退出系统"));
        if (log.update() == 1)
            t.commit();
        else
            t.rollback();
        m_exitConfirmed = true;
        return 0;
    });
    on(QStringLiteral("close"), [this] {
        if (mainwindow == this)
            mainwindow = nullptr;
        if (m_exitConfirmed)
            halt();
    });
}

void w_frame::wf_power()
{
    ui::Menu *m = menu();
    if (!m)
        return;
    QSet<QString> modules;
    const bool all = gs_czybm == SuperUserCode;
    if (!all) {
        auto c = sqlca().open(QStringLiteral("select distinct mk_id from user_power where user_id = ?"), {gs_czybm});
        while (c->fetch() == 0)
            modules.insert(c->value(0).toString().trimmed());
    }
    setRights(m, modules, all);
}

void w_frame::wf_mk(const QString &parent)
{
    // No module has buttons yet: the bar is rebuilt empty.
    Q_UNUSED(parent);
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("uo_mk"));
    new QVBoxLayout(bar);
    bar->hide();
    QWidget *old = moduleBar();
    setModuleBar(bar);
    if (old)
        old->deleteLater();
}

void w_frame::wf_closeall()
{
    closeAllSheets();
}

VQ_REGISTER_WINDOW(w_frame);

} // namespace vq
