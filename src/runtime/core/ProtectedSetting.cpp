#include "runtime/core/ProtectedSetting.h"

#include "runtime/core/Ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef _WIN32
#include <windows.h>
#include <dpapi.h>
#else
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

namespace vq {

namespace {

#ifdef _WIN32
const QString kTag = QStringLiteral("{vqdp}");
#else
const QString kTag = QStringLiteral("{vqgcm}");
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
#endif

QString &keyFolder()
{
    static QString folder;
    return folder;
}

#ifndef _WIN32
// The key, made once; empty when it can be neither read nor made.
QByteArray machineKey()
{
    const QString path = protectionKeyFile();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == kKeyBytes)
            return k;
        return {};   // a damaged key is never silently replaced: what it protects would be lost
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray k(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), kKeyBytes) != 1)
        return {};
    QSaveFile out(path);
    // Unbuffered, so that a full disk fails the write rather than an empty key being committed.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {};
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(k) != k.size() || !out.commit())
        return {};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return k;
}

QByteArray seal(const QByteArray &plain)
{
    const QByteArray key = machineKey();
    if (key.isEmpty())
        return {};
    QByteArray nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceBytes) != 1)
        return {};
    QByteArray out(plain.size() + 16, '\0');
    QByteArray tag(kTagBytes, '\0');
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
              && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                    reinterpret_cast<const unsigned char *>(nonce.constData())) == 1
              && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                                   reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    out.truncate(total);
    return nonce + out + tag;
}

// The plain bytes, or a null array when the sealed ones do not open under the key.
QByteArray open(const QByteArray &sealed)
{
    if (sealed.size() < kNonceBytes + kTagBytes)
        return {};
    const QByteArray key = machineKey();
    if (key.isEmpty())
        return {};
    const QByteArray nonce = sealed.left(kNonceBytes);
    QByteArray tag = sealed.right(kTagBytes);
    const QByteArray body = sealed.mid(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    QByteArray out(body.size() + 16, '\0');
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
              && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                    reinterpret_cast<const unsigned char *>(nonce.constData())) == 1
              && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                                   reinterpret_cast<const unsigned char *>(body.constData()), int(body.size())) == 1;
    total = len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1
         && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    total += len;
    out.truncate(total);
    if (out.isNull())
        out = QByteArray("");
    return out;
}
#else
QByteArray seal(const QByteArray &plain)
{
    DATA_BLOB in{DWORD(plain.size()), reinterpret_cast<BYTE *>(const_cast<char *>(plain.constData()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"vqhome", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    const QByteArray r(reinterpret_cast<const char *>(out.pbData), int(out.cbData));
    LocalFree(out.pbData);
    return r;
}

QByteArray open(const QByteArray &sealed)
{
    DATA_BLOB in{DWORD(sealed.size()), reinterpret_cast<BYTE *>(const_cast<char *>(sealed.constData()))};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    QByteArray r(reinterpret_cast<const char *>(out.pbData), int(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    if (r.isNull())
        r = QByteArray("");
    return r;
}
#endif

} // namespace

bool isProtectedSecret(const QString &stored)
{
    return stored.startsWith(kTag);
}

QString protectSecret(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray sealed = seal(plain.toUtf8());
    if (sealed.isEmpty())
        return QString();
    return kTag + QString::fromLatin1(sealed.toBase64());
}

QString unprotectSecret(const QString &stored, bool *wasProtected)
{
    const bool tagged = isProtectedSecret(stored);
    if (wasProtected)
        *wasProtected = tagged;
    if (!tagged)
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kTag.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QByteArray plain = open(*decoded);
    return plain.isNull() ? QString() : QString::fromUtf8(plain);
}

QString protectedProfileString(const QString &file, const QString &section, const QString &key)
{
    return unprotectSecret(profileString(file, section, key, QString()));
}

int setProtectedProfileString(const QString &file, const QString &section, const QString &key, const QString &secret)
{
    const QString stored = protectSecret(secret);
    if (!secret.isEmpty() && stored.isEmpty())
        return -1;   // never the secret in the clear instead
    return setProfileString(file, section, key, stored);
}

void setProtectionKeyFolder(const QString &folder)
{
    keyFolder() = folder;
}

QString protectionKeyFile()
{
    QString folder = keyFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vqhome");
    return QDir(folder).filePath(QStringLiteral("settings.key"));
}

} // namespace vq
