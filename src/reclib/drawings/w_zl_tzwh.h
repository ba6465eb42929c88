#pragma once
// The one picture of a project (d[1] = 1), a building (2) or a house type (3), code in s[1]: shown
// stretched or at its own size, loaded from a file, printed and stored in the record's own picture
// column. d[2] non-zero: view only.

#include "syslib/settings/gstru_cs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_zl_tzwh : public ui::wroot_sheet {
public:
    w_zl_tzwh();

    ui::StaticText *st_1;
    ui::Picture *p_1;
    ui::CheckBox *cbx_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_5;
    ui::CommandButton *cb_1;

    long il_bs = 0;
    QString is_id;
    QString is_wjm;

    void wf_xstz();

private:
    void opened();
    void openFile();
    void actualSize(bool on);
    void print();
    void save();
    QByteArray m_shown;   // the bytes of the picture shown, stored or loaded
};

} // namespace vq
