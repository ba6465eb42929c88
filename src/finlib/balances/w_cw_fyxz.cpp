#include "finlib/balances/w_cw_fyxz.h"

#include "fun/conditions/receipt_undone.h"
#include "finlib/common/accounting_month.h"
#include "finlib/common/receivable_codes.h"
#include "finlib/common/receivable_parents.h"
#include "fun/conditions/conditions.h"
#include "fun/forms/f_center.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/f_getsklsh.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

bool missing(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

const QString kNotChangeable = QStringLiteral("该收据已退费或有多条明细，不能修改！");

enum class Changeable { Yes, No, Gone, Failed };

// A receipt this dialog may change: still issued, its number neither refunded nor void, one line
// at most (the dialog writes one, and could not tell which of several it changes).
Changeable receiptChangeable(Transaction &t, const QString &serial)
{
    QVariantList row;
    const int found = t.selectInto(QStringLiteral("select fds_sjh, fds_sjzt from tb_cw_skzd where fds_sklsh = ?"), {serial}, row);
    if (found == -1)
        return Changeable::Failed;
    if (found == 100)
        return Changeable::Gone;
    if (row.value(1).toString().trimmed() != QLatin1String("0"))
        return Changeable::No;
    if (const QString number = row.value(0).toString().trimmed(); !number.isEmpty()) {
        const QVariant undone = t.selectValue(
            receiptUndoneCount(QStringLiteral("in ('1', '2')")), {serial});
        if (t.SQLCode == -1)
            return Changeable::Failed;
        if (undone.toLongLong() > 0)
            return Changeable::No;
    }
    const QVariant lines = t.selectValue(QStringLiteral("select count(*) from tb_cw_skmx where fds_sklsh = ?"), {serial});
    if (t.SQLCode == -1)
        return Changeable::Failed;
    return lines.toLongLong() > 1 ? Changeable::No : Changeable::Yes;
}

QString customerName(const QString &view, const QString &account)
{
    // The program's own view names only.
    return sqlca().selectValue(QStringLiteral("select fds_khmc from %1 where fds_zhbm = ?").arg(view), {account}).toString().trimmed();
}

} // namespace

w_cw_fyxz::w_cw_fyxz() : ui::wroot_response(QStringLiteral("w_cw_fyxz"))
{
    setTitle(QStringLiteral("费用选择"));
    setSize(2967, 1380);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_qfsr"));
    dw_1->setGeometry(ui::units::toPixels(18, 16, 2898, 1072));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2450, 1130, 402, 100);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(1980, 1130, 402, 100);

    on(QStringLiteral("open"), [this] { open(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return itemChanged(a.value(1).toString(), a.value(2).toString());
    });
    // A text in an amount or a date is refused without a word, the form's own telling included;
    // the field keeps it and the keyboard.
    dw_1->replace(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save has given up, not on an attempt it runs again.
    dw_1->on(QStringLiteral("dberror"), [this](const QVariantList &a) {
        is_dberror = a.value(1).toString();
        return 1;
    });
    // The entry is its opener's new record (增加记录) or its change of one (修改数据), under that right.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::openerAddOrChange([this] { return igs_cs.s.value(8).isEmpty(); }),
                       .answer = QStringLiteral("确定")});
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

void w_cw_fyxz::open()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    const QVariant parm = message().PowerObjectParm;
    if (parm.canConvert<fee_choice_parm>()) {
        const fee_choice_parm p = parm.value<fee_choice_parm>();
        igs_cs = p;
        i_fees = p.fees;
        i_rooms = p.rooms;
    } else if (parm.canConvert<gstru_cs>()) {
        igs_cs = parm.value<gstru_cs>();
    }
    f_center(this);
    i_mode = int(igs_cs.d.value(1));
    if (i_mode == 1) {
        setUpArrears();
        defaults();
        return;
    }
    if (i_mode < 2 || i_mode > 4) {
        ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"));
        closeWithReturn(QString());
        return;
    }
    setUpReceipt();
    receiptDefaults();
    // Told before anything is typed; the save asks again in its transaction.
    const QString change = igs_cs.s.value(8);
    if (!change.isEmpty() && dw_1->rowCount() > 0 && receiptChangeable(sqlca(), change) == Changeable::No) {
        ui::messageBox(gs_ts, kNotChangeable);
        closeWithReturn(QString());
    }
}

