#include "smslib/notices/w_dxlr.h"

#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "smslib/notices/sms_controls.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_dxlr::w_dxlr() : ui::Window(QStringLiteral("w_dxlr"), ui::WindowType::Main)
{
    // A list built and closed over is asked about, and so is a number or a text typed that no row
    // of it carries yet: Yes adds the typed one as 短信添加 does, then queues the list as 短信发送 does.
    declareSave(this, {.store = [this] { return (!typedNotListed() || addTyped()) && send(); },
                       .right = SaveRight::none("短信发送 is no module of the rights: nothing guards the compose window")});
    setTitle(QStringLiteral("短信群发"));
    setSize(2587, 1256);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_dxlr"));
    dw_1->setPosition(18, 20, 1260, 1000);
    dw_1->setTransObject(&sqlca());
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_text"));
    dw_2->setVisible(false);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("手机号码："));
    st_1->setPosition(1310, 30, 300, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(1310, 100, 1220, 84);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("短信内容："));
    st_2->setPosition(1310, 210, 300, 64);
    mle_1 = new ui::MultiLineEdit(this, QStringLiteral("mle_1"));
    mle_1->setPosition(1310, 280, 1220, 420);
    pb_1 = pictureButton(this, "pb_1", "短信添加", ".\\bmp\\cmd\\new.gif", 1310, 730, 380, 96);
    pb_2 = pictureButton(this, "pb_2", "资料导入", ".\\bmp\\cmd\\list.gif", 1310, 840, 380, 96);
    pb_3 = pictureButton(this, "pb_3", "客户查找", ".\\bmp\\cmd\\find.gif", 1720, 730, 380, 96);
    pb_4 = pictureButton(this, "pb_4", "退出(&E)", ".\\bmp\\cmd\\exit.gif", 1720, 840, 380, 96);
    pb_6 = pictureButton(this, "pb_6", "清除(&D)", ".\\bmp\\cmd\\delete.gif", 890, 1040, 380, 96);
    pb_5 = pictureButton(this, "pb_5", "短信发送", ".\\bmp\\cmd\\bdjl.gif", 18, 1040, 380, 96);
    setTabOrder(sle_1, mle_1);
    setTabOrder(mle_1, dw_1);
    setTabOrder(dw_1, pb_1);
    setTabOrder(pb_1, pb_2);
    setTabOrder(pb_2, pb_3);
    setTabOrder(pb_3, pb_4);
    setTabOrder(pb_4, pb_6);
    setTabOrder(pb_6, pb_5);
    // The save's own message tells a failure; the database's text goes to the log.
    dw_1->on(QStringLiteral("dberror"), [](const QVariantList &a) {
        ui::logDatabaseError(QStringLiteral("短信发送"), a.value(1).toString(), a.value(2).toString());
        return 1;
    });

    pb_1->on(QStringLiteral("clicked"), [this] { addTyped(); });
    pb_2->on(QStringLiteral("clicked"), [this] { importFile(); });
    pb_3->on(QStringLiteral("clicked"), [this] { pickCustomers(); });
    pb_4->on(QStringLiteral("clicked"), [this] { close(); });
    pb_5->on(QStringLiteral("clicked"), [this] { save(); });
    pb_6->on(QStringLiteral("clicked"), [this] { dw_1->reset(); });
    typedWorkOptOut(pb_6, "清除 is the drop of the list the operator asks for");
    typedWorkOptOut(dw_2, "the import's buffer: its lines go into the list");
    on(QStringLiteral("open"), [this] { sle_1->setFocus(); });
}

void w_dxlr::addMessage(const QString &tel, const QString &name, const QString &text)
{
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, QStringLiteral("fds_tel"), tel);
    if (!name.isNull())
        dw_1->setItem(row, QStringLiteral("fds_khmc"), name);
    dw_1->setItem(row, QStringLiteral("fds_text"), text);
    dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
}

bool w_dxlr::addTyped()
{
    const QString tel = sle_1->text().trimmed();
    const QString text = mle_1->text().trimmed();
    if (tel.isEmpty() || text.isEmpty()) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("请输入接收受机号和发送内容！"));
        return false;
    }
    addMessage(tel, QString(), text);
    return true;
}

bool w_dxlr::typedNotListed() const
{
    const QString tel = sle_1->text().trimmed();
    const QString text = mle_1->text().trimmed();
    bool telListed = tel.isEmpty();
    bool textListed = text.isEmpty();
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        const bool sameText = dw_1->getItemString(row, QStringLiteral("fds_text")).trimmed() == text;
        textListed = textListed || sameText;
        telListed = telListed || (sameText && dw_1->getItemString(row, QStringLiteral("fds_tel")).trimmed() == tel);
    }
    return !telListed || !textListed;
}

void w_dxlr::importFile()
{
    const QString text = mle_1->text().trimmed();
    if (text.isEmpty()) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("请输入群发内容！"));
        return;
    }
    ui::FileRequest r;
    r.title = QStringLiteral("选择文件");
    r.defaultExtension = QStringLiteral("DOC");
    r.filter = QStringLiteral("Text Files (*.TXT),*.TXT");
    if (ui::dialogs().fileOpen(r) != 1 || r.path.isEmpty())
        return;
    dw_2->reset();
    // A line without its name still gives its number.
    dw::importFile(*dw_2->dataStore(), r.path, nullptr, dw::ImportFields::AtMost);
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        const QString tel = dw_2->getItemString(row, QStringLiteral("fds_tel")).trimmed();
        if (text::len(tel) != 11)
            continue;
        addMessage(tel, dw_2->getItemString(row, QStringLiteral("fds_khmc")), text);
    }
}

void w_dxlr::pickCustomers()
{
    if (mle_1->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("请输入群发内容！"));
        return;
    }
    ui::openWindow(QStringLiteral("w_dx_khcz"), {}, this);
}

bool w_dxlr::holdsTypedWork() const
{
    return dw_1->dataStore()->modifiedCount() > 0 || typedNotListed();
}

void w_dxlr::save()
{
    const int n = dw_1->rowCount();
    if (n == 0)
        return;
    if (ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("是否发送%1条短信？").arg(n), ui::Icon::Question,
                       ui::Buttons::YesNo, 2) != 1)
        return;
    if (send())
        close();
}

bool w_dxlr::send()
{
    Transaction &t = sqlca();
    if (dw_1->update() == 1 && t.commit() == 0)
        return true;
    t.rollback();
    ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("短信发送失败！"));
    return false;
}

VQ_REGISTER_WINDOW(w_dxlr);

} // namespace vq
