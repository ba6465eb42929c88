#include "finlib/charges/reading_receivable.h"

#include "finlib/charges/reading_amount.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/DwPainter.h"

namespace vq {

bool readingAmountIntoReceivable(Transaction &trans, const QString &readingCode, QString *refusal)
{
    // What was paid while the amount was being typed counts: a paid receivable is never lowered
    // below it.
    std::optional<Decimal> settled;
    if (!finlib::readingSettled(trans, readingCode, settled))
        return false;
    if (settled) {
        QVariantList stored;
        if (trans.selectInto(QStringLiteral("select fdn_ysje, fdb_sxbs from tb_cw_cbjlb where fds_cbbm = ?"), {readingCode}, stored) < 0)
            return false;
        const Decimal amount = stored.value(0).isNull() ? Decimal(0) : Decimal::fromVariant(stored.value(0)).value_or(Decimal(0));
        if (Decimal::fromVariant(stored.value(1)).value_or(Decimal(0)) == Decimal(1) && amount.rescaled(2) < *settled) {
            if (refusal)
                *refusal = finlib::belowSettledText(*settled);
            return false;
        }
    }
    // Copied inside the database, so the receivable takes the amount at its stored scale.
    return trans.execute(QStringLiteral("update tb_cw_ysmxb set fdn_ysje = (select c.fdn_ysje from tb_cw_cbjlb c where c.fds_cbbm = ?) "
                                        "where fds_cbbm = ? and exists (select 1 from tb_cw_cbjlb c where c.fds_cbbm = ? "
                                        "and c.fdb_sxbs = 1)"),
                         {readingCode, readingCode, readingCode})
           == 0;
}

std::optional<Decimal> typedNumber(const dw::DataStore &ds, const QString &column, const QString &data)
{
    const dw::DwObject *cell = ds.layout().findObject(column);
    QString format;
    if (cell)
        format = ui::editStyle(*cell) == ui::EditStyle::EditMask ? cell->props.value(u"editmask.mask") : cell->props.value(u"format");
    if (format.compare(u"[general]", Qt::CaseInsensitive) == 0)
        format.clear();
    bool readable = true;
    const QVariant read = dw::parseEdited(data, format, dw::EditType::Number, &readable);
    return readable ? Decimal::fromVariant(read) : std::nullopt;
}

} // namespace vq
