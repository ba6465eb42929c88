#include "main/kit/m_work_query.h"

#include "main/kit/mainwindow.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

ui::MenuItem *operation(ui::MenuItem *parent, const char *name, const QString &text, const QKeySequence &key,
                        const char *picture, const QString &toolbarText, const char *event)
{
    ui::MenuItem *i = parent->addItem(QString::fromLatin1(name), text);
    i->setShortcut(key);
    i->setToolbarPicture(QString::fromLatin1(picture));
    i->setToolbarText(toolbarText);
    i->on(QStringLiteral("clicked"), [i, e = QString::fromLatin1(event)] {
        if (ui::Window *w = i->parentWindow())
            w->trigger(e);
    });
    return i;
}

} // namespace

ui::Menu *m_work_query()
{
    ui::Menu *menu = ui::createMenu(QStringLiteral("m_frame"));
    menu->setObjectName(QStringLiteral("m_work_query"));
    if (ui::MenuItem *m_zldj = menu->find(QStringLiteral("m_zldj")))
        m_zldj->setText(QStringLiteral("租赁定价 "));

    ui::MenuItem *m_o = menu->addItem(QStringLiteral("m_o"), QStringLiteral("&O.操作"));
    operation(m_o, "m_251", QStringLiteral("查询定位\tCtrl+Q"), QKeySequence(Qt::CTRL | Qt::Key_Q), "Query!",
              QStringLiteral("查询定位"), "ue_action_query");
    operation(m_o, "m_241", QStringLiteral("数据打印\tCtrl+P"), QKeySequence(Qt::CTRL | Qt::Key_P), "Print!",
              QStringLiteral("数据打印"), "ue_action_print");
    m_o->addSeparator(QStringLiteral("m_-161"));
    // The key names of the moves are caption text only.
    ui::MenuItem *m_m = m_o->addItem(QStringLiteral("m_m"), QStringLiteral("&M.移动"));
    operation(m_m, "m_ctrlh", QStringLiteral("记录首      Ctrl+H"), {}, "VCRFirst!", QStringLiteral("记录首"), "ue_move_first");
    operation(m_m, "m_uparrow", QStringLiteral("上一记录  UpArrow"), {}, "VCRPrior!", QStringLiteral("上一记录  "), "ue_move_prior");
    operation(m_m, "m_downarrow", QStringLiteral("下一记录  DownArrow"), {}, "VCRNext!", QStringLiteral("下一记录"), "ue_move_next");
    operation(m_m, "m_ctrlend", QStringLiteral("记录尾      Ctrl+End"), {}, "VCRLast!", QStringLiteral("记录尾   "), "ue_move_last");
    // Return closes whatever sheet is active on the frame.
    ui::MenuItem *m_f = m_o->addItem(QStringLiteral("m_f"), QStringLiteral("&F.返回\tCtrl+F4"));
    m_f->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    m_f->setToolbarPicture(QStringLiteral("Custom039!"));
    m_f->setToolbarText(QStringLiteral("返回"));
    m_f->on(QStringLiteral("clicked"), [] {
        if (ui::isValid(mainwindow))
            mainwindow->trigger(QStringLiteral("ue_closesheet"));
    });
    return menu;
}

static const bool m_work_query_registered = ui::registerMenu(QStringLiteral("m_work_query"), [] { return m_work_query(); });

} // namespace vq
