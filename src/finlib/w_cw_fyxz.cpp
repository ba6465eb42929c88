#include "finlib/w_cw_fyxz.h"

#include "finlib/accounting_month.h"
#include "finlib/receivable_codes.h"
#include "fun/conditions.h"
#include "fun/f_center.h"
#include "fun/f_getsysdate.h"
#include "fun/f_setwhere.h"
#include "fun/globals.h"
#include "fun/numbering.h"
#include "main/uo_datawindow.h"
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
        if (a.value(1).toString() != QLatin1String("fdn_ysje"))
            return 0;
        // A text that is no number counts as 0.
        const auto amount = Decimal::parse(a.value(2).toString().trimmed());
        if (!amount || amount->isZero()) {
            ui::messageBox(gs_ts, QStringLiteral("应收金额不能等于零，请检查！"));
            return 1;
        }
        return 0;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save has given up, not on an attempt it runs again.
    dw_1->on(QStringLiteral("dberror"), [this](const QVariantList &a) {
        is_dberror = a.value(1).toString();
        return 1;
    });
    cb_1->on(QStringLiteral("clicked"), [this] { save(); });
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
    if (int(igs_cs.d.value(1)) != 1) {
        ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"));
        closeWithReturn(QString());
        return;
    }
    setUpArrears();
    defaults();
}

void w_cw_fyxz::setUpArrears()
{
    dw_1->setTransObject(&sqlca());
    dw::DataStore *ds = dw_1->dataStore();
    const QString ddw = igs_cs.s.value(3), display = igs_cs.s.value(4), data = igs_cs.s.value(5);
    if (!ddw.isEmpty() && isPlainName(ddw) && isPlainName(display) && isPlainName(data))
        dw_1->modify(QStringLiteral("fds_ejfybm.dddw.name = '%1' fds_ejfybm.dddw.displaycolumn = '%2' "
                                    "fds_ejfybm.dddw.datacolumn = '%3'").arg(ddw, display, data));
    dw::DataStore *child = nullptr;
    if (ds->getChild(QStringLiteral("fds_ejfybm"), child) == 1 && child) {
        child->setTransObject(&sqlca());
        const BoundCondition fees = fee_choice_condition(i_fees);
        if (fees.sql.isEmpty())
            child->retrieve();
        else
            gf_setwhere(child, fees.sql, fees.values);
        if (child->rowCount() == 0)
            child->insertRow(0);
    }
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
    if (arrears) {
        if (ds->isItemNull(1, QStringLiteral("fdd_ysrq")))
            return refuse(QStringLiteral("fdd_ysrq"), QStringLiteral("应收日期不能为空，请检查！"));
        if (!ds->getItemDateTime(1, QStringLiteral("fdd_ysrq")).date().isValid())
            return refuse(QStringLiteral("fdd_ysrq"), QStringLiteral("应收日期输入非法，请检查！"));
    }
    return true;
}

void w_cw_fyxz::save()
{
    if (dw_1->getRow() < 1 || dw_1->rowCount() < 1)
        return;
    if (dw_1->acceptText() != 1)
        return;
    if (!wf_check(1))
        return;
    dw::DataStore *ds = dw_1->dataStore();
    const bool fresh = igs_cs.s.value(8).isEmpty();
    Transaction &t = sqlca();
    is_dberror.clear();
    CodesUsedUp usedUp;
    bool none = false;
    const int rc = saveRetrying(t, [&] {
        is_dberror.clear();
        if (i_rooms)
            return saveBatch(none, usedUp);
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
        return;
    if (rc != 0) {
        usedUp.tell();
        if (!is_dberror.isEmpty())
            ui::messageBox(ui::Application::instance().dataWindowMessageTitle(), is_dberror, ui::Icon::Exclamation);
        ui::messageBox(gs_ts, QStringLiteral("保存失败，请检查输入数据！"));
        return;
    }
    if (!i_rooms)
        ds->resetUpdate();
    closeWithReturn(QStringLiteral("确定"));
}

bool w_cw_fyxz::saveBatch(bool &none, CodesUsedUp &usedUp)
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
    const int found = gf_setwhere(&accounts, QStringLiteral("fdb_lskh = 0 and fds_rzlx = ? and ") + inRooms.sql, args);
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

VQ_REGISTER_WINDOW(w_cw_fyxz);

} // namespace vq
