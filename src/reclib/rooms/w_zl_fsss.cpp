#include "reclib/rooms/w_zl_fsss.h"

#include "fun/transactions/begin_trans.h"
#include "fun/amounts/f_round.h"
#include "fun/amounts/typed_amount.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "reclib/common/entry_name.h"
#include "reclib/rooms/w_zl_fcwh_pllr.h"
#include "syslib/settings/gstru_cs.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kBatch = QStringLiteral("w_zl_fcwh_pllr");
// A facility code is the room code and one digit.
constexpr int kMaxFacilityNumber = 9;

bool isNewRow(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

Decimal numberOr0(dw::DataStore *ds, int row, const QString &column)
{
    return ds->isItemNull(row, column) ? Decimal(0) : ds->getItemNumber(row, column);
}

} // namespace

w_zl_fsss::w_zl_fsss() : ui::wroot_sheet(QStringLiteral("w_zl_fsss"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("房屋附属设施"));
    setSize(1700, 1200);
    setFixedSize(size());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);

    cb_4 = new ui::uo_cmdbtn(this, QStringLiteral("cb_4"), QStringLiteral("增加(&A)"));
    cb_4->setPosition(1360, 120, 300, 88);
    dw_1 = new ui::uo_dw_single(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_fsssb"));
    dw_1->setPosition(60, 130, 1220, 1000);
    dw_1->setFrameStyle(QFrame::NoFrame);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 30, 1280, 1130);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("附属设施"));
    tabpage_1->setPictureName(QStringLiteral("LibraryList!"));
    tabpage_1->setPowerTipText(QStringLiteral("设置或查看附属设施"));
    tab_1->openTab(tabpage_1);
    dw_1->raise();   // the tab only frames the list
    cb_3 = new ui::uo_cmdbtn(this, QStringLiteral("cb_3"), QStringLiteral("删除(&D)"));
    cb_3->setPosition(1360, 240, 300, 88);
    cb_2 = new ui::uo_cmdbtn(this, QStringLiteral("cb_2"), QStringLiteral("保存(&S)"));
    cb_2->setPosition(1360, 360, 300, 88);
    cb_1 = new ui::uo_cmdbtn(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(1360, 1040, 300, 88);

    // The name drop-down offers the live entries of type "004", and always at least one row.
    dw_1->setTransObject(&sqlca());
    dw::DataStore *names = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ssmc"), names) == 1 && names) {
        names->setTransObject(&sqlca());
        if (names->retrieve({QStringLiteral("004")}) < 1) {
            const int row = names->insertRow(0);
            names->setItem(row, QStringLiteral("fds_sjmc"), QStringLiteral(""));
        }
    }

    on(QStringLiteral("open"), [this] { open(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
        return 0;
    });
    dw_1->on(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != Qt::Key_Escape)
            return 0;
        close();
        return 1;
    });
    dw_1->on(QStringLiteral("ue_action_new"), [this] { add(); });
    // In a batch the batch window's save reads its own right at its write.
    dw_1->replace(QStringLiteral("ue_action_save"), [this] {
        if (ib_pllr)
            saveBatch(dynamic_cast<w_zl_fcwh_pllr *>(ui::findOpenWindow(kBatch)));
        else if (saveRightHeld(this))
            save(true);
    });
    dw_1->replace(QStringLiteral("ue_action_del"), [this] { del(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        amountRule(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        chooseName(a.value(2).toInt(), a.value(3).toString());
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (!dw_1->ib_allow_edit)
            highlight(a.value(0).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        if (a.value(0).toInt() < 1)
            dw_1->insertRow(0);
        return 0;
    });
    cb_4->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_action_new")); });
    cb_3->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_action_del")); });
    cb_2->on(QStringLiteral("clicked"), [this] { dw_1->trigger(QStringLiteral("ue_action_save")); });
    cb_1->on(QStringLiteral("clicked"), [this] { close(); });
    // The close's question over typed rows stores through the same save (a batch's close asks nothing).
    // The room register's 附属设施 right guards a room's own facilities, its 批量录入 right a batch's.
    declareSave(this, {.store = [this] { return !ib_pllr && save(false); },
                       .right = SaveRight::from([this] { return ib_pllr ? QStringLiteral("01_02_09") : QStringLiteral("01_02_10"); })});
}

void w_zl_fsss::open()
{
    is_fjhm = message().StringParm;
    ib_pllr = ui::findOpenWindow(kBatch) != nullptr;
    if (ib_pllr)
        typedWorkOptOut(this, "in a batch the lines go to the batch window, which stores them");
    if (is_fjhm.endsWith(u'A')) {
        dw_1->setReadOnly(true);
        for (ui::uo_cmdbtn *b : {cb_4, cb_3, cb_2})
            b->setEnabled(false);
        is_fjhm = is_fjhm.left(12);
    } else {
        dw_1->trigger(QStringLiteral("ue_action_openedit"));
    }
    if (!is_fjhm.isEmpty())
        f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {is_fjhm.left(12)});
    setEnabled(true);
}

void w_zl_fsss::add()
{
    const int row = dw_1->rowCount();
    if (row < 1)
        return;
    dw_1->setRow(row);
    dw_1->setItem(row, QStringLiteral("fds_fcbm"), is_fjhm);
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
}

int w_zl_fsss::refuseUnnamed()
{
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        if (!dw_1->getItemString(row, QStringLiteral("fds_ssmc")).isEmpty())
            continue;
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("请输入附属设施名称!"), ui::Icon::StopSign);
        dw_1->scrollToRow(row);
        dw_1->setFocus();
        message().ReturnValue = 0;
        return row;
    }
    return 0;
}

