#pragma once
// "销售入出库单查询": the approved sales issues and sales returns of a period, narrowed to one type,
// handler and warehouse, each with its amount, cost and gross profit, and below the rows the
// totals, issues counted in and returns out; a double-click opens a document's print view.

#include "stocklib/queries/woot_query.h"

namespace vq {

class CriteriaList;
class uo_ckxz;
class uo_comctl_datetime;

class w_rck_xsrckdcx : public woot_query {
    Q_OBJECT
public:
    w_rck_xsrckdcx();

    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    uo_ckxz *uo_3;
    CriteriaList *ddlb_3;   // handler
    CriteriaList *ddlb_2;   // type

    int wf_setwhere() override;
    QString wf_getbz() override;
};

} // namespace vq
