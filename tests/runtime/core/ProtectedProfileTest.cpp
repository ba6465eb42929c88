// The transfer settings' password in its INI file: what a reader gets for each stored shape, what a write
// stores, and that the other keys of the file stay as they were.
#include "runtime/core/Ini.h"
#include "runtime/core/ProtectedSetting.h"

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
    const QString mine = protectSecret(QStringLiteral("p'w 密码"));
    ASSERT_TRUE(isProtectedSecret(mine));
    QString damaged = mine;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == u'A' ? u'B' : u'A';
    struct Case { const char *name; QString stored; bool write; QString read; };
    const Case cases[] = {
        {"missing", QString(), false, QString()},
        {"plain from an earlier version", QStringLiteral("old'pass"), true, QStringLiteral("old'pass")},
        {"protected", mine, true, QStringLiteral("p'w 密码")},
        {"empty", QString(), true, QString()},
        {"damaged", damaged, true, QString()},
        {"tag without a body", mine.left(mine.indexOf(QLatin1Char('}')) + 1) + QStringLiteral("!!"), true, QString()},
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
    const QString mine = protectSecret(QStringLiteral("secret"));
    // Another account's key: the same text no longer opens.
    QTemporaryDir other;
    qputenv("XDG_CONFIG_HOME", other.path().toUtf8());
    EXPECT_EQ(unprotectSecret(mine), QString());
    (void)protectSecret(QStringLiteral("x"));
    EXPECT_EQ(unprotectSecret(mine), QString());
}

TEST_F(ProtectedProfile, AWriteStoresTheTaggedFormAndKeepsTheOtherKeys)
{
    ASSERT_EQ(setProfileString(file, QStringLiteral("dest"), QStringLiteral("DBMS"), QStringLiteral("PostgreSQL")), 1);
    ASSERT_EQ(setProfileString(file, QStringLiteral("other"), QStringLiteral("Keep"), QStringLiteral("yes")), 1);
    ASSERT_EQ(setProtectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword"), QStringLiteral("secret")), 1);
    const QString stored = raw(QStringLiteral("LogPassword"));
    EXPECT_TRUE(isProtectedSecret(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    // A fresh nonce each time: the same password never stores the same text twice.
    EXPECT_NE(protectSecret(QStringLiteral("secret")), stored);
    EXPECT_EQ(protectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword")), QStringLiteral("secret"));
    EXPECT_EQ(raw(QStringLiteral("DBMS")), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(profileString(file, QStringLiteral("other"), QStringLiteral("Keep")), QStringLiteral("yes"));
    ASSERT_EQ(setProtectedProfileString(file, QStringLiteral("dest"), QStringLiteral("LogPassword"), QString()), 1);
    EXPECT_EQ(raw(QStringLiteral("LogPassword")), QString());
    // The key lies in the configuration folder, not beside the file.
    EXPECT_TRUE(protectionKeyFile().startsWith(config.path()));
    EXPECT_TRUE(QFile::exists(protectionKeyFile()));
    EXPECT_EQ(QFile::permissions(protectionKeyFile()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}
