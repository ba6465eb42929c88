// Layout library files: export, import (checked, atomic, create or replace), entry lists, the
// read-only file, and the shipped library files built from their template texts.

#include "runtime/dw/DwCreate.h"
#include "runtime/dw/LayoutLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq::dw;

namespace {

const QString notice = QStringLiteral(
    "table(column=(type=char(20) name=fds_fjh dbname=\"v_cw_jkqd.fds_fjh\" ) retrieve=\"SELECT v_cw_jkqd.fds_fjh FROM v_cw_jkqd\" )\n"
    "rectangle(name=r_1 band=detail visible=0 )\ntext(name=t_1 band=detail text=\"缴款通知单\" )\n");
const QString changed = QStringLiteral(
    "table(column=(type=char(20) name=fds_fjh dbname=\"v_cw_jkqd.fds_fjh\" ) retrieve=\"SELECT v_cw_jkqd.fds_fjh FROM v_cw_jkqd\" )\n"
    "rectangle(name=r_1 band=detail visible=0 )\ntext(name=t_1 band=detail text=\"催款通知单\" )\n");

class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("vqwy_td.pbl");
        ASSERT_EQ(libraryCreate(path), 1);
    }
    void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(Library, ExportOfWhatIsMissingIsEmpty)
{
    EXPECT_EQ(libraryExport(path, "d_cw_jktzd"), "");
    EXPECT_EQ(libraryExport(dir.filePath("nosuch.pbl"), "d_cw_jktzd"), "");
    write(dir.filePath("plain.pbl"), "not a library");
    EXPECT_EQ(libraryExport(dir.filePath("plain.pbl"), "d_cw_jktzd"), "");
    EXPECT_TRUE(libraryEntries(dir.filePath("nosuch.pbl")).isEmpty());
}

TEST_F(Library, ImportCreatesThenReplacesOneEntry)
{
    QString error;
    ASSERT_EQ(libraryImport(path, "d_cw_jktzd", notice, "first", &error), 1) << error.toStdString();
    EXPECT_EQ(libraryExport(path, "d_cw_jktzd"), notice);
    ASSERT_EQ(libraryImport(path, "D_CW_JKTZD", changed, "", &error), 1) << error.toStdString();
    EXPECT_EQ(libraryEntries(path), QStringList{"D_CW_JKTZD"});
    EXPECT_EQ(libraryExport(path, "d_cw_jktzd"), changed);
    EXPECT_EQ(libraryComment(path, "d_cw_jktzd"), "");
    ASSERT_EQ(libraryImport(path, "d_cw_jktzd_td", notice, "overlay", &error), 1);
    EXPECT_EQ(libraryEntries(path), (QStringList{"D_CW_JKTZD", "d_cw_jktzd_td"}));
    EXPECT_EQ(libraryComment(path, "d_cw_jktzd_td"), "overlay");
}

