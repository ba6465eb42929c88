// The overhaul page: the asset's overhauls, each booked as one expense record in the same save.
#include "carelib/assets/w_gz_gdzc.h"

#include "carelib/common/care_ties.h"
#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"

namespace vq {

// ---- overhauls -----------------------------------------------------------------------------------

void w_gz_gdzc::overhaulHandlers()
{
    dw_dx->declare(QStringLiteral("ue_clicked"));
    dw_dx->on(QStringLiteral("ue_clicked"), [this] { overhaulFees(); });
    dw_dx->replace(QStringLiteral("ue_ztjc"), [this] { overhaulCheck(); });
    dw_dx->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { overhaulRetrieved(a.value(0).toInt()); });
    dw_dx->on(QStringLiteral("ue_action_new"), [this] { newOverhaul(); });
    dw_dx->on(QStringLiteral("ue_action_save"), [this] { saveOverhauls(); });
    dw_dx->on(QStringLiteral("ue_action_del"), [this] { deleteOverhaul(); });
    dw_dx->on(QStringLiteral("ue_action_refresh"), [this] {
        if (!typedWorkFirst({dw_dx}, QStringLiteral("数据已更改,是否保存?")))
            return;
        m_overhaulsOf = assetOnCard();
        f_setwhere(dw_dx, QStringLiteral("fds_zcbm = ?"), {m_overhaulsOf});
    });
    dw_dx->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        const QString object = a.value(3).toString();
        if (row != 0) {
            dw_dx->setRow(row);
            if (object == QLatin1String("t_fy") || object == QLatin1String("xz"))
                openFeeEditor();
        } else if (object == QLatin1String("xz_t")) {
            openFeeEditor();
        }
        return 0;
    });
    editFeedback(dw_dx);
}

void w_gz_gdzc::overhaulCheck()
{
    dw::DataStore *ds = dw_dx->dataStore();
    const QString asset = assetOnCard();
    bool own = false, other = false;
    rowsHeld(dw_dx, asset, own, other);
    // Lines never saved belong to the asset they were typed for: on another asset's card they are
    // read away, as stored lines of another asset are, so that a save never books them to it.
    const bool typedForAnother = !own && !other && m_overhaulsOf != asset;
    if (ds->rowCount() == 0 || (!own && other) || typedForAnother) {
        m_overhaulsOf = asset;
        f_setwhere(dw_dx, QStringLiteral("fds_zcbm = ?"), {asset});
        return;
    }
    m_overhaulsOf = asset;
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    if (!own)
        enable("m_operation_add", true);
    if (ds->modifiedCount() > 0) {
        enable("m_operation_save", true);
        setModify(true);
        dw_dx->setReadOnly(false);
    } else {
        enable("m_operation_save", false);
        setModify(false);
        dw_dx->setReadOnly(true);
    }
    ue_cs(dw_dx);
}

void w_gz_gdzc::overhaulRetrieved(int rows)
{
    if (rows == 0) {
        for (const char *n : {"m_operation_modify", "m_operation_save", "m_operation_del"})
            enable(n, false);
    } else {
        enable("m_operation_modify", true);
        if (ui::MenuItem *modify = item("m_operation_modify"))
            modify->setToolbarItemDown(false);
        enable("m_operation_del", true);
    }
    setModify(false);
    dw_dx->setReadOnly(true);
    ue_cs(dw_dx);
}

void w_gz_gdzc::newOverhaul()
{
    dw::DataStore *ds = dw_dx->dataStore();
    const int row = dw_dx->insertRow(0);
    dw_dx->scrollToRow(row);
    dw_dx->setRow(row);
    dw_dx->setFocus();
    dw_dx->setColumn(QStringLiteral("fdd_dxrq"));
    ds->setItem(row, QStringLiteral("fdd_dxrq"), f_getsysdate());
    // The starting date is no entry: a line left as it came is neither asked about nor stored.
    ds->setItemStatus(row, 0, dw::Buffer::Primary, dw::ItemStatus::New);
    dw_dx->setReadOnly(false);
    enable("m_operation_del", true);
    overhaulFees();
}

void w_gz_gdzc::overhaulFees()
{
    dw::DataStore *child = service::childOf(dw_dx, "fds_ejfybm");
    if (!child)
        return;
    child->setTransObject(&sqlca());
    if (gf_setwhere(child, QStringLiteral("fds_fylx = '06' and fdb_scbs = 0")) <= 0) {
        const int r = child->insertRow(0);
        child->setItem(r, QStringLiteral("fds_ejfybm"), QString());
    }
}

void w_gz_gdzc::openFeeEditor()
{
    ui::openWindow(QStringLiteral("w_cw_qtsfxm"),
                   QStringLiteral("06") + dw_dx->describe(QStringLiteral("Datawindow.Table.UpdateTable")), this);
    overhaulFees();
}

