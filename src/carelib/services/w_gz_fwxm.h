#pragma once
// "收费项目维护": the service item catalogue, kept here and picked from. Opened with an item
// number, it lists the items of that number only (a value it binds); with empty text, every item.
// "确定(&Y)" closes with the chosen item's code, "关闭(&C)" with empty text. Codes are the business
// point and three digits, drawn in the save's transaction.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_datawindow;

class w_gz_fwxm : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_fwxm();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_datawindow *dw_1;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_2;

private:
    void add();
    void remove();
    void save();
    void pick();
    bool m_saving = false;
};

} // namespace vq
