#pragma once
// "物料库存": the stock on hand per part, for one warehouse or summed over the warehouses in use,
// narrowed by category and search text. For one warehouse the shelf and the two limits are edited
// in the list and stored at once; "清除零库存" deletes the stock rows standing at zero. Edits and the
// clearing act on the warehouse the rows were read for; rows summed over all warehouses stay
// read-only whatever the chooser shows since.

#include "invlib/inquiries/inquiry_sheet.h"

namespace vq {

class uo_wlfj;

class w_kcgl_kcb : public inquiry_sheet {
    Q_OBJECT
public:
    w_kcgl_kcb();

    uo_wlfj *tv_1;
    uo_cmd_pic *pb_3;   // 清除零库存

    // The warehouse the rows shown were read for; empty before the first query.
    QString is_read_ckbm;

    void wf_setwhere(const QString &as_text) override;
    void ue_action_print();
    void clearZeroStock();

private:
    void setEditable();
    int itemChanged(int row, const QString &column, const QString &data);
    // Puts the row's old value back after a refused or failed edit; 2 for itemchanged.
    int refuse(const QString &text);
};

} // namespace vq
