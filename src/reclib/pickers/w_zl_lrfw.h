#pragma once
// The room range picker "房产资料-录入范围", opened modally with a mode text: the operator picks a
// granted project, in most modes a property type, and rows of building, unit, floor and room
// ranges. OK hands the rooms on as a str_room_range: back to the opener ("确定房屋调整范围" and the
// meter modes, which append their project code), or to the batch room entry ("批量录入") or the
// room sealing ("封房处理"), the picker staying open. Every other way of closing leaves "gg" in the
// message object's StringParm. A preset project the operator was not granted is refused.

#include "fun/conditions/str_room_range.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_lrfw : public ui::wroot_sheet {
public:
    w_zl_lrfw();

    // Reloads the grid's buildings: of the project and type (0), or of the project (any other),
    // and starts the grid again from blank rows.
    void wf_xsdl(int ai_bz);
    // The rooms the grid names; false, told to the operator, when a range text is refused.
    bool wf_range(str_room_range &out);

    ui::CommandButton *cb_4;
    ui::CommandButton *cb_3;
    ui::StaticText *st_9;
    ui::DwControl *dw_3;
    ui::DwControl *dw_2;
    ui::StaticText *st_8;
    ui::StaticText *st_7;
    ui::StaticText *st_6;
    ui::StaticText *st_5;
    ui::StaticText *st_4;
    ui::StaticText *st_3;
    ui::StaticText *st_2;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;
    ui::DwControl *dw_1;
    ui::StaticText *st_1;
    ui::GroupBox *gb_1;

    QString is_xmbm;
    QString is_wylx;
    long il_dylx = 0;
    bool ib_close = false;
    bool ib_needwylx = false;

private:
    void open();
    void projectChosen(const QString &code);
    void typeChosen(const QString &code);
    void buildingChosen(int row, const QString &building);
    void blankRows();
    void ok();
    // The drop-down rows of a list's one column; null when it has none.
    dw::DataStore *child(ui::DwControl *dw, const QString &column);
};

} // namespace vq
