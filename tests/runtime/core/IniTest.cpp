#include "runtime/core/Ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

namespace {

class Ini : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("zoma.ini"));

    void write(const QByteArray &content)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray read() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QByteArray Sample =
    "; workstation settings\n"
    "[Database]\n"
    "DBMS = SQLite\n"
    "Database=  data.db  \n"
    ";LogPass=commented\n"
    "# ServerName=hashed\n"
    "\n"
    "[Application]\n"
    "UserID=GUEST\n"
    "Number=42\n";

} // namespace

TEST_F(Ini, ReadsWithoutRegardToCase)
{
    write(Sample);
    struct { const char *section, *key, *fallback, *expected; } cases[] = {
        {"Database", "DBMS", "", "SQLite"},
        {"DATABASE", "dbms", "", "SQLite"},
        {"database", "Database", "", "data.db"},        // value trimmed
        {"Database", "LogPass", "none", "none"},         // ';' comment is no key
        {"Database", "ServerName", "none", "none"},      // '#' comment is no key
        {"Database", "UserID", "none", "none"},          // key of another section
        {"application", "userid", "", "GUEST"},
        {"Missing", "UserID", "dflt", "dflt"},
        {"Application", "Missing", "dflt", "dflt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(profileString(file, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                QString::fromLatin1(c.fallback)),
                  QString::fromLatin1(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(profileInt(file, QStringLiteral("Application"), QStringLiteral("Number"), 0), 42);
    EXPECT_EQ(profileInt(file, QStringLiteral("Application"), QStringLiteral("UserID"), -1), -1);
}

TEST_F(Ini, MissingFileGivesDefaultAndIsCreatedOnWrite)
{
    EXPECT_EQ(profileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("GUEST")), 1);
    EXPECT_EQ(read(), QByteArray("[Application]\nUserID=GUEST\n"));
}

TEST_F(Ini, WriteKeepsEverythingElse)
{
    struct { const char *name, *section, *key, *value; QByteArray expected; } cases[] = {
        {"replace_in_place_any_case", "APPLICATION", "userid", " 1001 ",
         "; workstation settings\n[Database]\nDBMS = SQLite\nDatabase=  data.db  \n;LogPass=commented\n"
         "# ServerName=hashed\n\n[Application]\nuserid=1001\nNumber=42\n"},
        {"new_key_after_last_entry_of_section", "database", "LogId", "sa",
         "; workstation settings\n[Database]\nDBMS = SQLite\nDatabase=  data.db  \nLogId=sa\n;LogPass=commented\n"
         "# ServerName=hashed\n\n[Application]\nUserID=GUEST\nNumber=42\n"},
        {"new_section_at_end", "Print", "Copies", "2",
         "; workstation settings\n[Database]\nDBMS = SQLite\nDatabase=  data.db  \n;LogPass=commented\n"
         "# ServerName=hashed\n\n[Application]\nUserID=GUEST\nNumber=42\n\n[Print]\nCopies=2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(Sample);
        ASSERT_EQ(setProfileString(file, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                   QString::fromLatin1(c.value)), 1);
        EXPECT_EQ(read(), c.expected);
    }
}

TEST_F(Ini, KeepsWindowsLineEndsAndChineseValues)
{
    write("[Application]\r\nUserID=GUEST\r\nzxtmc=\xe7\x89\xa9\xe4\xb8\x9a\r\n");
    ASSERT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("1001")), 1);
    EXPECT_EQ(read(), QByteArray("[Application]\r\nUserID=1001\r\nzxtmc=\xe7\x89\xa9\xe4\xb8\x9a\r\n"));
    EXPECT_EQ(profileString(file, QStringLiteral("Application"), QStringLiteral("zxtmc")), QString::fromUtf8("物业"));
}

TEST_F(Ini, AWorkstationsCodePageFileStaysInItsCodePage)
{
    // A profile written on a Chinese Windows workstation holds cp936 bytes, not UTF-8.
    const QByteArray gbk = "[Application]\r\nzxtmc=\xce\xef\xd2\xb5\r\nUserID=GUEST\r\n";   // 物业
    write(gbk);
    EXPECT_EQ(profileString(file, QStringLiteral("Application"), QStringLiteral("zxtmc")), QString::fromUtf8("物业"));
    ASSERT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QString::fromUtf8("张三")), 1);
    EXPECT_EQ(read(), QByteArray("[Application]\r\nzxtmc=\xce\xef\xd2\xb5\r\nUserID=\xd5\xc5\xc8\xfd\r\n"));
    EXPECT_EQ(profileString(file, QStringLiteral("Application"), QStringLiteral("UserID")), QString::fromUtf8("张三"));
}

