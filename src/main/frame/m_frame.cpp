#include "main/frame/m_frame.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/frame/m_frame_groups.h"
#include "main/start/vqhome.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

// The re-login item: sheets closed, the exit row on record, then w_relogin.
void relogin()
{
    // A window that refused to close would stay open under the next operator with this one's
    // rights: the operator stays until every sheet and window of the frame's kind is closed, and the
    // first kept open stops the others being asked.
    if (auto *frame = dynamic_cast<ui::Frame *>(mainwindow.data()); frame && !frame->closeSheetsForExit())
        return;
    const QString zxtmc = profileString(sinifile, QStringLiteral("Application"), QStringLiteral("zxtmc"), QString());
    Transaction &t = sqlca();
    // The name is cut to the column's 8 bytes, as the login cuts it, so that a long name loses no exit row.
    t.execute(QStringLiteral("insert into tb_gy_login (fdsczybh, fdsczyxm, fdshostname, fdsapp_name, fddenter, fdsmemo) "
                             "values (?, ?, ?, ?, ?, ?)"),
              {gs_czybm, text::left(gs_czyxm, 8), QStringLiteral(""), zxtmc, get_datetime(), QStringLiteral("退出系统")});
    if (t.SQLCode == 0)
        t.commit();
    else
        t.rollback();
    ui::openWindow(QStringLiteral("w_relogin"));
}

} // namespace

m_frame::m_frame() : m_root(QStringLiteral("m_frame"))
{
    m_system->addSeparator(QStringLiteral("m_sp1"));
    ui::MenuItem *m_l = m_system->addItem(QStringLiteral("m_l"), QStringLiteral("&L.重新登录"));
    m_l->setMicroHelp(QStringLiteral("重新登录"));
    m_l->on(QStringLiteral("clicked"), [] { relogin(); });
    ui::MenuItem *m_g = m_system->addItem(QStringLiteral("m_g"), QStringLiteral("&G.自改密码"));
    m_g->setMicroHelp(QStringLiteral("自改密码"));
    m_g->on(QStringLiteral("clicked"), [] { ui::openWindow(QStringLiteral("w_pass")); });
    m_system->addSeparator(QStringLiteral("m_sp2"));
    ui::MenuItem *m_x = m_system->addItem(QStringLiteral("m_x"), QStringLiteral("&X.退出系统"));
    m_x->setMicroHelp(QStringLiteral("退出系统"));
    m_x->on(QStringLiteral("clicked"), [this] {
        if (ui::Window *w = parentWindow())
            w->close();
    });

    // The business groups; on the main menu the window drop-down keeps its place after System.
    m_window->setShiftToRight(false);
    m_frame_groups(this);
}

static const bool m_frame_registered = ui::registerMenu(QStringLiteral("m_frame"), [] { return new m_frame; });

} // namespace vq
