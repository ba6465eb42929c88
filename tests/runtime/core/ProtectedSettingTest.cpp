// Passwords kept in INI files: stored sealed in a tagged printable form under a key made once
// outside the work folder; plain values of earlier versions read as they stand, values that cannot
// be opened read as empty, and a write leaves every other key as it was.
#include "runtime/core/Ini.h"
#include "runtime/core/ProtectedSetting.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

namespace {

class ProtectedSetting : public ::testing::Test {
protected:
    void SetUp() override { setProtectionKeyFolder(keys.path()); }
    void TearDown() override { setProtectionKeyFolder(QString()); }
    QTemporaryDir keys;
    QTemporaryDir work;
    QString ini = work.filePath(QStringLiteral("smslib.ini"));
    void write(const QByteArray &content)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

TEST_F(ProtectedSetting, ASealedSecretIsTaggedPrintableAndOpensAgain)
{
    for (const QString &secret : {QStringLiteral("a!"), QStringLiteral("pass word'; --"), QStringLiteral("密码123"),
                                  QString(300, QLatin1Char('x'))}) {
        const QString stored = protectSecret(secret);
        EXPECT_TRUE(isProtectedSecret(stored));
        EXPECT_FALSE(stored.contains(secret));
        for (QChar c : stored)
            EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << stored.toStdString();
        EXPECT_NE(protectSecret(secret), stored);   // a fresh nonce each time
        bool tagged = false;
        EXPECT_EQ(unprotectSecret(stored, &tagged), secret);
        EXPECT_TRUE(tagged);
    }
    EXPECT_EQ(protectSecret(QString()), QString());
    // The key lives outside the work folder, for the user alone.
    const QFileInfo key(protectionKeyFile());
    EXPECT_TRUE(key.exists());
    EXPECT_TRUE(key.absoluteFilePath().startsWith(keys.path()));
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(QFile::permissions(key.absoluteFilePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(ProtectedSetting, IniValuesReadAsTheirSecret)
{
    const QString sealed = protectSecret(QStringLiteral("s3cret"));
    struct Case {
        const char *name;
        QByteArray file;
        QString expected;
    };
    const Case cases[] = {
        {"missing file", QByteArray(), QString()},
        {"missing key", "[smslib]\r\nOther=1\r\n", QString()},
        {"plain legacy", "[smslib]\r\nUserID=old pass\r\n", QStringLiteral("old pass")},
        {"protected", "[smslib]\r\nuserid=" + sealed.toLatin1() + "\r\n", QStringLiteral("s3cret")},
        {"empty", "[smslib]\r\nUserID=\r\n", QString()},
        {"damaged", "[smslib]\r\nUserID=" + sealed.left(sealed.size() - 6).toLatin1() + "\r\n", QString()},
        {"not base64", "[smslib]\r\nUserID={vqgcm}***\r\n", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        if (!c.file.isNull())
            write(c.file);
        EXPECT_EQ(protectedProfileString(ini, QStringLiteral("smslib"), QStringLiteral("UserID")), c.expected);
    }
}

TEST_F(ProtectedSetting, AWriteSealsTheSecretAndKeepsTheOtherKeys)
{
    write("; remembered\r\n[smslib]\r\nUserID=plain\r\nOther=1\r\n[x]\r\ny=2\r\n");
    ASSERT_EQ(setProtectedProfileString(ini, QStringLiteral("smslib"), QStringLiteral("userid"), QStringLiteral("new")), 1);
    const QString stored = profileString(ini, QStringLiteral("smslib"), QStringLiteral("UserID"));
    EXPECT_TRUE(isProtectedSecret(stored));
    EXPECT_EQ(protectedProfileString(ini, QStringLiteral("smslib"), QStringLiteral("UserID")), QStringLiteral("new"));
    EXPECT_EQ(profileString(ini, QStringLiteral("smslib"), QStringLiteral("Other")), QStringLiteral("1"));
    EXPECT_EQ(profileString(ini, QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("2"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("; remembered\r\n"));
    // An empty password is stored as the empty string.
    ASSERT_EQ(setProtectedProfileString(ini, QStringLiteral("smslib"), QStringLiteral("UserID"), QString()), 1);
    EXPECT_EQ(profileString(ini, QStringLiteral("smslib"), QStringLiteral("UserID"), QStringLiteral("?")), QString());
}

TEST_F(ProtectedSetting, AnotherKeyCannotOpenWhatThisOneSealed)
{
    const QString stored = protectSecret(QStringLiteral("s3cret"));
    QTemporaryDir other;
    setProtectionKeyFolder(other.path());
    EXPECT_EQ(unprotectSecret(stored), QString());
    setProtectionKeyFolder(keys.path());
    EXPECT_EQ(unprotectSecret(stored), QStringLiteral("s3cret"));
}

} // namespace