TEST_F(Ini, UnwritableFileFails)
{
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/zoma.ini"));
    EXPECT_EQ(setProfileString(bad, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), -1);
}

TEST_F(Ini, ALineBreakCannotWriteALineOrSectionOfItsOwn)
{
    const QByteArray before = "[Database]\nDBMS=SQLite\nDatabase=vqhome.db\n";
    struct { const char *name; const char *section, *key, *value; } cases[] = {
        {"value_with_a_section", "Application", "UserID", "x\n[Database]\nDBMS=PostgreSQL"},
        {"value_with_a_carriage_return", "Application", "UserID", "x\r[Database]\rDBMS=PostgreSQL"},
        {"value_with_windows_line_ends", "Database", "LogId", "sa\r\nLogPass=secret"},
        {"key_with_a_line_break", "Database", "LogId=sa\nDBMS", "PostgreSQL"},
        {"section_with_a_line_break", "Application]\n[Database", "DBMS", "PostgreSQL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(before);
        EXPECT_EQ(setProfileString(file, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                   QString::fromLatin1(c.value)), -1);
        EXPECT_EQ(read(), before);
        EXPECT_EQ(profileString(file, QStringLiteral("Database"), QStringLiteral("DBMS")), QStringLiteral("SQLite"));
    }
}

TEST_F(Ini, BytesOfNoKnownEncodingSurviveARewrite)
{
    struct { const char *name; QByteArray content, expected; } cases[] = {
        {"broken_bytes_in_a_cp936_file",
         "; \xff\xfe\x80 broken\n[Application]\nzxtmc=\xce\xef\xd2\xb5\xff\nUserID=GUEST\n",
         "; \xff\xfe\x80 broken\n[Application]\nzxtmc=\xce\xef\xd2\xb5\xff\nUserID=1001\n"},
        {"broken_bytes_beside_utf8", "[Application]\r\nnote=\xe7\x89\xa9\x80\r\nUserID=GUEST\r\n",
         "[Application]\r\nnote=\xe7\x89\xa9\x80\r\nUserID=1001\r\n"},
        {"last_line_without_an_end", "[Application]\nnote=\x81\nUserID=GUEST", "[Application]\nnote=\x81\nUserID=1001\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.content);
        ASSERT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("1001")), 1);
        EXPECT_EQ(read(), c.expected);
    }
}

TEST_F(Ini, ABomNeverHidesTheFirstSection)
{
    struct { const char *name; QByteArray content; const char *value; } cases[] = {
        {"utf8", "\xEF\xBB\xBF[Database]\nDBMS=SQLite\n", "SQLite"},
        {"cp936_after_a_bom", "\xEF\xBB\xBF[Database]\nDBMS=SQLite\nzxtmc=\xce\xef\xd2\xb5\n", "SQLite"},
        {"blank_after_the_bom", "\xEF\xBB\xBF  [Database]\r\nDBMS = SQLite\r\n", "SQLite"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.content);
        EXPECT_EQ(profileString(file, QStringLiteral("Database"), QStringLiteral("DBMS")), QString::fromLatin1(c.value));
        ASSERT_EQ(setProfileString(file, QStringLiteral("Database"), QStringLiteral("LogId"), QStringLiteral("sa")), 1);
        const QByteArray after = read();
        EXPECT_TRUE(after.startsWith("\xEF\xBB\xBF")) << after.toStdString();
        EXPECT_EQ(after.count("[Database]"), 1) << after.toStdString();
        EXPECT_EQ(profileString(file, QStringLiteral("Database"), QStringLiteral("LogId")), QStringLiteral("sa"));
    }
}
