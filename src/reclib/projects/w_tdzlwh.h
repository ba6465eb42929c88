#pragma once
// The land parcels of one project ("土地资料维护"), a modal dialog over the project window. Each
// parcel is a row of its own: a save writes the parcels changed, a delete marks the current one.
// Opened with a str_zl_detail (the project's code, whether the project window is editing); it
// opens for browsing unless the project window is editing and the operator may save there.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class Tab;
class UserObject;
class uo_dw;
}

namespace vq {

class w_tdzlwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_tdzlwh();

    ui::CommandButton *cb_1;   // 新增
    ui::CommandButton *cb_2;   // 删除
    ui::CommandButton *cb_3;   // 保存
    ui::CommandButton *cb_4;   // 关闭
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::uo_dw *dw_1;

private:
    void addParcel();
    void save();
    void deleteParcel();
    // itemchanged of the land code: 1 refuses the typed code.
    int landCodeChanged(int row, const QString &code);
    void focusEndDate();

    QString is_xmbm;
    bool ib_writable = false;
};

} // namespace vq
