#include "finlib/meters/m_cw_ybnew.h"

#include "runtime/core/Message.h"

namespace vq {

m_cw_ybnew::m_cw_ybnew() : ui::Menu(QStringLiteral("m_cw_ybnew"))
{
    m_a = addItem(QStringLiteral("m_a"), QStringLiteral("a"));
    m_tjtj = m_a->addItem(QStringLiteral("m_添加同级"), QStringLiteral("添加同级"));
    m_tjtj->on(QStringLiteral("clicked"), [] { message().StringParm = QStringLiteral("1"); });
    m_sep = m_a->addSeparator(QStringLiteral("m_-"));
    m_tjxj = m_a->addItem(QStringLiteral("m_添加下级"), QStringLiteral("添加下级"));
    m_tjxj->on(QStringLiteral("clicked"), [] { message().StringParm = QStringLiteral("2"); });
}

static const bool m_cw_ybnew_registered = ui::registerMenu(QStringLiteral("m_cw_ybnew"), [] { return new m_cw_ybnew; });

} // namespace vq
