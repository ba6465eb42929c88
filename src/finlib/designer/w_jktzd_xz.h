#pragma once
// "显示字段选择": the payment-notice designer's field chooser. Opened by name with a gstru_cs
// whose dw[1] is the designer's canvas (s[1] "1"), it lists the catalogue's field rows
// (d_cw_jktzd_zdxz, fdb_csbs 1) and the fee-item columns of v_cw_jkqd, less every field that
// already has a column control on the canvas, and closes with a text in message().StringParm:
//   "确定(&Y)"   name "|" type "|" caption, followed by "!" when the canvas's data source already
//               holds the column (the designer then adds only its control); the type is the one
//               the view's data source reports; a null caption is empty.
//   "空白字段"   "sm" n "?" "char(" length ")?" meaning: n the smallest of 1 to 300 that no object
//               or column of the canvas is named "sm" n; the meaning trimmed.
//   "取消(&C)", or any other close: "".
// Nothing is written.

#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <memory>

namespace vq::dw {
class DataStore;
}

namespace vq::ui {
class CheckBox;
class CommandButton;
class DwControl;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;
}

namespace vq {

class w_jktzd_xz : public ui::wroot_response {
    Q_OBJECT
public:
    w_jktzd_xz();
    ~w_jktzd_xz() override;

    ui::GroupBox *gb_1;
    ui::DwControl *dw_1;
    ui::CheckBox *cbx_1;        // 空白字段
    ui::StaticText *st_1;       // 长度
    ui::EditMask *em_1;
    ui::StaticText *st_2;       // 表达意义：
    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_1;    // 确定(&Y)
    ui::CommandButton *cb_2;    // 取消(&C)

    gstru_cs is_cs;

    // Appends a row (fdb_csbs 0) for each fee-item column of v_cw_jkqd not yet on the canvas.
    void wf_addcol();
    // Drops from the list every field that has a column control on `adw`; 1.
    int wf_delcol(ui::DwControl *adw);

private:
    void opening();
    void confirm();
    void confirmBlank();
    // The view's columns without its rows; nullptr after telling why ("s": the database cannot
    // describe it, "d": no data source from the description).
    std::unique_ptr<dw::DataStore> viewShape();
};

} // namespace vq
