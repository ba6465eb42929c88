// The approval of a stock document and the writes of single header fields (approval, lock): each
// in one serializable transaction that reads what is stored (the document, its lock, its approval
// and, for an issue, its lines against the free stock) before it writes, so that nothing is
// approved on a state another workstation has changed meanwhile. A refusal or a failure puts the
// fields back as stored and is told after the rollback: the next press tries again.
#include "stocklib/documents/w_rck_root.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kLocked = QStringLiteral("该单据已经锁定，请先解锁再复核！");

// The first stored line (1, 2, ...) of an issue with a quantity whose part has no stock row in the
// document's warehouse, so that the posting would find no cost for it; 0 when every line has one,
// nullopt when the lines cannot be read.
std::optional<int> costlessLine(Transaction &t, const QString &key)
{
    std::unique_ptr<Cursor> c = t.open(
        QStringLiteral("select case when m.fds_wlbm is not null and trim(m.fds_wlbm) <> '' and m.fdn_rcsl <> 0 and k.fds_kcbm is null "
                       "then 1 else 0 end "
                       "from tb_kcgl_rckmx m join tb_kcgl_rckzd d on d.fds_rckdbm = m.fds_rckdbm "
                       "left join tb_kcgl_kcb k on k.fds_ckbm = d.fds_ckbm and k.fds_wlbm = m.fds_wlbm "
                       "where m.fds_rckdbm = ? order by m.fds_mxbm"),
        {key});
    int n = 0;
    int rc = c ? c->fetch() : -1;
    for (; rc == 0; rc = c->fetch()) {
        ++n;
        if (Decimal::fromVariant(c->value(0)) == Decimal(1))
            return n;
    }
    if (rc != 100)
        return std::nullopt;
    return 0;
}

} // namespace

