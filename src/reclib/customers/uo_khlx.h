#pragma once
// The customer panel of the registration dialog (placed there as uo_kh): the person form
// d_zl_khda_dx, the household form d_zl_khda_xz_jt and the company form d_zl_khda_gs over one set
// of rows. Updating idw_kh writes its row to tb_zl_khdab and commits nothing by itself.
// Enter in a form raises ue_getcol with the column it leaves, so the dialog can move on from the
// panel's last columns.

#include "reclib/customers/uo_khlx_base.h"

namespace vq {

class uo_khlx : public uo_khlx_base {
public:
    explicit uo_khlx(QWidget *parent);

    // Accepts the pending edits of dw_jt, dw_gs and dw_kh.
    void ue_saveAccept();
};

} // namespace vq
