#pragma once
// One list of a piece of equipment kept in one dialog, by the mode in s[1]: its technical
// parameters ("jscs"), its main accessories ("zyfj") or its service centre ("fwzx", four columns of
// its file). s[2] is the title, s[3] the equipment code, s[4] "R" opens it read-only. New rows get
// the equipment code and a two-digit serial when they are saved.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_datawindow;

class w_sb_dawh : public ui::wroot_response {
    Q_OBJECT
public:
    w_sb_dawh();

    uo_datawindow *dw_1;
    ui::CommandButton *cb_add;
    ui::CommandButton *cb_del;
    ui::CommandButton *cb_sav;
    ui::CommandButton *cb_close;

    QString is_cs;
    QString is_sbbm;
    bool ib_need_save = false;

private:
    void opened();
    void addRow();
    void deleteRow();
    void save();
    bool mayClose();
    QString table() const;
    QString keyColumn() const;

    bool m_saving = false;
};

} // namespace vq
