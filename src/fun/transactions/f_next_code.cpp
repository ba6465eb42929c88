#include "fun/transactions/f_next_code.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

// A text that is not a number counts as 0.
Decimal number(const QString &text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal(0));
}

QString padded(const Decimal &n, int width)
{
    const Decimal whole = n.round(0);
    const QString digits = zeroPadded(whole.abs().toString(0), width);
    return whole.isNegative() ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString f_next_code(const QString &old_code, int code_len, const QString &init_code)
{
    const Decimal old = number(old_code);
    if (!old_code.isNull() && code_len < old.normalized().toString().size()) {
        ui::messageBox(sappname, QStringLiteral("错误: 所输的编码长度超过了%1位，请重新输入。").arg(code_len));
        return QString(QLatin1String(""));
    }
    if (old_code.isEmpty())
        return padded(number(init_code), code_len);
    return padded(old + Decimal(1), code_len);
}

} // namespace vq