int w_cw_fyxz::itemChanged(const QString &column, const QString &data)
{
    // A text that is no number counts as 0.
    const auto amount = [&] { return Decimal::parse(data.trimmed()).value_or(Decimal(0)); };
    if (column == u"fdn_ysje") {
        if (amount().isZero()) {
            ui::messageBox(gs_ts, QStringLiteral("应收金额不能等于零，请检查！"));
            return 1;
        }
    } else if (column == u"fdn_fkje") {
        const Decimal paid = amount();
        if (!(paid > Decimal(0))) {
            ui::messageBox(gs_ts, QStringLiteral("应收金额必须大于零，请检查！"));
            return 1;
        }
        const int row = dw_1->getRow();
        dw_1->dataStore()->setItem(row, QStringLiteral("fdn_ybje"), paid);
        dw_1->dataStore()->setItem(row, QStringLiteral("fdn_ssje"), paid);
    } else if (column == u"fds_zhbm" && i_mode != 1) {
        dw_1->dataStore()->setItem(dw_1->getRow(), QStringLiteral("fds_khmc"), customerName(QStringLiteral("v_zl_rzcyb"), data.trimmed()));
    }
    return 0;
}

dw::DataStore *w_cw_fyxz::offerFees()
{
    dw::DataStore *child = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ejfybm"), child) != 1 || !child)
        return nullptr;
    child->setTransObject(&sqlca());
    const BoundCondition fees = fee_choice_condition(i_fees);
    if (fees.sql.isEmpty())
        child->retrieve();
    else
        gf_setwhere(child, fees.sql, fees.values);
    if (child->rowCount() == 0)
        child->insertRow(0);
    return child;
}

void w_cw_fyxz::setUpArrears()
{
    dw_1->setTransObject(&sqlca());
    dw::DataStore *ds = dw_1->dataStore();
    const QString ddw = igs_cs.s.value(3), display = igs_cs.s.value(4), data = igs_cs.s.value(5);
    if (!ddw.isEmpty() && isPlainName(ddw) && isPlainName(display) && isPlainName(data))
        dw_1->modify(QStringLiteral("fds_ejfybm.dddw.name = '%1' fds_ejfybm.dddw.displaycolumn = '%2' "
                                    "fds_ejfybm.dddw.datacolumn = '%3'").arg(ddw, display, data));
    offerFees();
    dw::DataStore *child = nullptr;
    f_dddwretrieve(dw_1, QStringLiteral("fds_fcbm"));
    f_dddwretrieve(dw_1, QStringLiteral("fds_czybm"));
    if (i_rooms) {
        // A batch is always a new entry; its payer column holds the kind of payer.
        if (ds->getChild(QStringLiteral("fds_zhbm"), child) == 1 && child) {
            child->reset();
            for (const auto &[code, name] : {std::pair{"0", "业主"}, std::pair{"1", "租户"}}) {
                const int r = child->insertRow(0);
                child->setItem(r, QStringLiteral("fds_zhbm"), QString::fromUtf8(code));
                child->setItem(r, QStringLiteral("fds_khmc"), QString::fromUtf8(name));
            }
        }
        const int row = dw_1->insertRow(0);
        dw_1->setRow(row);
        ds->setItem(row, QStringLiteral("fds_zhbm"), QStringLiteral("0"));
        return;
    }
    const QString change = igs_cs.s.value(8);
    if (!change.isEmpty()) {
        f_dddwretrieve(dw_1, QStringLiteral("fds_zhbm"));
        f_setwhere(dw_1, QStringLiteral("fds_ysbm = ?"), {change});
        dw_1->modify(QStringLiteral("fds_ejfybm.protect = 1 fds_zhbm.protect = 1"));
        return;
    }
    const int row = dw_1->insertRow(0);
    dw_1->setRow(row);
    if (!igs_cs.s.value(2).isEmpty()) {
        // The list then only names the given account.
        f_dddwretrieve(dw_1, QStringLiteral("fds_zhbm"));
        dw_1->modify(QStringLiteral("fds_zhbm.protect = 1"));
        return;
    }
    if (ds->getChild(QStringLiteral("fds_zhbm"), child) == 1 && child) {
        child->setTransObject(&sqlca());
        gf_setwhere(child, QStringLiteral("fds_fcbm = ? and fdb_lskh = 0"), {igs_cs.s.value(1)});
        if (child->rowCount() == 1)
            ds->setItem(row, QStringLiteral("fds_zhbm"), child->getItemString(1, QStringLiteral("fds_zhbm")));
    }
}

