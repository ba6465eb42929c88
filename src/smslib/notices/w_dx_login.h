#pragma once
// The SMS gateway login "蓝桥短信服务器": the operator gives the login account and password (server
// and enterprise ID are the deployment's, hidden), and the sending window opens with "0" after a
// connection and "-1" after a failure. The last good password is remembered, protected, in
// "smslib.ini". No window opens it; it is reached by name.

#include "runtime/ui/Controls.h"

namespace vq {

class w_dx_login : public ui::Window {
    Q_OBJECT
public:
    w_dx_login();

    ui::StaticText *st_3, *st_4, *st_5, *st_6;
    ui::SingleLineEdit *sle_3, *sle_4, *sle_5, *sle_6;
    ui::CommandButton *cb_1, *cb_2;
    // The default login account the open event puts into sle_5.
    QString is_login;

private:
    void opened();
    void login();
};

} // namespace vq
