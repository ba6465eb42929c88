// The numbering read ends at the statement time limit of zoma.ini, inside a save as outside one,
// and the connection numbers on afterwards.
#include "fun/transactions/numbering.h"
#include "support/TestDb.h"

#include "runtime/db/Backend.h"
#include "runtime/db/Transaction.h"

#include <QElapsedTimer>

using namespace vq;

namespace {

class NumberingTimeLimitDb : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_doc (fds_bm varchar(12) not null primary key)")), 0)
            << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_doc (fds_bm) values ('00100001')")), 0);
        db().settings.StatementTimeout = 1;
    }
    void TearDown() override
    {
        db().settings.StatementTimeout = ConnectSettings().StatementTimeout;
        test::DbTest::TearDown();
    }
    static CodeSequence documents(bool endless)
    {
        CodeSequence seq = prefixedSequence(QStringLiteral("t_doc"), QStringLiteral("fds_bm"), QStringLiteral("001"), 5,
                                            QStringLiteral("编号已满"));
        if (endless) {
            // A condition whose read takes a minute or so.
            seq.where += QStringLiteral(" and (select count(*) from (with recursive r(n) as (select 1 union all "
                                        "select n + 1 from r where n < ?) select n from r) x) > 0");
            seq.args << 100000000;
        }
        return seq;
    }
};

TEST_F(NumberingTimeLimitDb, ARunawayNumberingReadEndsAtTheTimeLimit)
{
    for (bool inSave : {false, true}) {
        SCOPED_TRACE(inSave ? "inside a save's transaction" : "no transaction");
        if (inSave) {
            ASSERT_EQ(db().begin(QStringLiteral("save"), true), 0) << db().SQLErrText.toStdString();
        }
        CodesUsedUp usedUp;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(nextCode(db(), documents(true), usedUp).isNull());
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_EQ(db().SQLCode, -1);
        EXPECT_EQ(db().SQLErrText, readTimeoutText(1));
        EXPECT_FALSE(usedUp);
        // The same connection, and the same save, number on.
        EXPECT_EQ(nextCode(db(), documents(false), usedUp), QStringLiteral("00100002")) << db().SQLErrText.toStdString();
        EXPECT_EQ(db().execute(QStringLiteral("insert into t_doc (fds_bm) values ('00100002')")), 0) << db().SQLErrText.toStdString();
        if (inSave) {
            ASSERT_EQ(db().rollback(), 0);
        } else {
            ASSERT_EQ(db().execute(QStringLiteral("delete from t_doc where fds_bm = '00100002'")), 0);
        }
    }
}

} // namespace
