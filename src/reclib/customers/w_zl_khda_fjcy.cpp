#include "reclib/customers/w_zl_khda_fjcy.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "fun/transactions/payer_account.h"
#include "fun/transactions/record_codes.h"
#include "reclib/rooms/room_delete.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

w_zl_khda_fjcy::w_zl_khda_fjcy() : ui::Window(QStringLiteral("w_zl_khda_fjcy"), ui::WindowType::Response)
{
    // A new member is the opener's new record (增加记录), a change its 修改数据; the save closes
    // with "确定", which a Yes at the close hands back too.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::openerAddOrChange([this] { return is_lx == u"add"; }),
                       .answer = QStringLiteral("确定")});
    setTitle(QStringLiteral("家庭成员"));
    setSize(1900, 900);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("宋体"), 9));

    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_khda_fjcy"));
    dw_1->setTransObject(&sqlca());
    dw_1->setPosition(30, 30, 1820, 680);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1130, 740, 330, 88);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1500, 740, 330, 88);
    cb_2->setCancelButton(true);

    // Identity documents are the dictionary entries of type "016".
    dw::DataStore *documents = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_zjbm"), documents) == 1 && documents) {
        documents->setTransObject(&sqlca());
        gf_setwhere(documents, QStringLiteral("fds_bm = ?"), {QStringLiteral("016")});
    }

    on(QStringLiteral("open"), [this] { open(); });
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

void w_zl_khda_fjcy::open()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    f_center(this);
    const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
    is_lx = cs.s.value(1);
    is_fcbm = cs.s.value(2);
    is_khbm = cs.s.value(3);
    if (is_lx == u"add") {
        // The row counts as entered from the start, so the save checks it and writes it.
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        return;
    }
    f_setwhere(dw_1, QStringLiteral("fds_khbm = ?"), {is_khbm});
    if (is_lx != u"edit") {
        dw_1->setReadOnly(true);
        cb_1->setEnabled(false);
    }
}

bool w_zl_khda_fjcy::addMember(CodesUsedUp &usedUp, bool &roomGone)
{
    Transaction &t = sqlca();
    if (!holdRoom(t, is_fcbm, roomGone))
        return false;
    const QString khbm = next_khbm(t, usedUp);
    if (khbm.isNull())
        return false;
    const QString djbh = next_djbh(t, usedUp);
    if (djbh.isNull())
        return false;
    // The member lives under the lease of the registration the window was opened for.
    const QVariant lease = t.selectValue(QStringLiteral("select fds_zlbm from tb_zl_rzdjb where fds_khbm = ? and fds_fcbm = ? "
                                                        "and fdb_scbs = 0 order by fds_djbh desc"),
                                         {is_khbm, is_fcbm});
    if (t.SQLCode == -1)
        return false;
    const QDateTime now = t.serverNow();
    dw_1->setItem(1, QStringLiteral("fds_khbm"), khbm);
    if (dw_1->update(true, false) != 1 || payer_account(t, khbm, usedUp).isNull())
        return false;
    return t.execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdd_rzrq, fdb_scbs, fds_czybm, fds_ywdbm, "
                                    "fds_rzlx, fdb_zhbs, fdb_hzbs, fds_zlbm) values (?, ?, ?, ?, 0, ?, ?, '2', 1, 0, ?)"),
                     {djbh, khbm, is_fcbm, QDateTime(now.date(), QTime(0, 0)), gs_czybm, gs_ywdbm,
                      lease.toString().trimmed().isEmpty() ? QVariant() : QVariant(lease.toString().trimmed())})
           == 0;
}

bool w_zl_khda_fjcy::save()
{
    if (dw_1->rowCount() < 1)
        return false;
    dw_1->acceptText();
    if (!f_check_required(dw_1))
        return false;
    const bool adding = is_lx == u"add";
    CodesUsedUp usedUp;
    bool roomGone = false;
    const int rc = saveRetrying(sqlca(), [&] { return adding ? addMember(usedUp, roomGone) : dw_1->update(true, false) == 1; });
    if (rc != 0) {
        if (roomGone) {
            ui::messageBox(gs_ts, roomGoneText(), ui::Icon::StopSign);
            return false;
        }
        usedUp.tell();
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!"), ui::Icon::StopSign);
        return false;
    }
    dw_1->dataStore()->resetUpdate();
    return true;
}

VQ_REGISTER_WINDOW(w_zl_khda_fjcy);

} // namespace vq
