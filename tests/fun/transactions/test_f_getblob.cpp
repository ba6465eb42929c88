// A file read whole, around the size of one stream read.
#include "fun/transactions/f_getblob.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray pattern(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

class GetBlob : public testing::TestWithParam<int> {};

TEST_P(GetBlob, ReadsEveryByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bytes = pattern(GetParam());
    f.write(bytes);
    f.close();
    const std::optional<QByteArray> blob = vq::f_getblob(path);
    ASSERT_TRUE(blob.has_value());
    EXPECT_EQ(*blob, bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GetBlob, testing::Values(0, 1, 32765, 32766, 65530, 65531, 100000),
                         [](const testing::TestParamInfo<int> &i) { return "bytes_" + std::to_string(i.param); });

TEST(GetBlobMissing, NoNameOrNoFileGivesNull)
{
    QTemporaryDir dir;
    EXPECT_FALSE(vq::f_getblob(QString()).has_value());
    EXPECT_FALSE(vq::f_getblob(QStringLiteral("")).has_value());
    EXPECT_FALSE(vq::f_getblob(dir.filePath(QStringLiteral("none.bin"))).has_value());
    EXPECT_FALSE(vq::f_getblob(dir.path()).has_value());
}

} // namespace
