#include "stocklib/documents/w_rck_jzrk.h"

namespace vq {

w_rck_jzrk::w_rck_jzrk() : w_rck_root(QStringLiteral("w_rck_jzrk"), QStringLiteral("01"))
{
}

VQ_REGISTER_WINDOW(w_rck_jzrk);

} // namespace vq
