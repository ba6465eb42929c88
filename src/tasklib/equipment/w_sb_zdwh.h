#pragma once
// "设备字典维护": the named lists that belong to one piece of equipment, its patrol items (type "1")
// and running parameters (type "2"), and the site's car parks (type "3") for the car-park module.
// Opened with a gstru_cs: s[1] the type, s[2] the code prefix (the equipment code). Entries are
// flagged deleted, never removed, and codes run on over every type under one prefix.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class w_sb_zdwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_sb_zdwh();

    ui::DwControl *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_4;
    ui::GroupBox *gb_1;

    gstru_cs ist_cs;
    bool ib_need_save = false;
    QString is_sav;

private:
    void opening();
    void add();
    void remove();
    // True when stored or nothing was to be stored; false after the save told why it failed.
    bool save();
    bool mayClose();
    // Whether the operator has typed into a row still unsaved.
    bool editsPending() const;
    QString type() const { return ist_cs.s.value(1); }
    QString prefix() const { return ist_cs.s.value(2); }

    bool m_asked = false;
};

} // namespace vq