void w_cw_fyxz::defaults()
{
    if ((!igs_cs.s.value(8).isEmpty() && !i_rooms) || dw_1->rowCount() < 1)
        return;
    Transaction &t = sqlca();
    const QString room = igs_cs.s.value(1);
    const QString project = t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {room})
                                .toString().trimmed();
    QString month = t.selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project})
                        .toString().trimmed();
    if (month.isEmpty())
        month = gs_csyf;
    dw_1->modify(QStringLiteral("title.text = '欠费录入'"));
    dw::DataStore *ds = dw_1->dataStore();
    ds->setItem(1, QStringLiteral("fds_fcbm"), room);
    if (!igs_cs.s.value(2).isEmpty() && !i_rooms)
        ds->setItem(1, QStringLiteral("fds_zhbm"), igs_cs.s.value(2));
    ds->setItem(1, QStringLiteral("fds_yf"), month);
    const QDateTime today = f_getsysdate();
    ds->setItem(1, QStringLiteral("fdd_ysrq"), today);
    ds->setItem(1, QStringLiteral("fdd_clrq"), today);
    ds->setItem(1, QStringLiteral("fds_zlbm"), igs_cs.s.value(7));
    ds->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
    ds->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_ejfybm"));
}

void w_cw_fyxz::setUpReceipt()
{
    dw_1->setDataObject(QStringLiteral("d_cw_fycshlr"));
    dw_1->setTransObject(&sqlca());
    dw::DataStore *ds = dw_1->dataStore();
    if (i_mode == 2)
        dw_1->modify(QStringLiteral("fdd_ksyf.protect = 0 fdd_jsyf.protect = 0 "
                                    "fdd_ksyf.background.color = '16777215' fdd_jsyf.background.color = '16777215'"));
    dw::DataStore *fees = offerFees();
    f_dddwretrieve(dw_1, QStringLiteral("fds_czybm"));
    dw::DataStore *payers = nullptr;
    if (igs_cs.s.value(2).isEmpty()) {
        if (ds->getChild(QStringLiteral("fds_zhbm"), payers) == 1 && payers) {
            payers->setTransObject(&sqlca());
            gf_setwhere(payers, QStringLiteral("fds_fcbm = ? and fdb_lskh = 0"), {igs_cs.s.value(1)});
        } else {
            payers = nullptr;
        }
    } else {
        // The list then only names the given account.
        f_dddwretrieve(dw_1, QStringLiteral("fds_zhbm"));
        dw_1->modify(QStringLiteral("fds_zhbm.protect = 1"));
    }
    const QString change = igs_cs.s.value(8);
    if (!change.isEmpty()) {
        if (f_setwhere(dw_1, QStringLiteral("fds_sklsh = ?"), {change}) > 0)
            dw_1->setRow(1);
        return;
    }
    const int row = dw_1->insertRow(0);
    dw_1->setRow(row);
    if (payers && payers->rowCount() == 1) {
        const QString account = payers->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
        ds->setItem(row, QStringLiteral("fds_zhbm"), account);
        ds->setItem(row, QStringLiteral("fds_khmc"), customerName(QStringLiteral("v_zl_rzzlb"), account));
    }
    if (fees && fees->rowCount() == 1)
        ds->setItem(row, QStringLiteral("fds_ejfybm"), fees->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed());
}

void w_cw_fyxz::receiptDefaults()
{
    if (dw_1->rowCount() < 1)
        return;
    Transaction &t = sqlca();
    dw::DataStore *ds = dw_1->dataStore();
    const QString room = igs_cs.s.value(1);
    const QString project = t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {room})
                                .toString().trimmed();
    static const char *const titles[] = {"周期预交", "押金录入", "帐户预交"};
    dw_1->modify(QStringLiteral("title.text = '%1'").arg(QString::fromUtf8(titles[i_mode - 2])));
    ds->setItem(1, QStringLiteral("fds_xmbm"), project);
    const QString change = igs_cs.s.value(8);
    if (!change.isEmpty()) {
        // The fee item and the months are the receipt line's; the form has no columns of its own for them.
        QVariantList line;
        if (t.selectInto(QStringLiteral("select fds_ejfybm, fdd_ksrq, fdd_jsrq from tb_cw_skmx where fds_sklsh = ?"), {change}, line) == 0) {
            ds->setItem(1, QStringLiteral("fds_ejfybm"), line.value(0).toString().trimmed());
            ds->setItem(1, QStringLiteral("fdd_ksyf"), line.value(1));
            ds->setItem(1, QStringLiteral("fdd_jsyf"), line.value(2));
        }
        return;
    }
    QString month = t.selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project}).toString().trimmed();
    if (month.isEmpty())
        month = gs_csyf;
    ds->setItem(1, QStringLiteral("fds_fcbm"), room);
    if (const QString account = igs_cs.s.value(2); !account.isEmpty()) {
        ds->setItem(1, QStringLiteral("fds_zhbm"), account);
        ds->setItem(1, QStringLiteral("fds_khmc"), customerName(QStringLiteral("v_zl_rzcyb"), account));
    }
    ds->setItem(1, QStringLiteral("fds_fjh"),
                t.selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed());
    ds->setItem(1, QStringLiteral("fds_yf"), month);
    ds->setItem(1, QStringLiteral("fdd_sfrq"), f_getsysdate());
    ds->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
    ds->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_sjh"));
}

