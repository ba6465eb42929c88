#pragma once
// The customer panel of the console's lease page (placed there as uo_kh): the common form
// d_zl_khda_all, the personal form d_zl_khda_jt_all and the company form d_zl_khda_gs_all over one
// set of rows; its name label reads "客户名称".

#include "reclib/customers/uo_khlx_base.h"

namespace vq {

class uo_khlx_all : public uo_khlx_base {
public:
    explicit uo_khlx_all(QWidget *parent);
};

} // namespace vq
