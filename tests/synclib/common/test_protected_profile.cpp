// Passwords in INI files: what a reader gets for each stored shape, what a write stores, and that
// the other keys of the file stay as they were.
#include "runtime/core/Ini.h"
#include "synclib/common/protected_profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

namespace {

class ProtectedProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid() && work.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        file = work.filePath(QStringLiteral("sjsc.ini"));
    }
    QString raw(const QString &key) { return profileString(file, QStringLiteral("dest"), key, QStringLiteral("<none>")); }

    QTemporaryDir config, work;
    QString file;
};

} // namespace

TEST_F(ProtectedProfile, EachStoredShapeReadsAsItShould)
{
    const QString mine = protectText(QStringLiteral("p'w 密码"));
    ASSERT_TRUE(mine.startsWith(QLatin1String(kProtectedTag)));
    QString damaged = mine;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == u'A' ? u'B' : u'A';
    struct Case { const char *name; QString stored; bool write; QString read; };
    const Case cases[] = {
        {"missing", QString(), false, QString()},
        {"plain from an earlier version", QStringLiteral("old'pass"), true, QStringLiteral("old'pass")},
        {"protected", mine, true, QStringLiteral("p'w 密码")},
        {"empty", QString(), true, QString()},
        {"damaged", damaged, true, QString()},
        {"tag without a body", QLatin1String(kProtectedTag) + QStringLiteral("!!"), true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        if (c.write) {
            ASSERT_EQ(setProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword"), c.stored), 1);
        }
        EXPECT_EQ(protectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword")), c.read);
    }
}

TEST_F(ProtectedProfile, AValueOfAnotherKeyReadsAsEmpty)
{
    const QString mine = protectText(QStringLiteral("secret"));
    // Another account's key: the same text no longer opens.
    QTemporaryDir other;
    qputenv("XDG_CONFIG_HOME", other.path().toUtf8());
    EXPECT_EQ(unprotectText(mine), QString());
    (void)protectText(QStringLiteral("x"));
    EXPECT_EQ(unprotectText(mine), QString());
}

TEST_F(ProtectedProfile, AWriteStoresTheTaggedFormAndKeepsTheOtherKeys)
{
    ASSERT_EQ(setProfileString(file, QStringLiteral("dest"), QStringLiteral("DBMS"), QStringLiteral("PostgreSQL")), 1);
    ASSERT_EQ(setProfileString(file, QStringLiteral("other"), QStringLiteral("Keep"), QStringLiteral("yes")), 1);
    ASSERT_EQ(setProtectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword"), QStringLiteral("secret")), 1);
    const QString stored = raw(QStringLiteral("LogPassword"));
    EXPECT_TRUE(stored.startsWith(QLatin1String(kProtectedTag)));
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    // A fresh nonce each time: the same password never stores the same text twice.
    EXPECT_NE(protectText(QStringLiteral("secret")), stored);
    EXPECT_EQ(protectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword")), QStringLiteral("secret"));
    EXPECT_EQ(raw(QStringLiteral("DBMS")), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(profileString(file, QStringLiteral("other"), QStringLiteral("Keep")), QStringLiteral("yes"));
    ASSERT_EQ(setProtectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword"), QString()), 1);
    EXPECT_EQ(raw(QStringLiteral("LogPassword")), QString());
    // The key lies in the configuration folder, not beside the file.
    EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("vqhome/profile.key"))));
    EXPECT_EQ(QFile::permissions(config.filePath(QStringLiteral("vqhome/profile.key"))) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}
