#pragma once
// "图纸维护" entry: a new drawing from a picture file, or an existing one's name, description and
// picture. Opened with the list's gstru_cs: s[1] owner code, s[2] kind, s[3] the owner field's
// caption, s[4] "add" or the code to edit. Closes with "确定" once something was stored.

#include "syslib/settings/gstru_cs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class w_zl_drawxz : public ui::Window {
public:
    w_zl_drawxz();

    ui::DwControl *dw_1;
    ui::Picture *p_1;
    ui::StaticText *st_1;
    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_3;
    ui::SingleLineEdit *sle_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::GroupBox *gb_1;

    gstru_cs is_cs;
    QString is_wjm;

private:
    void opened();
    void chooseFile();
    // True when the drawing was stored; the dialog stays open.
    bool store();
    bool adding() const;

    bool m_byCloseButton = false;
};

} // namespace vq
