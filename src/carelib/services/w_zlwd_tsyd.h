#pragma once
// "特殊约定详情信息": one long text column of a DataWindow's current row, shown and edited in a large
// box. The opener passes the DataWindow in dw[1], the column in s[1], the caption in s[2] and, in
// d[2], non-zero for display only. OK writes the text back into the row as the operator's edit; the
// opener saves it. A text wider than the column is refused, never cut.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class w_zlwd_tsyd : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zlwd_tsyd();

    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::MultiLineEdit *mle_1;

    gstru_cs istru_cs;

private:
    void opened();
    void writeBack();
};

} // namespace vq
