#pragma once
// "领料、退料单查询": the approved requisitions and material returns, with opening stock, purchase
// receipts and returns to supplier, of a period, narrowed to one type, handler and warehouse; each
// with its repair order's customer, work order and plate, its cost and margin, and below the rows
// the totals, issues counted in and receipts out.

#include "stocklib/queries/woot_query.h"

namespace vq {

class CriteriaList;
class uo_ckxz;
class uo_comctl_datetime;

class w_rck_llrckdcx : public woot_query {
    Q_OBJECT
public:
    w_rck_llrckdcx();

    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    uo_ckxz *uo_3;
    CriteriaList *ddlb_3;   // handler
    CriteriaList *ddlb_2;   // type

    int wf_setwhere() override;
    QString wf_getbz() override;
};

} // namespace vq
