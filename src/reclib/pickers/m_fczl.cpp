#include "reclib/pickers/m_fczl.h"

#include "runtime/core/Message.h"

namespace vq {

m_fczl::m_fczl() : ui::Menu(QStringLiteral("m_fczl"))
{
    m_a = addItem(QStringLiteral("m_a"), QStringLiteral("a"));
    const auto reply = [this](const QString &name, const QString &text, const QString &code) {
        ui::MenuItem *item = m_a->addItem(name, text);
        item->on(QStringLiteral("clicked"), [code] { message().StringParm = code; });
        return item;
    };
    m_fc = reply(QStringLiteral("m_fc"), QStringLiteral("房产资料"), QStringLiteral("fczl"));
    m_13 = m_a->addItem(QStringLiteral("m_13"), QString());
    m_yzzl = reply(QStringLiteral("m_yzzl"), QStringLiteral("业主资料"), QStringLiteral("yzzl"));
    m_zhzl = reply(QStringLiteral("m_zhzl"), QStringLiteral("住户资料"), QStringLiteral("zhzl"));
    m_16 = m_a->addSeparator(QStringLiteral("m_16"));
    m_zlzl = reply(QStringLiteral("m_zlzl"), QStringLiteral("租赁资料"), QStringLiteral("zlzl"));
}

static const bool m_fczl_registered = ui::registerMenu(QStringLiteral("m_fczl"), [] { return new m_fczl; });

} // namespace vq
