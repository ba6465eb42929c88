#pragma once
// "图纸维护" of the equipment: one drawing added to a piece of equipment (opened with its six-character
// code) or one stored drawing changed (opened with its eight-character code). A new drawing's row
// and picture are stored together by the save; a changed drawing's picture at once when chosen.
// Closes with "确定" once something was stored.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class uo_datawindow;

class w_sb_drawxz : public ui::Window {
public:
    w_sb_drawxz();

    ui::Picture *p_1;
    ui::StaticText *st_1;
    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_3;
    ui::GroupBox *gb_1;
    uo_datawindow *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    QString is_bm;
    QString is_st;
    QString is_wjm;

private:
    void opened();
    void chooseFile();
    // Stores the drawing; true once stored. It leaves the window open.
    bool save();
};

} // namespace vq
