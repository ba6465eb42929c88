#pragma once
// The SMS station "蓝桥软件短信服务器": while sending is switched on it hands the queued rows of
// tb_dx_xsffb to the gateway one at a time and writes each outcome into its row; a one-second timer
// reads the queue again whenever its list is empty. Opened by the login with "-1" it works
// offline: only the history and closing.
//
// A row is claimed (its fdd_fssj set, committed) before its send, so two stations never send one
// row; a row another station claimed first leaves the list unsent. An outcome that cannot be
// saved stops the loop and switches sending off: the row stays claimed, since it may have gone out.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

namespace vq {

class w_dsfs : public ui::Window {
    Q_OBJECT
public:
    w_dsfs();

    // Sends the first row of dw_2 and writes its outcome: 1 accepted, else the gateway's code.
    int wf_send(const QString &as_tel, const QString &as_text);

    ui::StaticText *st_4, *st_3, *st_2;
    ui::CommandButton *pb_5, *pb_4, *pb_3, *pb_2, *pb_1;
    ui::DwControl *dw_2, *dw_1;
    ui::GroupBox *gb_1;

private:
    void opened();
    void tick();
    void ue_send();
    void toggle();
    void status();
    // True when the loop must not send: no balance left or sending switched off.
    bool stopped() const;
    // The row leaves the queue list without being moved to the results.
    void dropFirst();
    void switchOff();
};

} // namespace vq
