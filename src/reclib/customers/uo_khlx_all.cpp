#include "reclib/customers/uo_khlx_all.h"

namespace vq {

uo_khlx_all::uo_khlx_all(QWidget *parent)
    : uo_khlx_base(parent, QStringLiteral("uo_khlx_all"), QStringLiteral("d_zl_khda_all"), QStringLiteral("d_zl_khda_jt_all"),
                   QStringLiteral("d_zl_khda_gs_all"))
{
}

static const bool uo_khlx_all_registered =
    ui::registerUserObject(QStringLiteral("uo_khlx_all"), [](QWidget *parent) { return new uo_khlx_all(parent); });

} // namespace vq
