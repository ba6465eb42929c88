// The names a DataWindow's update writes into its statements: a plain identifier, qualified once at most.
#include "runtime/dw/DwSql.h"

#include <gtest/gtest.h>

using namespace vq::dw;

TEST(SqlName, APlainIdentifierQualifiedOnceAtMost)
{
    struct Case {
        const char *name;
        bool plain;
    };
    const Case cases[] = {
        {"fds_mxbm", true},        {"_x1", true},           {"dba.v_cw_jkqd", true},  {"T1.C2", true},
        {"", false},               {".", false},            {"a.", false},            {".a", false},
        {"a.b.c", false},          {"a..b", false},         {"1a", false},            {"a.1b", false},
        {"a b", false},            {"a;drop", false},       {"a-b", false},           {"a\"b", false},
        {"a.b c", false},          {"a(b)", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSqlName(QString::fromLatin1(c.name)), c.plain) << c.name;
    // Letters outside ASCII are no part of a plain name.
    EXPECT_FALSE(isSqlName(QStringLiteral("表名")));
    EXPECT_FALSE(isSqlName(QStringLiteral("a.名")));
}
