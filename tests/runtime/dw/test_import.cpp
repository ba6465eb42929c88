// ImportString and ImportFile: tab-separated rows appended whole, or nothing with the bad line named.

#include "runtime/core/Decimal.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

class Import : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ds.create(QStringLiteral(
                      "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
                      "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
                      "column=(type=decimal(2) initial=\"0\" name=fdn_je dbname=\"t.fdn_je\" )\n"
                      "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
                      "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq from t\" )\n")), 1);
        ds.insertRow(0);
        ds.setItem(1, "fds_bm", QString("OLD"));
    }
    QStringList rows() const
    {
        QStringList out;
        for (int r = 1; r <= ds.rowCount(); ++r)
            out << QStringList{ds.getItemString(r, "fds_bm"), ds.getItemString(r, "fds_mc"),
                               ds.isItemNull(r, "fdn_je") ? "null" : ds.getItemNumber(r, "fdn_je").toString(),
                               ds.getItemDate(r, "fdd_rq").toString("yyyy-MM-dd")}.join('|');
        return out;
    }
    DataStore ds;
};

TEST_F(Import, RowsAreAppendedAsNewRows)
{
    QString error;
    EXPECT_EQ(importString(ds, QString::fromUtf8("A1\t花园\t10.5\t2024-03-01\r\nA2\t\t\t\n"), &error), 2) << error.toStdString();
    EXPECT_EQ(rows(), (QStringList{"OLD||0.00|", "A1|花园|10.50|2024-03-01", "A2||null|"}));
    EXPECT_EQ(ds.getItemStatus(2, 0), ItemStatus::NewModified);
    EXPECT_EQ(importString(ds, "", &error), 0);
    EXPECT_EQ(ds.rowCount(), 3);
}

