// Typed text in a search: literal where the window says so, the operator's wildcards where it
// keeps them; the project scope from the operator's grants. Every value is bound.
#include "fun/conditions/conditions.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class SearchConditionDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_name (fds_mc varchar(20))")), 0);
        for (const char *name : {"100%纯棉", "100元", "a_b", "axb", "O'Neil", "x!y", "x!!y"})
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_name (fds_mc) values (?)"), {QString::fromUtf8(name)}), 0);
    }
    QStringList matching(const BoundCondition &c)
    {
        QStringList out;
        auto cur = db().open(QStringLiteral("select fds_mc from t_name where ") + c.sql + QStringLiteral(" order by fds_mc"),
                             c.values);
        while (cur->fetch() == 0)
            out << cur->value(0).toString();
        EXPECT_EQ(db().SQLCode, 100) << db().SQLErrText.toStdString();
        return out;
    }
};

TEST_F(SearchConditionDb, TypedTextMatchesLiterallyOrWithTheOperatorsWildcards)
{
    struct Case { const char *name; const char *typed; QStringList literal; QStringList pattern; };
    const Case cases[] = {
        {"percent sign", "100%", {"100%纯棉"}, {"100%纯棉", "100元"}},
        {"underscore", "a_b", {"a_b"}, {"a_b", "axb"}},
        {"the escape character", "x!y", {"x!y"}, {"x!y"}},
        {"a quote", "O'N", {"O'Neil"}, {"O'Neil"}},
        {"plain Chinese text", "纯棉", {"100%纯棉"}, {"100%纯棉"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(matching(containsLiteral(QStringLiteral("fds_mc"), typed)), c.literal);
        EXPECT_EQ(matching(containsPattern(QStringLiteral("fds_mc"), typed)), c.pattern);
    }
    EXPECT_EQ(likeLiteral(QStringLiteral("5%_!")), QStringLiteral("5!%!_!!"));
}

TEST_F(SearchConditionDb, TheProjectScopeIsTheOperatorsGrants)
{
    ASSERT_EQ(db().execute(QStringLiteral("create table if not exists tb_gy_xmsqb (fds_czybm varchar(8), fds_xmbm varchar(20))")), 0);
    ASSERT_EQ(db().execute(QStringLiteral("create table t_room (fds_fcbm varchar(10), fds_xmbm varchar(20))")), 0);
    for (const char *grant : {"00000001|P1", "00000001|P'2", "00000002|P3"}) {
        const QStringList g = QString::fromUtf8(grant).split(u'|');
        // Grants as stored, of projects this test does not make.
        ASSERT_EQ(test::seedAsStored(db(), QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values (?, ?)"), {g[0], g[1]}), 0);
    }
    for (const char *room : {"R1|P1", "R2|P'2", "R3|P3", "R4|P4"}) {
        const QStringList r = QString::fromUtf8(room).split(u'|');
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_room (fds_fcbm, fds_xmbm) values (?, ?)"), {r[0], r[1]}), 0);
    }
    struct Case { const char *name; const char *operatorCode; QStringList rooms; };
    const Case cases[] = {
        {"two projects, one with a quote", "00000001", {"R1", "R2"}},
        {"one project", "00000002", {"R3"}},
        {"no grants, nothing to see", "00000009", {}},
        {"a code that is no code", "' or '1'='1", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BoundCondition scope = projectScope(QStringLiteral("fds_xmbm"), QString::fromUtf8(c.operatorCode));
        QStringList rooms;
        auto cur = db().open(QStringLiteral("select fds_fcbm from t_room where ") + scope.sql + QStringLiteral(" order by fds_fcbm"),
                             scope.values);
        while (cur->fetch() == 0)
            rooms << cur->value(0).toString();
        EXPECT_EQ(rooms, c.rooms);
    }
}

TEST_F(SearchConditionDb, OneOfMatchesEachValueAsItStandsWhateverItHolds)
{
    // Texts that break a hand-written list: quotes, the escapes of JSON and of an array literal,
    // control characters, separators, Chinese and the empty text.
    const QStringList hostile = {QStringLiteral("O'Neil"), QStringLiteral("say \"hi\""), QStringLiteral("back\\slash"),
                                 QStringLiteral("two\nlines"), QStringLiteral("tab\there"), QString::fromUtf8("bell\x01\x1f"),
                                 QStringLiteral("a,b"), QStringLiteral("{x}"), QString::fromUtf8("纯棉"), QStringLiteral("NULL"),
                                 QStringLiteral("\\u0041"), QStringLiteral("")};
    ASSERT_EQ(db().execute(QStringLiteral("create table t_code (fds_bm varchar(20))")), 0);
    for (const QString &v : hostile + QStringList{QStringLiteral("A")})
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_code (fds_bm) values (?)"), {v}), 0);
    auto matching = [&](const QStringList &asked) {
        const BoundCondition in = oneOf(db().dbms(), QStringLiteral("fds_bm"), asked);
        auto cur = db().open(QStringLiteral("select fds_bm from t_code where ") + in.sql, in.values);
        QStringList got;
        while (cur->fetch() == 0)
            got << cur->value(0).toString();
        EXPECT_EQ(db().SQLCode, 100) << db().SQLErrText.toStdString();
        got.sort();
        return got;
    };
    for (const QString &v : hostile) {
        SCOPED_TRACE(v.toStdString());
        EXPECT_EQ(matching({v}), QStringList{v});
    }
    QStringList all = hostile;
    all.sort();
    EXPECT_EQ(matching(hostile), all);
    EXPECT_EQ(matching({}), QStringList());
    // An escape written out is that text, not the letter it would stand for.
    EXPECT_EQ(matching({QStringLiteral("x"), QStringLiteral("\\u0041")}), QStringList{QStringLiteral("\\u0041")});
}

} // namespace
