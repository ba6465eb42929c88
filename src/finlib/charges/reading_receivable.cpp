#include "finlib/charges/reading_receivable.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/DwPainter.h"

namespace vq {

bool readingAmountIntoReceivable(Transaction &trans, const QString &readingCode)
{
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
