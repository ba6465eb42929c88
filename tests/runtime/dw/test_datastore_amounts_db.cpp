// A DataWindow's update is held to its table's numeric columns as every statement is: the largest
// amount is stored as it stands, one fen more fails the whole update, which stores nothing.
#include "support/TestDb.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

class DataStoreAmountsDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute("create table tb_ds_amt (fds_bm varchar(10) not null primary key, fdn_je numeric(18,2))"), 0)
            << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("insert into tb_ds_amt (fds_bm, fdn_je) values ('A1', 1)"), 0);
        ASSERT_EQ(ds.create(QStringLiteral(
                      "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"tb_ds_amt.fds_bm\" )\n"
                      "column=(type=decimal(2) update=yes updatewhereclause=yes name=fdn_je dbname=\"tb_ds_amt.fdn_je\" )\n"
                      "retrieve=\"select fds_bm, fdn_je from tb_ds_amt order by fds_bm\" update=\"tb_ds_amt\" updatewhere=1 )\n")),
                  1)
            << ds.lastError().toStdString();
        ds.setTransObject(&db());
        ASSERT_EQ(ds.retrieve(), 1);
    }
    // "code:amount" of each row as another workstation reads them.
    QStringList table()
    {
        QStringList out;
        auto c = reader().open("select fds_bm, fdn_je from tb_ds_amt order by fds_bm");
        while (c->fetch() == 0)
            out << c->value(0).toString() + u':' + Decimal::fromVariant(c->value(1)).value_or(Decimal()).toString(2);
        return out;
    }
    DataStore ds;
};

TEST_F(DataStoreAmountsDb, AnAmountBeyondTheColumnFailsTheWholeUpdate)
{
    const struct {
        const char *name;
        const char *changed;   // the retrieved row's new amount
        const char *added;     // a new row's amount
        QStringList stored;    // afterwards
    } cases[] = {
        {"the largest amount, changed and added", "9999999999999.99", "-9999999999999.99",
         {"A1:9999999999999.99", "A2:-9999999999999.99"}},
        {"one fen more in the added row", "2.00", "10000000000000.00", {"A1:1.00"}},
        {"one fen more in the changed row", "-10000000000000.00", "3.00", {"A1:1.00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("delete from tb_ds_amt where fds_bm <> 'A1'"), 0);
        ASSERT_EQ(db().execute("update tb_ds_amt set fdn_je = 1"), 0);
        ASSERT_EQ(ds.retrieve(), 1);
        ASSERT_EQ(ds.setItem(1, QStringLiteral("fdn_je"), Decimal::fromString(QString::fromLatin1(c.changed))), 1);
        const int row = ds.insertRow(0);
        ASSERT_EQ(ds.setItem(row, QStringLiteral("fds_bm"), QStringLiteral("A2")), 1);
        ASSERT_EQ(ds.setItem(row, QStringLiteral("fdn_je"), Decimal::fromString(QString::fromLatin1(c.added))), 1);
        const bool fits = c.stored.size() == 2;
        EXPECT_EQ(ds.update(), fits ? 1 : -1) << ds.dbError().text.toStdString();
        if (!fits) {
            EXPECT_TRUE(ds.dbError().text.contains(QStringLiteral("“tb_ds_amt.fdn_je”的数值"))) << ds.dbError().text.toStdString();
        }
        EXPECT_EQ(table(), c.stored);
    }
}

} // namespace
