// Small lookups: rows using a fee item, room attribute captions, the business point's name.
#include "fun/transactions/f_getrownum.h"

#include "support/TestDb.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace vq;

namespace {

class LookupDb : public test::DbTest {};

TEST_F(LookupDb, CountsTheRowsUsingAFeeItem)
{
    // Fee rows as a stored database holds them: their fee items are not what is counted here.
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().tiesOff(), 0);
    for (const char *code : {"001", "001", "002", "O'1"})
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_ejfybm) values (?, ?)"),
                               {QUuid::createUuid().toString(QUuid::Id128).left(21), QString::fromUtf8(code)}),
                  0);
    ASSERT_EQ(db().commit(), 0);
    EXPECT_EQ(f_getrownum(QStringLiteral("tb_zl_fcfyb"), QStringLiteral("001")), 2);
    EXPECT_EQ(f_getrownum(QStringLiteral("tb_zl_fcfyb"), QStringLiteral("O'1")), 1);
    EXPECT_EQ(f_getrownum(QStringLiteral("tb_zl_fcfyb"), QStringLiteral("009")), 0);
    // A count that cannot be read is no "not used": the delete it guards refuses.
    EXPECT_EQ(f_getrownum(QStringLiteral("no_such_table"), QStringLiteral("001")), -1);
    EXPECT_EQ(f_getrownum(QStringLiteral("tb_zl_fcfyb where 1=1 or fds_ejfybm"), QStringLiteral("001")), -1);
}

TEST_F(LookupDb, CaptionsOfTheThreeRoomAttributes)
{
    const std::pair<const char *, const char *> captions[] = {{"v_tb_zl_fczlpxb.fds_qtys1", "朝向"},
                                                              {"v_tb_zl_fczlpxb.fds_qtys2", "景观"},
                                                              {"v_tb_zl_fczlpxb.fds_qtys3", "装修"}};
    // The three rows come with the database, named by their defaults until the operator renames them.
    EXPECT_EQ(f_getqtysmc(2), QStringLiteral("其它因素二"));
    for (auto [key, caption] : captions) {
        ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_ysdjb set fds_ysmc = ? where fds_yszd = ?"),
                               {QString::fromUtf8(caption), QString::fromUtf8(key)}),
                  0);
        ASSERT_EQ(db().SQLNRows, 1) << key;
    }
    const std::pair<int, const char *> asked[] = {{1, "朝向"}, {2, "景观"}, {3, "装修"}, {0, "装修"}, {9, "装修"}};
    for (auto [n, caption] : asked)
        EXPECT_EQ(f_getqtysmc(n), QString::fromUtf8(caption)) << n;
}

TEST_F(LookupDb, BusinessPointName)
{
    EXPECT_EQ(f_getywdmc(), QString());
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_xtcsb (fds_ywdbm, fds_ywdmc) values ('001', ?)"),
                           {QStringLiteral("阳光花园管理处")}),
              0);
    EXPECT_EQ(f_getywdmc(), QStringLiteral("阳光花园管理处"));
}

} // namespace
