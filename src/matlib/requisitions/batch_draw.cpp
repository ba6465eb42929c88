#include "matlib/requisitions/batch_draw.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {
const QString kSl = QStringLiteral("fdn_sl");
const QString kXcsl = QStringLiteral("fdn_xcsl");
}

BatchDraw::BatchDraw(ui::DwControl *pool, const QString &materialsIn, const QVariantList &values) : m_pool(pool)
{
    m_read = f_setwhere(pool,
                        QStringLiteral("fds_rclx = 'R' and fdn_xcsl < fdn_sl and fdb_sx = 1 and fds_clbh in (%1)").arg(materialsIn),
                        values)
             >= 0;
}

int BatchDraw::nextOf(const QString &material, int from) const
{
    dw::DataStore *batches = m_pool->dataStore();
    for (int r = from; r <= batches->rowCount(); ++r)
        if (batches->getItemString(r, QStringLiteral("fds_clbh")) == material)
            return r;
    return 0;
}

BatchDraw::Outcome BatchDraw::draw(const QString &material, Decimal rest)
{
    dw::DataStore *batches = m_pool->dataStore();
    const int last = batches->rowCount();
    int at = nextOf(material, 1);
    if (at == 0)
        return rest > Decimal(0) ? NoBatch : Drawn;
    while (rest > Decimal(0)) {
        const Decimal received = batches->getItemNumber(at, kSl);
        const Decimal issued = batches->getItemNumber(at, kXcsl);
        const Decimal left = received - issued - batches->getItemNumber(at, QStringLiteral("tcsl"));
        if (!m_readIssued.contains(at))
            m_readIssued.insert(at, Decimal::fromVariant(batches->getItem(at, kXcsl)).value_or(Decimal(0)));
        // A batch that returns have emptied gives nothing and takes nothing back.
        if (left > Decimal(0)) {
            const Decimal taken = left < rest ? left : rest;
            batches->setItem(at, kXcsl, issued + taken);
            rest -= taken;
        }
        if (rest <= Decimal(0))
            break;
        if (at == last)
            return UsedUpAtLast;
        at = nextOf(material, at + 1);
        if (at == 0)
            return NoFurther;
    }
    return Drawn;
}

bool BatchDraw::write(bool *changed) const
{
    dw::DataStore *batches = m_pool->dataStore();
    for (auto it = m_readIssued.cbegin(); it != m_readIssued.cend(); ++it) {
        const Decimal now = batches->getItemNumber(it.key(), kXcsl);
        if (now == it.value())
            continue;
        if (sqlca().execute(QStringLiteral("update tb_wl_rckmxb set fdn_xcsl = ? where fds_mxbm = ? and fdn_xcsl = ?"),
                            {now.toVariant(), batches->getItemString(it.key(), QStringLiteral("fds_mxbm")), it.value().toVariant()})
            != 0)
            return false;
        if (sqlca().SQLNRows != 1) {
            sqlca().SQLCode = -1;
            if (changed)
                *changed = true;
            return false;
        }
    }
    return true;
}

} // namespace vq
