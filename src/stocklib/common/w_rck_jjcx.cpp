#include "stocklib/common/w_rck_jjcx.h"

#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "stocklib/common/unit_cost.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

w_rck_jjcx::w_rck_jjcx() : ui::wroot_sheet(QStringLiteral("w_rck_jjcx"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("进价查询"));
    setSize(1800, 640);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_wlb_jjcx"));
    dw_1->setPosition(20, 20, 1740, 430);
    dw_1->setReadOnly(true);
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("关闭(&C)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_1->setPosition(1460, 480, 300, 110);
    pb_1->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_rck_jjcx::opened()
{
    dw_1->setTransObject(&sqlca());
    gstru_cs parm;
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        parm = message().PowerObjectParm.value<gstru_cs>();
    const QString warehouse = parm.s.value(1);
    const QString part = parm.s.value(2);
    if (f_setwhere(dw_1, QStringLiteral("fds_wlbm = ?"), {part}) < 1)
        return;
    const QString method = costingMethod(sqlca());
    if (method == QLatin1String("0"))
        return;
    const std::optional<Decimal> price =
        unitCost(sqlca(), method, warehouse, part, std::nullopt, {QStringLiteral("3"), QStringLiteral("4")});
    dw_1->setItem(1, QStringLiteral("fdn_wddj"), price ? QVariant::fromValue(*price) : QVariant());
}

VQ_REGISTER_WINDOW(w_rck_jjcx);

} // namespace vq