void w_gz_gdzc::saveOverhauls()
{
    dw::DataStore *ds = dw_dx->dataStore();
    dw_dx->acceptText();
    if (ds->modifiedCount() == 0)
        return;
    if (!f_check_required(dw_dx)) {
        setSaveResult(3);
        return;
    }
    struct Need {
        const char *column;
        const char *message;
        bool (*missing)(const QVariant &);
    };
    const Need needs[] = {
        {"fds_ejfybm", "请输入费用名称!", [](const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }},
        {"fdn_je", "请输入维修金额!",
         [](const QVariant &v) {
             const std::optional<Decimal> d = Decimal::fromVariant(v);
             return v.isNull() || !d || *d <= Decimal(0);
         }},
    };
    // Every row of the page, stored and untouched ones too: a row that breaks a check holds back the save.
    for (const Need &n : needs) {
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (!n.missing(ds->getItem(r, QString::fromLatin1(n.column))))
                continue;
            return refuseAt(dw_dx, r, n.column, QString::fromUtf8(n.message));
        }
    }
    const QString asset = assetOnCard();
    const QString department = dw_2->getRow() > 0 ? dw_2->dataStore()->getItemString(dw_2->getRow(), QStringLiteral("fds_sybm")) : QString();
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    CodesUsedUp usedUp;
    bool gone = false, feeGone = false;
    auto save = [&]() -> bool {
        if (!holdCard(asset, gone) || !care::held(care::otherFeesHeld(*ds), feeGone))
            return false;
        // The asset's expense rows, read afresh on every attempt.
        dw::DataStore expenses;
        if (expenses.setDataObject(QStringLiteral("d_bg_qtzcjl")) != 1)
            return false;
        expenses.setTransObject(&sqlca());
        if (gf_setwhere(&expenses, QStringLiteral("fds_zbbm = ?"), {asset}) < 0)
            return false;
        service::CodeRun overhauls(prefixedSequence(QStringLiteral("tb_zl_zcdxjl"), QStringLiteral("fds_dxbm"), asset, 2,
                                                    QStringLiteral("该资产的大修记录已满，不能再增加！")));
        service::CodeRun bookings(prefixedSequence(QStringLiteral("tb_bg_zcgl"), QStringLiteral("fds_zcbm"), prefix, 2,
                                                   QStringLiteral("今日支出编码已用完，不能再增加支出！")));
        auto book = [&](int r, int e) {
            expenses.setItem(e, QStringLiteral("fds_czybm"), gs_czybm);
            expenses.setItem(e, QStringLiteral("fds_ejfybm"), ds->getItem(r, QStringLiteral("fds_ejfybm")));
            expenses.setItem(e, QStringLiteral("fdn_zcje"), ds->getItem(r, QStringLiteral("fdn_je")));
            expenses.setItem(e, QStringLiteral("fds_sy"), ds->getItem(r, QStringLiteral("fds_zy")));
            expenses.setItem(e, QStringLiteral("fdd_zcrq"), ds->getItem(r, QStringLiteral("fdd_dxrq")));
            expenses.setItem(e, QStringLiteral("fds_bmbm"), department);
        };
        for (int r = 1; r <= ds->rowCount(); ++r) {
            const dw::ItemStatus st = ds->getItemStatus(r, 0);
            if (st == dw::ItemStatus::NewModified) {
                const QString code = overhauls.next(usedUp);
                const QString booking = code.isNull() ? QString() : bookings.next(usedUp);
                if (booking.isNull())
                    return false;
                ds->setItem(r, QStringLiteral("fds_dxbm"), code);
                ds->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                ds->setItem(r, QStringLiteral("fds_zcbm"), asset);
                const int e = expenses.insertRow(0);
                expenses.setItem(e, QStringLiteral("fds_zcbm"), booking);
                expenses.setItem(e, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                expenses.setItem(e, QStringLiteral("fds_zbbm"), asset);
                expenses.setItem(e, QStringLiteral("fds_mxbm"), code);
                expenses.setItem(e, QStringLiteral("fds_zclx"), QStringLiteral("1"));
                book(r, e);
            } else if (st == dw::ItemStatus::DataModified) {
                ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                const QString code = ds->getItemString(r, QStringLiteral("fds_dxbm")).trimmed();
                // An overhaul stored without an expense keeps going without one.
                for (int e = 1; e <= expenses.rowCount(); ++e)
                    if (expenses.getItemString(e, QStringLiteral("fds_mxbm")).trimmed() == code)
                        book(r, e);
            }
        }
        return ds->update(true, false) == 1 && expenses.update(true, false) == 1;
    };
    if (storeRetrying(save) != 0)
        return tellSaveFailed(usedUp, gone, feeGone);
    pageStored(dw_dx);
    overhaulFees();
}

void w_gz_gdzc::deleteOverhaul()
{
    dw::DataStore *ds = dw_dx->dataStore();
    const int row = dw_dx->getRow();
    if (row < 1)
        return;
    if (!deleteConfirmed())
        return;
    if (!ds->isRowNew(row)) {
        const QString asset = assetOnCard();
        const QString code = ds->getItemString(row, QStringLiteral("fds_dxbm")).trimmed();
        if (!deleteAtOnce({{QStringLiteral("delete from tb_zl_zcdxjl where fds_dxbm = ?"), {code}},
                           {QStringLiteral("delete from tb_bg_zcgl where fds_mxbm = ? and fds_zbbm = ?"), {code, asset}}}))
            return;
    }
    dropRow(dw_dx, row);
}

} // namespace vq
