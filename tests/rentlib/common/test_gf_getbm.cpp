// The next code gf_getbm: the highest code under a condition, its tail plus one, padded behind
// the prefix; what cannot be right is refused, and the condition's values are bound.
#include "fun/globals.h"
#include "rentlib/common/gf_getbm.h"
#include "support/HostileSql.h"
#include "support/UiHarness.h"

using namespace vq;

namespace {

class NextCodeDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        vq::test::UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_code (fds_bm varchar(20) not null primary key, fds_lx varchar(5))")), 0);
    }
    void codes(const QStringList &stored, const QString &kind = QStringLiteral("A"))
    {
        for (const QString &c : stored)
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_code (fds_bm, fds_lx) values (?, ?)"), {c, kind}), 0)
                << db().SQLErrText.toStdString();
    }
};

TEST_F(NextCodeDb, HighestCodeUnderTheConditionPlusOne)
{
    struct Case {
        const char *name;
        QStringList stored;
        QString where;
        QVariantList args;
        QString prefix;
        int width;
        QString next;
    };
    const QString byPoint = QStringLiteral("substr(fds_bm, 1, 3) = ?");
    const QString byKind = QStringLiteral("fds_lx = ?");
    const Case cases[] = {
        {"nothing under the condition", {QStringLiteral("00200003")}, byPoint, {QStringLiteral("001")}, QStringLiteral("001"), 5, QStringLiteral("00100001")},
        {"the only code is empty", {QStringLiteral("")}, byKind, {QStringLiteral("A")}, QStringLiteral("001"), 4, QStringLiteral("0010001")},
        {"after 00041", {QStringLiteral("00100041"), QStringLiteral("00100007")}, byPoint, {QStringLiteral("001")}, QStringLiteral("001"), 5, QStringLiteral("00100042")},
        {"no prefix, a code shorter than the width", {QStringLiteral("12")}, byKind, {QStringLiteral("A")}, QString(), 5, QStringLiteral("00013")},
        {"a tail that is no number", {QStringLiteral("001000A1")}, byPoint, {QStringLiteral("001")}, QStringLiteral("001"), 5, QStringLiteral("00100001")},
        {"past the 16-bit range", {QStringLiteral("00132767")}, byPoint, {QStringLiteral("001")}, QStringLiteral("001"), 5, QStringLiteral("00132768")},
        {"codes of several prefixes: the greatest text decides",
         {QStringLiteral("00100041"), QStringLiteral("00200007")}, byKind, {QStringLiteral("A")}, QStringLiteral("001"), 5, QStringLiteral("00100008")},
        {"a chart of the day", {QStringLiteral("001201006230009")}, QStringLiteral("substr(fds_bm, 1, 11) = ?"),
         {QStringLiteral("00120100623")}, QStringLiteral("00120100623"), 4, QStringLiteral("001201006230010")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from t_code")), 0);
        codes(c.stored);
        CodesUsedUp usedUp;
        EXPECT_EQ(gf_getbm(QStringLiteral("t_code"), QStringLiteral("fds_bm"), c.where, c.args, c.prefix, c.width, usedUp), c.next);
        EXPECT_FALSE(usedUp);
    }
    EXPECT_TRUE(responder.calls().isEmpty());
}

TEST_F(NextCodeDb, NoCodeIsHandedOutWhenItCannotBeRight)
{
    codes({QStringLiteral("001999"), QStringLiteral("00199999")});
    // A used-up sequence is answered, not said: the caller says it once its transaction has ended.
    struct Case { const char *name; QString table; QString column; QString where; int width; bool usedUp; };
    const QString cond = QStringLiteral("fds_lx = ?");
    const Case cases[] = {
        {"the number outgrows the width", QStringLiteral("t_code"), QStringLiteral("fds_bm"), cond, 3, true},
        {"five digits used up", QStringLiteral("t_code"), QStringLiteral("fds_bm"), cond, 5, true},
        {"a table that is no plain name", QStringLiteral("t_code; drop table t_code"), QStringLiteral("fds_bm"), cond, 5, false},
        {"a column that is no plain name", QStringLiteral("t_code"), QStringLiteral("fds_bm) from t_code --"), cond, 5, false},
        {"an empty condition", QStringLiteral("t_code"), QStringLiteral("fds_bm"), QStringLiteral(" "), 5, false},
        {"a table that does not exist", QStringLiteral("t_nothing"), QStringLiteral("fds_bm"), cond, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CodesUsedUp usedUp;
        EXPECT_TRUE(gf_getbm(c.table, c.column, c.where, {QStringLiteral("A")}, QStringLiteral("001"), c.width, usedUp).isNull());
        EXPECT_EQ(usedUp.message.contains(QString::number(c.width)), c.usedUp) << usedUp.message.toStdString();
        EXPECT_EQ(bool(usedUp), c.usedUp);
    }
    EXPECT_TRUE(responder.calls().isEmpty());
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from t_code")).toInt(), 2);
}

// The condition's value is bound: a prefix with a quote in it reads as text.
TEST_F(NextCodeDb, TheConditionsValuesAreBound)
{
    codes({QStringLiteral("O'B0007")});
    CodesUsedUp usedUp;
    EXPECT_EQ(gf_getbm(QStringLiteral("t_code"), QStringLiteral("fds_bm"), QStringLiteral("substr(fds_bm, 1, 3) = ?"),
                       {QStringLiteral("O'B")}, QStringLiteral("O'B"), 4, usedUp),
              QStringLiteral("O'B0008"));
}

// Two workstations drawing a code at once: the unique column lets only one store it.
TEST_F(NextCodeDb, TheUniqueColumnKeepsTwoWorkstationsApart)
{
    std::unique_ptr<Transaction> other = secondConnection();
    CodesUsedUp usedUp;
    const QString mine = gf_getbm(QStringLiteral("t_code"), QStringLiteral("fds_bm"), QStringLiteral("fds_lx = ?"),
                                  {QStringLiteral("A")}, QStringLiteral("001"), 5, usedUp);
    const QString theirs = gf_getbm(*other, QStringLiteral("t_code"), QStringLiteral("fds_bm"), QStringLiteral("fds_lx = ?"),
                                    {QStringLiteral("A")}, QStringLiteral("001"), 5, usedUp);
    EXPECT_EQ(mine, theirs);
    codes({mine});
    EXPECT_NE(other->execute(QStringLiteral("insert into t_code (fds_bm, fds_lx) values (?, 'A')"), {theirs}), 0);
    other->rollback();
    const QString again = gf_getbm(*other, QStringLiteral("t_code"), QStringLiteral("fds_bm"), QStringLiteral("fds_lx = ?"),
                                   {QStringLiteral("A")}, QStringLiteral("001"), 5, usedUp);
    EXPECT_EQ(again, QStringLiteral("00100002"));
}

// The condition is text: a second statement hidden in it fails the call and reaches nothing.
TEST_F(NextCodeDb, AConditionCarryingASecondStatementFailsTheCall)
{
    ASSERT_NO_FATAL_FAILURE(vq::test::makeVictim(db(), false));
    for (const auto &c : vq::test::hostileConditions()) {
        SCOPED_TRACE(c.name);
        CodesUsedUp usedUp;
        EXPECT_TRUE(gf_getbm(QStringLiteral("t_code"), QStringLiteral("fds_bm"), c.text, {}, QStringLiteral("001"), 5, usedUp).isNull());
        EXPECT_EQ(db().SQLCode, -1);
        EXPECT_FALSE(db().SQLErrText.isEmpty());
        EXPECT_EQ(vq::test::victimRows(db()), 3);
    }
    EXPECT_TRUE(responder.calls().isEmpty());
}

} // namespace
