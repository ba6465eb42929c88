#pragma once
// One ancillary-facility line handed from the facilities window to the batch room entry.

#include "runtime/core/Decimal.h"

#include <QString>

namespace vq {

struct gs_fsxx {
    QString as_xh;   // line number as text, "1" for the first
    QString as_mc;   // facility name
    Decimal ad_mj;   // area, 0 when the line has none
    Decimal ad_dj;   // unit price
    Decimal ad_zj;   // total price
};

} // namespace vq
