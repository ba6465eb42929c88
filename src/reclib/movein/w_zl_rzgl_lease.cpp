// The lease page "租赁管理" of the move-in console: the room's live leases as a read-only form,
// the tenant of the first lease in a read-only customer panel, the tenant's move-in, the initial
// meter readings of the room and the deposits of the first lease.

#include "reclib/movein/w_zl_rzgl.h"

#include "fun/transactions/f_getrownum.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/fee_choice.h"
#include "fun/transactions/payer_account.h"
#include "fun/transactions/record_codes.h"
#include "reclib/customers/uo_khlx_all.h"
#include "reclib/movein/wf_cb.h"
#include "reclib/rooms/room_delete.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_dw.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const QString kDepositCategory = QStringLiteral("001003");

Decimal number(const QVariant &v)
{
    return Decimal::fromVariant(v).value_or(Decimal(0));
}

qlonglong count(const QString &sql, const QVariantList &args)
{
    return number(sqlca().selectValue(sql, args)).toLongLong();
}

bool confirm(const QString &question)
{
    return ui::messageBox(gs_ts, question, ui::Icon::Question, ui::Buttons::YesNo) == 1;
}

} // namespace

void w_zl_rzgl::createLeasePage()
{
    cb_xgyj = new ui::CommandButton(tabpage_3, QStringLiteral("cb_xgyj"), QStringLiteral("修改押金(&E)"));
    cb_xgyj->setPosition(2300, 1560, 402, 84);
    cb_8 = new ui::CommandButton(tabpage_3, QStringLiteral("cb_8"), QStringLiteral("入住(&R)"));
    cb_8->setPosition(2300, 60, 402, 84);
    st_6 = new ui::StaticText(tabpage_3, QStringLiteral("st_6"), QStringLiteral("押金管理"));
    st_6->setPosition(20, 1384, 300, 60);
    uo_kh = new uo_khlx_all(tabpage_3);
    uo_kh->setObjectName(QStringLiteral("uo_kh"));
    uo_kh->setPosition(20, 670, 2213, 700);
    // The tenant is shown, never edited here.
    uo_kh->idw_kh->setObjectProperty(QStringLiteral("fds_khmc_t"), QStringLiteral("text"), QStringLiteral("承租人"));
    for (ui::DwControl *form : {uo_kh->idw_kh, static_cast<ui::DwControl *>(uo_kh->dw_jt), static_cast<ui::DwControl *>(uo_kh->dw_gs)})
        form->setReadOnly(true);
    cb_7 = new ui::CommandButton(tabpage_3, QStringLiteral("cb_7"), QStringLiteral("抄表(&W)"));
    cb_7->setPosition(2300, 170, 402, 84);
    cb_scyj = new ui::CommandButton(tabpage_3, QStringLiteral("cb_scyj"), QStringLiteral("删除押金(&D)"));
    cb_scyj->setPosition(2300, 1670, 402, 84);
    cb_xzyj = new ui::CommandButton(tabpage_3, QStringLiteral("cb_xzyj"), QStringLiteral("新增押金(&N)"));
    cb_xzyj->setPosition(2300, 1450, 402, 84);
    dw_yj = new uo_datawindow(tabpage_3, QStringLiteral("dw_yj"));
    dw_yj->setPosition(20, 1450, 2240, 420);
    dw_yj->setDataObject(QStringLiteral("d_zl_rzgl_yj"));
    dw_yj->setReadOnly(true);
    dw_2 = new uo_datawindow(tabpage_3, QStringLiteral("dw_2"));
    dw_2->setPosition(20, 20, 2240, 640);
    dw_2->setFrameShape(QFrame::NoFrame);
    // The form's spare texts lie beyond its right edge on purpose; the leases scroll downwards.
    dw_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_2->setDataObject(QStringLiteral("d_zl_zldj"));
    dw_2->setReadOnly(true);
    dw_2->insertRow(0);

    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { leaseRetrieved(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("ue_action_new"), [this] { newLease(); });
    dw_2->on(QStringLiteral("ue_action_openedit"), [this] { openLease(); });
    dw_2->on(QStringLiteral("ue_action_del"), [this] { deleteLease(); });
    cb_7->on(QStringLiteral("clicked"), [this] { leaseMeterRows(); });
    cb_8->on(QStringLiteral("clicked"), [this] { tenantMoveIn(); });
    cb_xzyj->on(QStringLiteral("clicked"), [this] { addDeposit(); });
    cb_xgyj->on(QStringLiteral("clicked"), [this] { changeDeposit(); });
    cb_scyj->on(QStringLiteral("clicked"), [this] { deleteDeposit(); });
    dw_yj->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_yj->setRow(a.value(2).toInt());
    });
    dw_yj->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { depositsFollowRow(a.value(0).toInt()); });
    dw_yj->on(QStringLiteral("retrieveend"), [this] {
        dw_yj->modify(dw_yj->rowCount() > 2 ? QStringLiteral("fdn_sqje.width = 331") : QStringLiteral("fdn_sqje.width = 411"));
    });
}

