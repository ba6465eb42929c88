#pragma once
// "盘点库房选择": the live warehouses that hold stock rows, by number; closes with the chosen
// warehouse's code, or an empty text. Each name keeps the code it was read with, so a choice never
// goes through a lookup by name (two warehouses of one name, or one named "全部仓库", answer their own).

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_cmd_pic;

class w_kcgl_ckxz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_kcgl_ckxz();

    uo_cmd_pic *pb_1;   // 确定
    uo_cmd_pic *pb_2;   // 关闭
    ui::StaticText *st_1;
    ui::DropDownListBox *ddlb_1;

    QString is_fds_ckbm;
    QString is_fds_ckmc;

private:
    void fill();
    void selectionChanged();
    QStringList m_codes;   // beside the list's items, in their order
};

} // namespace vq
