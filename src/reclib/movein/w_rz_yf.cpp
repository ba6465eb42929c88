#include "reclib/movein/w_rz_yf.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/common/window_provided.h"
#include "fun/transactions/record_codes.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

#include <QRegularExpression>

namespace vq {

w_rz_yf::w_rz_yf() : ui::wroot_response(QStringLiteral("w_rz_yf"))
{
    setTitle(QStringLiteral("入住验房"));
    setSize(2537, 1804);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setPosition(18, 16, 2490, 1540);
    dw_1->setDataObject(QStringLiteral("d_zl_rzyf"));
    cb_5 = new ui::CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("验收项目维护"));
    cb_5->setPosition(18, 1590, 402, 100);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&N)"));
    cb_1->setPosition(640, 1590, 402, 100);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_2->setPosition(1106, 1590, 402, 100);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_3->setPosition(1572, 1590, 402, 100);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("关闭(&C)"));
    cb_4->setPosition(2038, 1590, 402, 100);

    // A refused write is told once the save has given up.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    on(QStringLiteral("open"), [this] { open(); });
    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_3->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_4->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    cb_5->on(QStringLiteral("clicked"), [this] { items(); });
    // The question over typed records at the close saves through the window's own save.
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    // The records are kept with the registration: written under the console's 修改数据, as
    // 业主验收 carries no right of its own.
    declareSave(this, {.right = SaveRight::openerOperation("01")});
    typedWorkOptOut(cb_2, "删除 takes the current record away, a new one not yet saved included: the drop the operator asks for");
}

void w_rz_yf::open()
{
    is_fcbm = message().StringParm;
    dw_1->setTransObject(&sqlca());
    f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {is_fcbm});
    f_center(this);
}

void w_rz_yf::add()
{
    const int r = dw_1->insertRow(0);
    dw_1->scrollToRow(r);
    dw_1->setRow(r);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fdd_ysrq"));
    dw_1->setItem(r, QStringLiteral("fdd_ysrq"), f_getsysdate());
    dw_1->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(r, QStringLiteral("fds_fcbm"), is_fcbm);
}

void w_rz_yf::remove()
{
    if (dw_1->getRow() < 1)
        return;
    dw_1->deleteRow(0);
}

void w_rz_yf::save()
{
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    const int n = ds->rowCount();
    if (n > 0 && ds->find(QStringLiteral("fds_ysxm = '' OR isNull(fds_ysxm)"), 1, n) > 0) {
        ui::messageBox(gs_ts, QStringLiteral("请选择验收项目!"));
        dw_1->setFocus();
        dw_1->setColumn(QStringLiteral("fds_ysxm"));
        return;
    }
    if (n > 0 && ds->find(QStringLiteral("String(fdd_ysrq,'yyyy-mm-dd') <= '1900-01-01'"), 1, n) > 0) {
        ui::messageBox(gs_ts, QStringLiteral("请输入验收日期!"));
        dw_1->setFocus();
        dw_1->setColumn(QStringLiteral("fdd_ysrq"));
        return;
    }
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    const int rc = saveRetrying(t, [&] {
        QList<int> added;
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (ds->isRowNew(r))
                added << r;
            else
                ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        }
        if (!added.isEmpty()) {
            // The registration's highest number, removed records not yet deleted included.
            const QStringList codes =
                next_codes(t, prefixedSequence(QStringLiteral("tb_zl_rzyfb"), QStringLiteral("fds_ysbm"), is_fcbm, 3,
                                               QStringLiteral("编号已用完，不能再增加！")),
                           int(added.size()), usedUp);
            if (codes.size() != added.size())
                return false;
            for (int i = 0; i < added.size(); ++i)
                ds->setItem(added.at(i), QStringLiteral("fds_ysbm"), codes.at(i));
        }
        return ds->update(true, false) == 1;
    });
    if (rc != 0) {
        if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
        return;
    }
    ds->resetUpdate();
    f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {is_fcbm});
    ui::beep();
}

void w_rz_yf::items()
{
    if (!windowProvided(QStringLiteral("w_zl_zdjswh")))
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("059");
    parm.s[3] = QStringLiteral("fds_ysxm");
    parm.dw[1] = dw_1;
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
    const int r = dw_1->getRow();
    if (r < 1)
        return;
    // The editor writes the entry's code; the record keeps its name.
    const QString text = dw_1->getItemString(r, QStringLiteral("fds_ysxm")).trimmed();
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    if (!number.match(text).hasMatch())
        return;
    const QVariant name = sqlca().selectValue(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_zdbm = ?"), {text});
    if (!name.isNull())
        dw_1->setItem(r, QStringLiteral("fds_ysxm"), name.toString().trimmed());
}

VQ_REGISTER_WINDOW(w_rz_yf);

} // namespace vq
