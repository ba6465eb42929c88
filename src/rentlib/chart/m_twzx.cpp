#include "runtime/core/Message.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"

#include <QKeySequence>

namespace vq {

namespace {

// The chart window's menu bar: contents, the viewers, printing, drawings, sealing and closing.
class m_twzx : public ui::Menu {
public:
    m_twzx() : ui::Menu(QStringLiteral("m_twzx"))
    {
        ui::MenuItem *view = addItem(QStringLiteral("m_查看"), QStringLiteral("(&F)查看"));
        fires(view->addItem(QStringLiteral("m_显示内容设置"), QStringLiteral("显示内容设置")), QStringLiteral("ue_action_query"));
        view->addSeparator(QStringLiteral("m_-"));
        fires(view->addItem(QStringLiteral("m_"), QStringLiteral("房间资料")), QStringLiteral("ue_ck"), QStringLiteral("2"));
        fires(view->addItem(QStringLiteral("m_租赁信息"), QStringLiteral("租赁信息")), QStringLiteral("ue_ck"), QStringLiteral("3"));

        ui::MenuItem *cs = addItem(QStringLiteral("m_cs"), QStringLiteral("(&S)打印参数"));
        fires(cs->addItem(QStringLiteral("m_打印设置"), QStringLiteral("打印设置")), QStringLiteral("ue_dysz"));
        ui::MenuItem *preview = cs->addItem(QStringLiteral("m_打印预览"), QStringLiteral("打印预览   \tCtrl+Y"));
        preview->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
        fires(preview, QStringLiteral("ue_action_preview"));
        ui::MenuItem *print = cs->addItem(QStringLiteral("m_打印"), QStringLiteral("打印\tCtrl+P"));
        print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
        fires(print, QStringLiteral("ue_action_print"));

        ui::MenuItem *drawings = addItem(QStringLiteral("m_算价单设置"), QStringLiteral("(&W)图纸"));
        fires(drawings->addItem(QStringLiteral("m_xm"), QStringLiteral("项目图纸          ")), QStringLiteral("ue_tz"), QStringLiteral("6"));
        fires(drawings->addItem(QStringLiteral("m_dl"), QStringLiteral("大楼图纸")), QStringLiteral("ue_tz"), QStringLiteral("7"));
        fires(drawings->addItem(QStringLiteral("m_fjtz"), QStringLiteral("房间图纸")), QStringLiteral("ue_tz"), QStringLiteral("5"));

        addItem(QStringLiteral("m_逢房处理"), QStringLiteral("(&K)封房处理"))->on(QStringLiteral("clicked"), [] {
            ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("封房处理"));
        });
        ui::MenuItem *close = addItem(QStringLiteral("m_关闭"), QStringLiteral("(&Q)关闭"));
        close->on(QStringLiteral("clicked"), [close] {
            if (ui::Window *w = close->parentWindow())
                w->close();
        });
    }

private:
    // The item hands `parm` to the window in the message object and triggers the window's event.
    static void fires(ui::MenuItem *item, const QString &event, const QString &parm = QString())
    {
        item->on(QStringLiteral("clicked"), [item, event, parm] {
            ui::Window *w = item->parentWindow();
            if (!w)
                return;
            if (!parm.isNull())
                message().StringParm = parm;
            w->trigger(event);
        });
    }
};

const bool m_twzx_registered = ui::registerMenu(QStringLiteral("m_twzx"), [] { return new m_twzx; });

} // namespace

} // namespace vq
