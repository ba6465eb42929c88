#pragma once
// "采购入库": parts bought from a supplier received into a warehouse (type "02"), with the supplier,
// the invoice kind and the buyer in its own header; a supplier can be added from the supplier list.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_rck_cgrk : public w_rck_root {
    Q_OBJECT
public:
    w_rck_cgrk();

protected:
    bool wf_save_check() override;

private:
    int headerChanged(const QString &column, const QString &data);
};

} // namespace vq
