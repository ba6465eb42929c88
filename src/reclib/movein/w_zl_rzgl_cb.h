#pragma once
// "入住抄表": the start readings of one room's meters, a response window opened with a gstru_cs
// (s[1] the room code, s[2] the customer code new rows take). It shows the room's live rows, adds
// rows, deletes unread ones and saves; with "换表" ticked a new row of a fee item that has a saved
// row replaces it (the saved row is ended). New rows are coded at the save, inside its transaction.

#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

namespace vq {

class uo_datawindow;

class w_zl_rzgl_cb : public ui::Window {
public:
    w_zl_rzgl_cb();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_datawindow *dw_1;
    ui::CheckBox *cbx_1;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_sc;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::CommandButton *cb_3;

    QString is_fcbm;
    QString is_khbm;

    // 1 when no fee item stands in two new rows; -1 after telling the first such pair.
    int wf_check();

private:
    void open();
    void retrieveRoom();
    void addRow();
    void deleteRow();
    // False when a check stopped it or the database refused it (told).
    bool save();
    void fillFromOpeningData();
    void rowChosen(int row);
    bool isNew(int row) const;
};

} // namespace vq