QString w_cw_fyxz::wf_getsklsh(Transaction &trans, CodesUsedUp &usedUp)
{
    return f_getsklsh(trans, usedUp);
}

QString w_cw_fyxz::wf_getysbm(Transaction &trans, CodesUsedUp &usedUp)
{
    return receivableCodes(trans, 1, usedUp).value(0);
}

bool w_cw_fyxz::refuse(const QString &column, const QString &text)
{
    ui::messageBox(gs_ts, text);
    dw_1->setFocus();
    dw_1->setColumn(column);
    return false;
}

bool w_cw_fyxz::wf_check(int as_cs)
{
    const bool arrears = as_cs == 1;
    dw::DataStore *ds = dw_1->dataStore();
    // A batch takes its rooms and payers from the batch.
    if (!arrears || !i_rooms) {
        if (missing(ds->getItem(1, QStringLiteral("fds_fcbm"))))
            return refuse(QStringLiteral("fds_fcbm"), QStringLiteral("房间号不能为空，请检查！"));
        if (missing(ds->getItem(1, QStringLiteral("fds_zhbm"))))
            return refuse(QStringLiteral("fds_zhbm"), QStringLiteral("客户名称不能为空，请检查！"));
    }
    if (missing(ds->getItem(1, QStringLiteral("fds_ejfybm"))))
        return refuse(QStringLiteral("fds_ejfybm"), QStringLiteral("费用名称不能为空，请在收费标准维护中设置！"));
    const QString amount = arrears ? QStringLiteral("fdn_ysje") : QStringLiteral("fdn_fkje");
    if (ds->isItemNull(1, amount) || ds->getItemNumber(1, amount).isZero())
        return refuse(amount, QStringLiteral("应收金额不能为空，请检查！"));
    if (as_cs == 2) {
        const std::pair<const char *, const char *> months[] = {{"fdd_ksyf", "开始月份不能为空，请检查！"},
                                                               {"fdd_jsyf", "结束月份不能为空，请检查！"}};
        for (const auto &[column, empty] : months) {
            const QString c = QString::fromLatin1(column);
            if (ds->isItemNull(1, c))
                return refuse(c, QString::fromUtf8(empty));
            if (!ds->getItemDateTime(1, c).date().isValid())
                return refuse(c, QStringLiteral("月份输入非法，请检查！"));
        }
        if (ds->getItemDateTime(1, QStringLiteral("fdd_jsyf")).date() < ds->getItemDateTime(1, QStringLiteral("fdd_ksyf")).date())
            return refuse(QStringLiteral("fdd_jsyf"), QStringLiteral("结束月份必须大于开始月份！"));
    }
    if (as_cs == 3 && missing(ds->getItem(1, QStringLiteral("fds_sjh"))))
        return refuse(QStringLiteral("fds_sjh"), QStringLiteral("为了已后押金退还，请输入押金收据号！"));
    if (arrears) {
        if (ds->isItemNull(1, QStringLiteral("fdd_ysrq")))
            return refuse(QStringLiteral("fdd_ysrq"), QStringLiteral("应收日期不能为空，请检查！"));
        if (!ds->getItemDateTime(1, QStringLiteral("fdd_ysrq")).date().isValid())
            return refuse(QStringLiteral("fdd_ysrq"), QStringLiteral("应收日期输入非法，请检查！"));
    }
    return true;
}

