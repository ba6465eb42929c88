#include "fun/transactions/record_codes.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

CodeSequence sequence(const QString &table, const QString &column, const QString &prefix, int width)
{
    // The codes of one prefix all have the same length, so the greatest text is the greatest number.
    CodeSequence seq = prefixedSequence(table, column, prefix, width,
                                        width == 5 ? QStringLiteral("编号已满99999个，不能再增加！")
                                                   : QStringLiteral("当日编号已满9999个，不能再增加！"));
    // A code without its business point, or a dated one without the server's date, is no code of ours.
    if (gs_ywdbm.isEmpty() || prefix.isNull())
        seq.prefix = QString();
    return seq;
}

QString first(Transaction &trans, const CodeSequence &seq, CodesUsedUp &usedUp)
{
    return seq.prefix.isNull() ? QString() : nextCode(trans, seq, usedUp);
}

} // namespace

QString dated_prefix(Transaction &trans)
{
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return QString();
    return gs_ywdbm + now.toString(QStringLiteral("yyyyMMdd"));
}

CodeSequence khbm_sequence()
{
    return sequence(QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"), QStringLiteral("KH") + gs_ywdbm, 5);
}

CodeSequence dated_sequence(Transaction &trans, const QString &table, const QString &column)
{
    return sequence(table, column, dated_prefix(trans), 4);
}

QStringList next_codes(Transaction &trans, const CodeSequence &seq, int count, CodesUsedUp &usedUp, int firstNumber)
{
    if (count < 1 || seq.prefix.isNull())
        return {};
    const QString code = first(trans, seq, usedUp);
    if (code.isNull())
        return {};
    qlonglong start = code.right(seq.width).toLongLong();
    if (start == 1)
        start = firstNumber;
    if (QString::number(start + count - 1).size() > seq.width) {
        usedUp.message = seq.fullMessage;
        return {};
    }
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << seq.prefix + zeroPadded(QString::number(start + i), seq.width);
    return out;
}

QString next_khbm(Transaction &trans, CodesUsedUp &usedUp)
{
    return first(trans, khbm_sequence(), usedUp);
}

QString next_zhbm(Transaction &trans, CodesUsedUp &usedUp)
{
    return first(trans, sequence(QStringLiteral("tb_zl_khzhb"), QStringLiteral("fds_zhbm"), gs_ywdbm, 5), usedUp);
}

QString next_djbh(Transaction &trans, CodesUsedUp &usedUp)
{
    return first(trans, dated_sequence(trans, QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh")), usedUp);
}

QString next_zlbm(Transaction &trans, CodesUsedUp &usedUp)
{
    return first(trans, dated_sequence(trans, QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm")), usedUp);
}

QString next_cbbm(Transaction &trans, CodesUsedUp &usedUp)
{
    return first(trans, dated_sequence(trans, QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm")), usedUp);
}

} // namespace vq
