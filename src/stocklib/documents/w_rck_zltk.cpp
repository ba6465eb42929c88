#include "stocklib/documents/w_rck_zltk.h"

#include "stocklib/documents/w_rck_zlck.h"

namespace vq {

w_rck_zltk::w_rck_zltk()
    : w_rck_root(QStringLiteral("w_rck_zltk"), QStringLiteral("07"), QStringLiteral("销售退库"), QStringLiteral("d_kcgl_rckzd_xstk"),
                 LinePrices::Both)
{
}

bool w_rck_zltk::wf_save_check()
{
    return customerAndHandlerGiven(dw_1);
}

VQ_REGISTER_WINDOW(w_rck_zltk);

} // namespace vq
