// The manual receivables page "应收款录入" of the fee-entry sheet: a room chosen in the tree, or a
// batch of rooms from the range picker, is listed in dw_fw; dw_3 shows the current room's
// receivables of its project's accounting month. The sheet menu's add, modify and delete reach
// dw_fw, which raises and corrects receivables through the fee selection w_cw_fyxz and deletes
// those not paid.

#include "finlib/charges/w_cs_fylr.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/m_work.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/fee_choice.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <QScopedValueRollback>

namespace vq {

namespace {

const QString kRoomColumn = QStringLiteral("fds_fcbm");
const QString kCodeColumn = QStringLiteral("tb_cw_ysmxb_fds_ysbm");
const QString kPaid = QStringLiteral("该项费用已有交款记录，不能删除...!");

bool hasFirstMonthEnd(const QString &month)
{
    return !month.isEmpty() && month != QLatin1String("000000");
}

// The project's current accounting month, "yyyymm"; empty when it has none (or it cannot be read).
QString projectMonth(const QString &project)
{
    return sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project}).toString().trimmed();
}

QString roomMonth(const QString &room)
{
    return sqlca()
        .selectValue(QStringLiteral("select y.fds_yf from tb_zl_fczlb f join tb_cw_yjb y on y.fds_xmbm = f.fds_xmbm "
                                    "where f.fds_fcbm = ?"),
                     {room})
        .toString()
        .trimmed();
}

// What the fee selection offers here: every live fee item but the fund item.
fee_choice_parm entryParm()
{
    fee_choice_parm p;
    p.d[1] = 1;
    p.fees.notItems = {QStringLiteral("001004001")};
    p.fees.liveOnly = true;
    return p;
}

// The amount paid on the receivable, read on `t`; false when the read failed.
bool readPaid(Transaction &t, const QString &code, Decimal &paid)
{
    QVariantList row;
    if (t.selectInto(QStringLiteral("select fdn_yfje from v_cw_qkmxb where fds_ysbm = ?"), {code}, row) < 0)
        return false;
    paid = Decimal::fromVariant(row.value(0)).value_or(Decimal(0));
    return true;
}

} // namespace

void w_cs_fylr::buildEntryPage()
{
    dw_3 = new uo_datawindow(tabpage_3, QStringLiteral("dw_3"));
    dw_3->setPosition(900, 1060, 2850, 1100);
    dw_3->setDataObject(QStringLiteral("d_cw_ysmxb_cs"));
    dw_3->setReadOnly(true);
    dw_fw = new uo_datawindow(tabpage_3, QStringLiteral("dw_fw"));
    dw_fw->setPosition(900, 24, 2850, 1016);
    dw_fw->setDataObject(QStringLiteral("d_zl_fczlb"));
    dw_fw->setReadOnly(true);
    st_23 = new ui::StaticText(tabpage_3, QStringLiteral("st_23"), QStringLiteral("房产检索："));
    st_23->setPosition(20, 32, 400, 64);
    cb_12 = new ui::CommandButton(tabpage_3, QStringLiteral("cb_12"), QStringLiteral("批量增加..."));
    cb_12->setPosition(3348, 2180, 402, 92);
    tv_1 = new uo_tree_jz(tabpage_3, QStringLiteral("tv_1"));
    tv_1->setPosition(20, 104, 860, 2168);

    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { entryTreeChosen(long(a.value(1).toLongLong())); });
    cb_12->on(QStringLiteral("clicked"), [this] { entryBatch(); });
    for (ui::DwControl *dw : {dw_fw, dw_3})
        dw->on(QStringLiteral("clicked"), [dw](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row == 0)
                return 0;
            dw->setRow(row);
            return 1;
        });
    dw_3->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        const bool found = a.value(0).toInt() != 0;
        entryMenu("m_operation_modify", found);
        entryMenu("m_operation_del", found);
    });
    dw_3->on(QStringLiteral("ue_action_openedit"), [this] { entryCorrect(); });
    dw_fw->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { entryListRetrieved(a.value(0).toInt()); });
    dw_fw->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        // The list's own retrieval is followed by its retrieveend.
        if (!m_entryListing)
            entryRowChanged(a.value(0).toInt());
    });
    dw_fw->on(QStringLiteral("ue_action_query"), [this] {
        if (windowProvided(QStringLiteral("w_zl_tree_fjcx")))
            ui::openWindow(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue<QObject *>(tv_1), this);
    });
    dw_fw->on(QStringLiteral("ue_action_del"), [this] { entryDelete(); });
    dw_fw->on(QStringLiteral("ue_action_new"), [this] { entryAdd(); });
    dw_fw->on(QStringLiteral("ue_action_openedit"), [this] { dw_3->trigger(QStringLiteral("ue_action_Openedit")); });
}

