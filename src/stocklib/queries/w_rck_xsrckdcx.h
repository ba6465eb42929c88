#pragma once
// "销售入出库单查询": the approved sales issues and sales returns of a period, narrowed to one type,
// handler and warehouse, each with its amount, cost and gross profit, and below the rows the
// totals, issues counted in and returns out; a double-click opens a document's print view.

#include "stocklib/queries/handler_query.h"

namespace vq {

class w_rck_xsrckdcx : public HandlerQuery {
    Q_OBJECT
public:
    w_rck_xsrckdcx();

    int wf_setwhere() override;
};

} // namespace vq
