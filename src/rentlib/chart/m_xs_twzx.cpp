#include "runtime/core/Message.h"
#include "runtime/ui/Menu.h"

namespace vq {

namespace {

// The room cell's popup: a chosen item leaves its value in message().StringParm, which the chart
// reads once the popup has closed.
class m_xs_twzx : public ui::Menu {
public:
    m_xs_twzx() : ui::Menu(QStringLiteral("m_xs_twzx"))
    {
        ui::MenuItem *m_1 = addItem(QStringLiteral("m_1"), QStringLiteral("a1"));
        const auto item = [m_1](const QString &name, const QString &text, const QString &value) {
            m_1->addItem(name, text)->on(QStringLiteral("clicked"), [value] { message().StringParm = value; });
        };
        item(QStringLiteral("m_房产资料"), QStringLiteral("房产资料查看  "), QStringLiteral("1"));
        item(QStringLiteral("m_房产销售查看"), QStringLiteral("房产租赁信息"), QStringLiteral("2"));
        m_1->addSeparator(QStringLiteral("m_-"));
        item(QStringLiteral("m_户型图"), QStringLiteral("房间图纸"), QStringLiteral("5"));
        item(QStringLiteral("m_项目平面图"), QStringLiteral("项目图纸"), QStringLiteral("6"));
        item(QStringLiteral("m_大楼平面图"), QStringLiteral("大楼图纸"), QStringLiteral("7"));
    }
};

const bool m_xs_twzx_registered = ui::registerMenu(QStringLiteral("m_xs_twzx"), [] { return new m_xs_twzx; });

} // namespace

} // namespace vq
