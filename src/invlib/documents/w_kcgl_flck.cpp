#include "invlib/documents/w_kcgl_flck.h"

namespace vq {

w_kcgl_flck::w_kcgl_flck() : w_rck_root(QStringLiteral("w_kcgl_flck"), QStringLiteral("13"), QStringLiteral("辅料出库"))
{
    dw_1->modify(QStringLiteral("fds_rckdbh_t.text='出库单号' fdd_rckrq_t.text='出库日期'"));
}

VQ_REGISTER_WINDOW(w_kcgl_flck);

} // namespace vq
