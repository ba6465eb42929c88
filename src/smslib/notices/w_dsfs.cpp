#include "smslib/notices/w_dsfs.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Message.h"
#include "runtime/core/Paths.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/sms/SmsGateway.h"
#include "runtime/ui/Dialogs.h"
#include "smslib/notices/sms_settings.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

namespace vq {

namespace {

const QString kStart = QStringLiteral("开始发送");
const QString kStop = QStringLiteral("停止发送");

} // namespace

w_dsfs::w_dsfs() : ui::Window(QStringLiteral("w_dsfs"), ui::WindowType::Response)
{
    setTitle(QStringLiteral("蓝桥软件短信服务器"));
    typedWorkOptOut(this, "the station's lists take no typing; each outcome is stored as it comes");
    setSize(3639, 2184);
    st_4 = new ui::StaticText(this, QStringLiteral("st_4"), QStringLiteral("发送返回信息："));
    st_4->setPosition(37, 24, 600, 64);
    st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("发送队列："));
    st_3->setPosition(37, 1060, 600, 64);
    auto button = [this](const char *name, const char *caption, int n, int y) {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(3200, y, 380, 150);
        // The pictures stand beside the program, in its dxbmp folder; one serves when disabled too.
        const QIcon icon(workPath(gs_workpath, QStringLiteral("dxbmp/%1.jpg").arg(n)));
        if (!icon.isNull())
            b->setIcon(icon);
        return b;
    };
    pb_5 = button("pb_5", "退出", 5, 1900);
    pb_4 = button("pb_4", "开始发送", 4, 1700);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("剩余短信条数"));
    gb_1->setPosition(3180, 90, 420, 200);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("0"));
    st_2->setParent(gb_1);
    st_2->setPosition(20, 90, 380, 76);
    st_2->setFrameShape(QFrame::Box);
    st_2->setAutoFillBackground(true);
    st_2->setStyleSheet(QStringLiteral("background: white;"));
    pb_3 = button("pb_3", "短信录入", 3, 1500);
    pb_2 = button("pb_2", "历史记录", 2, 1300);
    pb_1 = button("pb_1", "短信状态", 1, 1100);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_dxfsb_tj"));
    dw_2->setPosition(37, 1130, 3090, 932);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_dxfsb_cgfs"));
    dw_1->setPosition(37, 94, 3090, 932);

    // A failed outcome save is told once, in the station's own words; the database's text goes to the log.
    dw_2->on(QStringLiteral("dberror"), [](const QVariantList &a) {
        ui::logDatabaseError(QStringLiteral("短信发送结果保存"), a.value(1).toString(), a.value(2).toString());
        return 1;
    });
    declare(QStringLiteral("ue_send"));
    on(QStringLiteral("ue_send"), [this] { ue_send(); });
    on(QStringLiteral("timer"), [this] { tick(); });
    on(QStringLiteral("open"), [this] { opened(); });
    // Closing is never refused; the gateway connection ends with the window.
    on(QStringLiteral("closequery"), [] {
        sms::Sms_DisConnect();
        return 0;
    });
    pb_1->on(QStringLiteral("clicked"), [this] { status(); });
    pb_2->on(QStringLiteral("clicked"), [this] { ui::openWindow(QStringLiteral("w_dxlscx"), {}, this); });
    pb_3->on(QStringLiteral("clicked"), [this] { ui::openWindow(QStringLiteral("w_dxlr"), {}, this); });
    pb_4->on(QStringLiteral("clicked"), [this] { toggle(); });
    pb_5->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_dsfs::opened()
{
    f_center(this);
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
    bindSmsLibrary();
    if (message().StringParm == QStringLiteral("-1")) {
        for (ui::CommandButton *b : {pb_1, pb_3, pb_4})
            b->setEnabled(false);
        return;
    }
    timer(1);
    st_2->setText(QString::number(sms::Sms_KYSms()));
}

void w_dsfs::tick()
{
    if (dw_2->rowCount() > 0)
        return;
    if (dw_2->retrieve() >= 1)
        trigger(QStringLiteral("ue_send"));
}

