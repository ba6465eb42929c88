// Transactions on sqlca and the dates of record from the server's clock.
#include "fun/transactions/begin_trans.h"
#include "fun/text/f_getmonthdays.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Clock.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The date queries read from the operators table, which always holds the super user.
class ServerDateDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm) values ('00000000')")), 0)
            << db().SQLErrText.toStdString();
    }
};

TEST_F(ServerDateDb, DateTimeKeepsTheTimeAndDatesAreMidnight)
{
    // The server's clock is the run's (see Clock.h); it keeps milliseconds rounded.
    const QDateTime before = clock::now();
    const QDateTime now = get_datetime();
    const QDateTime after = clock::now();
    ASSERT_TRUE(now.isValid());
    EXPECT_GE(now, before.addMSecs(-1));
    EXPECT_LE(now, after.addMSecs(1));

    const QDateTime today = f_getsysdate();
    const QDateTime viaProcedure = getsysdate();
    EXPECT_EQ(today.time(), QTime(0, 0));
    EXPECT_EQ(viaProcedure.time(), QTime(0, 0));
    EXPECT_EQ(today.date(), get_datetime().date());
    EXPECT_EQ(viaProcedure, today);
}

struct AgeCase {
    const char *name;
    int years, months, days;  // the birth date, back from the server's date
    int age;
};

void PrintTo(const AgeCase &c, std::ostream *os) { *os << c.name; }

class AgeDb : public ServerDateDb, public testing::WithParamInterface<AgeCase> {};

TEST_P(AgeDb, CountsWholeYearsAtTheServerDate)
{
    const AgeCase &c = GetParam();
    const QDate today = f_getsysdate().date();
    ASSERT_TRUE(today.isValid());
    const QDate birth = today.addYears(-c.years).addMonths(-c.months).addDays(-c.days);
    EXPECT_EQ(f_age(birth), std::optional<int>(c.age)) << birth.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Births, AgeDb,
    testing::Values(AgeCase{"birthday_passed", 44, 1, 20, 44},
                    AgeCase{"birthday_today", 44, 0, 0, 44},
                    AgeCase{"birthday_tomorrow", 44, 0, -1, 43},
                    AgeCase{"birthday_next_month", 44, -1, 0, 43},
                    AgeCase{"born_this_year", 0, 0, 0, 0},
                    AgeCase{"born_after_today", -1, 0, 0, 0}),
    [](const testing::TestParamInfo<AgeCase> &i) { return std::string(i.param.name); });

TEST_F(ServerDateDb, AgeOfANullBirthDateIsNull)
{
    EXPECT_FALSE(f_age(QDate()).has_value());
}

class TransactionDb : public ServerDateDb {
protected:
    void SetUp() override
    {
        ServerDateDb::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_tr (k int)")), 0);
    }
    long long rowsSeenElsewhere()
    {
        auto other = secondConnection();
        return other->selectValue(QStringLiteral("select count(*) from t_tr")).toLongLong();
    }
};

TEST_F(TransactionDb, CommitKeepsTheWritesAndRollbackDropsThem)
{
    begin_trans();
    EXPECT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
    db().execute(QStringLiteral("insert into t_tr (k) values (1)"));
    commit_trans();
    EXPECT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(rowsSeenElsewhere(), 1);

    begin_trans();
    db().execute(QStringLiteral("insert into t_tr (k) values (2)"));
    db().execute(QStringLiteral("insert into t_tr (k) values (3)"));
    rollback_trans();
    EXPECT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from t_tr")).toLongLong(), 1);
    EXPECT_EQ(rowsSeenElsewhere(), 1);
}

TEST_F(TransactionDb, SerializableStaysAfterTheTransaction)
{
    begin_trans();
    commit_trans();
    EXPECT_TRUE(db().serializable());
    db().execute(QStringLiteral("insert into t_tr (k) values (1)"));
    EXPECT_EQ(db().SQLCode, 0);
    EXPECT_TRUE(db().serializable());
}

} // namespace
