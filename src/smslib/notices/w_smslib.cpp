#include "smslib/notices/w_smslib.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "runtime/sms/SmsGateway.h"
#include "runtime/ui/Dialogs.h"
#include "smslib/notices/sms_controls.h"
#include "smslib/notices/sms_settings.h"

namespace vq {

w_smslib::w_smslib() : ui::Window(QStringLiteral("w_smslib"), ui::WindowType::Main)
{
    typedWorkOptOut(this, "the gateway settings typed are used for this connection");
    setTitle(QStringLiteral("蓝桥短信"));
    setSize(1500, 1100);
    setFont(QFont(QStringLiteral("宋体"), 9));
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("连接信息"));
    gb_1->setPosition(40, 30, 1400, 780);
    labelledEdit(gb_1, st_3, sle_3, "3", "服务器：", 80, 40, 360, 980);
    labelledEdit(gb_1, st_4, sle_4, "4", "企业ID：", 180, 40, 360, 980);
    labelledEdit(gb_1, st_5, sle_5, "5", "登录帐号：", 280, 40, 360, 980);
    labelledEdit(gb_1, st_6, sle_6, "6", "密码：", 380, 40, 360, 980);
    sle_6->setPassword(true);
    cb_1 = new ui::CommandButton(gb_1, QStringLiteral("cb_1"), QStringLiteral("连接服务器"));
    cb_1->setPosition(360, 500, 500, 96);
    cb_5 = new ui::CommandButton(gb_1, QStringLiteral("cb_5"), QStringLiteral("断开服务器"));
    cb_5->setPosition(360, 620, 500, 96);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("短信状态"));
    cb_4->setPosition(200, 880, 500, 96);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("剩余短信量"));
    cb_3->setPosition(800, 880, 500, 96);
    setTabOrder(cb_1, sle_3);
    setTabOrder(sle_3, sle_4);
    setTabOrder(sle_4, sle_5);
    setTabOrder(sle_5, sle_6);
    setTabOrder(sle_6, cb_3);
    setTabOrder(cb_3, cb_5);
    setTabOrder(cb_5, cb_4);
    // The edits start from the deployment's test settings.
    const SmsSettings s = smsSettings();
    sle_3->setText(s.testServer);
    sle_4->setText(s.testCorpId);
    sle_5->setText(s.testLoginName);
    sle_6->setText(s.testPassword);

    cb_1->on(QStringLiteral("clicked"), [this] { connectGateway(); });
    cb_5->on(QStringLiteral("clicked"), [] {
        bindSmsLibrary();
        sms::Sms_DisConnect();
    });
    cb_4->on(QStringLiteral("clicked"), [] {
        bindSmsLibrary();
        ui::messageBox(QStringLiteral("提示信息"), smsStatusText(sms::asSigned(sms::Sms_Status(0))));
    });
    cb_3->on(QStringLiteral("clicked"), [] {
        bindSmsLibrary();
        ui::messageBox(QStringLiteral("提示信息"), QString::number(sms::Sms_KYSms()));
    });
    on(QStringLiteral("open"), [this] {
        f_center(this);
        cb_1->setFocus();
    });
}

void w_smslib::connectGateway()
{
    bindSmsLibrary();
    const qint32 result = sms::asSigned(
        sms::Sms_Connect(sle_3->text(), smsCorpId(sle_4->text()), sle_5->text(), sle_6->text(), 3, 0));
    ui::messageBox(QStringLiteral("提示信息"), result == 0 ? QStringLiteral("连接初始化成功！") : smsConnectText(result, false));
}

VQ_REGISTER_WINDOW(w_smslib);

} // namespace vq
