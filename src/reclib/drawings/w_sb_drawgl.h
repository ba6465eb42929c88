#pragma once
// "图纸维护" of one piece of equipment: its drawings, the current one's picture in the frame, a
// name search, and a hard delete of a drawing with its picture. Opened with a gstru_cs: s[3] the
// equipment code, s[4] "R" for read only.

#include "syslib/settings/gstru_cs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class w_sb_drawgl : public ui::Window {
public:
    w_sb_drawgl();

    ui::StaticText *st_2;
    ui::SingleLineEdit *sle_2;
    ui::DwControl *dw_1;
    ui::StaticText *st_1;
    ui::Picture *p_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_6;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;

    QString is_sbbm;

    void preview(int row);

private:
    void opened();
    void search();
    void add();
    void edit();
    void remove();
    void list(const QString &name = QString());
};

} // namespace vq
