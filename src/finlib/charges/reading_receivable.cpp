#include "finlib/charges/reading_receivable.h"

#include "finlib/charges/reading_amount.h"
#include "fun/conditions/conditions.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/DwPainter.h"

#include <QHash>
#include <QSet>

namespace vq {

bool readingAmountsIntoReceivables(Transaction &trans, const QStringList &readingCodes, QString *refusal, QString *refused)
{
    QStringList codes;
    QSet<QString> seen;
    for (const QString &c : readingCodes)
        if (const QString code = c.trimmed(); !code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    if (codes.isEmpty())
        return true;
    // What was paid while the amounts were being worked counts: read here, in the save's
    // transaction, once for the rows saved; a paid receivable is never lowered below it.
    QHash<QString, Decimal> settled;
    const BoundCondition readings = oneOf(trans.dbms(), QStringLiteral("fds_cbbm"), codes);
    {
        std::unique_ptr<Cursor> c = trans.open(QStringLiteral("select fds_cbbm, sum(fdn_yfje) from v_cw_qkmxb where ") + readings.sql
                                                   + QStringLiteral(" group by fds_cbbm"),
                                               readings.values);
        int rc;
        while ((rc = c->fetch()) == 0)
            if (const std::optional<Decimal> paid = Decimal::fromVariant(c->value(1)); paid && *paid > Decimal(0))
                settled.insert(c->value(0).toString().trimmed(), paid->rescaled(2));
        if (rc < 0)
            return false;
    }
    if (!settled.isEmpty()) {
        std::unique_ptr<Cursor> c =
            trans.open(QStringLiteral("select fds_cbbm, fdn_ysje, fdb_sxbs from tb_cw_cbjlb where ") + readings.sql, readings.values);
        QHash<QString, Decimal> below;
        int rc;
        while ((rc = c->fetch()) == 0) {
            const QString code = c->value(0).toString().trimmed();
            const auto paid = settled.constFind(code);
            if (paid == settled.cend() || Decimal::fromVariant(c->value(2)).value_or(Decimal(0)) != Decimal(1))
                continue;
            const Decimal amount = c->value(1).isNull() ? Decimal(0) : Decimal::fromVariant(c->value(1)).value_or(Decimal(0));
            if (amount.rescaled(2) < *paid)
                below.insert(code, *paid);
        }
        if (rc < 0)
            return false;
        // The first refused in the order given, so the operator hears of the row he sees first.
        for (const QString &code : std::as_const(codes))
            if (const auto hit = below.constFind(code); hit != below.cend()) {
                if (refusal)
                    *refusal = finlib::belowSettledText(*hit);
                if (refused)
                    *refused = code;
                return false;
            }
    }
    // Copied inside the database, so each receivable takes its reading's amount at its stored scale.
    return trans.execute(QStringLiteral("update tb_cw_ysmxb set fdn_ysje = (select c.fdn_ysje from tb_cw_cbjlb c where c.fds_cbbm = tb_cw_ysmxb.fds_cbbm) "
                                        "where ")
                             + readings.sql
                             + QStringLiteral(" and exists (select 1 from tb_cw_cbjlb c where c.fds_cbbm = tb_cw_ysmxb.fds_cbbm and c.fdb_sxbs = 1)"),
                         readings.values)
           == 0;
}

bool readingAmountIntoReceivable(Transaction &trans, const QString &readingCode, QString *refusal)
{
    return readingAmountsIntoReceivables(trans, {readingCode}, refusal);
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
