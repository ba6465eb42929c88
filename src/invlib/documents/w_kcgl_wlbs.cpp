#include "invlib/documents/w_kcgl_wlbs.h"

#include "syslib/settings/uo_cmd_help.h"

namespace vq {

w_kcgl_wlbs::w_kcgl_wlbs() : w_rck_root(QStringLiteral("w_kcgl_wlbs"), QStringLiteral("12"), QStringLiteral("报损处理"))
{
    dw_1->modify(QStringLiteral("fds_rckdbh_t.text='报损单号' fdd_rckrq_t.text='报损日期'"));
    pb_4->setVisible(false);
    pb_4->setEnabled(false);
}

VQ_REGISTER_WINDOW(w_kcgl_wlbs);

} // namespace vq
