// The review of a stock-taking sheet: every line's loss checked against the stock on hand, and the
// sheet stored as reviewed, in one serializable transaction over what is stored.
#include "invlib/stocktaking/w_kcgl_kcpd.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <QSet>

namespace vq {

namespace {

const QString kSaveFirst = QStringLiteral("请先输入数据保存后再复核！");

} // namespace

bool w_kcgl_kcpd::writeReview(const QString &key, QString &refusal, bool &silent, QDateTime &reviewed, QDateTime &entered)
{
    QVariantList header;
    const int found = sqlca().selectInto(QStringLiteral("select fdb_fhbz, fds_ckbm from tb_kcgl_pdb where fds_pdbm = ?"), {key}, header);
    if (found == 100) {
        refusal = kSaveFirst;
        return false;
    }
    if (found != 0)
        return false;
    // Reviewed on another workstation meanwhile.
    if (Decimal::fromVariant(header.value(0)).value_or(Decimal(0)) == Decimal(1)) {
        silent = true;
        return false;
    }
    const QString warehouse = header.value(1).toString().trimmed();

    // The stored lines that lose more than the stock holds: a line without a stock row holds 0 of
    // it, a stock row without a quantity lets its line pass. A loss is a counted quantity below the
    // book one, both stored at their scale; the loss itself is rounded to it before it is compared.
    QSet<QString> failing;
    {
        auto c = sqlca().open(QStringLiteral("select m.fds_mxbm from tb_kcgl_pdmxb m "
                                             "left join tb_kcgl_kcb k on k.fds_ckbm = ? and k.fds_wlbm = m.fds_wlbm "
                                             "where m.fds_pdbm = ? and m.fdn_scsl < m.fdn_zcsl "
                                             "and round(m.fdn_zcsl - m.fdn_scsl, 2) > case when k.fds_kcbm is null then 0 else k.fdn_kcsl end"),
                              {warehouse, key});
        if (!c)
            return false;
        int rc = 0;
        while ((rc = c->fetch()) == 0)
            failing.insert(c->value(0).toString().trimmed());
        if (rc < 0)
            return false;
    }
    // In the order shown, the filter cleared: the first of them is the one told.
    if (!failing.isEmpty()) {
        const dw::DataStore *l = dw_2->dataStore();
        int first = 0;
        for (int r = 1; r <= l->rowCount() && first == 0; ++r)
            if (failing.contains(l->getItemString(r, QStringLiteral("fds_mxbm")).trimmed()))
                first = r;
        // The saved lines are those on screen; a stale window tells the first line.
        refusal = QStringLiteral("第%1行库存数量不足，请调整实存数量！").arg(first > 0 ? first : 1);
        return false;
    }
    reviewed = QDateTime(f_getsysdate().date(), QTime(0, 0));
    entered = get_datetime();
    // The database posts each line's gain or loss to the stock as the flag is stored.
    return sqlca().execute(QStringLiteral("update tb_kcgl_pdb set fdb_fhbz = 1, fdd_fhrq = ?, fdd_srsj = ? "
                                          "where fds_pdbm = ? and coalesce(fdb_fhbz, 0) = 0"),
                           {reviewed, entered, key})
               == 0
           && sqlca().SQLNRows == 1;
}

void w_kcgl_kcpd::review()
{
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    dw::DataStore *h = dw_1->dataStore();
    const QString key = dw_1->rowCount() > 0 ? h->getItemString(row, QStringLiteral("fds_pdbm")).trimmed() : QString();
    if (key.isEmpty() || ib_need_save) {
        ui::messageBox(gs_ts, kSaveFirst);
        return;
    }
    if (h->getItemNumber(row, QStringLiteral("fdb_fhbz")) == Decimal(1))
        return;
    if (h->getItemString(row, QStringLiteral("fds_pdr")).trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入盘点人！"));
        return;
    }
    // Every line is checked, and its row number is the one the operator then sees.
    if (dw_2->filteredCount() > 0 || !dw_2->describe(QStringLiteral("DataWindow.Table.Filter")).isEmpty()) {
        dw_2->setFilter(QString());
        dw_2->filter();
        ue_sethj();
    }
    QString refusal;
    bool silent = false;
    QDateTime reviewed, entered;
    const int rc = saveRetrying(sqlca(), [&] {
        refusal.clear();
        silent = false;
        return writeReview(key, refusal, silent, reviewed, entered);
    });
    if (rc != 0) {
        if (!silent)
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("复核失败！") : refusal);
        return;
    }
    // The header shows what the review stored; a failed review left it as it was.
    h->setItem(row, QStringLiteral("fdb_fhbz"), 1);
    h->setItem(row, QStringLiteral("fdd_fhrq"), reviewed);
    h->setItem(row, QStringLiteral("fdd_srsj"), entered);
    h->resetUpdate();
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
    ib_need_save = false;
    ui::messageBox(gs_ts, QStringLiteral("复核成功！"));
}

} // namespace vq
