#include "runtime/core/Ini.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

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

TEST_F(Ini, AValueTheFilesCodePageCannotHoldIsRefusedNotWrittenAsQuestionMarks)
{
    const QByteArray gbk = "[Application]\r\nzxtmc=\xce\xef\xd2\xb5\r\nUserID=GUEST\r\n";   // 物业
    write(gbk);
    // Hangul and an emoji have no cp936 bytes: "??" would be stored and read back as the value.
    for (const char *value : {"\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98", "C:/\xf0\x9f\x98\x80/data.db"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QString::fromUtf8(value)), -1);
        EXPECT_EQ(setProfileString(file, QString::fromUtf8(value), QStringLiteral("UserID"), QStringLiteral("1")), -1);
        EXPECT_EQ(read(), gbk);
    }
    // The same value goes into a UTF-8 file as it is.
    write("[Application]\nUserID=GUEST\n");
    ASSERT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QString::fromUtf8("\xea\xb9\x80")), 1);
    EXPECT_EQ(profileString(file, QStringLiteral("Application"), QStringLiteral("UserID")), QString::fromUtf8("\xea\xb9\x80"));
}

TEST_F(Ini, UnwritableFileFails)
{
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/zoma.ini"));
    EXPECT_EQ(setProfileString(bad, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), -1);
}

// A write onto a full disk fails and leaves the profile as it was, never an empty file in its place.
TEST(IniOnAFullDisk, AWriteThatDoesNotFitKeepsTheProfile)
{
    test::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a full disk of its own needs root to mount it";
    const QString file = disk.path("zoma.ini");
    const QByteArray before("[Database]\r\nDBMS=SQLite\r\n");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(before), before.size());
    }
    disk.fill();
    EXPECT_EQ(setProfileString(file, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("GUEST")), -1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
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
        // A lone CR ends a line only in a file without any LF.
        {"stray_cr_inside_a_crlf_line", "[Application]\r\nUserID=a\rb\r\nnote=c\rd\r\n", "[Application]\r\nUserID=1001\r\nnote=c\rd\r\n"},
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

namespace {

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out;
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xff), hi = char(c.unicode() >> 8);
        out += littleEndian ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

} // namespace

// Notepad's "Unicode" and an old editor's bare CR are read as they are, and a write keeps the
// file's encoding, byte-order mark and line ends.
TEST_F(Ini, UnicodeAndCarriageReturnFilesAreReadAndKeptAsTheyAre)
{
    const QString before = QString::fromUtf8("[Database]%1DBMS=SQLite%1zxtmc=物业%1");
    const QString after = QString::fromUtf8("[Database]%1DBMS=SQLite%1zxtmc=物业%1LogId=张三%1");
    const struct {
        const char *name;
        QByteArray bom;
        int encoding;   // 0 UTF-8, 1 UTF-16LE, 2 UTF-16BE
        const char *eol;
    } cases[] = {
        {"utf16le_with_bom_crlf", "\xFF\xFE", 1, "\r\n"},
        {"utf16be_with_bom_crlf", "\xFE\xFF", 2, "\r\n"},
        {"utf16le_without_bom_lf", "", 1, "\n"},
        {"utf16le_with_bom_cr_only", "\xFF\xFE", 1, "\r"},
        {"utf8_cr_only", "", 0, "\r"},
        {"utf8_bom_cr_only", "\xEF\xBB\xBF", 0, "\r"},
    };
    auto bytes = [](const QString &text, int encoding) {
        return encoding == 0 ? text.toUtf8() : utf16(text, encoding == 1);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString eol = QString::fromLatin1(c.eol);
        write(c.bom + bytes(before.arg(eol), c.encoding));
        EXPECT_EQ(profileProblem(file), QString());
        EXPECT_EQ(profileString(file, QStringLiteral("Database"), QStringLiteral("DBMS")), QStringLiteral("SQLite"));
        EXPECT_EQ(profileString(file, QStringLiteral("database"), QStringLiteral("zxtmc")), QString::fromUtf8("物业"));
        ASSERT_EQ(setProfileString(file, QStringLiteral("Database"), QStringLiteral("LogId"), QString::fromUtf8("张三")), 1);
        EXPECT_EQ(read(), c.bom + bytes(after.arg(eol), c.encoding));
        EXPECT_EQ(profileString(file, QStringLiteral("Database"), QStringLiteral("LogId")), QString::fromUtf8("张三"));
    }
}

TEST_F(Ini, AFileThatCannotServeIsToldWhyAndLeftAlone)
{
    const struct {
        const char *name;
        std::optional<QByteArray> content;   // none: no file there
        const char *problem;
    } cases[] = {
        {"missing", std::nullopt, "不存在"},
        {"empty", QByteArray(), "是空的"},
        {"blank_lines_only", QByteArray(" \r\n\t\r\n"), "是空的"},
        {"a_bom_only", QByteArray("\xFF\xFE"), "是空的"},
        {"usable", QByteArray("[Database]\nDBMS=SQLite\n"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        if (c.content)
            write(*c.content);
        EXPECT_EQ(profileProblem(file), QString::fromUtf8(c.problem));
    }
    // A folder in the file's place is neither read nor replaced.
    QFile::remove(file);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zoma.ini")));
    EXPECT_TRUE(profileProblem(file).contains(QString::fromUtf8("文件夹")));
    EXPECT_EQ(setProfileString(file, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), -1);
    EXPECT_TRUE(QFileInfo(file).isDir());
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("zoma.ini")));
    // UTF-16 cut short by a byte: a line written after it would be out of step, so nothing is written.
    const QByteArray cut = "\xFF\xFE" + utf16(QStringLiteral("[Database]\r\nDBMS=SQLite\r\n"), true) + "x";
    write(cut);
    EXPECT_EQ(profileString(file, QStringLiteral("Database"), QStringLiteral("DBMS")), QStringLiteral("SQLite"));
    EXPECT_EQ(setProfileString(file, QStringLiteral("Database"), QStringLiteral("LogId"), QStringLiteral("sa")), -1);
    EXPECT_EQ(read(), cut);
}