bool w_cw_fyxz::save()
{
    if (dw_1->getRow() < 1 || dw_1->rowCount() < 1)
        return false;
    if (dw_1->acceptText() != 1)
        return false;
    if (i_mode != 1)
        return saveReceipt();
    if (!wf_check(1))
        return false;
    dw::DataStore *ds = dw_1->dataStore();
    const bool fresh = igs_cs.s.value(8).isEmpty();
    Transaction &t = sqlca();
    is_dberror.clear();
    CodesUsedUp usedUp;
    bool none = false;
    QString gone;
    const int rc = saveRetrying(t, [&] {
        is_dberror.clear();
        gone.clear();
        if (i_rooms)
            return saveBatch(none, usedUp, gone);
        // The item and the room still there, held against their deletes.
        const ReceivableParents held = holdReceivableParents(t, {ds->getItemString(1, QStringLiteral("fds_ejfybm"))},
                                                             {ds->getItemString(1, QStringLiteral("fds_fcbm"))});
        gone = receivableParentGone(held);
        if (held != ReceivableParents::Live)
            return false;
        if (fresh) {
            // The month is the project's as the save finds it: a closing since the opening moved it on.
            QString month;
            const QString project = t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"),
                                                  {ds->getItemString(1, QStringLiteral("fds_fcbm")).trimmed()})
                                        .toString().trimmed();
            if (t.SQLCode < 0 || !accountingMonthInTransaction(t, project, month))
                return false;
            ds->setItem(1, QStringLiteral("fds_yf"), month.isEmpty() ? gs_csyf : month);
            const QString code = wf_getysbm(t, usedUp);
            if (code.isNull())
                return false;
            ds->setItem(1, QStringLiteral("fds_ysbm"), code);
        }
        ds->setItem(1, QStringLiteral("fdd_clrq"), ds->getItem(1, QStringLiteral("fdd_ysrq")));
        return dw_1->update(true, false) == 1;
    });
    if (none)
        return false;
    if (rc != 0 && !gone.isEmpty()) {
        ui::messageBox(gs_ts, gone);
        return false;
    }
    if (rc != 0) {
        usedUp.tell();
        ui::messageBox(gs_ts, QStringLiteral("保存失败，请检查输入数据！"));
        return false;
    }
    if (!i_rooms)
        ds->resetUpdate();
    return true;
}

bool w_cw_fyxz::saveBatch(bool &none, CodesUsedUp &usedUp, QString &gone)
{
    Transaction &t = sqlca();
    dw::DataStore *form = dw_1->dataStore();
    // The accounts are read in the transaction that stores their receivables.
    dw::DataStore accounts;
    accounts.setDataObject(QStringLiteral("d_cw_khcz"));
    accounts.setTransObject(&t);
    const BoundCondition inRooms = roomRangeCondition(*i_rooms, t.dbms());
    QVariantList args{form->getItemString(1, QStringLiteral("fds_zhbm")).trimmed()};
    args += inRooms.values;
    // Current payers of the kind whose account is not deleted.
    const int found = gf_setwhere(&accounts, QStringLiteral("fdb_lskh = 0 and fdb_scbs = 0 and fds_rzlx = ? and ") + inRooms.sql, args);
    if (found < 0)
        return false;
    none = found == 0;
    if (none)
        return false;
    const QString project = t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"),
                                          {accounts.getItemString(1, QStringLiteral("fds_fcbm")).trimmed()})
                                .toString().trimmed();
    if (t.SQLCode < 0)
        return false;
    QString month;
    if (!accountingMonthInTransaction(t, project, month))
        return false;
    // As the opening does for a project without its accounting month.
    if (month.isEmpty())
        month = gs_csyf;
    // The item and every room, held in one statement each against their deletes.
    QStringList rooms;
    for (int r = 1; r <= found; ++r)
        rooms << accounts.getItemString(r, QStringLiteral("fds_fcbm"));
    const ReceivableParents held = holdReceivableParents(t, {form->getItemString(1, QStringLiteral("fds_ejfybm"))}, rooms);
    gone = receivableParentGone(held);
    if (held != ReceivableParents::Live)
        return false;
    const QStringList codes = receivableCodes(t, found, usedUp);
    if (codes.isEmpty())
        return false;
    dw::DataStore rows;
    rows.setDataObject(QStringLiteral("d_cw_qfsr"));
    rows.setTransObject(&t);
    for (int r = 1; r <= found; ++r) {
        const int row = rows.insertRow(0);
        rows.setItem(row, QStringLiteral("fds_ysbm"), codes.at(r - 1));
        rows.setItem(row, QStringLiteral("fds_zhbm"), accounts.getItemString(r, QStringLiteral("fds_zhbm")).trimmed());
        rows.setItem(row, QStringLiteral("fds_fcbm"), accounts.getItemString(r, QStringLiteral("fds_fcbm")).trimmed());
        rows.setItem(row, QStringLiteral("fds_yf"), month);
        for (const char *c : {"fds_ejfybm", "fdn_ysje", "fdd_ysrq", "fdd_clrq"})
            rows.setItem(row, QString::fromLatin1(c), form->getItem(1, QString::fromLatin1(c)));
        rows.setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        rows.setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    }
    if (rows.update(true, false) == 1)
        return true;
    is_dberror = t.SQLErrText;
    return false;
}

