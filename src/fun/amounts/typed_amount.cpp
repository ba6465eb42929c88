#include "fun/amounts/typed_amount.h"

#include "runtime/dw/DataStore.h"

namespace vq {

std::optional<Decimal> typedAtColumn(const dw::DataStore *ds, const QString &column, const QString &typed)
{
    QString text = typed.trimmed();
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> value = Decimal::parse(text);
    const int at = ds ? ds->columnNumber(column) : 0;
    if (!value || at < 1 || at > ds->columnCount())
        return value;
    bool ok = false;
    const QVariant stored = dw::DataStore::convert(QVariant::fromValue(*value), ds->columnType(at), &ok);
    return ok ? Decimal::fromVariant(stored) : std::nullopt;
}

} // namespace vq
