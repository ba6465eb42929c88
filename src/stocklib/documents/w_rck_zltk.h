#pragma once
// "销售退库": parts a customer brings back into a warehouse (type "07", a receipt), with the customer
// and the handler in its own header. Its lines show both the receipt and the return price, and take
// shelf and batch.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_rck_zltk : public w_rck_root {
    Q_OBJECT
public:
    w_rck_zltk();

protected:
    bool wf_save_check() override;
};

} // namespace vq