bool w_dsfs::stopped() const
{
    const QString balance = st_2->text();
    return balance == QStringLiteral("0") || balance.isEmpty() || pb_4->text() == kStart;
}

void w_dsfs::ue_send()
{
    if (stopped())
        return;
    const int n = dw_2->rowCount();
    QPointer<w_dsfs> self(this);
    for (int i = 0; i < n; ++i) {
        // A click on the switch takes effect between two messages.
        QApplication::processEvents();
        if (!self || !ui::isValid(self))
            return;   // closed meanwhile: nothing of it is touched
        // A run started inside this one's yield may have emptied the list.
        if (dw_2->rowCount() == 0)
            return;
        wf_send(dw_2->getItemString(1, QStringLiteral("fds_tel")), dw_2->getItemString(1, QStringLiteral("fds_text")));
        if (!self || !ui::isValid(self) || stopped())
            return;
    }
}

void w_dsfs::dropFirst()
{
    dw_2->dataStore()->rowsDiscard(1, 1, dw::Buffer::Primary);
}

void w_dsfs::switchOff()
{
    pb_4->setText(kStart);
}

int w_dsfs::wf_send(const QString &as_tel, const QString &as_text)
{
    Transaction &t = sqlca();
    const QVariant id = dw_2->getItem(1, QStringLiteral("id"));
    // A library without the entry point raises here, before anything is claimed.
    try {
        sms::resolveEntry("Sms_Send");
    } catch (...) {
        switchOff();
        throw;
    }
    // The claim: committed before the send, so that no other station takes the row.
    t.execute(QStringLiteral("update tb_dx_xsffb set fdd_fssj = getdate() where id = ? and fdb_cgbs = 0 and fdd_fssj is null"),
              {id});
    const bool claimed = t.SQLCode == 0 && t.SQLNRows == 1;
    if (claimed)
        t.commit();
    else
        t.rollback();
    if (!claimed) {
        dropFirst();
        return 0;
    }
    qint32 ll_lsmsid = 0;
    qint32 outcome = 0;
    try {
        outcome = sms::asSigned(sms::Sms_Send(as_tel, as_text, ll_lsmsid));
    } catch (...) {
        // Nothing went out: the claim is given back, so the row is sent once the gateway is mended.
        t.execute(QStringLiteral("update tb_dx_xsffb set fdd_fssj = null where id = ? and fdb_cgbs = 0"), {id});
        if (t.SQLCode == 0)
            t.commit();
        else
            t.rollback();
        // The row stays first in the queue, so the timer does not raise the error again on every
        // pass; the switch shows the sending stopped, and starting it again tries the row once more.
        switchOff();
        throw;
    }
    if (outcome >= 0) {
        outcome = 1;
        dw_2->setItem(1, QStringLiteral("fdd_cgsj"), get_datetime());
        dw_2->setItem(1, QStringLiteral("fdn_fhh"), ll_lsmsid);
    }
    dw_2->setItem(1, QStringLiteral("fdb_cgbs"), outcome);
    if (dw_2->update() == 1) {
        t.commit();
        dw_2->dataStore()->rowsMove(1, 1, dw::Buffer::Primary, dw_1->dataStore(), dw_1->rowCount() + 1, dw::Buffer::Primary);
        // The balance counts in 64 bits: a failure code read as unsigned is a large number.
        st_2->setText(QString::number(st_2->text().toLongLong() - 1));
    } else {
        t.rollback();
        // The row may have gone out: it stays claimed, never sent again from here.
        dropFirst();
        switchOff();
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("短信发送结果保存失败！"));
    }
    return outcome;
}

void w_dsfs::toggle()
{
    if (pb_4->text() == kStop) {
        switchOff();
        return;
    }
    pb_4->setText(kStop);
    trigger(QStringLiteral("ue_send"));
}

void w_dsfs::status()
{
    const qint32 result = sms::asSigned(sms::Sms_Status(0));
    const QString text = smsStatusText(result);
    ui::messageBox(QStringLiteral("提示信息"), text.isEmpty() ? QStringLiteral("正常") : text);
}

VQ_REGISTER_WINDOW(w_dsfs);

} // namespace vq
