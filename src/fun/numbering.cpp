#include "fun/numbering.h"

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

// SQLite's extended result codes of a refusal by another connection.
constexpr long SqliteBusy = 5, SqliteLocked = 6, SqliteUniqueKey = 2067, SqlitePrimaryKey = 1555;

} // namespace

QString zeroPadded(const QString &digits, int width)
{
    return digits.size() >= width ? digits : QString(width - digits.size(), QLatin1Char('0')) + digits;
}

QString nextCode(Transaction &trans, const CodeSequence &seq)
{
    if (!plainName(seq.table) || !plainName(seq.column) || seq.where.trimmed().isEmpty() || seq.width < 1)
        return QString();
    const QString sql = QStringLiteral("select max(%1) from %2 where %3").arg(seq.column, seq.table, seq.where);
    // The condition is text: it must leave one read, as a layout's SELECT does.
    QString why;
    if (!dw::checkSelect(sql, &why)) {
        trans.SQLCode = -1;
        trans.SQLDBCode = -1;
        trans.SQLState.clear();
        trans.SQLErrText = why;
        return QString();
    }
    const QVariant highest = trans.selectValue(sql, seq.args);
    if (trans.SQLCode != 0)
        return QString();
    qlonglong last = 0;
    if (!highest.isNull()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
        const QString tail = highest.toString().right(seq.width);
        if (digits.match(tail).hasMatch())
            last = tail.toLongLong();
        else if (!seq.otherTailCountsAsZero && !tail.isEmpty())
            return QString();
    }
    const QString next = QString::number(last + 1);
    if (next.size() > seq.width) {
        ui::messageBox(gs_ts, seq.fullMessage, ui::Icon::Exclamation);
        return QString();
    }
    return seq.prefix + zeroPadded(next, seq.width);
}

bool refusedByConcurrentSave(const Transaction &trans)
{
    if (trans.SQLCode != -1)
        return false;
    if (trans.dbms() == Dbms::PostgreSQL)
        return trans.SQLState == QLatin1String("40001") || trans.SQLState == QLatin1String("40P01")
               || trans.SQLState == QLatin1String("23505");
    const long primary = trans.SQLDBCode & 0xff;
    return primary == SqliteBusy || primary == SqliteLocked || trans.SQLDBCode == SqliteUniqueKey
           || trans.SQLDBCode == SqlitePrimaryKey;
}

int saveRetrying(Transaction &trans, const std::function<bool()> &save, int attempts)
{
    for (int attempt = 1;; ++attempt) {
        if (trans.begin(QStringLiteral("action_begin"), true) == 0 && save() && trans.commit() == 0)
            return 0;
        const long code = trans.SQLCode == 0 ? -1 : trans.SQLCode, dbcode = trans.SQLDBCode;
        const QString text = trans.SQLErrText, state = trans.SQLState;
        const bool again = refusedByConcurrentSave(trans) && attempt < attempts;
        trans.rollback();
        trans.SQLCode = code;
        trans.SQLDBCode = dbcode;
        trans.SQLErrText = text;
        trans.SQLState = state;
        if (!again)
            return -1;
    }
}

} // namespace vq
