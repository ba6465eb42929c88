#include "synclib/common/protected_profile.h"

#include "runtime/core/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vq {

namespace {

constexpr int kKeyBytes = 32, kNonceBytes = 12, kTagBytes = 16;

QString keyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vqhome/profile.key");
}

// The key of this user on this machine, made the first time it is needed; empty when it can be
// neither read nor made.
QByteArray profileKey(bool create)
{
    const QString path = keyFile();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == kKeyBytes)
            return k;
        return {};
    }
    if (!create)
        return {};
    QByteArray k(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), kKeyBytes) != 1)
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(k);
    if (!out.commit())
        return {};
    return k;
}

struct Cipher {
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~Cipher() { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

QString protectText(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray key = profileKey(true);
    if (key.isEmpty())
        return QString();
    QByteArray nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceBytes) != 1)
        return QString();
    const QByteArray in = plain.toUtf8();
    QByteArray out(in.size() + kTagBytes, '\0');
    Cipher c;
    int n = 0, tail = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_EncryptUpdate(c.ctx, o, &n, reinterpret_cast<const unsigned char *>(in.constData()), int(in.size())) != 1
        || EVP_EncryptFinal_ex(c.ctx, o + n, &tail) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, o + n + tail) != 1)
        return QString();
    out.resize(n + tail + kTagBytes);
    return QLatin1String(kProtectedTag) + QString::fromLatin1((nonce + out).toBase64());
}

QString unprotectText(const QString &stored)
{
    if (!stored.startsWith(QLatin1String(kProtectedTag)))
        return stored;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(int(qstrlen(kProtectedTag))).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray key = profileKey(false);
    if (key.isEmpty() || raw.size() < kNonceBytes + kTagBytes)
        return QString();
    const QByteArray nonce = raw.left(kNonceBytes);
    const QByteArray body = raw.mid(kNonceBytes, raw.size() - kNonceBytes - kTagBytes);
    QByteArray tag = raw.right(kTagBytes);
    QByteArray out(body.size() + 1, '\0');
    Cipher c;
    int n = 0, tail = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_DecryptUpdate(c.ctx, o, &n, reinterpret_cast<const unsigned char *>(body.constData()), int(body.size())) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, o + n, &tail) != 1)
        return QString();
    out.resize(n + tail);
    return QString::fromUtf8(out);
}

QString protectedProfileString(const QString &file, const QString &section, const QString &key)
{
    return unprotectText(profileString(file, section, key, QString()));
}

int setProtectedProfileString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    const QString stored = protectText(value);
    // A password that cannot be protected is not stored in the clear.
    if (!value.isEmpty() && stored.isEmpty())
        return -1;
    return setProfileString(file, section, key, stored);
}

} // namespace vq