QString w_rck_root::savedDocument(const QString &action)
{
    const int row = dw_1->getRow();
    const QString key = row > 0 ? dw_1->dataStore()->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed() : QString();
    const QString refusal = QStringLiteral("请先输入数据保存后再") + action;
    if (key.isEmpty() || ib_need_save) {
        ui::messageBox(gs_ts, refusal);
        return QString();
    }
    const std::optional<long long> stored = count(QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?"), {key});
    if (!stored || *stored < 1) {
        ui::messageBox(gs_ts, refusal);
        return QString();
    }
    return key;
}

bool w_rck_root::writeHeader(const QList<QPair<QString, QVariant>> &values, const std::function<std::optional<QString>()> &check,
                             const QString &failure)
{
    dw::DataStore *h = dw_1->dataStore();
    const int row = dw_1->getRow();
    struct Kept { QString column; QVariant value; dw::ItemStatus status; };
    QList<Kept> kept;
    for (const auto &[column, value] : values)
        kept.append({column, h->getItem(row, column), h->getItemStatus(row, column)});
    const dw::ItemStatus rowStatus = h->getItemStatus(row, 0);

    std::optional<QString> refusal;
    m_saving = true;
    const int rc = saveRetrying(sqlca(), [&] {
        // Approval and lock move stock: the save right, read again here.
        if (!holdsRight("02")) {
            refusal = kNoRight;
            return false;
        }
        refusal = check();
        if (refusal)
            return false;
        for (const auto &[column, value] : values)
            h->setItem(row, column, value);
        return h->update(true, false) == 1;
    });
    m_saving = false;
    if (rc == 0) {
        h->resetUpdate();
        return true;
    }
    // As stored: neither the screen nor the next save keeps a write that did not happen.
    for (const Kept &k : kept) {
        h->setItem(row, k.column, k.value);
        h->setItemStatus(row, k.column, dw::Buffer::Primary, k.status);
    }
    if (rowStatus == dw::ItemStatus::NotModified)
        h->setItemStatus(row, 0, dw::Buffer::Primary, dw::ItemStatus::NotModified);
    if (!refusal)
        ui::messageBox(gs_ts, failure);
    else if (!refusal->isEmpty())
        ui::messageBox(gs_ts, *refusal);
    return false;
}

std::optional<int> w_rck_root::shortLine(const QString &key) const
{
    const QVariant warehouse = sqlca().selectValue(QStringLiteral("select fds_ckbm from tb_kcgl_rckzd where fds_rckdbm = ?"), {key});
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    QList<QPair<QVariant, QVariant>> lines;
    {
        std::unique_ptr<Cursor> c =
            sqlca().open(QStringLiteral("select fds_wlbm, fdn_rcsl from tb_kcgl_rckmx where fds_rckdbm = ? order by fds_mxbm"), {key});
        int rc = c ? c->fetch() : -1;
        for (; rc == 0; rc = c->fetch())
            lines.append({c->value(0), c->value(1)});
        if (rc != 100)
            return std::nullopt;
    }
    int n = 0;
    for (const auto &[part, qty] : lines) {
        ++n;
        const std::optional<Decimal> quantity = Decimal::fromVariant(qty);
        // Each line against the whole free stock of its part; no row there is none free.
        const QVariant free = sqlca().selectValue(
            QStringLiteral("select fdn_kcsl - fdn_sdsl from v_tb_kcgl_kcbjb where fds_wlbm = ? and fds_ckbm = ?"), {part, warehouse});
        std::optional<Decimal> available = Decimal(0);
        if (sqlca().SQLCode == 0)
            available = Decimal::fromVariant(free);
        if (!quantity || !available)
            continue;
        if (*quantity > *available)
            return n;
    }
    return 0;
}

void w_rck_root::ue_approve()
{
    const QString key = savedDocument(QStringLiteral("复核！"));
    if (key.isEmpty())
        return;
    if (dw_1->dataStore()->getItemNumber(1, QStringLiteral("fdb_szbz")) == Decimal(1)) {
        ui::messageBox(gs_ts, kLocked);
        return;
    }
    const QDateTime now = get_datetime();
    const bool written = writeHeader(
        {{QStringLiteral("fdb_fhbz"), 1}, {QStringLiteral("fdd_fhrq"), now}, {QStringLiteral("fds_fhr"), gs_czyxm},
         {QStringLiteral("fdd_srsj"), get_datetime()}},
        [&]() -> std::optional<QString> {
            // What is stored decides: deleted, locked or approved meanwhile elsewhere.
            QVariantList state;
            if (sqlca().selectInto(QStringLiteral("select fdb_szbz, fdb_fhbz from tb_kcgl_rckzd where fds_rckdbm = ?"), {key}, state) != 0)
                return QStringLiteral("请先输入数据保存后再复核！");
            if (Decimal::fromVariant(state.value(0)) == Decimal(1))
                return kLocked;
            if (ii_rcbz == 1) {
                // The posting values each line at the cost its stock row gives now.
                const std::optional<int> costless = costlessLine(sqlca(), key);
                if (!costless)
                    return QStringLiteral("复核失败！");
                if (*costless > 0)
                    return QStringLiteral("第%1行物料在该仓库没有库存，无法确定出库成本，不能复核！").arg(*costless);
                const std::optional<int> n = shortLine(key);
                if (!n)
                    return QStringLiteral("复核失败！");
                if (*n > 0)
                    return QStringLiteral("第%1行库存数量不足，请调整出库数量！").arg(*n);
            }
            // Approved already, here or elsewhere: nothing to write, nothing to tell.
            if (Decimal::fromVariant(state.value(1)) == Decimal(1))
                return QString();
            return std::nullopt;
        },
        QStringLiteral("复核失败！"));
    if (!written)
        return;
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
    ib_need_save = false;
    ui::messageBox(gs_ts, QStringLiteral("复核成功！"));
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    dw_1->reset();
    dw_1->insertRow(0);
    dw_2->reset();
    ue_sethj();
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
}

} // namespace vq
