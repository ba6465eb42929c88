#include "finlib/m_jktzd.h"

namespace vq {

m_jktzd::m_jktzd() : ui::Menu(QStringLiteral("m_jktzd")) {}

static const bool m_jktzd_registered = ui::registerMenu(QStringLiteral("m_jktzd"), [] { return new m_jktzd; });

} // namespace vq
