#include "reclib/rooms/w_zl_yszc.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_zl_yszc::w_zl_yszc() : ui::wroot_response(QStringLiteral("w_zl_yszc"))
{
    setTitle(QStringLiteral("定价因素注册"));
    setSize(1900, 1000);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 30, 1500, 920);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("定价因素注册"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_yszc"));
    dw_1->setPosition(60, 130, 1440, 790);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
    cb_1->setPosition(1560, 130, 300, 88);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1560, 250, 300, 88);

    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        dw_1->retrieve();
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        switchFactor(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    // The names are stored and the dialog stays open.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::none("the room form's button that opens it carries no right")});
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

QString w_zl_yszc::wf_zdx(int as_row)
{
    static const QString numerals[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                       QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                       QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九")};
    return as_row >= 1 && as_row <= 9 ? numerals[as_row - 1] : QString();
}

void w_zl_yszc::switchFactor(int row, const QString &column, const QString &data)
{
    if (row < 1 || column.compare(u"fdb_sybs", Qt::CaseInsensitive) != 0)
        return;
    // On: the operator names it before saving. Off: back to the default name of its place.
    const QString name = data.toInt() != 0 ? QStringLiteral("")
                                           : QStringLiteral("其它因素") + (row <= 9 ? wf_zdx(row) : QString::number(row));
    dw_1->setItem(row, QStringLiteral("fds_ysmc"), name);
}

bool w_zl_yszc::save()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    for (int row = 1; row <= ds->rowCount(); ++row) {
        if (ds->getItemNumber(row, QStringLiteral("fdb_sybs")) != Decimal(1)
            || !ds->getItemString(row, QStringLiteral("fds_ysmc")).isEmpty())
            continue;
        ui::messageBox(gs_ts, QStringLiteral("请输入现使用名称!"));
        dw_1->setFocus();
        dw_1->setRow(row);
        dw_1->setColumn(QStringLiteral("fds_ysmc"));
        return false;
    }
    Transaction &t = sqlca();
    if (dw_1->update() == 1 && t.commit() == 0) {
        dw_1->retrieve();
        ui::beep();
        return true;
    }
    t.rollback();
    ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
    return false;
}

VQ_REGISTER_WINDOW(w_zl_yszc);

} // namespace vq