TEST_F(Library, RefusedImportKeepsTheOldEntry)
{
    ASSERT_EQ(libraryImport(path, "d_cw_jktzd", notice, ""), 1);
    const struct { const char *name; QString entry; QString text; const char *error; } cases[] = {
        {"broken_text", "d_cw_jktzd", "text(name=t_1 text=\"open )", "entry d_cw_jktzd: line 1, column 20: unterminated"},
        {"unsafe_select", "d_cw_jktzd", "table(column=(type=long name=a dbname=\"a\" ) retrieve=\"select 1 as a; delete from tb_x\" )",
         "不能含有“;”"},
        {"empty_name", "", notice, "不是有效的条目名"},
        {"padded_name", " d_cw_jktzd", notice, "不是有效的条目名"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(libraryImport(path, c.entry, c.text, "", &error), -1) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.name << ": " << error.toStdString();
        EXPECT_EQ(libraryExport(path, "d_cw_jktzd"), notice) << c.name;
        EXPECT_EQ(libraryEntries(path), QStringList{"d_cw_jktzd"}) << c.name;
    }
}

TEST_F(Library, ImportFailsOnFilesItMayNotWrite)
{
    ASSERT_EQ(libraryImport(path, "d_cw_jktzd", notice, ""), 1);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup));
    QString error;
    EXPECT_EQ(libraryImport(path, "d_cw_jktzd", changed, "", &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("只读"))) << error.toStdString();
    EXPECT_EQ(libraryExport(path, "d_cw_jktzd"), notice);

    EXPECT_EQ(libraryImport(dir.filePath("nosuch.pbl"), "d_cw_jktzd", notice, "", &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("不存在"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nosuch.pbl")));

    write(dir.filePath("plain.pbl"), "not a library");
    EXPECT_EQ(libraryImport(dir.filePath("plain.pbl"), "d_cw_jktzd", notice, "", &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("不是数据窗口库文件"))) << error.toStdString();
}

TEST_F(Library, PathsWithBackslashesAndAnyCaseReachTheFile)
{
    ASSERT_EQ(libraryImport(path, "d_cw_jktzd", notice, ""), 1);
    EXPECT_EQ(libraryExport(dir.path() + "\\vqwy_td.pbl", "d_cw_jktzd"), notice);
    EXPECT_EQ(libraryExport(dir.path() + "\\VQWY_TD.PBL", "d_cw_jktzd"), notice);
}

TEST_F(Library, BuildTakesTheTemplateFolderWhole)
{
    const QString folder = dir.filePath("templates");
    ASSERT_TRUE(QDir().mkpath(folder));
    write(folder + "/d_a.dw", notice.toUtf8());
    write(folder + "/d_b.dw", changed.toUtf8());
    write(folder + "/readme.txt", "not a layout");
    ASSERT_EQ(libraryImport(path, "d_old", notice, ""), 1);
    QString error;
    ASSERT_EQ(libraryBuild(path, folder, &error), 1) << error.toStdString();
    EXPECT_EQ(libraryEntries(path), (QStringList{"d_a", "d_b"}));
    EXPECT_EQ(libraryExport(path, "d_b", &error), changed) << error.toStdString();

    // A broken template leaves the built file as it was and no work file behind.
    write(folder + "/d_c.dw", "text(name=");
    EXPECT_EQ(libraryBuild(path, folder, &error), -1);
    EXPECT_TRUE(error.contains("d_c")) << error.toStdString();
    EXPECT_EQ(libraryEntries(path), (QStringList{"d_a", "d_b"}));
    EXPECT_FALSE(QFileInfo::exists(path + ".building"));
}

// The library files shipped in workdir/ hold exactly their templates. To change an entry, edit
// workdir/templates/<library>/<entry>.dw and run this test once with VQ_WRITE_SHIPPED_LIBRARIES=1.
TEST(ShippedLibraries, HoldTheirTemplates)
{
    const QString workdir = QStringLiteral(VQ_SOURCE_DIR "/workdir");
    for (const char *name : {"vqwy_td", "vqsl_td"}) {
        const QString file = workdir + "/" + name + ".pbl";
        const QString folder = workdir + "/templates/" + name;
        if (qEnvironmentVariableIntValue("VQ_WRITE_SHIPPED_LIBRARIES") == 1) {
            QString error;
            ASSERT_EQ(libraryBuild(file, folder, &error), 1) << error.toStdString();
        }
        ASSERT_TRUE(QFileInfo::exists(file)) << name;
        QStringList expected;
        for (const QFileInfo &fi : QDir(folder).entryInfoList({"*.dw"}, QDir::Files, QDir::Name))
            expected << fi.completeBaseName();
        EXPECT_EQ(libraryEntries(file), expected) << name;
        for (const QString &entry : expected) {
            QFile f(folder + "/" + entry + ".dw");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(libraryExport(file, entry), QString::fromUtf8(f.readAll())) << name << " " << entry.toStdString();
        }
    }
}

} // namespace

TEST_F(Library, ADamagedFileIsReportedAsDamagedNotAsAMissingEntry)
{
    ASSERT_EQ(libraryImport(path, "d_cw_jktzd", notice, ""), 1);
    QString error;
    EXPECT_EQ(libraryExport(path, "d_nosuch", &error), "");
    EXPECT_TRUE(error.contains(QStringLiteral("中没有条目d_nosuch"))) << error.toStdString();
    const QByteArray good = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GE(good.size(), 4 * 4096);
    const struct { const char *name; qsizetype from, to; const char *says; } cases[] = {
        // Page 1 holds the header and the schema, 2 the format row, 3 and 4 the entries and their index.
        {"entry_pages_overwritten", 2 * 4096, good.size(), "已损坏"},
        {"header_overwritten", 0, 100, "不是数据窗口库文件，或者已损坏"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bad = good;
        for (qsizetype i = c.from; i < c.to; ++i)
            bad[i] = char(0xA5);
        write(path, bad);
        EXPECT_EQ(libraryExport(path, "d_cw_jktzd", &error), "");
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_TRUE(libraryEntries(path, &error).isEmpty());
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    }
    write(path, good);
    EXPECT_EQ(libraryEntries(path, &error), QStringList{"d_cw_jktzd"});
    EXPECT_TRUE(error.isEmpty());
}
