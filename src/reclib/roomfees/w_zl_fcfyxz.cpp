#include "reclib/roomfees/w_zl_fcfyxz.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/fee_rows.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

// Categories never set per room: deposits, maintenance funds, late fees.
const QStringList kNotPerRoom = {QStringLiteral("001003"), QStringLiteral("001004"), QStringLiteral("001005")};

} // namespace

w_zl_fcfyxz::w_zl_fcfyxz() : ui::Window(QStringLiteral("w_zl_fcfyxz"), ui::WindowType::Response)
{
    declarePicker(this, "the fee items ticked are handed back to the opener");
    setTitle(QStringLiteral("房间收费项目选择"));
    setSize(2700, 1500);
    setFont(QFont(QStringLiteral("宋体"), 9));

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("房间"));
    st_1->setPosition(30, 24, 400, 60);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_fcfyxz_fj"));
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    dw_1->setPosition(30, 96, 760, 1100);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("选择房屋..."));
    cb_1->setPosition(30, 1230, 402, 92);

    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("收费项目"));
    st_2->setPosition(830, 24, 400, 60);
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_zl_fcfyxz_fy"));
    dw_2->setTransObject(&sqlca());
    dw_2->setPosition(830, 96, 1820, 880);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("收费人"));
    gb_1->setPosition(830, 1000, 1820, 200);
    rb_1 = new ui::RadioButton(gb_1, QStringLiteral("rb_1"), QStringLiteral("业主"));
    rb_1->setPosition(80, 90, 360, 72);
    rb_2 = new ui::RadioButton(gb_1, QStringLiteral("rb_2"), QStringLiteral("租户"));
    rb_2->setPosition(560, 90, 360, 72);
    rb_3 = new ui::RadioButton(gb_1, QStringLiteral("rb_3"), QStringLiteral("不指定"));
    rb_3->setPosition(1040, 90, 360, 72);
    rb_1->setChecked(true);

    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("确定(&O)"));
    cb_2->setPosition(1810, 1230, 402, 92);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("取消(&C)"));
    cb_3->setPosition(2248, 1230, 402, 92);
    cb_3->setCancelButton(true);

    on(QStringLiteral("open"), [this] { open(); });
    cb_1->on(QStringLiteral("clicked"), [this] { chooseRooms(); });
    cb_2->on(QStringLiteral("clicked"), [this] { ok(); });
    cb_3->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    // A standard chosen for an item ticks it.
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() == u"fds_fybzbm" && !a.value(2).toString().trimmed().isEmpty())
            dw_2->setItem(a.value(0).toInt(), QStringLiteral("fdb_xz"), 1);
        return 0;
    });
}

void w_zl_fcfyxz::open()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    f_center(this);
    const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
    const QString room = parm.s.value(1).trimmed();
    const QString building = parm.s.value(2).trimmed();
    if (!room.isEmpty())
        f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {room});
    else if (!building.isEmpty())
        f_setwhere(dw_1, QStringLiteral("fds_dlbm = ?"), {building});
    listItems();
}

void w_zl_fcfyxz::listItems()
{
    dw::DataStore *standards = nullptr;
    if (dw_2->dataStore()->getChild(QStringLiteral("fds_fybzbm"), standards) == 1 && standards) {
        standards->setTransObject(&sqlca());
        gf_setwhere(standards, QStringLiteral("fdb_scbs = 0"), {});
    }
    dw_2->reset();
    // Each item with its first live standard, ready to be ticked; an item without a category too.
    auto items = sqlca().open(
        QStringLiteral("select e.fds_ejfybm, e.fds_ejfymc, e.fds_fylx, "
                       "(select min(b.fds_fybzbm) from tb_zl_fybzb b where b.fds_ejfybm = e.fds_ejfybm and b.fdb_scbs = 0) "
                       "from tb_zl_ejfyb e where e.fdb_scbs = 0 and coalesce(e.fds_yjfybm, '') not in (?, ?, ?) order by e.fds_ejfybm"),
        {kNotPerRoom[0], kNotPerRoom[1], kNotPerRoom[2]});
    while (items->fetch() == 0) {
        const int row = dw_2->insertRow(0);
        dw_2->setItem(row, QStringLiteral("fdb_xz"), 0);
        dw_2->setItem(row, QStringLiteral("fds_ejfybm"), items->value(0));
        dw_2->setItem(row, QStringLiteral("fds_ejfymc"), items->value(1));
        dw_2->setItem(row, QStringLiteral("fds_fylx"), items->value(2));
        dw_2->setItem(row, QStringLiteral("fds_fybzbm"), items->value(3));
    }
    dw_2->dataStore()->resetUpdate();
}

void w_zl_fcfyxz::chooseRooms()
{
    if (!windowProvided(QStringLiteral("w_zl_lrfw")))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("确定房屋调整范围"), this);
    // A picker closed without its OK changes nothing.
    if (message().StringParm == u"gg" || !message().PowerObjectParm.canConvert<str_room_range>())
        return;
    const BoundCondition rooms = roomRangeCondition(message().PowerObjectParm.value<str_room_range>(), sqlca().dbms());
    if (f_setwhere(dw_1, rooms.sql, rooms.values) < 0)
        ui::tellDatabaseError(QStringLiteral("读取房间资料失败!"), sqlca().SQLErrText, QString(), gs_ts);
}

void w_zl_fcfyxz::ok()
{
    dw_2->acceptText();
    QList<QPair<QString, QString>> items;   // item, standard
    Transaction &t = sqlca();
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        if (dw_2->getItemNumber(row, QStringLiteral("fdb_xz")) != Decimal(1))
            continue;
        const QString item = dw_2->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed();
        const QString standard = dw_2->getItemString(row, QStringLiteral("fds_fybzbm")).trimmed();
        if (standard.isEmpty() || !standardOfItem(t, standard, item)) {
            ui::messageBox(gs_ts, QStringLiteral("请为收费项目‘%1’选择有效的收费标准！")
                                      .arg(dw_2->getItemString(row, QStringLiteral("fds_ejfymc")).trimmed()));
            dw_2->setRow(row);
            return;
        }
        items.append({item, standard});
    }
    if (items.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择收费项目！"));
        return;
    }
    if (dw_1->rowCount() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请选择房屋！"));
        return;
    }
    fee_setting setting;
    setting.items = items;
    setting.payerKind = rb_1->isChecked() ? QStringLiteral("0") : rb_2->isChecked() ? QStringLiteral("1") : QString();
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        setting.rooms << dw_1->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    // Payers found and charges priced before the transaction, so no box stands while it writes.
    int undetermined = 0;
    bool told = false;
    const std::optional<QVector<fee_row>> pending = price_fee_setting(t, setting, undetermined, told);
    if (!pending) {
        if (!told)
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!"));
        return;
    }
    QString gone;
    const int saved = saveRetrying(t, [&] { return write_fee_rows(t, *pending, gone); });
    if (saved != 0) {
        ui::messageBox(gs_ts, gone.isEmpty() ? QStringLiteral("保存数据失败...!") : gone);
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("已设置%1间房屋，其中%2间未能确定收费人。").arg(setting.rooms.size()).arg(undetermined));
    closeWithReturn(QStringLiteral("确定"));
}

VQ_REGISTER_WINDOW(w_zl_fcfyxz);

} // namespace vq
