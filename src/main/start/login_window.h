#pragma once
// What the login window w_login and the re-login window w_relogin share: the picture with the
// login-number and password fields, the hidden OK and cancel buttons, the hidden log DataWindow
// dw_2, and the operator check with the session set-up that their OK action runs.
//
// The OK action: find the operator (trimmed login number; "GUEST" is the super user by code),
// check the password with f_passcheck (a legacy value is stored hashed), count wrong passwords
// (the third ends the program), then write the login-log row and only after its commit set the
// session globals, write "UserID" and let the window complete (open the frame, ue_power).

#include "fun/rights/f_passhash.h"
#include "main/kit/superuser.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Window.h"

namespace vq::ui {
class CommandButton;
class MenuItem;
class Picture;
class SingleLineEdit;
class StaticText;
} // namespace vq::ui

namespace vq {

// The warehouses every operator sees.
inline const QString AllWarehouses = QStringLiteral(" in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)");

// A stored fds_pass as f_passcheck takes it: null stays null, an empty text stays an empty text.
QString storedPassword(const QVariant &v);
// The workstation's clock to the second: the entry time of login-log rows.
QDateTime workstationNow();
// One login-log row of tb_gy_login in the form the login writes (name cut to 8 bytes).
void setLoginLogRow(dw::DataStore &log, int row, const QString &czybm, const QString &czyxm,
                    const QString &appName, const QDateTime &enter, const QString &memo);

class LoginWindow : public ui::Window {
    Q_OBJECT
public:
    // Project list " in ('a','b')" of the operator gs_czybm; "'999999'" without grants.
    QString wf_czxm();
    // Enables every item without sub-items below `mname`.
    void wf_setmenuenable_for_sys(ui::MenuItem *mname, const QString &userid);
    // Sets every tagged item without sub-items below `mname` from the rights of `userid` in czqxb.
    void wf_setmenuenable(ui::MenuItem *mname, const QString &userid);

    int wrongPasswords() const { return ii_aa; }

protected:
    LoginWindow(const QString &className, ui::WindowType type, int fieldWidth);

    // Whether a successful check reads the business point (the login does, the re-login not).
    virtual bool readsBusinessPoint() const = 0;
    // After the log row, the session and "UserID": the frame and the window's own close.
    virtual void complete() = 0;
    // The cancel action: closes this window and the others the window names.
    virtual void cancelAction() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

    ui::Picture *p_1;
    ui::StaticText *st_1;
    ui::SingleLineEdit *sle_1;
    ui::StaticText *st_2;
    ui::SingleLineEdit *sle_pwd;
    ui::CommandButton *cb_ok;
    ui::CommandButton *cb_cancel;
    dw::DataStore dw_2;
    int ii_aa = 0;

private:
    void loginSequence();
    QString projectList(const QString &czybm);
};

} // namespace vq
