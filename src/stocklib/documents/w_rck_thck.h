#pragma once
// "退货出库": parts going back from a warehouse to their supplier (type "03"), with the supplier and
// the handler in its own header. The supplier list starts with an entry that adds a supplier on
// the spot; with only one supplier in use New chooses it. The return date is kept in fdd_szrq too.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_rck_thck : public w_rck_root {
    Q_OBJECT
public:
    w_rck_thck();

protected:
    bool wf_save_check() override;

private:
    int headerChanged(const QString &column, const QString &data);
};

} // namespace vq
