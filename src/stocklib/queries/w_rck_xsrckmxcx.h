#pragma once
// "销售入出明细查询": the lines of approved sales issues and sales returns, with the part's record and
// the running balance, narrowed by period, type, handler, warehouse and a part search (a Chinese
// text searches names, a number part numbers, anything else mnemonic codes).

#include "stocklib/queries/woot_query.h"

namespace vq {

namespace ui {
class SingleLineEdit;
}
class CriteriaList;
class uo_ckxz;
class uo_comctl_datetime;

class w_rck_xsrckmxcx : public woot_query {
    Q_OBJECT
public:
    w_rck_xsrckmxcx();

    ui::SingleLineEdit *sle_1;
    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    uo_ckxz *uo_3;
    CriteriaList *ddlb_3;   // handler
    CriteriaList *ddlb_2;   // type

    int wf_setwhere() override;
    QString wf_getbz() override;
};

} // namespace vq
