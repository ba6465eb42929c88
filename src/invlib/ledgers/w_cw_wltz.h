#pragma once
// "配件台帐": the parts ledger of a period for one warehouse or all of them, from usp_wltz, one row
// per part with its opening, receipts, issues and closing; the category tree and the search box
// narrow the rows read (a filter, so the totals count the rows shown); report "000116".

#include "stocklib/queries/woot_query.h"

namespace vq {

namespace ui {
class SingleLineEdit;
}
class uo_ckxz;
class uo_comctl_datetime;
class uo_wlfj;

class w_cw_wltz : public woot_query {
    Q_OBJECT
public:
    w_cw_wltz();

    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    ui::SingleLineEdit *sle_1;
    uo_ckxz *uo_3;
    uo_wlfj *tv_1;

    int wf_setwhere() override;
    QString wf_getbz() override;

    // The list's filter for the category level code and the search text: the text is a literal,
    // its quotes searched for, its "%" and "_" keeping their meaning.
    static QString filterFor(const QString &level, const QString &text);
};

} // namespace vq