TEST_F(Import, ABadLineImportsNothing)
{
    const struct { const char *name; const char *text; const char *error; } cases[] = {
        {"too_few_fields", "A1\tx\t1\t2024-01-01\nA2\tx\t1\n", "第2行有3个字段，数据窗口有4列"},
        {"too_many_fields", "A1\tx\t1\t2024-01-01\tmore\n", "第1行有5个字段，数据窗口有4列"},
        {"not_a_number", "A1\tx\t1\t2024-01-01\nA2\tx\tabc\t2024-01-01\n", "第2行第3列（fdn_je）的“abc”不是 decimal(2) 类型的值"},
        {"not_a_date", "A1\tx\t1\t2024-13-45\n", "第1行第4列（fdd_rq）的“2024-13-45”不是 date 类型的值"},
        {"blank_line_inside", "A1\tx\t1\t2024-01-01\n\nA2\tx\t1\t2024-01-01\n", "第2行有1个字段，数据窗口有4列"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(importString(ds, QString::fromUtf8(c.text), &error), -1) << c.name;
        EXPECT_EQ(error.toStdString(), c.error) << c.name;
        EXPECT_EQ(rows(), QStringList{"OLD||0.00|"}) << c.name;
    }
}

TEST_F(Import, ALineMayHoldFewerFieldsWhenAtMostAreAsked)
{
    QString error;
    EXPECT_EQ(importString(ds, "A1\tx\nA2\nA3\tx\t1\t2024-01-01\n", &error, ImportFields::AtMost), 3) << error.toStdString();
    EXPECT_EQ(rows(), (QStringList{"OLD||0.00|", "A1|x|null|", "A2||null|", "A3|x|1.00|2024-01-01"}));
    EXPECT_EQ(importString(ds, "A4\tx\t1\t2024-01-01\tmore\n", &error, ImportFields::AtMost), -1);
    EXPECT_EQ(error.toStdString(), "第1行有5个字段，数据窗口有4列");
    EXPECT_EQ(ds.rowCount(), 4);
}

TEST_F(Import, FilesInUtf8OrCodePage936KeepTheirChinese)
{
    QTemporaryDir dir;
    const QString line = QString::fromUtf8("B1\t一号楼\t2.25\t2024-05-06\r\n");
    const struct { const char *name; QByteArray bytes; } files[] = {
        {"utf8", line.toUtf8()},
        {"utf8_bom", "\xEF\xBB\xBF" + line.toUtf8()},
        {"cp936", text::toCp936(line)},
    };
    for (const auto &f : files) {
        const QString file = dir.filePath(QString::fromLatin1(f.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        QString error;
        ASSERT_EQ(importFile(ds, file, &error), 1) << f.name << error.toStdString();
        EXPECT_EQ(rows().last(), QString::fromUtf8("B1|一号楼|2.25|2024-05-06")) << f.name;
    }
    QString error;
    EXPECT_EQ(importFile(ds, dir.filePath("missing.txt"), &error), -1);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Import, WhatSaveAsTextWroteImportsBackTheSame)
{
    ASSERT_EQ(importString(ds, QString::fromUtf8("A1\t花园 一号\t-10.5\t2024-03-01\nA2\t\t0\t\n")), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath("rows.txt");
    ASSERT_EQ(saveAs(ds, file, SaveAsType::Text, false), 1);
    DataStore again;
    ASSERT_EQ(again.create(ds.layout()), 1);
    QString error;
    ASSERT_EQ(importFile(again, file, &error), 3) << error.toStdString();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(again.getItemString(r, c), ds.getItemString(r, c)) << r << "," << c;
}

} // namespace

TEST_F(Import, WhatNoColumnCanHoldIsRefusedWithItsLine)
{
    const struct { const char *name; QString text; const char *error; } cases[] = {
        {"text_longer_than_its_column_in_cp936_bytes", QString::fromUtf8("A1\tx\t1\t\n一二三四五六\tx\t1\t\n"),
         "第2行第1列（fds_bm）的“一二三四五六”超过10个字节"},
        {"number_beyond_the_scale", "A1\tx\t99999999999999999999999999999999999999\t\n",
         "第1行第3列（fdn_je）的“99999999999999999999999999999999999999”超出了 decimal(2) 的范围"},
        {"number_beyond_the_range", "A1\tx\t1e40\t\n", "第1行第3列（fdn_je）的“1e40”不是 decimal(2) 类型的值"},
        // A field of megabytes is quoted by its first characters.
        {"text_of_megabytes", QString(3'000'000, u'x') + "\tx\t1\t\n",
         "第1行第1列（fds_bm）的“xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…”超过10个字节"},
        {"number_of_megabytes", "A1\tx\t" + QString(2'000'000, u'9') + "\t\n",
         "第1行第3列（fdn_je）的“999999999999999999999999999999999999999…”不是 decimal(2) 类型的值"},
        {"chinese_of_megabytes_with_a_wide_character", QString::fromUtf8("一").repeated(38) + QString::fromUtf8("𠀀").repeated(500'000) + "\tx\t1\t\n",
         "第1行第1列（fds_bm）的“一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一一…”超过10个字节"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(importString(ds, c.text, &error), -1);
        EXPECT_EQ(error.toStdString(), c.error);
        EXPECT_LT(error.size(), 200);
        EXPECT_EQ(rows(), QStringList{"OLD||0.00|"});
    }
    // Exactly as long as the column is fine: five Chinese characters are ten bytes.
    QString error;
    EXPECT_EQ(importString(ds, QString::fromUtf8("一二三四五\tx\t1\t\n"), &error), 1) << error.toStdString();
}

TEST_F(Import, FilesOfNoReadableEncodingAreRefused)
{
    QTemporaryDir dir;
    const QString line = QString::fromUtf8("B1\t一号楼\t2.25\t2024-05-06\r\n");
    QByteArray utf16le("\xFF\xFE");
    for (QChar ch : line)
        utf16le += char(ch.unicode() & 0xff), utf16le += char(ch.unicode() >> 8);
    const struct { const char *name; QByteArray bytes; const char *error; } files[] = {
        {"neither_utf8_nor_cp936", text::toCp936(line) + "B2\tx\xff\xff\t1\t\n", "第2行既不是 UTF-8 也不是 GBK（cp936）文本"},
        {"utf16_with_bom", utf16le, "是 UTF-16 文本：请另存为 UTF-8 或 GBK 文本后再读入"},
        {"utf16_without_bom", utf16le.mid(2), "是 UTF-16 文本：请另存为 UTF-8 或 GBK 文本后再读入"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString file = dir.filePath(QString::fromLatin1(f.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        QString error;
        EXPECT_EQ(importFile(ds, file, &error), -1);
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(f.error))) << error.toStdString();
        EXPECT_EQ(rows(), QStringList{"OLD||0.00|"});
    }
    // A cp936 line beside a UTF-8 one: each reads in its own encoding.
    const QString file = dir.filePath("mixed.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text::toCp936(line) + QString::fromUtf8("B2\t二号楼\t1\t\n").toUtf8());
    out.close();
    QString error;
    ASSERT_EQ(importFile(ds, file, &error), 2) << error.toStdString();
    EXPECT_EQ(rows().mid(1), (QStringList{QString::fromUtf8("B1|一号楼|2.25|2024-05-06"), QString::fromUtf8("B2|二号楼|1.00|")}));
}
