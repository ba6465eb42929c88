#pragma once
// "采购、退货单查询": the approved purchase receipts and returns to supplier of a period, narrowed
// to one type, supplier, buyer and warehouse; a double-click opens a document's print view.

#include "stocklib/queries/woot_query.h"

namespace vq {

class CriteriaList;
class uo_ckxz;
class uo_comctl_datetime;

class w_rck_cgrckdcx : public woot_query {
    Q_OBJECT
public:
    w_rck_cgrckdcx();

    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    CriteriaList *ddlb_5;   // supplier
    uo_ckxz *uo_3;
    CriteriaList *ddlb_3;   // buyer
    CriteriaList *ddlb_2;   // type

    int wf_setwhere() override;
    QString wf_getbz() override;
};

} // namespace vq