void w_zl_fsss::refuseFull()
{
    ui::beep();
    ui::messageBox(gs_ts, QStringLiteral("该房间的附属设施编号已用完，不能再增加!"), ui::Icon::StopSign);
    message().ReturnValue = 0;
}

bool w_zl_fsss::save(bool tell)
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    // Every line is checked before a code is given or a statement runs.
    if (refuseUnnamed() > 0)
        return false;
    QVector<int> fresh;
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        if (ds->getItemString(row, QStringLiteral("fds_fsbm")).isEmpty())
            fresh << row;

    // The codes are drawn inside the transaction that writes them: no other workstation gives the
    // same digit meanwhile. Retried, so that a room deleted meanwhile refuses the save once.
    Transaction &t = sqlca();
    bool full = false;
    int written = 1;
    message().ReturnValue = 0;
    const int rc = saveRetrying(t, [&] {
        const int n = t.selectValue(QStringLiteral("select max(substr(fds_fsbm, 13, 1)) from tb_zl_fsssb where fds_fcbm = ?"),
                                    {is_fjhm})
                          .toString()
                          .toInt();
        full = n + fresh.size() > kMaxFacilityNumber;
        if (full)
            return false;
        for (int i = 0; i < fresh.size(); ++i)
            ds->setItem(fresh[i], QStringLiteral("fds_fsbm"), is_fjhm + QString::number(n + 1 + i));
        for (int row = 1; row <= dw_1->rowCount(); ++row) {
            ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            ds->setItem(row, QStringLiteral("fds_fcbm"), is_fjhm);
        }
        written = dw_1->save();
        return written == 1;
    });
    if (rc == 0) {
        ds->resetUpdate();
        dw_1->ib_need_save = false;
        message().ReturnValue = 1;
        // The close's Yes closes the window: its outcome is told by nothing more.
        if (tell) {
            ui::beep();
            ui::messageBox(gs_ts, QStringLiteral("保存成功！"));
        }
        return true;
    }
    // The drawn codes were never stored: the next save draws again.
    for (int row : std::as_const(fresh))
        ds->setItem(row, QStringLiteral("fds_fsbm"), QString());
    if (full)
        refuseFull();
    else if (written == ui::uo_dw::SaveRequiredEmpty)
        dw_1->requiredFilled();
    else if (written == 1)
        ui::tellDatabaseError(QStringLiteral("保存数据失败！"), t.SQLErrText);
    return false;
}

void w_zl_fsss::saveBatch(w_zl_fcwh_pllr *batch)
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (!batch)
        return;
    // Nothing of the batch window changes unless every line has a name.
    if (refuseUnnamed() > 0)
        return;
    const int lines = dw_1->rowCount();
    // Each room's code takes the line number as its one digit: a tenth line has no code.
    if (lines > kMaxFacilityNumber) {
        refuseFull();
        return;
    }
    batch->il_fssl = lines;
    batch->is_fsxx = QVector<gs_fsxx>(lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const QString xh = QString::number(i);
        ds->setItem(i, QStringLiteral("fds_fsbm"), xh);
        gs_fsxx &line = batch->is_fsxx[i];
        line.as_xh = xh;
        line.as_mc = ds->getItemString(i, QStringLiteral("fds_ssmc"));
        line.ad_mj = numberOr0(ds, i, QStringLiteral("fdn_ssmj"));
        line.ad_dj = numberOr0(ds, i, QStringLiteral("fdn_ssdj"));
        line.ad_zj = numberOr0(ds, i, QStringLiteral("fdn_sszj"));
        ds->setItem(i, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        ds->setItem(i, QStringLiteral("fds_fcbm"), is_fjhm);
    }
    batch->cb_2->trigger(QStringLiteral("clicked"));
}

