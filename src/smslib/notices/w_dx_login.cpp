#include "smslib/notices/w_dx_login.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "runtime/core/ProtectedSetting.h"
#include "runtime/sms/SmsGateway.h"
#include "runtime/ui/Dialogs.h"
#include "smslib/notices/sms_controls.h"
#include "smslib/notices/sms_settings.h"

namespace vq {

w_dx_login::w_dx_login() : ui::Window(QStringLiteral("w_dx_login"), ui::WindowType::Response)
{
    typedWorkOptOut(this, "the gateway login is used at once, never stored as typed");
    setTitle(QStringLiteral("蓝桥短信服务器"));
    setSize(1300, 620);
    setFixedSize(size());
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
                   & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFont(QFont(QStringLiteral("宋体"), 9));
    // The server and the enterprise ID are the deployment's: hidden above the two rows shown.
    labelledEdit(this, st_3, sle_3, "3", "服务器：", 30, 80, 400, 780);
    labelledEdit(this, st_4, sle_4, "4", "企业ID：", 30, 80, 400, 780);
    labelledEdit(this, st_5, sle_5, "5", "登录帐号：", 110, 80, 400, 780);
    labelledEdit(this, st_6, sle_6, "6", "密码：", 230, 80, 400, 780);
    for (QWidget *w : std::initializer_list<QWidget *>{st_3, sle_3, st_4, sle_4}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    sle_5->setPassword(true);
    sle_6->setPassword(true);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("登录(&L)"));
    cb_1->setPosition(620, 400, 260, 90);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(910, 400, 260, 90);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, sle_5);
    setTabOrder(sle_5, sle_6);

    cb_1->on(QStringLiteral("clicked"), [this] { login(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_dx_login::opened()
{
    const SmsSettings s = smsSettings();
    sle_3->setText(s.server);
    sle_4->setText(s.corpId);
    sle_6->setText(protectedProfileString(smsIniFile(), QStringLiteral("smslib"), QStringLiteral("UserID")));
    is_login = s.loginName;
    sle_5->setText(is_login.trimmed());
    f_center(this);
    cb_1->setFocus();
}

void w_dx_login::login()
{
    bindSmsLibrary();
    // Nothing trimmed, nothing checked: the gateway judges.
    const qint32 result = sms::asSigned(
        sms::Sms_Connect(sle_3->text(), smsCorpId(sle_4->text()), sle_5->text(), sle_6->text(), 3, 0));
    QString parm = QStringLiteral("0");
    if (result >= 0) {
        setProtectedProfileString(smsIniFile(), QStringLiteral("smslib"), QStringLiteral("userid"), sle_6->text());
    } else {
        ui::messageBox(QStringLiteral("提示信息"), smsConnectText(result, true));
        parm = QStringLiteral("-1");
    }
    ui::openWindow(QStringLiteral("w_dsfs"), parm, this);
    close();
}

VQ_REGISTER_WINDOW(w_dx_login);

} // namespace vq
