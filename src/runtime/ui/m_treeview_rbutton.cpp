#include "m_treeview_rbutton.h"

#include "runtime/core/Message.h"

namespace vq::ui {

m_treeview_rbutton::m_treeview_rbutton() : Menu(QStringLiteral("m_treeview_rbutton"))
{
    m_1 = addItem(QStringLiteral("m_1"), QStringLiteral("树"));
    m_expandall = m_1->addItem(QStringLiteral("m_expandall"), QStringLiteral("全部展开"));
    m_expandall->on(QStringLiteral("clicked"), [] { message().StringParm = QStringLiteral("expandall"); });
    m_unexpandall = m_1->addItem(QStringLiteral("m_unexpandall"), QStringLiteral("全部折叠"));
    m_unexpandall->on(QStringLiteral("clicked"), [] { message().StringParm = QStringLiteral("unexpandall"); });
}

} // namespace vq::ui
