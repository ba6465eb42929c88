#include "fun/rights/f_passhash.h"

#include "runtime/core/Text.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace vq {

namespace {

const QString kMarker = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
// Counts outside these bounds are refused, so a stored value cannot make a check run for minutes.
constexpr qint64 MinIterations = 1;
constexpr qint64 MaxIterations = 2000000;

QByteArray digest(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, text::toCp936(password), salt,
                                              iterations, DigestBytes);
}

// Every byte is looked at whatever the first difference, so the time does not tell where it lies.
bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QRegularExpressionMatch matchHashedForm(const QString &stored)
{
    static const QRegularExpression form(
        QStringLiteral("^pbkdf2-sha256\\$([0-9]+)\\$([0-9a-f]{32})\\$([0-9a-f]{64})\\z"));
    return form.match(stored);
}

} // namespace

bool isPasswordHash(const QString &stored)
{
    return matchHashedForm(stored).hasMatch();
}

QString f_passhash(const QString &as_pass)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SaltBytes / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kMarker)
        .arg(PasswordIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest(as_pass, salt, PasswordIterations).toHex()));
}

int f_passcheck(const QString &as_pass, const QString &as_stored)
{
    if (as_stored.isNull())
        return 0;
    const QRegularExpressionMatch m = matchHashedForm(as_stored);
    if (m.hasMatch()) {
        bool ok = false;
        const qint64 iterations = m.captured(1).toLongLong(&ok);
        if (!ok || iterations < MinIterations || iterations > MaxIterations)
            return 0;
        const QByteArray salt = QByteArray::fromHex(m.captured(2).toLatin1());
        const QByteArray stored = QByteArray::fromHex(m.captured(3).toLatin1());
        return equalConstantTime(digest(as_pass, salt, int(iterations)), stored) ? 1 : 0;
    }
    return equalConstantTime(as_pass.toUtf8(), as_stored.toUtf8()) ? 2 : 0;
}

} // namespace vq
