#include "rentlib/leases/w_cz_zjdj.h"

#include "fun/amounts/lease_rent.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/conditions/str_room_range.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

namespace vq {

namespace {

// The area the rent basis names, of the room's three.
Decimal basisArea(long long basis, const QVariant &gross, const QVariant &inner, const QVariant &usable)
{
    auto area = [](const QVariant &v) { return Decimal::fromVariant(v).value_or(Decimal()); };
    return rent_area(basis, area(gross), area(inner), area(usable));
}

} // namespace

w_cz_zjdj::w_cz_zjdj() : ui::wroot_sheet(QStringLiteral("w_cz_zjdj"))
{
    setTitle(QStringLiteral("租赁定价"));
    setSize(2300, 1500);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定房屋调整范围"));
    cb_1->setPosition(30, 24, 600, 84);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(30, 130, 2220, 1250);
    dw_1->setDataObject(QStringLiteral("d_cz_zjdj"));
    dw_1->setTransObject(&sqlca());

    cb_1->on(QStringLiteral("clicked"), [this] { chooseRooms(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() == QLatin1String("fdn_mjdj"))
            priceTyped(a.value(0).toInt(), a.value(2).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    dw_1->on(QStringLiteral("ue_action_save"), [this] { save(); });
    on(QStringLiteral("open"), [this] {
        if (gs_czybm != QLatin1String("00000000") && im_work)
            f_power_set(im_work);
    });
}

void w_cz_zjdj::chooseRooms()
{
    if (dw_1->hasPendingChanges() && !saveChangesFirst(dw_1))
        return;
    if (!ui::isWindowRegistered(QStringLiteral("w_zl_lrfw"))) {
        ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"));
        return;
    }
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

void w_cz_zjdj::priceTyped(int row, const QString &text)
{
    dw::DataStore *ds = dw_1->dataStore();
    const long long basis = rent_basis().value_or(0);
    const Decimal area = basisArea(basis, ds->getItem(row, QStringLiteral("fdn_jzmj")), ds->getItem(row, QStringLiteral("fdn_tnmj")),
                                   ds->getItem(row, QStringLiteral("fdn_symj")));
    const Decimal price = Decimal::parse(text.trimmed()).value_or(Decimal()).round(2);
    ds->setItem(row, QStringLiteral("fdn_zjzj"), rent_from_price(price, area).round(2));
}

void w_cz_zjdj::save()
{
    if (dw_1->acceptText() != 1) {
        setSaveResult(3);
        return;
    }
    dw::DataStore *ds = dw_1->dataStore();
    struct Priced { int row; QString room; Decimal price; Decimal rent; };
    std::vector<Priced> changed;
    for (int row = 1; row <= ds->rowCount(); ++row)
        if (ds->getItemStatus(row, QStringLiteral("fdn_mjdj")) == dw::ItemStatus::DataModified)
            changed.push_back({row, ds->getItemString(row, QStringLiteral("fds_fcbm")),
                               Decimal::fromVariant(ds->getItem(row, QStringLiteral("fdn_mjdj"))).value_or(Decimal()), Decimal()});
    if (changed.empty()) {
        setSaveResult(0);
        return;
    }
    Transaction &t = sqlca();
    // The rent is the price over the area the room has when it is stored, under the basis then in force.
    auto write = [&]() -> bool {
        const long long basis = rent_basis().value_or(0);
        for (Priced &p : changed) {
            QVariantList areas;
            if (t.selectInto(QStringLiteral("select fdn_jzmj, fdn_tnmj, fdn_symj from tb_zl_fczlb where fds_fcbm = ?"), {p.room}, areas) != 0
                || areas.size() < 3)
                return false;
            p.rent = rent_from_price(p.price, basisArea(basis, areas.value(0), areas.value(1), areas.value(2))).round(2);
            if (t.execute(QStringLiteral("update tb_zl_fczlb set fdn_mjdj = ?, fdn_zjzj = ? where fds_fcbm = ?"),
                          {p.price.toVariant(), p.rent.toVariant(), p.room}) != 0)
                return false;
        }
        return true;
    };
    m_saving = true;
    const int rc = saveRetrying(t, write);
    m_saving = false;
    if (rc != 0) {
        ui::tellDatabaseError(QStringLiteral("保存数据失败!"), t.SQLErrText, QString(), gs_ts);
        setSaveResult(3);
        return;
    }
    for (const Priced &p : changed)
        ds->setItem(p.row, QStringLiteral("fdn_zjzj"), p.rent.toVariant());
    ds->resetUpdate();
    setSaveResult(0);
}

VQ_REGISTER_WINDOW(w_cz_zjdj);

} // namespace vq