void w_zl_fsss::del()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const QString name = ds->getItemString(row, QStringLiteral("fds_ssmc"));
    ui::beep();
    if (ui::messageBox(gs_ts, QStringLiteral("您确定要删除名为“") + name + QStringLiteral("”的附属设施吗？"),
                       ui::Icon::Question, ui::Buttons::YesNo, 2)
        != 1)
        return;
    if (isNewRow(ds, row)) {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        return;
    }
    // A stored facility's delete is a write under the save's right.
    if (!saveRightHeld(this))
        return;
    const QString code = ds->getItemString(row, QStringLiteral("fds_fsbm"));
    Transaction &t = sqlca();
    if (!ib_pllr) {
        const QVariant before = ds->getItem(row, QStringLiteral("fdb_scbs"));
        const dw::ItemStatus status = ds->getItemStatus(row, QStringLiteral("fdb_scbs"));
        ds->setItem(row, QStringLiteral("fdb_scbs"), 1);
        t.execute(QStringLiteral("update tb_zl_fsssb set fdb_scbs = 1 where fds_fcbm = ? and fds_fsbm = ?"),
                  {is_fjhm, code});
        if (t.SQLCode != 0 || t.commit() != 0) {
            t.rollback();
            // The line goes back to what is stored, so that a later save cannot write the deletion.
            ds->setItem(row, QStringLiteral("fdb_scbs"), before);
            ds->setItemStatus(row, QStringLiteral("fdb_scbs"), dw::Buffer::Primary, status);
            ui::messageBox(gs_ts, QStringLiteral("删除失败..!"), ui::Icon::StopSign);
            return;
        }
    } else if (auto *batch = dynamic_cast<w_zl_fcwh_pllr *>(ui::findOpenWindow(kBatch))) {
        begin_trans();
        for (int r = 1; r <= batch->dw_1->rowCount(); ++r) {
            t.execute(QStringLiteral("update tb_zl_fsssb set fdb_scbs = 1 where fds_fcbm = ? and fds_ssmc = ?"),
                      {batch->dw_1->getItemString(r, QStringLiteral("fds_fcbm")), name});
            if (t.SQLCode != 0) {
                rollback_trans();
                ui::messageBox(gs_ts, QStringLiteral("删除失败..!"), ui::Icon::StopSign);
                return;
            }
        }
        if (t.commit() != 0) {
            rollback_trans();
            ui::messageBox(gs_ts, QStringLiteral("删除失败..!"), ui::Icon::StopSign);
            return;
        }
    }
    retrieveList();
}

void w_zl_fsss::retrieveList()
{
    f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {is_fjhm});
}

void w_zl_fsss::amountRule(int row, const QString &column, const QString &data)
{
    if (row < 1 || column.compare(u"fdn_ssmj", Qt::CaseInsensitive) != 0)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    // The area as it will be stored: the total is that area's.
    const Decimal area = typedAtColumn(ds, QStringLiteral("fdn_ssmj"), data).value_or(Decimal(0));
    if (area.isZero())
        return;
    const Decimal price = numberOr0(ds, row, QStringLiteral("fdn_ssdj"));
    ds->setItem(row, QStringLiteral("fdn_sszj"), QVariant::fromValue(f_round_zj(price * area).value_or(Decimal(0))));
}

void w_zl_fsss::chooseName(int row, const QString &object)
{
    if (row < 1)
        return;
    if (!dw_1->ib_allow_edit) {
        highlight(row);
        return;
    }
    if (object.compare(u"fs", Qt::CaseInsensitive) != 0)
        return;
    dw::DataStore *names = nullptr;
    dw_1->dataStore()->getChild(QStringLiteral("fds_ssmc"), names);
    if (names)
        names->setTransObject(&sqlca());
    gstru_cs parm;
    parm.s[1] = QStringLiteral("004");
    parm.s[3] = QStringLiteral("fds_ssmc");
    parm.dw[1] = dw_1;
    parm.dwc[1] = names;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
    // A facility may be named in digits: only the code the editor just returned is looked up.
    const QString chosen = message().StringParm;
    const QString cell = dw_1->getItemString(row, QStringLiteral("fds_ssmc"));
    if (chosen.isEmpty() || cell != chosen || !isEntryCode(cell))
        return;
    if (const QString name = entryNameOf(cell); !name.isNull())
        dw_1->setItem(row, QStringLiteral("fds_ssmc"), name);
}

void w_zl_fsss::highlight(int row)
{
    if (row < 1 || dw_1->rowCount() < 1)
        return;
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

VQ_REGISTER_WINDOW(w_zl_fsss);

} // namespace vq
