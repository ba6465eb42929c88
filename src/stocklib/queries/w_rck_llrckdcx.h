#pragma once
// "领料、退料单查询": the approved requisitions and material returns, with opening stock, purchase
// receipts and returns to supplier, of a period, narrowed to one type, handler and warehouse; each
// with its repair order's customer, work order and plate, its cost and margin, and below the rows
// the totals, issues counted in and receipts out.

#include "stocklib/queries/handler_query.h"

namespace vq {

class w_rck_llrckdcx : public HandlerQuery {
    Q_OBJECT
public:
    w_rck_llrckdcx();

    int wf_setwhere() override;
};

} // namespace vq
