// The lease window's writes: the save checks, save, delete, the payment-event generation, the
// renewal, the move-in and the events' popup.
#include "rentlib/leases/w_cz_zldj.h"

#include "fun/transactions/f_getrownum.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/form_stamps.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "rentlib/leases/lease_terms.h"
#include "rentlib/leases/lease_ties.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"

#include <QCursor>
#include <memory>

namespace vq {

namespace {

const QString kNoDateText = QStringLiteral("1900-01-01");
const QString kPickTenant = QStringLiteral("查找--客户");
const QString kRoomGone = QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！");
const QString kLeaseGone = QStringLiteral("该租赁合同已被其他操作员删除（或修改），不能保存！");

bool failsDateRule(const QDateTime &d)
{
    return !d.isValid() || d.date().toString(QStringLiteral("yyyy-MM-dd")) <= kNoDateText;
}

bool notAbove0(ui::DwControl *dw, const QString &column)
{
    // An empty value is no value above 0 either.
    return dw->isItemNull(1, column) || dw->getItemNumber(1, column) <= Decimal();
}

// Another live lease holds the contract number.
bool contractNumberTaken(Transaction &t, const QString &number, const QString &lease, bool *failed = nullptr)
{
    const QVariant n = t.selectValue(QStringLiteral("select count(*) from tb_zl_zljlb where fdb_scbs = 0 and fds_zlbm <> ? "
                                                    "and fds_zlhth = ?"),
                                     {lease, number});
    if (failed)
        *failed = t.SQLCode != 0;
    return n.toLongLong() > 0;
}

} // namespace

bool w_cz_zldj::wf_save_check()
{
    struct Check {
        ui::DwControl *dw;
        const char *column;
        QString message;
        std::function<bool()> fails;
    };
    const QString number = dw_1->getItemString(1, QStringLiteral("fds_zlhth")).trimmed();
    const auto date = [this](const char *c) { return dw_1->getItemDateTime(1, QString::fromLatin1(c)); };
    const auto empty = [this](const char *c) { return dw_1->isItemNull(1, QString::fromLatin1(c)); };
    const Check checks[] = {
        {dw_1, "fds_zlhth", QStringLiteral("请输入租赁合同号！"), [&] { return number.isEmpty(); }},
        {dw_1, "fds_zlhth", QStringLiteral("租赁合同号输入重复，请检查！"),
         [&] { return contractNumberTaken(sqlca(), number, is_fds_zlbm); }},
        {dw_1, "fds_fjh", QStringLiteral("请选择租赁房间！"), [&] { return dw_1->getItemString(1, QStringLiteral("fds_fjh")).isEmpty(); }},
        {dw_1, "fdn_fzje", QStringLiteral("请输入月租金！"), [&] { return notAbove0(dw_1, QStringLiteral("fdn_fzje")); }},
        {dw_1, "fdn_fczq", QStringLiteral("请输入房产租期！"), [&] { return notAbove0(dw_1, QStringLiteral("fdn_fczq")); }},
        {dw_1, "fdd_jzrq", QStringLiteral("请输入计租日期！"), [&] { return empty("fdd_jzrq"); }},
        {dw_1, "fdd_jzrq", QStringLiteral("计租日期输入不正确，请检查！"), [&] { return failsDateRule(date("fdd_jzrq")); }},
        {dw_1, "fdd_zzrq", QStringLiteral("请输入截止日期！"), [&] { return empty("fdd_zzrq"); }},
        {dw_1, "fdd_zzrq", QStringLiteral("截止期输入不正确，请检查！"), [&] { return failsDateRule(date("fdd_zzrq")); }},
        {dw_1, "fdn_jfzq", QStringLiteral("请输入房产缴费周期！"), [&] { return notAbove0(dw_1, QStringLiteral("fdn_jfzq")); }},
        {dw_1, "fdd_jfrq", QStringLiteral("请输入缴费日期！"), [&] { return empty("fdd_jfrq"); }},
        {dw_1, "fdd_jfrq", QStringLiteral("缴费日期输入不正确，请检查！"), [&] { return failsDateRule(date("fdd_jfrq")); }},
        {dw_2, "fds_khmc", QStringLiteral("请输入承租人！"), [&] {
             const QString name = dw_2->getItemString(1, QStringLiteral("fds_khmc")).trimmed();
             return name.isEmpty() || name == kPickTenant;
         }},
    };
    for (const Check &c : checks) {
        if (!c.fails())
            continue;
        ui::messageBox(gs_ts, c.message, ui::Icon::Information);
        c.dw->setFocus();
        c.dw->setColumn(QString::fromLatin1(c.column));
        return false;
    }
    return true;
}

w_cz_zldj::SaveOutcome w_cz_zldj::save()
{
    if (wf_power_set(cb_5->tag()) == 0)
        return SaveOutcome::NotSaved;
    if (dw_1->acceptText() != 1 || dw_2->acceptText() != 1)
        return SaveOutcome::NotSaved;
    if (!ib_need_save)
        return SaveOutcome::NothingToSave;
    if (!wf_save_check())
        return SaveOutcome::NotSaved;

    Transaction &t = sqlca();
    const bool newTenant = dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed().isEmpty();
    const bool newLease = dw_1->getItemString(1, QStringLiteral("fds_zlbm")).trimmed().isEmpty();
    const bool renewal = newLease && !is_fds_zlbm_old.isEmpty();
    const QString room = dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    const QString number = dw_1->getItemString(1, QStringLiteral("fds_zlhth")).trimmed();
    FormStamps stamps;
    CodesUsedUp usedUp;
    QString lease = dw_1->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
    bool duplicate = false;
    bool roomTaken = false;

    const int saved = saveRetrying(t, [&] {
        stamps.takeBack();
        duplicate = false;
        roomTaken = false;
        if (newTenant) {
            const QString customer = next_khbm(t, usedUp);
            if (customer.isNull())
                return false;
            stamps.set(dw_2, QStringLiteral("fds_khbm"), customer);
            stamps.set(dw_1, QStringLiteral("fds_khbm"), customer);
        }
        if (newLease) {
            lease = next_zlbm(t, usedUp);
            if (lease.isNull())
                return false;
            stamps.set(dw_1, QStringLiteral("fds_zlbm"), lease);
        }
        // Another workstation may have saved the number since the check.
        bool failed = false;
        if (contractNumberTaken(t, number, lease, &failed) || failed) {
            duplicate = !failed;
            return false;
        }
        QString storedRoom;
        if (!newLease) {
            storedRoom = t.selectValue(QStringLiteral("select fds_fcbm from tb_zl_zljlb where trim(fds_zlbm) = trim(?)"), {lease}).toString().trimmed();
            if (t.SQLCode != 0)
                return false;
        }
        if (renewal)
            stamps.set(dw_1, QStringLiteral("fdb_zhbs"), 1);
        const auto run = [&t](const QString &sql, const QVariantList &args) { return t.execute(sql, args) == 0; };
        // A room let to this lease only while it is still vacant: another workstation may have let
        // it, sealed it or deleted it since the list was read. A renewal keeps its own room.
        const bool movedRoom = !newLease && !storedRoom.isEmpty() && !room.isEmpty() && storedRoom != room;
        if ((newLease && !renewal) || movedRoom) {
            const Tie let = letVacantRoom(t, room);
            roomTaken = let == Tie::Gone;
            if (let != Tie::Done)
                return false;
        }
        if (dw_2->update(true, false) != 1 || dw_1->update(true, false) != 1)
            return false;
        if (!newLease)
            return !movedRoom || run(QStringLiteral("update tb_zl_fczlb set fds_fczt = '0' where trim(fds_fcbm) = trim(?)"), {storedRoom});
        // A renewed room stays let: its tenant lives there.
        if (renewal && !run(QStringLiteral("update tb_zl_fczlb set fds_fczt = '2' where trim(fds_fcbm) = trim(?) and fds_fczt <> '3'"), {room}))
            return false;
        // The residents move to the new lease before the old one goes: a lease with a resident is kept.
        if (renewal
            && (!run(QStringLiteral("update tb_zl_rzdjb set fds_zlbm = ? where trim(fds_zlbm) = trim(?) and fds_zlbm <> ''"),
                     {lease, is_fds_zlbm_old})
                || !run(QStringLiteral("update tb_zl_zljlb set fdb_scbs = 1 where trim(fds_zlbm) = trim(?)"), {is_fds_zlbm_old})))
            return false;
        return true;
    });
    cb_7->setEnabled(true);
    cb_11->setEnabled(true);
    if (saved != 0) {
        stamps.takeBack();
        if (!usedUp.tell())
            ui::messageBox(gs_ts,
                           roomTaken   ? kRoomGone
                           : duplicate ? QStringLiteral("租赁合同号输入重复，请检查！")
                                       : QStringLiteral("保存失败！"),
                           ui::Icon::Information);
        return SaveOutcome::NotSaved;
    }
    dw_1->dataStore()->resetUpdate();
    dw_2->dataStore()->resetUpdate();
    is_fds_zlbm = lease;
    ib_need_save = false;
    setEditable(false);
    return SaveOutcome::Saved;
}

void w_cz_zldj::deleteClicked()
{
    if (wf_power_set(cb_3->tag()) == 0)
        return;
    if (dw_1->acceptText() != 1 || dw_2->acceptText() != 1)
        return;
    if (is_fds_zlbm.isEmpty() && !ib_need_save)
        return;
    Transaction &t = sqlca();
    // Only a saved lease has registrations; an unsaved one would count every owner's. Residents
    // that cannot be counted keep the lease, as residents would.
    const std::optional<long long> residents =
        is_fds_zlbm.isEmpty()
            ? std::optional<long long>(0)
            : usageCount(t, QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_zlbm) = trim(?) and fdb_scbs = 0"), {is_fds_zlbm});
    if (!residents) {
        ui::messageBox(gs_ts, QStringLiteral("删除数据失败...!"), ui::Icon::Information);
        return;
    }
    if (*residents > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该客户已经入住，请进行退租处理！"), ui::Icon::Information);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    is_fds_zlbm_old.clear();
    if (!is_fds_zlbm.isEmpty()) {
        const QString tenant = dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
        const QString room = dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
        LeaseDelete result = LeaseDelete::Failed;
        const int done = saveRetrying(t, [&] {
            // Counted again inside: a move-in meanwhile keeps the lease.
            result = deleteLease(t, is_fds_zlbm, tenant, room);
            return result == LeaseDelete::Done;
        });
        const bool movedIn = result == LeaseDelete::MovedIn;
        if (done != 0) {
            ui::messageBox(gs_ts, movedIn ? QStringLiteral("该客户已经入住，请进行退租处理！") : QStringLiteral("删除数据失败...!"),
                           ui::Icon::Information);
            return;
        }
    }
    // The deleted lease is no longer the one Cancel or the generation would take.
    is_fds_zlbm.clear();
    emptyForms();
    ib_need_save = false;
}

void w_cz_zldj::generateClicked()
{
    if (wf_power_set(cb_7->tag()) == 0)
        return;
    if (is_fds_zlbm.isEmpty())
        return;
    if (dw_3->rowCount() > 0) {
        ui::messageBox(gs_ts, QStringLiteral("事件已经生成不能重新生成！"), ui::Icon::Information);
        return;
    }
    // Events follow the lease as stored: unsaved changes that could not be stored stop here.
    if (save() == SaveOutcome::NotSaved)
        return;
    const auto whole = [this](const char *c) {
        return dw_1->isItemNull(1, QString::fromLatin1(c)) ? 0LL : dw_1->getItemNumber(1, QString::fromLatin1(c)).toLongLong();
    };
    const long long term = whole("fdn_fczq");
    const long long cycle = whole("fdn_jfzq");
    // A term or cycle of 0 or less makes no event.
    if (term <= 0 || cycle <= 0)
        return;
    const QDateTime start = dw_1->getItemDateTime(1, QStringLiteral("fdd_jzrq"));
    const QDateTime due = dw_1->getItemDateTime(1, QStringLiteral("fdd_jfrq"));
    const Decimal rent = dw_1->getItemNumber(1, QStringLiteral("fdn_fzje"));
    const long long events = (term + cycle - 1) / cycle;
    QDateTime k = start;
    QDateTime j = due;
    for (long long i = 1; i <= events; ++i) {
        const int r = dw_3->insertRow(0);
        const long long months = i == events ? term - cycle * (events - 1) : cycle;
        const QDateTime end = start.isValid() ? start.addMonths(int(i == events ? term - 1 : cycle * i - 1)) : QDateTime();
        dw_3->setItem(r, QStringLiteral("fdd_jkrq"), j.isValid() ? QVariant(j) : QVariant());
        dw_3->setItem(r, QStringLiteral("fdn_jkje"), QVariant::fromValue(rent * Decimal(months)));
        dw_3->setItem(r, QStringLiteral("fdd_ksyf"), k.isValid() ? QVariant(k) : QVariant());
        dw_3->setItem(r, QStringLiteral("fdd_jsyf"), end.isValid() ? QVariant(end) : QVariant());
        dw_3->setItem(r, QStringLiteral("fds_zy"), QStringLiteral("缴付%1-%2租金").arg(k.toString(QStringLiteral("yyyyMM")),
                                                                                     end.toString(QStringLiteral("yyyyMM"))));
        dw_3->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        dw_3->setItem(r, QStringLiteral("fdb_scbs"), 0);
        dw_3->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_3->setItem(r, QStringLiteral("fds_zlbm"), is_fds_zlbm);
        dw_3->setItem(r, QStringLiteral("fds_zlmxbm"), is_fds_zlbm + zeroPadded(QString::number(r), 3));
        j = j.addMonths(int(months));
        k = k.addMonths(int(months));
    }
    if (saveRetrying(sqlca(), [this] { return dw_3->update(true, false) == 1; }, 1) != 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存失败"), ui::Icon::Information);
        return;
    }
    dw_3->dataStore()->resetUpdate();
}

void w_cz_zldj::renewClicked()
{
    if (wf_power_set(cb_10->tag()) == 0)
        return;
    if (is_fds_zlbm.isEmpty())
        return;
    Transaction &t = sqlca();
    if (t.selectValue(QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_zlbm) = trim(?) and fdb_scbs = 0"), {is_fds_zlbm}).toLongLong()
        <= 0) {
        ui::messageBox(gs_ts, QStringLiteral("该客户尚未入住，不能进行续租！"), ui::Icon::Information);
        return;
    }
    const QDateTime oldEnd = dw_1->getItemDateTime(1, QStringLiteral("fdd_zzrq"));
    const QVariant cycle = dw_1->getItem(1, QStringLiteral("fdn_jfzq"));
    const QString tenant = dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    const QString room = dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    QVariantList r;
    t.selectInto(QStringLiteral("select fds_fjh, fdn_jzmj, fdn_tnmj, fdn_mjdj, fdn_zjzj from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {room}, r);
    is_fds_zlbm_old = is_fds_zlbm;
    is_fds_zlbm.clear();
    ib_need_save = true;
    dw_1->reset();
    dw_1->insertRow(0);
    const QDateTime today = f_getsysdate();
    dw_1->setItem(1, QStringLiteral("fds_zlhth"), wf_gethth(t));
    for (const char *c : {"fdd_htrq", "fdd_qdrq"})
        dw_1->setItem(1, QString::fromLatin1(c), today);
    dw_1->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(1, QStringLiteral("fdb_scbs"), 0);
    dw_1->setItem(1, QStringLiteral("fdd_jzrq"), oldEnd.isValid() ? QVariant(oldEnd.addDays(1)) : QVariant());
    dw_1->setItem(1, QStringLiteral("fdn_jfzq"), cycle);
    dw_1->setItem(1, QStringLiteral("fds_khbm"), tenant);
    dw_1->setItem(1, QStringLiteral("fds_fcbm"), room);
    dw_1->setItem(1, QStringLiteral("fds_fjh"), text::rightTrim(r.value(0).toString()));
    dw_1->setItem(1, QStringLiteral("fdn_jzmj"), r.value(1));
    dw_1->setItem(1, QStringLiteral("fdn_tnmj"), r.value(2));
    dw_1->setItem(1, QStringLiteral("fdn_czdj"), r.value(3));
    dw_1->setItem(1, QStringLiteral("fdn_fzje"), r.value(4));
    setEditable(true);
}

void w_cz_zldj::moveInClicked()
{
    if (wf_power_set(cb_11->tag()) == 0)
        return;
    // Only the saved lease on show moves in.
    if (is_fds_zlbm.isEmpty() || dw_1->getItemString(1, QStringLiteral("fds_zlbm")).trimmed() != is_fds_zlbm)
        return;
    Transaction &t = sqlca();
    const QString room = dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    const QString tenant = dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    const QString residents =
        QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_scbs = 0 and fdb_zhbs = 1");
    if (t.selectValue(residents, {room}).toLongLong() > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该房间有住户尚未迁出,不能入住...!"), ui::Icon::Information);
        return;
    }
    CodesUsedUp usedUp;
    MoveInResult result = MoveInResult::Failed;
    const int done = saveRetrying(t, [&] {
        result = moveIn(t, {is_fds_zlbm, tenant, room}, usedUp);
        return result == MoveInResult::Done;
    });
    if (done != 0) {
        if (!usedUp.tell())
            ui::messageBox(gs_ts,
                           result == MoveInResult::Occupied    ? QStringLiteral("该房间有住户尚未迁出,不能入住...!")
                           : result == MoveInResult::LeaseGone ? kLeaseGone
                           : result == MoveInResult::RoomGone  ? kRoomGone
                                                               : QStringLiteral("保存失败！"),
                           ui::Icon::Information);
        return;
    }
    dw_1->setItem(1, QStringLiteral("fdb_zhbs"), 1);
    dw_1->dataStore()->resetUpdate();
    ui::messageBox(gs_ts, QStringLiteral("入住成功...!"), ui::Icon::Information);
    cb_11->setEnabled(false);
    zt_t->setText(QStringLiteral("已入住！"));
}

void w_cz_zldj::editEventsClicked()
{
    if (wf_power_set(pb_1->tag()) == 0)
        return;
    if (is_fds_zlbm.isEmpty())
        return;
    std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
    ui::MenuItem *m_a1 = menu ? menu->item(QStringLiteral("m_a1")) : nullptr;
    if (!m_a1)
        return;
    for (const char *n : {"m_-1", "m_-2", "m_retrieve", "m_find", "m_export", "m_print"})
        if (ui::MenuItem *i = m_a1->find(QString::fromLatin1(n)))
            i->setVisible(false);
    const int row = dw_3->getRow();
    for (const char *n : {"m_edit", "m_del"})
        if (ui::MenuItem *i = m_a1->find(QString::fromLatin1(n)))
            i->setEnabled(row > 0);
    message().StringParm.clear();
    menu->popup(QCursor::pos(), m_a1);
    const QString word = message().StringParm;
    const QString lease = is_fds_zlbm;
    if (word == QLatin1String("add") || word == QLatin1String("edit")) {
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_cz_sjedit"),
                       word == QLatin1String("add") ? lease : dw_3->getItemString(row, QStringLiteral("fds_zlmxbm")).trimmed(), this);
        if (!message().StringParm.isEmpty())
            f_setwhere(dw_3, QStringLiteral("tb_cz_fksjb.fds_zlbm = ?"), {lease});
        return;
    }
    if (word != QLatin1String("del") || row < 1)
        return;
    if (dw_3->getItemNumber(row, QStringLiteral("fdn_yfje")) > Decimal()) {
        ui::messageBox(gs_ts, QStringLiteral("该事件已经收款不能删除！"), ui::Icon::Information);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    const QString event = dw_3->getItemString(row, QStringLiteral("fds_zlmxbm")).trimmed();
    Transaction &t = sqlca();
    bool paid = false;
    const int done = saveRetrying(t, [&] {
        bool ok = true;
        // A receipt meanwhile keeps the event.
        paid = Decimal::fromVariant(t.selectValue(QStringLiteral("select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_zlmxbm) = trim(?)"),
                                                  {event}))
                   .value_or(Decimal())
               > Decimal();
        ok = t.SQLCode == 0;
        if (!ok || paid)
            return false;
        return t.execute(QStringLiteral("delete from tb_cz_fksjb where trim(fds_zlmxbm) = trim(?)"), {event}) == 0;
    });
    if (done != 0) {
        ui::messageBox(gs_ts, paid ? QStringLiteral("该事件已经收款不能删除！") : QStringLiteral("删除失败！"), ui::Icon::Information);
        return;
    }
    dw_3->deleteRow(row);
    dw_3->dataStore()->resetUpdate();
}

} // namespace vq