void w_zl_rzgl::tenantPanel(const QString &khbm)
{
    uo_kh->ue_retrieve(khbm);
}

void w_zl_rzgl::roomTexts()
{
    QVariantList room;
    if (!is_fcbm.isEmpty())
        sqlca().selectInto(QStringLiteral("select fds_fjh, fdn_jzmj, fdn_tnmj from v_tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {is_fcbm}, room);
    const auto area = [&](int i) {
        return dw::formatValue(number(room.value(i)).toVariant(), QStringLiteral("#######0.00"));
    };
    dw_2->setObjectProperty(QStringLiteral("t_fjh"), QStringLiteral("text"), room.value(0).toString().trimmed());
    dw_2->setObjectProperty(QStringLiteral("t_jzmj"), QStringLiteral("text"), area(1));
    dw_2->setObjectProperty(QStringLiteral("t_tnmj"), QStringLiteral("text"), area(2));
}

void w_zl_rzgl::leaseRetrieved(int rowcount)
{
    if (rowcount <= 0) {
        dw_2->insertRow(0);
        tenantPanel(QStringLiteral("khbm"));
        dw_yj->reset();
        dw_yj->trigger(QStringLiteral("retrieveend"), {0});
        setMenu("m_operation_add", true);
        setMenu("m_operation_modify", false);
        // A room without a lease still shows its own number and areas; no room shows none.
        roomTexts();
        for (ui::CommandButton *cb : {cb_8, cb_7, cb_xzyj, cb_xgyj, cb_scyj})
            cb->setEnabled(false);
        setMenu("m_operation_del", false);
        return;
    }
    const QString khbm = dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    const QString zlbm = dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
    tenantPanel(khbm);
    f_setwhere(dw_yj, QStringLiteral("fds_zlbm = ?"), {zlbm});
    setMenu("m_operation_add", false);
    setMenu("m_operation_modify", true);
    if (ui::MenuItem *del = menuItem("m_operation_del")) {
        del->setVisible(true);
        del->setToolbarItemVisible(true);
    }
    roomTexts();
    // Only a live registration: a tenant who moved out and signed again can move in again.
    const bool movedIn = count(QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_khbm) = trim(?) and trim(fds_fcbm) = trim(?) "
                                              "and fdb_scbs = 0"),
                               {khbm, is_fcbm})
                         > 0;
    enable(cb_8, !movedIn);
    for (ui::CommandButton *cb : {cb_7, cb_xzyj, cb_xgyj, cb_scyj})
        enable(cb, movedIn);
    setMenu("m_operation_del", !movedIn);
}

