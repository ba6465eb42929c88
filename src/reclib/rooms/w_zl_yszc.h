#pragma once
// "定价因素注册": the operator switches the spare pricing factors of rooms on and off and names them.
// A factor switched off takes its default name "其它因素" and its place in the list.

#include "main/kit/uo_datawindow.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_yszc : public ui::wroot_response {
public:
    w_zl_yszc();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_datawindow *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    // The Chinese numeral of 1 to 9.
    static QString wf_zdx(int as_row);

private:
    void switchFactor(int row, const QString &column, const QString &data);
    // Stores the names; true when it stored.
    bool save();
};

} // namespace vq
