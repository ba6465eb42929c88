#include "runtime/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace vq;

namespace {

class Paths : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString base = dir.path();

    void SetUp() override
    {
        touch(QStringLiteral("bmp/login.jpg"));
        touch(QStringLiteral("bmp/vq2.ico"));
        touch(QStringLiteral("help/zomahelp.hlp"));
    }
    void touch(const QString &rel)
    {
        QDir(base).mkpath(QFileInfo(rel).path());
        QFile f(base + u'/' + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

TEST_F(Paths, ReachTheSameFiles)
{
    struct { const char *name, *input, *expected; } cases[] = {
        {"leading_backslash", "\\bmp\\login.jpg", "bmp/login.jpg"},
        {"no_leading_separator", "bmp\\vq2.ico", "bmp/vq2.ico"},
        {"other_case", "BMP\\Login.JPG", "bmp/login.jpg"},
        {"doubled_backslash", "bmp\\\\login.jpg", "bmp/login.jpg"},
        {"doubled_slash", "bmp//vq2.ico", "bmp/vq2.ico"},
        {"leading_slash", "/help/ZOMAHELP.HLP", "help/zomahelp.hlp"},
        {"missing_file_kept_as_written", "Bmp\\New.txt", "bmp/New.txt"},
        {"missing_folder_kept_as_written", "New\\Sub\\x.txt", "New/Sub/x.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString expected = base + u'/' + QString::fromLatin1(c.expected);
        EXPECT_EQ(workPath(base, QString::fromLatin1(c.input)), expected);
        EXPECT_EQ(workPath(base + u'/', QString::fromLatin1(c.input)), expected);   // gs_workpath ends with one
    }
    EXPECT_TRUE(QFileInfo::exists(workPath(base, QStringLiteral("\\BMP\\LOGIN.JPG"))));
}

TEST_F(Paths, ExactSpellingWinsOverAnotherCase)
{
    touch(QStringLiteral("bmp/User.bmp"));
    touch(QStringLiteral("bmp/user.bmp"));
    EXPECT_EQ(workPath(base, QStringLiteral("bmp\\User.bmp")), base + QStringLiteral("/bmp/User.bmp"));
    EXPECT_EQ(workPath(base, QStringLiteral("bmp\\user.bmp")), base + QStringLiteral("/bmp/user.bmp"));
    // Neither spelled as asked: the first in name order.
    touch(QStringLiteral("bmp/USER.bmp"));
    EXPECT_EQ(workPath(base, QStringLiteral("bmp\\uSER.BMP")), base + QStringLiteral("/bmp/USER.bmp"));
}

// A folder's names are kept between lookups only while the folder is unchanged: names added,
// renamed or removed are seen at the next lookup, and a folder's time set back changes nothing.
// A folder changed within the last two seconds is read at every lookup, hence the wait.
TEST_F(Paths, AFolderChangedBetweenLookupsIsReadAgain)
{
    const QString bmp = base + QStringLiteral("/bmp");
    const auto lookup = [&](const char *name) { return workPath(base, QString::fromLatin1(name)).mid(base.size() + 1); };
    QThread::msleep(2100);
    EXPECT_EQ(lookup("BMP\\LOGIN.JPG"), QStringLiteral("bmp/login.jpg"));
    EXPECT_EQ(lookup("bmp\\NEW.TXT"), QStringLiteral("bmp/NEW.TXT"));
    const timespec earlier[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    touch(QStringLiteral("bmp/New.txt"));
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(bmp).constData(), earlier, 0), 0);
    EXPECT_EQ(lookup("bmp\\NEW.TXT"), QStringLiteral("bmp/New.txt"));
    ASSERT_TRUE(QFile::rename(bmp + QStringLiteral("/New.txt"), bmp + QStringLiteral("/Other.txt")));
    EXPECT_EQ(lookup("bmp\\NEW.TXT"), QStringLiteral("bmp/NEW.TXT"));
    EXPECT_EQ(lookup("bmp\\OTHER.TXT"), QStringLiteral("bmp/Other.txt"));
    ASSERT_TRUE(QFile::remove(bmp + QStringLiteral("/Other.txt")));
    EXPECT_EQ(lookup("bmp\\OTHER.TXT"), QStringLiteral("bmp/OTHER.TXT"));
    // A folder put in the place of another of the same name.
    ASSERT_TRUE(QDir(bmp).removeRecursively());
    touch(QStringLiteral("bmp/Fresh.jpg"));
    EXPECT_EQ(lookup("BMP\\FRESH.JPG"), QStringLiteral("bmp/Fresh.jpg"));
}

TEST(PathSeparators, Normalised)
{
    struct { const char *input, *expected; } cases[] = {
        {"a\\b//c", "a/b/c"}, {"\\\\x", "/x"}, {"C:\\dir\\\\f", "C:/dir/f"}, {"", ""}, {"bmp\\", "bmp/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeSeparators(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected)) << c.input;
}