void w_zl_rzgl::newLease()
{
    if (is_fcbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择房间...!"));
        return;
    }
    if (number(sqlca().selectValue(QStringLiteral("select fdn_jzmj from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {is_fcbm})).isZero()) {
        ui::messageBox(gs_ts, QStringLiteral("该房间尚未输入建筑面积,请先输入...!"));
        return;
    }
    gstru_cs parm;
    parm.s[1] = QStringLiteral("cz");
    parm.s[2] = QStringLiteral("add") + is_fcbm;
    parm.dw[1] = dw_2;
    openByName(QStringLiteral("w_zl_rzgl_dj"), parm);
}

void w_zl_rzgl::openLease()
{
    if (dw_2->getRow() < 1)
        return;
    const QString zlbm = dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
    if (zlbm.isEmpty())
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("cz");
    parm.s[2] = zlbm;
    parm.dw[1] = dw_2;
    openByName(QStringLiteral("w_zl_rzgl_dj"), parm);
    // The modify item switches itself back off, so the sheet leaves editing.
    if (ui::MenuItem *modify = menuItem("m_operation_modify"); modify && !modify->checked())
        modify->trigger(QStringLiteral("clicked"));
}

void w_zl_rzgl::deleteLease()
{
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    const QString zlbm = dw_2->getItemString(row, QStringLiteral("fds_zlbm")).trimmed();
    const std::optional<long long> residents =
        usageCount(sqlca(), QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_zlbm) = trim(?) and fdb_scbs = 0"), {zlbm});
    // Residents that cannot be counted keep the lease, as residents would.
    if (!residents) {
        ui::messageBox(gs_ts, QStringLiteral("删除数据失败...!"));
        return;
    }
    if (*residents > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该客户已经入住，只能办理退房手续!"));
        return;
    }
    if (!confirm(QStringLiteral("真的要删除吗?")))
        return;
    const QString khbm = dw_2->getItemString(row, QStringLiteral("fds_khbm")).trimmed();
    Transaction &t = sqlca();
    bool movedIn = false;
    const int saved = saveRetrying(t, [&] {
        // Counted again under the lease's lock: a move-in being saved now holds the lease, so of the
        // two one runs again and sees the other.
        movedIn = false;
        const long long now = lockAndCount(t, ParentRow{QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm = ?"), {zlbm}},
                                           QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_zlbm) = trim(?) and fdb_scbs = 0"), {zlbm});
        if (now != 0) {
            movedIn = now > 0;
            return false;
        }
        // The customer goes with the lease only when nothing else of theirs is counted, unread included.
        const std::optional<long long> registrations =
            usageCount(t, QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_khbm) = trim(?) and fdb_scbs = 0"), {khbm});
        const std::optional<long long> leases =
            usageCount(t, QStringLiteral("select count(*) from tb_zl_zljlb where trim(fds_khbm) = trim(?) and fdb_scbs = 0"), {khbm});
        if (!registrations || !leases)
            return false;
        if (*registrations < 1 && *leases < 2
            && t.execute(QStringLiteral("update tb_zl_khdab set fdb_scbs = 1 where trim(fds_khbm) = trim(?)"), {khbm}) != 0)
            return false;
        return t.execute(QStringLiteral("update tb_zl_zljlb set fdb_scbs = 1 where trim(fds_zlbm) = trim(?)"), {zlbm}) == 0;
    });
    if (saved != 0) {
        ui::messageBox(gs_ts, movedIn ? QStringLiteral("该客户已经入住，只能办理退房手续!") : QStringLiteral("删除数据失败...!"));
        return;
    }
    dw_2->reset();
    dw_2->insertRow(0);
    tenantPanel(QString());
    ui::beep();
}

void w_zl_rzgl::leaseMeterRows()
{
    if (dw_2->rowCount() < 1)
        return;
    const QString fcbm = dw_2->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    if (fcbm.isEmpty())
        return;
    gstru_cs parm;
    parm.s[1] = fcbm;
    parm.s[2] = dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    openByName(QStringLiteral("w_zl_rzgl_cb"), parm);
}

void w_zl_rzgl::tenantMoveIn()
{
    const int current = dw_2->getRow();
    if (current < 1)
        return;
    const QString fcbm = dw_2->getItemString(current, QStringLiteral("fds_fcbm")).trimmed();
    if (fcbm.isEmpty())
        return;
    if (count(QStringLiteral("select count(fds_khbm) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_zhbs = 1 "
                             "and fdd_qcrq is null and fdb_scbs = 0"),
              {fcbm})
        > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该房间有住户尚未迁出,不能入住...!"));
        return;
    }
    const QString khbm = dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    const QString jbr = dw_2->getItemString(1, QStringLiteral("fds_jbr")).trimmed();
    const QString zlbm = dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
    const QDateTime today = f_getsysdate();

    Transaction &t = sqlca();
    int step = 0;
    CodesUsedUp usedUp;
    QString gone;
    const int saved = saveRetrying(t, [&] {
        gone.clear();
        // The room and the lease written under only while live: their deletes meet these reads.
        bool roomGone = false;
        if (!holdRoom(t, is_fcbm, roomGone)) {
            if (roomGone)
                gone = roomGoneText();
            return false;
        }
        if (!zlbm.isEmpty()) {
            if (t.execute(QStringLiteral("update tb_zl_zljlb set fdb_zhbs = 1 where trim(fds_zlbm) = trim(?) and fdb_scbs = 0"), {zlbm}) != 0)
                return false;
            if (t.SQLNRows != 1) {
                gone = QStringLiteral("该租赁合同已被其他操作员删除（或修改），不能保存！");
                return false;
            }
        }
        step = 1;
        const QString djbh = next_djbh(t, usedUp);
        if (djbh.isNull()
            || t.execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdd_rzrq, fds_jdr, fds_ywdbm, "
                                        "fds_czybm, fdb_zhbs, fdb_hzbs, fds_rzlx, fds_zlbm) values (?, ?, ?, ?, ?, ?, ?, 1, 1, '1', ?)"),
                         {djbh, khbm, is_fcbm, today, jbr, gs_ywdbm, gs_czybm, zlbm}) != 0)
            return false;
        step = 2;
        if (payer_account(t, khbm, usedUp).isNull())
            return false;
        step = 3;
        if (wf_cb_end_room(t, fcbm) != 0)
            return false;
        step = 4;
        dw::DataStore meters;
        return wf_cb(t, fcbm, khbm, meters, usedUp) >= 0 && meters.update(true, false) == 1;
    });
    if (saved != 0) {
        if (!gone.isEmpty()) {
            ui::messageBox(gs_ts, gone);
            return;
        }
        usedUp.tell();
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!%1").arg(step));
        return;
    }
    // Shown as moved in only once it is stored.
    dw_2->setItem(1, QStringLiteral("fdb_zhbs"), 1);
    enable(cb_8, false);
    for (ui::CommandButton *cb : {cb_7, cb_xzyj, cb_xgyj, cb_scyj})
        enable(cb, true);
    ui::messageBox(gs_ts, QStringLiteral("入住成功...!"));
}

// ---- deposits of the lease -----------------------------------------------------------------------

QString w_zl_rzgl::payerAccount(const QString &khbm) const
{
    const QVariant account = sqlca().selectValue(QStringLiteral("select fds_zhbm from tb_zl_khzhb where trim(fds_khbm) = trim(?) and fdb_scbs = 0"), {khbm});
    return account.isNull() ? QString() : account.toString().trimmed();
}

void w_zl_rzgl::openDepositEntry(const QString &zlbm, const QString &fcbm, const QString &khbm, const QString &ysbm)
{
    fee_choice_parm parm;
    parm.d[1] = 1;
    parm.s[1] = fcbm;
    parm.s[2] = payerAccount(khbm);
    parm.s[3] = QStringLiteral("ddw_ejfyb");
    parm.s[4] = QStringLiteral("fds_ejfymc");
    parm.s[5] = QStringLiteral("fds_ejfybm");
    parm.s[7] = zlbm;
    parm.s[8] = ysbm;
    parm.s[9] = QString();
    // Live deposit items only, said as values that the entry binds.
    parm.fees.categories = {kDepositCategory};
    parm.fees.liveOnly = true;
    if (openByName(QStringLiteral("w_cw_fyxz"), QVariant::fromValue(parm)) && message().StringParm == u"确定")
        f_setwhere(dw_yj, QStringLiteral("fds_zlbm = ?"), {zlbm});
}

void w_zl_rzgl::addDeposit()
{
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    const QString zlbm = dw_2->getItemString(row, QStringLiteral("fds_zlbm")).trimmed();
    if (zlbm.isEmpty())
        return;
    const QString fcbm = dw_2->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    const QVariant project = sqlca().selectValue(QStringLiteral("select fds_xmbm from v_tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {fcbm});
    const QVariant month = project.isNull() ? QVariant()
                                            : sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"),
                                                                  {project.toString().trimmed()});
    if (month.isNull() || month.toString().trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("客户所租房间对应管理区域尚未进行‘初始月结’，不能收取押金...!"));
        return;
    }
    openDepositEntry(zlbm, fcbm, dw_2->getItemString(row, QStringLiteral("fds_khbm")).trimmed(), QString());
}

void w_zl_rzgl::changeDeposit()
{
    const int row = dw_2->getRow();
    if (row < 1 || dw_yj->getRow() < 1)
        return;
    const QString zlbm = dw_2->getItemString(row, QStringLiteral("fds_zlbm")).trimmed();
    if (zlbm.isEmpty())
        return;
    openDepositEntry(zlbm, dw_2->getItemString(row, QStringLiteral("fds_fcbm")).trimmed(),
                     dw_2->getItemString(row, QStringLiteral("fds_khbm")).trimmed(),
                     dw_yj->getItemString(dw_yj->getRow(), QStringLiteral("fds_ysbm")).trimmed());
}

void w_zl_rzgl::depositsFollowRow(int row)
{
    if (row < 1)
        return;
    enable(cb_scyj, !(number(dw_yj->getItem(row, QStringLiteral("fdn_yfje"))) > Decimal(0)));
}

void w_zl_rzgl::deleteDeposit()
{
    const int row = dw_yj->getRow();
    if (row < 1)
        return;
    const QString paidText = QStringLiteral("该项押金已经付款，不能删除");
    if (number(dw_yj->getItem(row, QStringLiteral("fdn_yfje"))) > Decimal(0)) {
        ui::messageBox(gs_ts, paidText);
        return;
    }
    if (!confirm(QStringLiteral("真的要删除该项押金吗?")))
        return;
    const QString ysbm = dw_yj->getItemString(row, QStringLiteral("fds_ysbm")).trimmed();
    const QString zlbm = dw_2->rowCount() > 0 ? dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed() : QString();
    Transaction &t = sqlca();
    bool paid = false;
    bool gone = false;
    const int saved = saveRetrying(t, [&] {
        // A payment may have come in since the list was read.
        const QVariant owed = t.selectValue(QStringLiteral("select fdn_yfje from v_cw_qkmxb where fds_ysbm = ?"), {ysbm});
        if (t.SQLCode < 0)
            return false;
        paid = number(owed) > Decimal(0);
        if (paid)
            return false;
        if (t.execute(QStringLiteral("delete from tb_cw_ysmxb where fds_ysbm = ? and trim(fds_zlbm) = trim(?) and fds_ejfybm in "
                                     "(select fds_ejfybm from tb_zl_ejfyb where trim(fds_yjfybm) = trim(?))"),
                      {ysbm, zlbm, kDepositCategory}) != 0)
            return false;
        gone = t.SQLNRows > 0;
        return gone;
    });
    if (saved != 0) {
        ui::messageBox(gs_ts, paid ? paidText : QStringLiteral("删除失败...!"));
        return;
    }
    dw_yj->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
}

} // namespace vq
