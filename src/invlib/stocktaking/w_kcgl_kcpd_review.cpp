// The review of a stock-taking sheet: every line's loss checked against the stock on hand, and the
// sheet stored as reviewed, in one serializable transaction over what is stored.
#include "invlib/stocktaking/w_kcgl_kcpd.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "invlib/stocktaking/sheet_posting.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <QHash>

namespace vq {

namespace {

const QString kSaveFirst = QStringLiteral("请先输入数据保存后再复核！");

} // namespace

bool w_kcgl_kcpd::writeReview(const QString &key, QString &refusal, bool &silent)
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

    // The stored lines with their stock; a line without a stock row holds 0 of it.
    struct Line {
        std::optional<Decimal> gain;
        std::optional<Decimal> stock;
    };
    QHash<QString, Line> lines;
    {
        auto c = sqlca().open(QStringLiteral("select m.fds_mxbm, m.fdn_scsl, m.fdn_zcsl, k.fds_kcbm, k.fdn_kcsl "
                                             "from tb_kcgl_pdmxb m left join tb_kcgl_kcb k on k.fds_ckbm = ? and k.fds_wlbm = m.fds_wlbm "
                                             "where m.fds_pdbm = ?"),
                              {warehouse, key});
        if (!c)
            return false;
        int rc = 0;
        while ((rc = c->fetch()) == 0) {
            const std::optional<Decimal> counted = Decimal::fromVariant(c->value(1));
            const std::optional<Decimal> book = Decimal::fromVariant(c->value(2));
            Line line;
            if (counted && book)
                line.gain = *counted - *book;
            line.stock = c->value(3).isNull() ? std::optional<Decimal>(Decimal(0)) : Decimal::fromVariant(c->value(4));
            lines.insert(c->value(0).toString().trimmed(), line);
        }
        if (rc < 0)
            return false;
    }
    // In the order shown, the filter cleared: the first line that loses more than the stock holds.
    const dw::DataStore *l = dw_2->dataStore();
    for (int r = 1; r <= l->rowCount(); ++r) {
        const auto it = lines.constFind(l->getItemString(r, QStringLiteral("fds_mxbm")).trimmed());
        if (it == lines.constEnd() || !it->gain || *it->gain >= Decimal(0) || !it->stock)
            continue;
        if (Decimal(0) - *it->gain > *it->stock) {
            refusal = QStringLiteral("第%1行库存数量不足，请调整实存数量！").arg(r);
            return false;
        }
    }
    if (sqlca().execute(QStringLiteral("update tb_kcgl_pdb set fdb_fhbz = 1, fdd_fhrq = ?, fdd_srsj = ? "
                                       "where fds_pdbm = ? and coalesce(fdb_fhbz, 0) = 0"),
                        {QDateTime(f_getsysdate().date(), QTime(0, 0)), get_datetime(), key})
            != 0
        || sqlca().SQLNRows != 1)
        return false;
    return postReviewedSheet(sqlca(), key);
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
    const int rc = saveRetrying(sqlca(), [&] {
        refusal.clear();
        silent = false;
        return writeReview(key, refusal, silent);
    });
    if (rc != 0) {
        if (!silent)
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("复核失败！") : refusal);
        return;
    }
    // What the review stored, shown as stored.
    QVariantList stored;
    if (sqlca().selectInto(QStringLiteral("select fdb_fhbz, fdd_fhrq, fdd_srsj from tb_kcgl_pdb where fds_pdbm = ?"), {key}, stored) == 0) {
        h->setItem(row, QStringLiteral("fdb_fhbz"), stored.value(0));
        h->setItem(row, QStringLiteral("fdd_fhrq"), stored.value(1));
        h->setItem(row, QStringLiteral("fdd_srsj"), stored.value(2));
    } else {
        h->setItem(row, QStringLiteral("fdb_fhbz"), 1);
    }
    h->resetUpdate();
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
    ib_need_save = false;
    ui::messageBox(gs_ts, QStringLiteral("复核成功！"));
}

} // namespace vq
