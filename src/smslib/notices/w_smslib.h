#pragma once
// The gateway test window "蓝桥短信": connect, disconnect, status and balance by hand, every answer
// in a message box. It touches no table and no file; no window opens it, it is reached by name.

#include "runtime/ui/Controls.h"

namespace vq {

class w_smslib : public ui::Window {
    Q_OBJECT
public:
    w_smslib();

    ui::GroupBox *gb_1;
    ui::StaticText *st_3, *st_4, *st_5, *st_6;
    ui::SingleLineEdit *sle_3, *sle_4, *sle_5, *sle_6;
    ui::CommandButton *cb_1, *cb_5, *cb_4, *cb_3;

private:
    void connectGateway();
};

} // namespace vq
