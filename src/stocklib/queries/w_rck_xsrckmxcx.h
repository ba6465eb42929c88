#pragma once
// "销售入出明细查询": the lines of approved sales issues and sales returns, with the part's record and
// the running balance, narrowed by period, type, handler, warehouse and a part search (a Chinese
// text searches names, a number part numbers, anything else mnemonic codes).

#include "stocklib/queries/handler_query.h"

namespace vq {

namespace ui {
class SingleLineEdit;
}

class w_rck_xsrckmxcx : public HandlerQuery {
    Q_OBJECT
public:
    w_rck_xsrckmxcx();

    ui::SingleLineEdit *sle_1;

    int wf_setwhere() override;
};

} // namespace vq
