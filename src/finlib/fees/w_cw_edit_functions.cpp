#include "finlib/fees/w_cw_edit_functions.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq::cw {

namespace {

bool endsOperand(QChar c)   // may stand right before a whole operand
{
    return QStringLiteral("+-*/>=<,(^").contains(c);
}

bool startsAfterOperand(QChar c)   // may stand right after one
{
    return QStringLiteral("+-*/>=<,)^(").contains(c);
}

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString wf_replace(const QString &as_string, const QString &as_child, const QString &as_rep)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return QString(QLatin1String(""));
    QString w = as_string;
    qsizetype p = w.indexOf(as_child);
    while (p >= 0) {
        const QString l = w.left(p).trimmed();
        const QString r = w.mid(p + as_child.size()).trimmed();
        const bool leftOk = l.isEmpty() || endsOperand(l.back());
        const bool rightOk = r.isEmpty() || startsAfterOperand(r.front());
        if (leftOk && rightOk) {
            w = w.left(p) + as_rep + w.mid(p + as_child.size());
            p = w.indexOf(as_child, p + as_rep.size());
        } else {
            p = w.indexOf(as_child, p + as_child.size());
        }
    }
    return w;
}

std::optional<QString> wf_getxh(const QString &as_xh)
{
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const qsizetype letter = as_xh.isEmpty() ? -1 : alphabet.indexOf(as_xh.front());
    bool ok = false;
    const int digit = as_xh.isEmpty() ? 0 : QString(as_xh.back()).toInt(&ok);
    if (ok && digit == 9) {
        if (letter + 1 >= alphabet.size())
            return std::nullopt;
        return QString(alphabet[letter + 1]) + QLatin1Char('1');
    }
    const QChar l = letter < 0 ? QLatin1Char('A') : alphabet[letter];
    return QString(l) + QString::number((ok ? digit : 0) + 1);
}

std::optional<QString> nextItemCode(const QString &parent, const QString &highest)
{
    const QString tail = highest.trimmed().right(3);
    if (tail.isEmpty())
        return parent + QStringLiteral("001");
    if (!allDigits(tail))
        return std::nullopt;
    const int n = tail.toInt() + 1;
    if (n > 999)
        return std::nullopt;
    return parent + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

std::optional<QString> nextStandardCode(const QString &parent, const QString &highest)
{
    const QString suffix = highest.trimmed().right(2);
    if (suffix.isEmpty())
        return parent + QStringLiteral("01");
    if (allDigits(suffix)) {
        const int n = suffix.toInt();
        return parent + (n >= 99 ? QStringLiteral("A1") : QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0')));
    }
    const std::optional<QString> next = wf_getxh(suffix);
    if (!next)
        return std::nullopt;
    return parent + *next;
}

QString wf_getbm(const QString &parentColumn, const QString &parent)
{
    const bool item = parentColumn == QLatin1String("fds_yjfybm");
    const QString p = parent.trimmed();
    // Digits sort before capitals in both collations, so the letter suffixes are the highest.
    const QVariant highest = item
        ? sqlca().selectValue(QStringLiteral("select max(fds_ejfybm) from tb_zl_ejfyb where substr(fds_ejfybm, 1, 6) = ?"), {p})
        : sqlca().selectValue(QStringLiteral("select max(fds_fybzbm) from tb_zl_fybzb where substr(fds_ejfybm, 1, 9) = ?"), {p});
    if (sqlca().SQLCode == -1) {
        ui::messageBox(gs_ts, QStringLiteral("读取编码失败...!"));
        return QString();
    }
    const QString h = highest.isNull() ? QString() : highest.toString();
    const std::optional<QString> code = item ? nextItemCode(p, h) : nextStandardCode(p, h);
    if (!code) {
        ui::messageBox(gs_ts, item ? QStringLiteral("该类别的收费项目编码已用完，不能再增加!")
                                   : QStringLiteral("该收费项目的收费标准编码已用完，不能再增加!"));
        return QString();
    }
    return *code;
}

} // namespace vq::cw
