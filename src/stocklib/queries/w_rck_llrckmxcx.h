#pragma once
// "入出库明细查询": the lines of approved documents of every type, receipts in black and issues in
// red, narrowed by period, type, warehouse and the part search.

#include "stocklib/queries/woot_query.h"

namespace vq {

namespace ui {
class SingleLineEdit;
}
class CriteriaList;
class uo_ckxz;
class uo_comctl_datetime;

class w_rck_llrckmxcx : public woot_query {
    Q_OBJECT
public:
    w_rck_llrckmxcx();

    ui::SingleLineEdit *sle_1;
    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    uo_ckxz *uo_3;
    CriteriaList *ddlb_2;   // type

    int wf_setwhere() override;
    QString wf_getbz() override;
};

} // namespace vq
