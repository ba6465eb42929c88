#pragma once
// "图纸维护": the drawings of one owner (project, building or room) and kind, with the current
// drawing's picture in the preview; add and edit through the entry dialog, delete as a soft delete.
// Opened with a gstru_cs: s[1] the owner code, s[2] the kind, s[3] the owner field's caption.

#include "syslib/settings/gstru_cs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QPointer>

namespace vq {

class uo_tz;

class w_zl_drawgl : public ui::Window {
public:
    w_zl_drawgl();

    ui::StaticText *st_2;
    ui::SingleLineEdit *sle_1;
    ui::DwControl *dw_1;
    ui::Tab *tab_1;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_6;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;

    gstru_cs is_cs;
    QString is_lxbm;
    QPointer<uo_tz> iuo_tz;

    void preview(int row);

private:
    void opened();
    void refresh();
    void search();
    void add();
    void edit();
    void remove();
    void closePreview();
};

} // namespace vq