void w_cs_fylr::entryMenu(const char *item, bool enabled) const
{
    // The item's right stays apart from this state (f_power_set): enabling never grants it.
    if (ui::MenuItem *i = im_work ? im_work->find(QString::fromLatin1(item)) : nullptr)
        i->setEnabled(enabled);
}

void w_cs_fylr::entryTreeChosen(long handle)
{
    // Running through the rooms with an arrow key loads the room once, when the key is released.
    if (tv_1->roomChosen(handle, is_fds_fcbm) != uo_tree_jz::RoomChoice::Chosen)
        return;
    dw_fw->setRedraw(false);
    {
        QScopedValueRollback listing(m_entryListing, true);
        f_setwhere(dw_fw, QStringLiteral("fds_fcbm = ?"), {is_fds_fcbm});
    }
    is_pltj.reset();
    dw_fw->setRedraw(true);
}

bool w_cs_fylr::entryShowRoom(const QString &room)
{
    const QString month = roomMonth(room);
    if (!hasFirstMonthEnd(month)) {
        entryMenu("m_operation_add", false);
        dw_3->reset();
        entryMenu("m_operation_modify", false);
        entryMenu("m_operation_del", false);
        return false;
    }
    f_setwhere(dw_3, QStringLiteral("fds_fcbm = ? and fds_yf = ?"), {room, month});
    return true;
}

void w_cs_fylr::entryListRetrieved(int rows)
{
    if (rows == 0 || dw_fw->rowCount() == 0) {
        dw_3->reset();
        entryMenu("m_operation_add", false);
        entryMenu("m_operation_del", false);
        return;
    }
    // Receivables are raised for rooms someone lives in: any of the rooms listed.
    QStringList listed;
    for (int r = 1; r <= dw_fw->rowCount(); ++r)
        listed << dw_fw->getItemString(r, kRoomColumn).trimmed();
    const BoundCondition inList = oneOf(sqlca().dbms(), QStringLiteral("fds_fcbm"), listed);
    const int residents = sqlca()
                              .selectValue(QStringLiteral("select count(distinct fds_khbm) from tb_zl_rzdjb where fdb_zhbs = 1 "
                                                          "and fdb_scbs = 0 and ")
                                               + inList.sql,
                                           inList.values)
                              .toInt();
    if (residents == 0) {
        entryMenu("m_operation_add", false);
        entryMenu("m_operation_modify", false);
        entryMenu("m_operation_del", false);
    } else {
        entryMenu("m_operation_add", true);
    }
    entryShowRoom(listed.first());
}

void w_cs_fylr::entryRowChanged(int row)
{
    if (row < 1 || row > dw_fw->rowCount())
        return;
    // Fired directly for another row: making it current fires this again, for that row.
    if (dw_fw->getRow() != row) {
        dw_fw->setRow(row);
        return;
    }
    entryShowRoom(dw_fw->getItemString(row, kRoomColumn).trimmed());
}

