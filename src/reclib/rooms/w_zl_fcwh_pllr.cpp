#include "reclib/rooms/w_zl_fcwh_pllr.h"

#include "fun/transactions/begin_trans.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "reclib/pickers/str_room_range.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_zl_fcwh_pllr::w_zl_fcwh_pllr() : ui::wroot_response(QStringLiteral("w_zl_fcwh_pllr"))
{
    setTitle(QStringLiteral("房产资料-批量录入"));
    setSize(2200, 1400);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_fcwh_pllr"));
    dw_1->setPosition(40, 40, 2120, 1160);
    cb_4 = new ui::uo_cmdbtn(this, QStringLiteral("cb_4"), QStringLiteral("房间附设"));
    cb_4->setPosition(1180, 1240, 300, 88);
    cb_2 = new ui::uo_cmdbtn(this, QStringLiteral("cb_2"), QStringLiteral("确定(&O)"));
    cb_2->setPosition(1520, 1240, 300, 88);
    cb_1 = new ui::uo_cmdbtn(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(1860, 1240, 300, 88);
    cb_1->setCancelButton(true);

    on(QStringLiteral("open"), [this] {
        dw_1->setTransObject(&sqlca());
        // The rooms come from the range picker as criteria; anything else lists no room.
        if (!message().PowerObjectParm.canConvert<str_room_range>())
            return;
        const BoundCondition rooms = roomRangeCondition(message().PowerObjectParm.value<str_room_range>(), sqlca().dbms());
        if (f_setwhere(dw_1, rooms.sql, rooms.values) < 0)
            ui::tellDatabaseError(QStringLiteral("读取房间资料失败!"), sqlca().SQLErrText, QString(), gs_ts);
    });
    cb_4->on(QStringLiteral("clicked"), [this] {
        if (dw_1->rowCount() < 1)
            return;
        ui::openWindow(QStringLiteral("w_zl_fsss"), dw_1->getItemString(1, QStringLiteral("fds_fcbm")), this);
    });
    cb_2->on(QStringLiteral("clicked"), [this] { ok(); });
    cb_1->on(QStringLiteral("clicked"), [this] { closeWithReturn(QVariant()); });
}

void w_zl_fcwh_pllr::ok()
{
    Transaction &t = sqlca();
    dw_1->acceptText();
    if (dw_1->update() != 1 || t.commit() != 0) {
        t.rollback();
        return;
    }
    if (il_fssl >= 1 && !writeFacilities())
        return;
    ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
    f_setwhere(dw_1, QString());
}

bool w_zl_fcwh_pllr::writeFacilities()
{
    Transaction &t = sqlca();
    const auto fail = [&t] {
        const QString why = t.SQLErrText;
        t.rollback();
        ui::tellDatabaseError(QStringLiteral("由于以下原因，不能保存附设信息!"), why, QString(), gs_ts);
        return false;
    };
    t.begin();
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        const QString room = dw_1->getItemString(row, QStringLiteral("fds_fcbm"));
        const QVariant keeps = t.selectValue(
            QStringLiteral("select coalesce(w.fdb_fdgm, 0) from tb_zl_fczlb f join tb_zl_wylxb w on w.fds_lxbm = f.fds_wylx "
                           "where f.fds_fcbm = ?"),
            {room});
        if (t.SQLCode == -1)
            return fail();
        if (t.SQLCode == 0 && keeps.toInt() == 1)
            continue;
        if (t.execute(QStringLiteral("delete from tb_zl_fsssb where substr(fds_fsbm, 1, 12) = ?"), {room}) != 0)
            return fail();
        for (int i = 1; i <= il_fssl && i < is_fsxx.size(); ++i) {
            const gs_fsxx &line = is_fsxx[i];
            if (t.execute(QStringLiteral("insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdn_ssmj, fdn_ssdj, "
                                         "fdn_sszj, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?)"),
                          {room + line.as_xh, room, line.as_mc, QVariant::fromValue(line.ad_mj),
                           QVariant::fromValue(line.ad_dj), QVariant::fromValue(line.ad_zj), gs_ywdbm})
                != 0)
                return fail();
        }
    }
    if (t.commit() != 0)
        return fail();
    return true;
}

VQ_REGISTER_WINDOW(w_zl_fcwh_pllr);

} // namespace vq
