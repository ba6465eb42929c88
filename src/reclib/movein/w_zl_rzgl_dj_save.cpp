// The registration dialog's saves: the dispatch of "保存(&S)" and "导入保存", the move-in save,
// the lease save and the opening-data import.
#include "reclib/movein/w_zl_rzgl_dj.h"

#include "fun/conditions/conditions.h"
#include "fun/forms/f_check_required.h"
#include "fun/forms/form_stamps.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "fun/transactions/payer_account.h"
#include "fun/transactions/record_codes.h"
#include "reclib/customers/uo_khlx.h"
#include "reclib/movein/wf_cb.h"
#include "reclib/rooms/room_delete.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"

#include <memory>

namespace vq {

namespace {

const QDate kNoDate(1900, 1, 1);
const QString kHead = QStringLiteral("户主");

bool isNewRow(ui::DwControl *dw)
{
    return dw && dw->rowCount() > 0 && dw->getItemStatus(1, 0) == dw::ItemStatus::NewModified;
}

// The room's lease link: a live registration carrying a lease code.
bool roomHasLease(Transaction &t, const QString &room)
{
    return !t.selectValue(QStringLiteral("select fds_zlbm from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_scbs = 0 "
                                         "and fds_zlbm <> '' and fds_zlbm is not null"),
                          {room})
                .toString()
                .trimmed()
                .isEmpty();
}

} // namespace

void w_zl_rzgl_dj::saveClicked(ui::CommandButton *button)
{
    ui::DwControl *kh = idw_kh();
    dw_1->acceptText();
    uo_kh->trigger(QStringLiteral("ue_saveAccept"));
    if (dw_1->modifiedCount() == 0 && (!kh || kh->modifiedCount() == 0))
        return;
    if (!f_check_required(dw_1) || (kh && !f_check_required(kh)))
        return;
    const QString name = kh && kh->rowCount() > 0 ? kh->getItemString(1, QStringLiteral("fds_khmc")) : QString();
    if (name.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入客户名称"));
        if (kh)
            focusColumn(kh, QStringLiteral("fds_khmc"));
        return;
    }
    button->trigger(is_cs.s.value(1) == QLatin1String("rz") ? QStringLiteral("ue_rz") : QStringLiteral("ue_cz"));
}

void w_zl_rzgl_dj::ue_rz(ui::CommandButton *button)
{
    const bool importing = button == cb_9;
    ui::DwControl *kh = idw_kh();
    if (!kh || kh->rowCount() < 1 || dw_1->rowCount() < 1)
        return;
    const QDateTime moved = dw_1->getItemDateTime(1, QStringLiteral("fdd_rzrq"));
    if (!moved.isValid() || moved.date() <= kNoDate) {
        ui::messageBox(gs_ts, QStringLiteral("请输入入住日期...!"));
        focusColumn(dw_1, QStringLiteral("fdd_rzrq"));
        return;
    }
    if (dw_1->getItemString(1, QStringLiteral("fds_jdr")).isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入接待人...!"));
        focusColumn(dw_1, QStringLiteral("fds_jdr"));
        return;
    }
    const bool newCustomer = isNewRow(kh);
    const bool newRegistration = isNewRow(dw_1);
    const QString room = dw_1->getItemString(1, QStringLiteral("fds_fcbm"));
    FormStamps stamps;
    Transaction &t = sqlca();
    // An owner whose room is let stays no resident for now; asked once, before the transaction.
    if (!newRegistration && dw_1->getItemNumber(1, QStringLiteral("fdb_zhbs")) == Decimal(1) && roomHasLease(t, room)) {
        ui::messageBox(gs_ts, QStringLiteral("该房间有租户,业主暂时不能成为住户"));
        stamps.set(dw_1, QStringLiteral("fdb_zhbs"), 0);
    }

    QString customer = kh->getItemString(1, QStringLiteral("fds_khbm"));
    QString number = dw_1->getItemString(1, QStringLiteral("fds_djbh"));
    std::unique_ptr<dw::DataStore> meters;
    int failure = 0;  // the step that failed: 1 registration, 2 customer, 3 old meter rows, 4 new ones
    CodesUsedUp usedUp;
    m_saving = true;
    bool roomGone = false;
    const int saved = saveRetrying(t, [&] {
        failure = 0;
        if (newCustomer) {
            customer = next_khbm(t, usedUp);
            if (customer.isNull())
                return false;
            stamps.set(kh, QStringLiteral("fds_khbm"), customer);
            stamps.set(kh, QStringLiteral("fds_czybm"), gs_czybm);
            stamps.set(kh, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            stamps.set(kh, QStringLiteral("fdb_scbs"), 0);
            if (dw_1->getItemNumber(1, QStringLiteral("fdb_zhbs")) == Decimal(1))
                stamps.set(kh, QStringLiteral("fds_yhzgx"), kHead);
        }
        if (newRegistration) {
            number = next_djbh(t, usedUp);
            if (number.isNull())
                return false;
            stamps.set(dw_1, QStringLiteral("fds_djbh"), number);
            stamps.set(dw_1, QStringLiteral("fds_czybm"), gs_czybm);
            stamps.set(dw_1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            stamps.set(dw_1, QStringLiteral("fdb_scbs"), 0);
        }
        stamps.set(dw_1, QStringLiteral("fds_khbm"), customer);
        // Head of household only while the room is not let and no other resident heads it.
        int head = 0;
        if (dw_1->getItemNumber(1, QStringLiteral("fdb_zhbs")) == Decimal(1) && !roomHasLease(t, room)) {
            const QVariant heads = t.selectValue(
                QStringLiteral("select count(fds_khbm) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_scbs = 0 and fdb_zhbs = 1 "
                               "and fdb_hzbs = 1 and fds_khbm <> ? and fds_djbh <> ?"),
                {room, customer, number.isEmpty() ? QStringLiteral(" ") : number});
            if (t.SQLCode != 0)
                return false;
            head = Decimal::fromVariant(heads).value_or(Decimal(1)).isZero() ? 1 : 0;
        }
        stamps.set(dw_1, QStringLiteral("fdb_hzbs"), head);

        if (newRegistration && !holdRoom(t, room, roomGone))
            return false;
        // The customer first: the registration is held under it.
        failure = 2;
        if (kh->update(true, false) != 1 || payer_account(t, customer, usedUp).isNull())
            return false;
        failure = 1;
        if (dw_1->update(true, false) != 1)
            return false;
        if (newRegistration) {
            failure = 3;
            if (wf_cb_end_room(t, room) != 0)
                return false;
            failure = 4;
            meters = std::make_unique<dw::DataStore>();
            if (wf_cb(t, room, customer, *meters, usedUp) < 0 || meters->update(true, false) != 1)
                return false;
        }
        failure = 0;
        return true;
    });
    m_saving = false;

    if (saved != 0) {
        stamps.takeBack();
        // A used-up sequence says so; a code that could not be read is a failed save like any other.
        if (roomGone)
            ui::messageBox(gs_ts, roomGoneText());
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, importing || failure == 0 ? QStringLiteral("保存数据失败...!")
                                                            : QStringLiteral("保存数据失败%1...!").arg(failure));
        return;
    }
    dw_1->dataStore()->resetUpdate();
    kh->dataStore()->resetUpdate();
    if (ui::DwControl *list = is_cs.dw.value(1))
        f_setwhere(list, QStringLiteral("fds_djbh = ?"), {number});
    if (!importing)
        cb_2->trigger(QStringLiteral("clicked"));
}

void w_zl_rzgl_dj::ue_cz()
{
    ui::DwControl *kh = idw_kh();
    if (!kh || kh->rowCount() < 1 || dw_1->rowCount() < 1)
        return;
    if (dw_1->getItemNumber(1, QStringLiteral("fdn_fczq")).round(0) <= Decimal()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入租期...!"));
        focusColumn(dw_1, QStringLiteral("fdn_fczq"));
        return;
    }
    if (dw_1->getItemNumber(1, QStringLiteral("fdn_fzje")) <= Decimal()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入月租金...!"));
        focusColumn(dw_1, QStringLiteral("fdn_fzje"));
        return;
    }
    const QDateTime start = dw_1->getItemDateTime(1, QStringLiteral("fdd_jzrq"));
    if (!start.isValid() || start.date() <= kNoDate) {
        ui::messageBox(gs_ts, QStringLiteral("请输入计租日期...!"));
        focusColumn(dw_1, QStringLiteral("fdd_jzrq"));
        return;
    }
    const bool newTenant = isNewRow(kh);
    const bool newLease = isNewRow(dw_1);
    const int resident = dw_1->getItemNumber(1, QStringLiteral("fdb_zhbs")) == Decimal(1) ? 1 : 0;
    QString tenant = kh->getItemString(1, QStringLiteral("fds_khbm"));
    QString lease = dw_1->getItemString(1, QStringLiteral("fds_zlbm"));
    FormStamps stamps;
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    m_saving = true;
    const int saved = saveRetrying(t, [&] {
        if (newTenant) {
            tenant = next_khbm(t, usedUp);
            if (tenant.isNull())
                return false;
            stamps.set(kh, QStringLiteral("fds_khbm"), tenant);
            stamps.set(kh, QStringLiteral("fds_czybm"), gs_czybm);
            stamps.set(kh, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            stamps.set(kh, QStringLiteral("fdb_scbs"), 0);
            if (resident == 1)
                stamps.set(kh, QStringLiteral("fds_yhzgx"), kHead);
        }
        int head = 0;
        if (newLease) {
            lease = next_zlbm(t, usedUp);
            if (lease.isNull())
                return false;
            stamps.set(dw_1, QStringLiteral("fds_zlbm"), lease);
            stamps.set(dw_1, QStringLiteral("fds_czybm"), gs_czybm);
            stamps.set(dw_1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            stamps.set(dw_1, QStringLiteral("fdb_scbs"), 0);
        } else if (resident == 1) {
            const QVariant flag = t.selectValue(QStringLiteral("select fdb_hzbs from tb_zl_rzdjb where fds_zlbm = ? "
                                                               "and fds_khbm = ? and fdb_scbs = 0"),
                                                {lease, tenant});
            head = Decimal::fromVariant(flag).value_or(Decimal()) == Decimal(1) ? 1 : 0;
        }
        stamps.set(dw_1, QStringLiteral("fds_khbm"), tenant);
        // The tenant before the lease: the database holds a lease under a stored tenant only.
        if (kh->update(true, false) != 1 || dw_1->update(true, false) != 1 || payer_account(t, tenant, usedUp).isNull())
            return false;
        // The lease's tenant lives in the room or not: its own live registration of this lease follows.
        return newLease
               || t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_zhbs = ?, fdb_hzbs = ? where fds_zlbm = ? "
                                           "and fds_khbm = ? and fdb_scbs = 0"),
                            {resident, head, lease, tenant})
                      == 0;
    });
    m_saving = false;
    if (saved != 0) {
        stamps.takeBack();
        if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!"));
        return;
    }
    dw_1->dataStore()->resetUpdate();
    kh->dataStore()->resetUpdate();
    if (ui::DwControl *list = is_cs.dw.value(1))
        f_setwhere(list, QStringLiteral("fds_zlbm = ?"), {lease});
    close();
}

void w_zl_rzgl_dj::importOpeningData()
{
    dw_1->setDataObject(QStringLiteral("d_zl_rzdj_dj"));
    dw_1->setTransObject(&sqlca());
    dw::DataStore rooms;
    rooms.setDataObject(QStringLiteral("d_zl_fczlb"));
    rooms.setTransObject(&sqlca());
    // Rooms never registered, of the projects granted to the operator.
    const BoundCondition granted = projectScope(QStringLiteral("fds_xmbm"), gs_czybm);
    if (gf_setwhere(&rooms,
                    QStringLiteral("fdb_scbs = 0 and not exists (select 1 from tb_zl_rzdjb r where r.fds_fcbm = v_tb_zl_fczlb.fds_fcbm) "
                                   "and ")
                        + granted.sql,
                    granted.values)
        <= 0)
        return;
    QPointer<ui::DwControl> list;
    if (ui::Window *console = ui::findOpenWindow(QStringLiteral("w_zl_rzgl")))
        if (QWidget *page = console->findChild<QWidget *>(QStringLiteral("tabpage_1")))
            list = page->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
    for (int r = 1; r <= rooms.rowCount(); ++r) {
        const QString room = rooms.getItemString(r, QStringLiteral("fds_fcbm"));
        const QString number = rooms.getItemString(r, QStringLiteral("fds_fjh"));
        gstru_cs cs;
        cs.s[1] = QStringLiteral("rz");
        cs.s[2] = QStringLiteral("add") + room;
        cs.dw[1] = list;
        is_cs = cs;
        is_lx = QStringLiteral("rz");
        ui::DwControl *kh = idw_kh();
        if (!kh)
            return;
        dw_1->reset();
        kh->reset();
        kh->insertRow(0);
        dw_1->setRow(dw_1->insertRow(0));
        dw_1->setItem(1, QStringLiteral("fds_fcbm"), room);
        dw_1->setItem(1, QStringLiteral("fdd_rzrq"), f_getsysdate());
        dw_1->setItem(1, QStringLiteral("fds_jdr"), gs_czyxm);
        const QString name =
            sqlca().selectValue(QStringLiteral("select fds_khmc from fjzl where fds_fjh = ? limit 1"), {number}).toString();
        if (name.isEmpty() || name.trimmed() == QStringLiteral("空房"))
            continue;
        kh->setItem(1, QStringLiteral("fds_khmc"), name);
        dw_1->setItem(1, QStringLiteral("fdd_rzrq"), f_getsysdate());
        cb_9->trigger(QStringLiteral("clicked"));
    }
}

} // namespace vq
