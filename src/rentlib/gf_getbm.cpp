#include "rentlib/gf_getbm.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Dialogs.h"

#include <QRegularExpression>

namespace vq {

namespace {

bool plainName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

// The tail as a number; anything but digits counts as 0.
qlonglong tailNumber(const QString &tail)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(tail).hasMatch() ? tail.toLongLong() : 0;
}

} // namespace

QString gf_getbm(const QString &as_table, const QString &as_col, const QString &as_where, const QVariantList &as_args,
                 const QString &as_left, int as_right)
{
    return gf_getbm(sqlca(), as_table, as_col, as_where, as_args, as_left, as_right);
}

QString gf_getbm(Transaction &trans, const QString &as_table, const QString &as_col, const QString &as_where,
                 const QVariantList &as_args, const QString &as_left, int as_right)
{
    if (!plainName(as_table) || !plainName(as_col) || as_where.trimmed().isEmpty() || as_right < 1)
        return QString();
    const QString sql = QStringLiteral("select max(%1) from %2 where %3").arg(as_col, as_table, as_where);
    // The condition is text: it must leave one read, as a layout's SELECT does.
    QString why;
    if (!dw::checkSelect(sql, &why)) {
        trans.SQLCode = -1;
        trans.SQLErrText = why;
        return QString();
    }
    const QVariant highest = trans.selectValue(sql, as_args);
    if (trans.SQLCode != 0)
        return QString();
    const QString value = highest.isNull() ? QString() : highest.toString();
    const QString next = QString::number(tailNumber(value.right(as_right)) + 1);
    if (next.size() > as_right) {
        ui::messageBox(gs_ts, QStringLiteral("编码序号已超过%1位，不能再生成新的编码！").arg(as_right), ui::Icon::Exclamation);
        return QString();
    }
    return as_left + next.rightJustified(as_right, QLatin1Char('0'));
}

} // namespace vq
