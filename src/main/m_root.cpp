#include "main/m_root.h"

#include "main/mainwindow.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

ui::MenuItem *newItem(ui::MenuItem *parent, const char *name, const QString &text, const QKeySequence &key = {})
{
    ui::MenuItem *i = parent->addItem(QString::fromLatin1(name), text);
    i->setShortcut(key);
    return i;
}

void toolbarButton(ui::MenuItem *i, const QString &picture, const QString &text, int order)
{
    i->setToolbarPicture(picture);
    i->setToolbarText(text);
    i->setToolbarOrder(order);
    i->setToolbarSpace(true);
}

} // namespace

m_root::m_root(const QString &className) : ui::Menu(className)
{
    m_system = addItem(QStringLiteral("m_system"), QStringLiteral("&S.系统"));
    ui::MenuItem *closesheet = newItem(m_system, "m_system_closesheet", QStringLiteral("&C.关闭窗口\tCtrl+F4"),
                                    QKeySequence(Qt::CTRL | Qt::Key_F4));
    closesheet->setVisible(false);
    closesheet->setToolbarItemVisible(false);
    closesheet->on(QStringLiteral("clicked"), [] {
        if (ui::isValid(mainwindow))
            mainwindow->trigger(QStringLiteral("ue_closesheet"));
    });
    newItem(m_system, "m_system_closeall", QStringLiteral("&A.关闭所有窗口"))->setVisible(false);
    m_system->addSeparator(QStringLiteral("m_system_1"))->setVisible(false);
    newItem(m_system, "m_system_printset", QStringLiteral("&T.打印机设置"));
    newItem(m_system, "m_system_printscreen", QStringLiteral("&R.屏幕打印\tShift+P"), QKeySequence(Qt::SHIFT | Qt::Key_P));
    newItem(m_system, "m_system_barset", QStringLiteral("&B.工具条设置"));

    m_window = addItem(QStringLiteral("m_window"), QStringLiteral("&W.窗口"));
    m_window->setVisible(false);
    m_window->setShiftToRight(true);
    newItem(m_window, "m_window_cascade", QStringLiteral("&C.级联排列\tShift+F5"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    newItem(m_window, "m_window_htile", QStringLiteral("&H.水平排列"));
    newItem(m_window, "m_window_vtile", QStringLiteral("&V.垂直排列\tShift+F4"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    newItem(m_window, "m_window_layer", QStringLiteral("&F.窗口铺满"));
    m_window->addSeparator(QStringLiteral("m_window_1"));
    newItem(m_window, "m_window_arrangeicons", QStringLiteral("&I.排列图标"));
    for (ui::MenuItem *i : m_window->items())
        i->setToolbarItemVisible(false);

    m_help = addItem(QStringLiteral("m_help"), QStringLiteral("&H.帮助"));
    m_help->setShiftToRight(true);
    ui::MenuItem *sys = newItem(m_help, "m_help_sys", QStringLiteral("&S.系统帮助\tF1"), QKeySequence(Qt::Key_F1));
    toolbarButton(sys, QStringLiteral("Help!"), QStringLiteral("系统帮助"), 88);
    sys->declare(QStringLiteral("clicked"));
    newItem(m_help, "m_help_tutorial", QStringLiteral("&T.使用教程"))->setVisible(false);
    m_help->addSeparator(QStringLiteral("m_help_1"));
    ui::MenuItem *about = newItem(m_help, "m_help_about", QStringLiteral("&A.版权信息"));
    about->on(QStringLiteral("clicked"), [] { ui::openWindow(QStringLiteral("w_about")); });
    ui::MenuItem *calc = newItem(m_help, "m_help_calc", QStringLiteral("&C.计算器\tCtrl+F12"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    toolbarButton(calc, QStringLiteral("Compute!"), QStringLiteral("计算器"), 98);
}

} // namespace vq