void w_cs_fylr::entryCorrect()
{
    // The modify item's click below raises this again: the correction under way is the one.
    if (m_entryCorrecting)
        return;
    if (dw_fw->rowCount() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请选择房间..!"));
        return;
    }
    const int row = dw_3->getRow();
    if (row < 1 || dw_3->rowCount() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请选择将要修改的应收款项..!"));
        return;
    }
    QScopedValueRollback correcting(m_entryCorrecting, true);
    fee_choice_parm p = entryParm();
    const int room = std::max(dw_fw->getRow(), 1);
    p.s[1] = dw_fw->getItemString(room, kRoomColumn).trimmed();
    p.s[2] = dw_3->getItemString(row, QStringLiteral("fds_zhbm")).trimmed();
    p.s[3] = QStringLiteral("ddw_ejfyb");
    p.s[4] = QStringLiteral("fds_ejfymc");
    p.s[5] = QStringLiteral("fds_ejfybm");
    p.s[8] = dw_3->getItemString(row, kCodeColumn).trimmed();
    // No batch: with one the dialog would raise a new batch instead of changing this receivable.
    if (!windowProvided(QStringLiteral("w_cw_fyxz")))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(p), this);
    const QString answer = message().StringParm;
    // The sheet stays in edit mode; the menu's own flag, as its check mark follows it only after
    // the click that brought us here.
    auto *menu = dynamic_cast<m_work *>(im_work);
    ui::MenuItem *modify = menu ? menu->m_0->item(QStringLiteral("m_operation_modify")) : nullptr;
    if (modify && !menu->beditable)
        modify->trigger(QStringLiteral("clicked"));
    if (!answer.isEmpty())
        dw_fw->trigger(QStringLiteral("rowfocuschanged"), {std::max(dw_fw->getRow(), 1)});
}

void w_cs_fylr::entryAdd()
{
    if (dw_fw->rowCount() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请选择房间..!"));
        return;
    }
    fee_choice_parm p = entryParm();
    if (dw_fw->rowCount() == 1)
        p.s[1] = dw_fw->getItemString(1, kRoomColumn).trimmed();
    p.rooms = is_pltj;
    if (!windowProvided(QStringLiteral("w_cw_fyxz")))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(p), this);
    if (message().StringParm.isEmpty())
        return;
    dw_fw->trigger(QStringLiteral("rowfocuschanged"), {std::max(dw_fw->getRow(), 1)});
}

void w_cs_fylr::entryDelete()
{
    const int row = dw_3->getRow();
    if (row < 1 || row > dw_3->rowCount())
        return;
    const QString code = dw_3->getItemString(row, kCodeColumn).trimmed();
    Transaction &t = sqlca();
    const QString unread = QStringLiteral("读取交款记录失败，不能删除...!");
    Decimal paid(0);
    if (!readPaid(t, code, paid)) {
        ui::messageBox(gs_ts, unread);
        return;
    }
    if (paid > Decimal(0)) {
        ui::messageBox(gs_ts, kPaid);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除该项费用吗?"), ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return;
    // Read again where the delete runs: a payment another workstation made meanwhile keeps it.
    QString refusal;
    const int rc = saveRetrying(t, [&] {
        refusal.clear();
        Decimal now(0);
        if (!readPaid(t, code, now)) {
            refusal = unread;
            return false;
        }
        if (now > Decimal(0)) {
            refusal = kPaid;
            return false;
        }
        return t.execute(QStringLiteral("delete from tb_cw_ysmxb where fds_ysbm = ?"), {code}) == 0;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("删除失败...!") : refusal);
        return;
    }
    dw_3->deleteRow(row);
    if (row <= dw_3->rowCount())
        dw_3->reselectRow(row);
    // The row is gone from the table: the grid sends no delete of its own for it.
    dw_3->dataStore()->resetUpdate();
    ui::beep();
}

void w_cs_fylr::entryBatch()
{
    if (!windowProvided(QStringLiteral("w_zl_lrfw")))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("确定房屋调整范围"), this);
    if (message().StringParm == u"gg" || !message().PowerObjectParm.canConvert<str_room_range>()) {
        is_pltj.reset();
        return;
    }
    const str_room_range rooms = message().PowerObjectParm.value<str_room_range>();
    if (!hasFirstMonthEnd(projectMonth(rooms.project))) {
        is_pltj.reset();
        const QString name = sqlca()
                                 .selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?"), {rooms.project})
                                 .toString()
                                 .trimmed();
        ui::messageBox(gs_ts, QStringLiteral("管理区域‘") + name + QStringLiteral("’尚未进行‘初始月结’,不能添加应收款...!"));
        return;
    }
    const BoundCondition inRange = roomRangeCondition(rooms, sqlca().dbms());
    int found;
    {
        QScopedValueRollback listing(m_entryListing, true);
        found = f_setwhere(dw_fw, inRange.sql, inRange.values);
    }
    if (found > 0)
        is_pltj = rooms;
    else
        is_pltj.reset();
}

} // namespace vq