bool w_cw_fyxz::saveReceipt()
{
    // Every receipt mode is checked, the account prepayment with the rules all receipts share.
    if (!wf_check(i_mode))
        return false;
    dw::DataStore *ds = dw_1->dataStore();
    const QString change = igs_cs.s.value(8);
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    QString refusal;
    const int rc = saveRetrying(t, [&] {
        is_dberror.clear();
        refusal.clear();
        // The item and the room still there, held against their deletes.
        const ReceivableParents held = holdReceivableParents(t, {ds->getItemString(1, QStringLiteral("fds_ejfybm"))},
                                                             {ds->getItemString(1, QStringLiteral("fds_fcbm"))});
        refusal = receivableParentGone(held);
        if (held != ReceivableParents::Live)
            return false;
        QString serial = change;
        if (!change.isEmpty()) {
            const Changeable c = receiptChangeable(t, change);
            if (c == Changeable::Failed)
                return false;
            if (c == Changeable::No)
                refusal = kNotChangeable;
            if (c != Changeable::Yes)
                return false;
        }
        if (const QString number = ds->getItemString(1, QStringLiteral("fds_sjh")).trimmed(); !number.isEmpty()) {
            const QVariant taken = t.selectValue(QStringLiteral("select count(*) from tb_cw_skzd where fds_sjh = ? and fds_sklsh <> ?"),
                                                 {number, change});
            if (t.SQLCode == -1)
                return false;
            if (taken.toLongLong() > 0) {
                refusal = QStringLiteral("收据号使用重复，请检查！");
                return false;
            }
            ds->setItem(1, QStringLiteral("fds_sjh"), number);
        }
        dw::DataStore lines;
        lines.setDataObject(QStringLiteral("d_cw_skmx"));
        lines.setTransObject(&t);
        lines.onDbError = [this](const dw::DbError &e) { is_dberror = e.text; };
        if (change.isEmpty()) {
            // The month as the save finds it: a closing since the opening moved it on.
            QString month;
            if (!accountingMonthInTransaction(t, ds->getItemString(1, QStringLiteral("fds_xmbm")).trimmed(), month))
                return false;
            ds->setItem(1, QStringLiteral("fds_yf"), month.isEmpty() ? gs_csyf : month);
            serial = wf_getsklsh(t, usedUp);
            if (serial.isEmpty())
                return false;
            ds->setItem(1, QStringLiteral("fds_sklsh"), serial);
            const int r = lines.insertRow(0);
            lines.setItem(r, QStringLiteral("fds_skmxbm"), serial + QStringLiteral("01"));
            lines.setItem(r, QStringLiteral("fds_sklsh"), serial);
            lines.setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        } else if (gf_setwhere(&lines, QStringLiteral("fds_sklsh = ?"), {serial}) < 0) {
            return false;
        }
        if (lines.rowCount() > 0) {
            lines.setItem(1, QStringLiteral("fds_ejfybm"), ds->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed());
            lines.setItem(1, QStringLiteral("fdn_mxje"), ds->getItem(1, QStringLiteral("fdn_fkje")));
            if (i_mode == 2) {
                lines.setItem(1, QStringLiteral("fdd_ksrq"), ds->getItem(1, QStringLiteral("fdd_ksyf")));
                lines.setItem(1, QStringLiteral("fdd_jsrq"), ds->getItem(1, QStringLiteral("fdd_jsyf")));
            }
        }
        return dw_1->update(true, false) == 1 && lines.update(true, false) == 1;
    });
    if (rc != 0) {
        if (change.isEmpty())
            ds->setItem(1, QStringLiteral("fds_sklsh"), QVariant());
        if (!refusal.isEmpty()) {
            ui::messageBox(gs_ts, refusal);
            return false;
        }
        usedUp.tell();
        ui::messageBox(gs_ts, QStringLiteral("保存失败，请检查输入数据！"));
        return false;
    }
    ds->resetUpdate();
    return true;
}

VQ_REGISTER_WINDOW(w_cw_fyxz);

} // namespace vq
