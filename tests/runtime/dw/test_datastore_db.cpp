// The DataStore on the database: retrieve with arguments, update of deleted, changed and new rows,
// keys the database gives, failures that leave the buffers as they were, drop-down children and the SELECT.

#include "support/TestDb.h"
#include "runtime/db/Schema.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

QString feeLayout(int updateWhere = 1, bool keyInPlace = true)
{
    return QStringLiteral(
               "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"tb_ds_fee.fds_bm\" )\n"
               "column=(type=char(10) update=yes updatewhereclause=yes name=fds_lx dbname=\"tb_ds_fee.fds_lx\" )\n"
               "column=(type=decimal(2) update=yes updatewhereclause=yes name=fdn_je dbname=\"tb_ds_fee.fdn_je\" )\n"
               "column=(type=long update=yes updatewhereclause=yes name=fdn_sl dbname=\"tb_ds_fee.fdn_sl\" )\n"
               "column=(type=datetime update=yes updatewhereclause=yes name=fdt_rq dbname=\"tb_ds_fee.fdt_rq\" )\n"
               "retrieve=\"select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_ds_fee order by fds_bm\" "
               "update=\"tb_ds_fee\" updatewhere=%1 updatekeyinplace=%2 )\n"
               "column(name=fds_bm band=detail id=1 )\ncolumn(name=fds_lx band=detail id=2 dddw.name=\"ddw_ds_lx\" dddw.datacolumn=fds_lx dddw.displaycolumn=fds_mc )\n")
        .arg(updateWhere)
        .arg(keyInPlace ? "yes" : "no");
}

class DataStoreDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute("create table tb_ds_fee (fds_bm varchar(10) not null primary key, fds_lx varchar(10), "
                               "fdn_je numeric(12,2), fdn_sl integer, fdt_rq timestamp)"), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("create table tb_ds_lx (fds_lx varchar(10) not null primary key, fds_mc varchar(20))"), 0);
        const char *rows[][4] = {{"A1", "W", "10.50", "1"}, {"A2", "E", "20.25", "2"}, {"A3", "W", "30.00", "3"}};
        for (auto &r : rows)
            ASSERT_EQ(db().execute("insert into tb_ds_fee (fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq) values (?, ?, ?, ?, ?)",
                                   {r[0], r[1], QVariant::fromValue(Decimal::fromString(r[2])), QString(r[3]).toInt(),
                                    QDateTime(QDate(2024, 3, 1), QTime(8, 30))}), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("insert into tb_ds_lx values ('W', ?), ('E', ?)", {QString::fromUtf8("水费"), QString::fromUtf8("电费")}), 0);
        registerLayout("ddw_ds_lx", "table(column=(type=char(10) key=yes name=fds_lx dbname=\"tb_ds_lx.fds_lx\" )\n"
                                    "column=(type=char(20) name=fds_mc dbname=\"tb_ds_lx.fds_mc\" )\n"
                                    "retrieve=\"select fds_lx, fds_mc from tb_ds_lx order by fds_lx\" )\n",
                       Registration::Replace);
    }
    void open(DataStore &ds, int updateWhere = 1, bool keyInPlace = true)
    {
        ASSERT_EQ(ds.create(feeLayout(updateWhere, keyInPlace)), 1) << ds.lastError().toStdString();
        ds.setTransObject(&db());
        ASSERT_EQ(ds.retrieve(), 3) << ds.lastError().toStdString() << db().SQLErrText.toStdString();
    }
    // The table as "code:type:amount" lines, in code order.
    QStringList table()
    {
        QStringList out;
        auto c = db().open("select fds_bm, fds_lx, fdn_je from tb_ds_fee order by fds_bm");
        while (c->fetch() == 0)
            out << QStringLiteral("%1:%2:%3").arg(c->value(0).toString(), c->value(1).toString(),
                                                  Decimal::fromVariant(c->value(2)).value_or(Decimal()).toString(2));
        return out;
    }
};

} // namespace

TEST_F(DataStoreDb, RetrieveBindsItsArguments)
{
    DataStore ds;
    ASSERT_EQ(ds.create("table(column=(type=char(10) name=fds_bm dbname=\"tb_ds_fee.fds_bm\" )\n"
                        "column=(type=decimal(2) name=fdn_je dbname=\"tb_ds_fee.fdn_je\" )\n"
                        "column=(type=long name=fdn_sl dbname=\"tb_ds_fee.fdn_sl\" )\n"
                        "column=(type=datetime name=fdt_rq dbname=\"tb_ds_fee.fdt_rq\" )\n"
                        "retrieve=\"select fds_bm, fdn_je, fdn_sl, fdt_rq from tb_ds_fee where fds_lx = :as_lx and fdn_je >= :ad_min "
                        "and fds_bm <> ':as_lx' order by fds_bm\" arguments=((\"as_lx\", string), (\"ad_min\", number)) )"), 1);
    ds.setTransObject(&db());

    struct Case {
        const char *name;
        QVariant lx;
        QVariant min;
        QStringList codes;
    };
    const Case cases[] = {
        {"both", QStringLiteral("W"), 11, {"A3"}},
        {"low_minimum", QStringLiteral("W"), QVariant::fromValue(Decimal::fromString("10.5")), {"A1", "A3"}},
        {"quote_is_a_value", QStringLiteral("W' or '1'='1"), 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ds.retrieve(c.lx, c.min), int(c.codes.size())) << ds.lastError().toStdString();
        QStringList got;
        for (int r = 1; r <= ds.rowCount(); ++r)
            got << ds.getItemString(r, "fds_bm");
        EXPECT_EQ(got, c.codes);
    }
    ASSERT_EQ(ds.retrieve(QStringLiteral("W"), 0), 2);
    EXPECT_EQ(ds.getItem(1, "fdn_je").metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(ds.getItemString(1, "fdn_je"), "10.50");
    EXPECT_EQ(ds.getItemNumber(2, "fdn_sl"), 3);
    EXPECT_EQ(ds.getItemDateTime(1, "fdt_rq"), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::NotModified);
}

TEST_F(DataStoreDb, RetrievedAmountsAreRoundedToTheColumnScale)
{
    DataStore ds;
    ASSERT_EQ(ds.create("table(column=(type=char(10) name=fds_bm dbname=\"fds_bm\" )\n"
                        "column=(type=decimal(2) name=third dbname=\"third\" )\n"
                        "column=(type=decimal(2) name=tenth dbname=\"tenth\" )\n"
                        "retrieve=\"select fds_bm, fdn_je / 3, fdn_je * 0.1 from tb_ds_fee order by fds_bm\" )\n"
                        "compute(name=c_sum expression=\"sum(tenth for all)\" )"), 1);
    ds.setTransObject(&db());
    ASSERT_EQ(ds.retrieve(), 3) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemString(1, "third"), "3.50");
    EXPECT_EQ(ds.getItemString(2, "third"), "6.75");
    EXPECT_EQ(ds.getItemString(3, "tenth"), "3.00");
    EXPECT_EQ(ds.getItemString(2, "tenth"), "2.03");   // 2.025 rounds half away from zero
    EXPECT_EQ(ds.getItemNumber(1, "c_sum"), Decimal::fromString("6.08"));
}

struct Writing {
    const char *name;
    bool keyInPlace;
};

class DataStoreWriteDb : public DataStoreDb, public ::testing::WithParamInterface<Writing> {};

TEST_P(DataStoreWriteDb, UpdateWritesDeletedChangedAndNewRowsWithAChangedKey)
{
    DataStore ds;
    open(ds, 1, GetParam().keyInPlace);
    ASSERT_EQ(ds.deleteRow(2), 1);                                        // A2
    ds.setItem(1, "fdn_je", Decimal::fromString("11.00"));                // A1
    ds.setItem(2, "fds_bm", QStringLiteral("A9"));                        // A3 becomes A9
    ds.setItem(2, "fds_lx", QStringLiteral("E"));
    const int n = ds.insertRow(0);
    ds.setItem(n, "fds_bm", QStringLiteral("N1"));
    ds.setItem(n, "fdn_je", Decimal::fromString("0.10"));
    ds.insertRow(0);                                                     // untouched: not written
    int inserted = 0, updated = 0, deleted = 0;
    ds.onUpdateEnd = [&](int i, int u, int d) { inserted = i; updated = u; deleted = d; };

    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    EXPECT_EQ(table(), (QStringList{"A1:W:11.00", "A9:E:30.00", "N1::0.10"}));
    EXPECT_EQ(deleted, GetParam().keyInPlace ? 1 : 2);
    EXPECT_EQ(updated, GetParam().keyInPlace ? 2 : 1);
    EXPECT_EQ(inserted, GetParam().keyInPlace ? 1 : 2);
    EXPECT_EQ(ds.deletedCount(), 0);
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(ds.getItemStatus(n, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds.getItemStatus(4, 0), ItemStatus::New);

    // What was written counts as retrieved: a second change finds its row by the new key.
    ds.setItem(2, "fdn_je", Decimal::fromString("31.00"));
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    EXPECT_EQ(table()[1], "A9:E:31.00");
}

INSTANTIATE_TEST_SUITE_P(KeyChange, DataStoreWriteDb,
                         ::testing::Values(Writing{"in_place", true}, Writing{"delete_and_insert", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DataStoreDb, FailedUpdateLeavesBuffersAndStatusesAsTheyWere)
{
    DataStore ds;
    open(ds);
    ds.deleteRow(3);                                                      // A3
    ds.setItem(1, "fdn_je", Decimal::fromString("99.00"));                // A1
    const int n = ds.insertRow(0);
    ds.setItem(n, "fds_bm", QStringLiteral("A2"));                       // the key exists
    DbError seen;
    ds.onDbError = [&](const DbError &e) { seen = e; };

    ASSERT_EQ(db().begin(), 0);
    EXPECT_EQ(ds.update(), -1);
    EXPECT_EQ(db().SQLCode, -1);
    EXPECT_EQ(ds.dbError().buffer, Buffer::Primary);
    EXPECT_EQ(ds.dbError().row, n);
    EXPECT_FALSE(ds.dbError().text.isEmpty());
    EXPECT_TRUE(ds.dbError().sql.startsWith("INSERT INTO tb_ds_fee")) << ds.dbError().sql.toStdString();
    EXPECT_EQ(seen.row, n);
    db().rollback();

    EXPECT_EQ(ds.deletedCount(), 1);
    EXPECT_EQ(ds.modifiedCount(), 2);
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::DataModified);
    EXPECT_EQ(ds.getItemStatus(n, 0), ItemStatus::NewModified);
    EXPECT_EQ(ds.getItemNumber(1, "fdn_je", Buffer::Primary, true), Decimal::fromString("10.50"));
    EXPECT_EQ(table(), (QStringList{"A1:W:10.50", "A2:E:20.25", "A3:W:30.00"}));

    // Put right, the same store saves everything.
    ds.setItem(n, "fds_bm", QStringLiteral("A4"));
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    ASSERT_EQ(db().commit(), 0);
    EXPECT_EQ(table(), (QStringList{"A1:W:99.00", "A2:E:20.25", "A4::0.00"}));
}

TEST_F(DataStoreDb, SaveWithoutAnOpenTransactionIsAllOrNothing)
{
    // The shared connection commits each statement by itself; a failing third row must not leave the
    // first two written.
    DataStore ds;
    open(ds);
    ds.setItem(1, "fdn_je", Decimal::fromString("77.00"));               // A1
    ds.deleteRow(3);                                                      // A3
    const int n = ds.insertRow(0);
    ds.setItem(n, "fds_bm", QStringLiteral("A2"));                       // the key exists
    ASSERT_FALSE(db().inTransaction());
    EXPECT_EQ(ds.update(), -1);
    EXPECT_EQ(db().SQLCode, -1);
    EXPECT_FALSE(db().SQLErrText.isEmpty());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(table(), (QStringList{"A1:W:10.50", "A2:E:20.25", "A3:W:30.00"}));

    ds.setItem(n, "fds_bm", QStringLiteral("A5"));
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    EXPECT_FALSE(db().inTransaction());
    auto other = secondConnection();
    EXPECT_EQ(other->selectValue("select count(*) from tb_ds_fee").toInt(), 3);
    EXPECT_EQ(table(), (QStringList{"A1:W:77.00", "A2:E:20.25", "A5::0.00"}));
}

// A save that brackets itself is undone before its error is told, a commit that fails too: the error's
// box must not hold the locks, and no transaction stays open behind the caller's back.
TEST_F(DataStoreDb, ASaveOfItsOwnIsUndoneBeforeItsErrorIsTold)
{
    // A reference checked at the commit makes the commit fail.
    ASSERT_EQ(db().execute("create table tb_ds_child (fds_bm varchar(10) not null primary key, fds_fee varchar(10) "
                           "references tb_ds_fee (fds_bm) deferrable initially deferred)"), 0) << db().SQLErrText.toStdString();
    if (test::testDbms() == Dbms::SQLite) {
        ASSERT_EQ(db().execute("PRAGMA foreign_keys=ON"), 0) << db().SQLErrText.toStdString();
    }
    const QString child = QStringLiteral(
        "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"tb_ds_child.fds_bm\" )\n"
        "column=(type=char(10) update=yes updatewhereclause=yes name=fds_fee dbname=\"tb_ds_child.fds_fee\" )\n"
        "retrieve=\"select fds_bm, fds_fee from tb_ds_child\" update=\"tb_ds_child\" updatewhere=0 )\n");
    struct Case { const char *name; const char *secondFee; const char *failing; };
    const Case cases[] = {
        {"a statement fails", nullptr, "INSERT INTO tb_ds_child"},
        {"the commit fails", "NO", "COMMIT"},
    };
    auto other = secondConnection();
    int written = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataStore ds;
        ASSERT_EQ(ds.create(child), 1) << ds.lastError().toStdString();
        ds.setTransObject(&db());
        ds.insertRow(0);
        ds.setItem(1, "fds_bm", QStringLiteral("C1"));
        ds.setItem(1, "fds_fee", QStringLiteral("A1"));
        ds.insertRow(0);
        ds.setItem(2, "fds_bm", QString::fromLatin1(c.secondFee ? "C2" : "C1"));   // the key twice
        ds.setItem(2, "fds_fee", QString::fromLatin1(c.secondFee ? c.secondFee : "A2"));
        int told = 0;
        ds.onDbError = [&](const DbError &e) {
            ++told;
            EXPECT_FALSE(db().inTransaction()) << "told inside the save's transaction";
            EXPECT_TRUE(e.sql.startsWith(QLatin1String(c.failing))) << e.sql.toStdString();
            EXPECT_EQ(db().SQLCode, -1);
            // Another workstation writes while the box stands.
            EXPECT_EQ(other->execute("insert into tb_ds_lx values (?, ?)", {QStringLiteral("X%1").arg(++written), QStringLiteral("x")}), 0)
                << other->SQLErrText.toStdString();
        };
        EXPECT_EQ(ds.update(), -1);
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(db().SQLCode, -1);
        EXPECT_FALSE(db().SQLErrText.isEmpty());
        EXPECT_EQ(other->selectValue("select count(*) from tb_ds_child").toInt(), 0);
        EXPECT_EQ(ds.modifiedCount(), 2) << "the rows wait to be saved again";
    }
}

TEST_F(DataStoreDb, LayoutFromTextHoldsOneSelectAndReadsReadOnly)
{
    DataStore ds;
    QString layout = feeLayout();
    EXPECT_EQ(ds.create(QString(layout).replace("select fds_bm", "delete from tb_ds_fee; select fds_bm")), -1);
    EXPECT_EQ(ds.create(QString(layout).replace("from tb_ds_fee order by fds_bm\"", "from tb_ds_fee order by fds_bm; delete from tb_ds_fee\"")), -1);

    ASSERT_EQ(ds.create(layout), 1) << ds.lastError().toStdString();
    ds.setTransObject(&db());
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().execute("update tb_ds_fee set fds_lx = 'X' where fds_bm = 'A3'"), 0);
    EXPECT_EQ(ds.retrieve(), 3) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemString(3, "fds_lx"), "X");
    // The open work goes on and the connection writes again after the read.
    ASSERT_EQ(db().execute("update tb_ds_fee set fds_lx = 'Y' where fds_bm = 'A2'"), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().commit(), 0);
    EXPECT_EQ(db().selectValue("select fds_lx || fds_bm from tb_ds_fee where fds_bm = 'A2'").toString(), "YA2");
}

TEST_F(DataStoreDb, PlainMarksOfTheSelectTakeTheBoundValues)
{
    DataStore ds;
    open(ds);
    ASSERT_EQ(ds.setSQLSelect("select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_ds_fee "
                              "where fds_lx = ? and fds_bm <> '?' order by fds_bm"), 1) << ds.lastError().toStdString();
    ds.setSelectValues({QStringLiteral("W' or '1' = '1")});
    EXPECT_EQ(ds.retrieve(), 0);
    ds.setSelectValues({QStringLiteral("W")});
    EXPECT_EQ(ds.retrieve(), 2);
    ds.setSelectValues({});
    EXPECT_EQ(ds.retrieve(), -1);
    EXPECT_FALSE(ds.lastError().isEmpty());
}

TEST_F(DataStoreDb, RowChangedByAnotherUserFailsByTheWhereRule)
{
    struct Case {
        const char *name;
        int where;
        int result;
    };
    // The other user changed the amount; this store changed the type.
    const Case cases[] = {{"key_only", 0, 1}, {"key_and_updatable", 1, -1}, {"key_and_modified", 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("update tb_ds_fee set fdn_je = 10.50, fds_lx = 'W' where fds_bm = 'A1'"), 0);
        DataStore ds;
        open(ds, c.where);
        auto other = secondConnection();
        ASSERT_EQ(other->execute("update tb_ds_fee set fdn_je = 12.00 where fds_bm = 'A1'"), 0) << other->SQLErrText.toStdString();
        ds.setItem(1, "fds_lx", QStringLiteral("E"));
        EXPECT_EQ(ds.update(), c.result);
        if (c.result == -1) {
            EXPECT_EQ(ds.dbError().text, "该行在检索之后已被修改或删除，不能保存");
            EXPECT_EQ(db().SQLCode, -1);
            EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::DataModified);
        }
    }
}

// Rows of one save share the text of their shape, each with its own values: a WHERE compares what
// each row was read with (a null as IS NULL), whatever it was changed to since and however often.
TEST_F(DataStoreDb, EachRowOfASaveIsFoundByItsOwnOriginals)
{
    ASSERT_EQ(db().execute("update tb_ds_fee set fds_lx = null where fds_bm = 'A2'"), 0);
    DataStore ds;
    open(ds, 2);
    QStringList sent;
    ds.onSqlPreview = [&](SqlRequest, SqlKind, const QString &sql, Buffer, int) {
        sent << sql;
        return 0;
    };
    ds.setItem(1, "fdn_je", Decimal::fromString("11.00"));
    ds.setItem(1, "fdn_je", Decimal::fromString("12.00"));
    ds.setItem(2, "fds_lx", QStringLiteral("W"));
    ds.setItem(3, "fdn_je", Decimal::fromString("31.00"));
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    const QString amount = QStringLiteral("UPDATE tb_ds_fee SET fdn_je = ? WHERE fds_bm = ? AND fdn_je = ?");
    EXPECT_EQ(sent, (QStringList{amount, QStringLiteral("UPDATE tb_ds_fee SET fds_lx = ? WHERE fds_bm = ? AND fds_lx IS NULL"),
                                 amount}));
    EXPECT_EQ(table(), (QStringList{"A1:W:12.00", "A2:W:20.25", "A3:W:31.00"}));

    // Every column counted as changed, then one changed for real: still found by what was read.
    sent.clear();
    ASSERT_EQ(ds.setItemStatus(2, 0, Buffer::Primary, ItemStatus::DataModified), 1);
    ds.setItem(2, "fdn_je", Decimal::fromString("21.00"));
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].endsWith(QStringLiteral("WHERE fds_bm = ? AND fds_lx = ? AND fdn_je = ? AND fdn_sl = ? AND fdt_rq = ?")))
        << sent[0].toStdString();
    EXPECT_EQ(table(), (QStringList{"A1:W:12.00", "A2:W:21.00", "A3:W:31.00"}));

    // Another user changed the third row's amount: the save of both rows is refused whole.
    auto other = secondConnection();
    ASSERT_EQ(other->execute("update tb_ds_fee set fdn_je = 40.00 where fds_bm = 'A3'"), 0) << other->SQLErrText.toStdString();
    ds.setItem(1, "fdn_je", Decimal::fromString("13.00"));
    ds.setItem(3, "fdn_je", Decimal::fromString("32.00"));
    EXPECT_EQ(ds.update(), -1);
    EXPECT_EQ(ds.dbError().text, "该行在检索之后已被修改或删除，不能保存");
    EXPECT_EQ(table(), (QStringList{"A1:W:12.00", "A2:W:21.00", "A3:W:40.00"}));
}

TEST_F(DataStoreDb, UpdateWithoutResettingFlagsWritesAgainAfterARollback)
{
    DataStore ds;
    open(ds);
    ds.setItem(1, "fdn_je", Decimal::fromString("1.00"));
    const int n = ds.insertRow(0);
    ds.setItem(n, "fds_bm", QStringLiteral("B1"));

    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(ds.update(true, false), 1);
    EXPECT_EQ(ds.getItemStatus(n, 0), ItemStatus::NewModified);
    db().rollback();
    EXPECT_EQ(table().size(), 3);

    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(ds.update(true, false), 1) << ds.dbError().text.toStdString();
    ASSERT_EQ(db().commit(), 0);
    ds.resetUpdate();
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(table(), (QStringList{"A1:W:1.00", "A2:E:20.25", "A3:W:30.00", "B1::0.00"}));
}

TEST_F(DataStoreDb, DropDownChildIsRetrievedOnItsOwnTransaction)
{
    DataStore ds;
    open(ds);
    // The parent's retrieve filled the child with the parent's transaction.
    DataStore *child = nullptr;
    ASSERT_EQ(ds.getChild("FDS_LX", child), 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->rowCount(), 2);
    EXPECT_EQ(ds.getItemText(1, "fds_lx"), QString::fromUtf8("水费"));
    EXPECT_EQ(ds.getItemText(2, "fds_lx"), QString::fromUtf8("电费"));

    auto other = secondConnection();
    other->execute("insert into tb_ds_lx values ('G', ?)", {QString::fromUtf8("燃气费")});
    child->setTransObject(other.get());
    ASSERT_EQ(child->retrieve(), 3);
    const int empty = child->insertRow(0);
    EXPECT_EQ(child->rowCount(), 4);
    child->setItem(empty, "fds_mc", QStringLiteral(""));
    ds.setItem(1, "fds_lx", QStringLiteral("G"));
    EXPECT_EQ(ds.getItemText(1, "fds_lx"), QString::fromUtf8("燃气费"));

    DataStore *none = nullptr;
    EXPECT_EQ(ds.getChild("fds_bm", none), -1);
    EXPECT_EQ(none, nullptr);
}

TEST_F(DataStoreDb, RefusedSelectLeavesTheStoreAsItWas)
{
    DataStore ds;
    open(ds);
    const QString before = ds.getSQLSelect();
    struct Case {
        const char *name;
        const char *sql;
    };
    const Case refused[] = {
        {"not_a_select", "delete from tb_ds_fee"},
        {"two_statements", "select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_ds_fee; delete from tb_ds_fee"},
        {"too_few_columns", "select fds_bm from tb_ds_fee"},
        {"unknown_table", "select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_no_such"},
        {"unknown_argument", "select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_ds_fee where fds_lx = :as_nobody"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ds.setSQLSelect(QString::fromLatin1(c.sql)), -1);
        EXPECT_EQ(ds.getSQLSelect(), before);
        EXPECT_EQ(ds.rowCount(), 3);
    }
    ASSERT_EQ(ds.setSQLSelect("select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_ds_fee where fds_lx = 'E'"), 1)
        << ds.lastError().toStdString();
    EXPECT_EQ(ds.retrieve(), 1);
    EXPECT_EQ(ds.getItemString(1, "fds_bm"), "A2");
}

TEST_F(DataStoreDb, ReselectRowReadsWhatAnotherConnectionWrote)
{
    DataStore ds;
    open(ds);
    ds.setItem(1, "fds_lx", QStringLiteral("E"));   // dropped: the row comes back as stored
    auto other = secondConnection();
    ASSERT_EQ(other->execute("update tb_ds_fee set fdn_je = 12.00, fdn_sl = 7 where fds_bm = 'A1'"), 0) << other->SQLErrText.toStdString();
    ASSERT_EQ(other->execute("delete from tb_ds_fee where fds_bm = 'A2'"), 0);

    ASSERT_EQ(ds.reselectRow(1), 1) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemNumber(1, "fdn_je"), Decimal::fromString("12.00"));
    EXPECT_EQ(ds.getItemNumber(1, "fdn_sl"), Decimal(7));
    EXPECT_EQ(ds.getItemString(1, "fds_lx"), "W");
    EXPECT_EQ(ds.getItemDateTime(1, "fdt_rq"), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds.modifiedCount(), 0);

    // A row another user deleted stays as it was, and says so.
    EXPECT_EQ(ds.reselectRow(2), -1);
    EXPECT_EQ(ds.getItemString(2, "fds_bm"), "A2");
    EXPECT_EQ(ds.rowCount(), 3);
    const int added = ds.insertRow(0);
    EXPECT_EQ(ds.reselectRow(added), -1);
}

TEST_F(DataStoreDb, ReselectRowUsesTheLastArgumentsAndFindsColumnsByPosition)
{
    // The SELECT names its columns otherwise than the layout does.
    DataStore ds;
    ASSERT_EQ(ds.create("table(column=(type=char(10) key=yes name=fds_bm dbname=\"tb_ds_fee.fds_bm\" )\n"
                        "column=(type=decimal(2) name=fdn_je dbname=\"tb_ds_fee.fdn_je\" )\n"
                        "retrieve=\"select fds_bm as code, fdn_je as amount from tb_ds_fee where fds_lx = :as_lx order by 1\" "
                        "arguments=((\"as_lx\", string)) )"), 1);
    ds.setTransObject(&db());
    ASSERT_EQ(ds.retrieve(QStringLiteral("W")), 2);
    auto other = secondConnection();
    ASSERT_EQ(other->execute("update tb_ds_fee set fdn_je = 31.00 where fds_bm = 'A3'"), 0);
    ASSERT_EQ(ds.reselectRow(2), 1) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemNumber(2, "fdn_je"), Decimal::fromString("31.00"));
    // Out of the retrieval's condition now: no longer found by it.
    ASSERT_EQ(other->execute("update tb_ds_fee set fds_lx = 'E' where fds_bm = 'A1'"), 0);
    EXPECT_EQ(ds.reselectRow(1), -1);
}

TEST_F(DataStoreDb, ASelectFromOutsideIsReselectedReadOnlyAsItIsRetrieved)
{
    // While each row is read the connection is read-only: PostgreSQL says so when asked (the outside
    // SELECT itself may not call current_setting), and on SQLite a write tried then is refused.
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    registerLayout("d_ds_fee", feeLayout(), Registration::Replace);
    DataStore ds;
    ASSERT_EQ(ds.setDataObject("d_ds_fee"), 1) << ds.lastError().toStdString();
    ds.setTransObject(&db());
    ASSERT_EQ(ds.setSQLSelect("select fds_bm, 'on' as fds_lx, fdn_je, fdn_sl, fdt_rq from tb_ds_fee order by fds_bm"), 1)
        << ds.lastError().toStdString();
    int writes = 0, refused = 0;
    const auto tryWrite = [&] {
        ++writes;
        if (pg ? db().selectValue("select current_setting('transaction_read_only')").toString() == u"on"
               : db().execute("update tb_ds_fee set fdn_sl = 8 where fds_bm = 'A1'") == -1)
            ++refused;
    };
    ds.onRetrieveRow = [&](int) {
        tryWrite();
        return 0;
    };
    ds.onSqlPreview = [&](SqlRequest request, SqlKind, const QString &, Buffer, int) {
        if (request == SqlRequest::ReselectRow)
            tryWrite();
        return 0;
    };
    ASSERT_EQ(ds.retrieve(), 3) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemString(1, "fds_lx"), "on");
    ds.setItem(1, "fds_lx", QStringLiteral("E"));
    ASSERT_EQ(ds.reselectRow(1), 1) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemString(1, "fds_lx"), "on");
    EXPECT_EQ(refused, writes);
    EXPECT_EQ(writes, 4);
    ds.onRetrieveRow = nullptr;
    ds.onSqlPreview = nullptr;
    EXPECT_EQ(db().execute("update tb_ds_fee set fdn_sl = 9 where fds_bm = 'A1'"), 0) << db().SQLErrText.toStdString();
}

TEST_F(DataStoreDb, LikeAndRowStatusFilterAndFindRetrievedRows)
{
    ASSERT_EQ(db().execute("update tb_ds_fee set fds_lx = ? where fds_bm = 'A2'", {QString::fromUtf8("电费_夜")}), 0);
    DataStore ds;
    open(ds);
    const int added = ds.insertRow(0);
    ds.setItem(added, "fds_bm", QStringLiteral("B1"));
    ds.setItem(added, "fds_lx", QString::fromUtf8("电费"));
    ds.setItem(1, "fdn_sl", 9);

    struct Case {
        const char *name;
        const char *filter;
        QStringList codes;
    };
    const Case cases[] = {
        {"prefix", "fds_bm like 'A%'", {"A1", "A2", "A3"}},
        {"chinese_prefix", "fds_lx like '电%'", {"A2", "B1"}},
        {"one_character", "fds_lx like '电_'", {"B1"}},
        {"not_like", "fds_bm not like '%1'", {"A2", "A3"}},
        {"new_rows", "isRowNew()", {"B1"}},
        {"modified_rows", "isRowModified() and not isRowNew()", {"A1"}},
        {"untouched_rows", "not isRowModified()", {"A2", "A3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ds.setFilter(QString::fromUtf8(c.filter)), 1) << ds.lastError().toStdString();
        ASSERT_EQ(ds.filter(), 1);
        QStringList codes;
        for (int r = 1; r <= ds.rowCount(); ++r)
            codes << ds.getItemString(r, "fds_bm");
        codes.sort();
        EXPECT_EQ(codes, c.codes);
    }
    ds.setFilter(QString());
    ds.filter();
    ds.setSort("fds_bm a");
    ds.sort();
    EXPECT_EQ(ds.find(QString::fromUtf8("fds_lx like '%夜'"), 1, ds.rowCount()), 2);
    EXPECT_EQ(ds.find("isRowNew()", 1, ds.rowCount()), 4);
}

TEST_F(DataStoreDb, DropDownOfStoredRowsShowsTheirTextsAndIsNeverRetrieved)
{
    registerLayout("ddw_ds_codes", QString::fromUtf8("table(column=(type=char(10) name=code dbname=\"code\" )\n"
                                                     "column=(type=char(20) name=text dbname=\"text\" ) )\n"
                                                     "data((\"W\", \"水费\") (\"E\", \"电费\"))"));
    DataStore ds;
    ASSERT_EQ(ds.create("table(column=(type=char(10) key=yes name=fds_bm dbname=\"tb_ds_fee.fds_bm\" )\n"
                        "column=(type=char(10) name=fds_lx dbname=\"tb_ds_fee.fds_lx\" )\n"
                        "retrieve=\"select fds_bm, fds_lx from tb_ds_fee order by fds_bm\" )\n"
                        "column(name=fds_lx band=detail id=2 dddw.name=\"ddw_ds_codes\" dddw.datacolumn=code dddw.displaycolumn=text )\n"),
              1);
    ds.setTransObject(&db());
    ASSERT_EQ(ds.retrieve(), 3);
    EXPECT_EQ(ds.getItemText(1, "fds_lx"), QString::fromUtf8("水费"));
    EXPECT_EQ(ds.getItemText(2, "fds_lx"), QString::fromUtf8("电费"));
    DataStore *child = nullptr;
    ASSERT_EQ(ds.getChild("fds_lx", child), 1);
    child->setTransObject(&db());
    EXPECT_EQ(child->retrieve(), -1);   // nothing to retrieve with: the rows stay
    EXPECT_EQ(child->rowCount(), 2);
}

TEST_F(DataStoreDb, RetrieveRowStopsTheRetrieveWhenItAnswersOne)
{
    DataStore ds;
    open(ds);
    QStringList seen;
    ds.onRetrieveRow = [&](int row) {
        seen << ds.getItemString(row, "fds_bm");
        return row == 2 ? 1 : 0;
    };
    int ended = -1;
    ds.onRetrieveEnd = [&](int rows) { ended = rows; };
    EXPECT_EQ(ds.retrieve(), 2);
    EXPECT_EQ(seen, (QStringList{"A1", "A2"}));
    EXPECT_EQ(ended, 2);
}

TEST_F(DataStoreDb, SqlPreviewSeesEveryStatementAndMayStopOrSkipIt)
{
    DataStore ds;
    open(ds);
    struct Seen {
        SqlRequest request;
        SqlKind kind;
        Buffer buffer;
        int row;
        bool hasMark;
    };
    std::vector<Seen> seen;
    int answer = 0;
    ds.onSqlPreview = [&](SqlRequest request, SqlKind kind, const QString &sql, Buffer buffer, int row) {
        seen.push_back({request, kind, buffer, row, sql.contains(u'?')});
        return answer;
    };
    ds.deleteRow(3);
    ds.setItem(1, "fdn_je", Decimal::fromString("1.00"));
    const int added = ds.insertRow(0);
    ds.setItem(added, "fds_bm", QStringLiteral("B1"));
    ASSERT_EQ(ds.update(false, false), 1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, SqlKind::Delete);
    EXPECT_EQ(seen[0].buffer, Buffer::Delete);
    EXPECT_EQ(seen[1].kind, SqlKind::Update);
    EXPECT_EQ(seen[1].row, 1);
    EXPECT_EQ(seen[2].kind, SqlKind::Insert);
    EXPECT_EQ(seen[2].row, added);
    for (const Seen &s : seen) {
        EXPECT_EQ(s.request, SqlRequest::Update);
        EXPECT_TRUE(s.hasMark);   // values are bound, never in the text
    }
    EXPECT_EQ(table(), (QStringList{"A1:W:1.00", "A2:E:20.25", "B1::0.00"}));

    // Stopped: nothing more is written, and the update says it failed.
    ds.setItem(2, "fdn_je", Decimal::fromString("2.00"));
    answer = 1;
    EXPECT_EQ(ds.update(false, true), -1);
    EXPECT_EQ(table(), (QStringList{"A1:W:1.00", "A2:E:20.25", "B1::0.00"}));
    // Skipped: the statement is not sent, the rest goes on.
    answer = 2;
    EXPECT_EQ(ds.update(false, true), 1);
    EXPECT_EQ(table(), (QStringList{"A1:W:1.00", "A2:E:20.25", "B1::0.00"}));

    seen.clear();
    answer = 1;
    EXPECT_EQ(ds.retrieve(), -1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].request, SqlRequest::Retrieve);
    EXPECT_EQ(seen[0].kind, SqlKind::Select);
    EXPECT_EQ(ds.rowCount(), 3);   // a stopped retrieve leaves the rows alone
    answer = 0;
    EXPECT_EQ(ds.reselectRow(1), 1);
    EXPECT_EQ(seen.back().request, SqlRequest::ReselectRow);
    EXPECT_EQ(seen.back().row, 1);
}

TEST_F(DataStoreDb, KeysTheDatabaseGivesAreWrittenBackIntoTheRows)
{
    for (const QString &stmt : Schema::split(Schema::translate(
             QStringLiteral("create table tb_ds_log (fdn_sno identity, fds_memo varchar(10) not null)"), db().dbms())))
        ASSERT_EQ(db().execute(stmt), 0) << db().SQLErrText.toStdString();
    DataStore ds;
    ASSERT_EQ(ds.create(QStringLiteral(
                  "table(column=(type=long update=yes updatewhereclause=yes key=yes identity=yes name=fdn_sno dbname=\"tb_ds_log.fdn_sno\" )\n"
                  "column=(type=char(10) update=yes updatewhereclause=yes name=fds_memo dbname=\"tb_ds_log.fds_memo\" )\n"
                  "retrieve=\"select fdn_sno, fds_memo from tb_ds_log order by fdn_sno\" update=\"tb_ds_log\" updatewhere=0 )\n")),
              1)
        << ds.lastError().toStdString();
    ds.setTransObject(&db());
    auto memos = [&](std::initializer_list<const char *> texts) {
        for (const char *text : texts)
            ds.setItem(ds.insertRow(0), "fds_memo", text ? QVariant(QString::fromUtf8(text)) : QVariant());
    };

    // A failed save gives back the keys it was given: the retry asks the database again.
    memos({"登录系统", nullptr});
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.getItemString(1, "fdn_sno").isEmpty());
    ds.setItem(2, "fds_memo", QStringLiteral("退出系统"));
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();

    memos({"登录系统"});
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    QStringList inRows, inTable;
    for (int r = 1; r <= ds.rowCount(); ++r) {
        EXPECT_EQ(ds.getItemStatus(r, 0), ItemStatus::NotModified) << r;
        inRows << ds.getItemString(r, "fdn_sno") + u':' + ds.getItemString(r, "fds_memo");
    }
    auto c = db().open(QStringLiteral("select fdn_sno, fds_memo from tb_ds_log order by fdn_sno"));
    while (c->fetch() == 0)
        inTable << c->value(0).toString() + u':' + c->value(1).toString();
    EXPECT_EQ(inTable.size(), 3);
    EXPECT_EQ(inRows, inTable);
    EXPECT_NE(inTable[0].section(u':', 0, 0), inTable[2].section(u':', 0, 0));

    // The key written back finds the row again.
    ds.setItem(3, "fds_memo", QStringLiteral("改过"));
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select fds_memo from tb_ds_log where fdn_sno = ?"),
                               {ds.getItemNumber(3, "fdn_sno").toLongLong()})
                  .toString(),
              QStringLiteral("改过"));
}

TEST_F(DataStoreDb, ARealBeyondTheDecimalRangeFailsTheRetrieveWithAMessage)
{
    if (db().dbms() != Dbms::SQLite)
        GTEST_SKIP() << "a numeric column of PostgreSQL refuses such a value when it is written";
    DataStore ds;
    open(ds);
    const char *values[] = {"1e300", "9e999", "-1e38", "1e36"};   // 1e36 needs 39 digits at scale 2
    for (const char *v : values) {
        SCOPED_TRACE(v);
        ASSERT_EQ(db().execute(QStringLiteral("update tb_ds_fee set fdn_je = %1 where fds_bm = 'A2'").arg(v)), 0)
            << db().SQLErrText.toStdString();
        EXPECT_EQ(ds.retrieve(), -1);
        EXPECT_TRUE(ds.lastError().contains("fdn_je")) << ds.lastError().toStdString();
        EXPECT_TRUE(ds.lastError().contains(QStringLiteral("超出了数值的范围"))) << ds.lastError().toStdString();
    }
    ASSERT_EQ(db().execute("update tb_ds_fee set fdn_je = 1e17 where fds_bm = 'A2'"), 0);
    EXPECT_EQ(ds.retrieve(), 3) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemNumber(2, "fdn_je"), "100000000000000000.00"_d);
}

// Every kind of cell comes in as the column's value over a read long enough to fill several
// blocks of cells, and keeps it while rows of those blocks are deleted, moved to another store,
// filtered out and copied, and after the store that read them is gone.
TEST_F(DataStoreDb, RetrievedCellsKeepTheirValuesAcrossBlocksAndStores)
{
    ASSERT_EQ(db().execute("create table tb_ds_cells (fds_bm varchar(10) not null primary key, fds_mc varchar(2000), "
                           "fdn_je numeric(12,2), fdn_sl integer, fdd_rq date, fdt_rq timestamp)"), 0)
        << db().SQLErrText.toStdString();
    const QString longText = QString::fromUtf8("长文本").repeated(400) + QStringLiteral("end");
    struct Case {
        const char *name;
        QVariant text, amount, count, date, stamp;
    };
    const Case cases[] = {
        {"nulls", {}, {}, {}, {}, {}},
        {"empty text, zero at scale", QString(""), QVariant::fromValue(Decimal::fromString("0.00")), 0,
         QDate(2024, 1, 1), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        {"negative amount, a leap day", QStringLiteral("W"), QVariant::fromValue(Decimal::fromString("-12.30")), -7,
         QDate(2024, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {"large amount, the year's end", QString::fromUtf8("水费"), QVariant::fromValue(Decimal::fromString("9999999999.99")),
         2147483647, QDate(1999, 12, 31), QDateTime(QDate(1999, 12, 31), QTime(12, 0))},
        {"long text", longText, QVariant::fromValue(Decimal::fromString("0.05")), 1, QDate(2030, 6, 15),
         QDateTime(QDate(2030, 6, 15), QTime(8, 30, 15))},
    };
    const int n = 1500;
    const auto code = [](int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); };
    ASSERT_EQ(db().execute("begin"), 0);
    for (int i = 0; i < n; ++i) {
        const Case &c = cases[i % std::size(cases)];
        ASSERT_EQ(db().execute("insert into tb_ds_cells values (?, ?, ?, ?, ?, ?)", {code(i), c.text, c.amount, c.count, c.date, c.stamp}), 0)
            << db().SQLErrText.toStdString();
    }
    ASSERT_EQ(db().execute("commit"), 0);

    const QString layout = QStringLiteral(
        "table(column=(type=char(10) key=yes name=fds_bm dbname=\"fds_bm\" )\n"
        "column=(type=char(2000) name=fds_mc dbname=\"fds_mc\" )\n"
        "column=(type=decimal(2) name=fdn_je dbname=\"fdn_je\" )\n"
        "column=(type=long name=fdn_sl dbname=\"fdn_sl\" )\n"
        "column=(type=date name=fdd_rq dbname=\"fdd_rq\" )\n"
        "column=(type=datetime name=fdt_rq dbname=\"fdt_rq\" )\n"
        "retrieve=\"select fds_bm, fds_mc, fdn_je, fdn_sl, fdd_rq, fdt_rq from tb_ds_cells order by fds_bm\" )\n");
    // Row `row` of `ds` holds the values of row `i` as written.
    const auto holds = [&](const DataStore &ds, int row, int i, Buffer b) {
        const Case &c = cases[i % std::size(cases)];
        SCOPED_TRACE(std::string(c.name) + " at " + code(i).toStdString());
        EXPECT_EQ(ds.getItem(row, 1, b).toString(), code(i));
        const QVariant text = ds.getItem(row, 2, b);
        EXPECT_EQ(text.isNull(), c.text.isNull());
        EXPECT_EQ(text.toString(), c.text.toString());
        const QVariant amount = ds.getItem(row, 3, b);
        ASSERT_EQ(amount.isNull(), c.amount.isNull());
        if (!c.amount.isNull()) {
            ASSERT_EQ(amount.metaType(), QMetaType::fromType<Decimal>());
            EXPECT_EQ(amount.value<Decimal>().toString(), c.amount.value<Decimal>().toString());
            EXPECT_EQ(amount.value<Decimal>().scale(), 2);
        }
        const QVariant count = ds.getItem(row, 4, b);
        ASSERT_EQ(count.isNull(), c.count.isNull());
        if (!c.count.isNull()) {
            EXPECT_EQ(count.value<Decimal>(), Decimal(c.count.toLongLong()));
        }
        EXPECT_EQ(ds.getItem(row, 5, b).toDate(), c.date.toDate());
        EXPECT_EQ(ds.getItem(row, 6, b).toDateTime(), c.stamp.toDateTime());
    };

    DataStore copy;
    ASSERT_EQ(copy.create(layout), 1);
    DataStore moved;
    ASSERT_EQ(moved.create(layout), 1);
    {
        DataStore ds;
        ASSERT_EQ(ds.create(layout), 1);
        ds.setTransObject(&db());
        ASSERT_EQ(ds.retrieve(), n) << ds.lastError().toStdString();
        for (int i = 0; i < n; ++i)
            holds(ds, i + 1, i, Buffer::Primary);
        // Rows 0..99 deleted, 100..199 moved away, the rest but the amounts' nulls filtered out.
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(ds.deleteRow(1), 1);
        ASSERT_EQ(ds.rowsMove(1, 100, Buffer::Primary, &moved, 1, Buffer::Primary), 1);
        ASSERT_EQ(ds.setFilter("isnull(fdn_je)"), 1);
        ASSERT_EQ(ds.filter(), 1);
        ASSERT_EQ(ds.rowCount(), (n - 200) / int(std::size(cases)));
        ASSERT_EQ(ds.rowsCopy(1, ds.filteredCount(), Buffer::Filter, &copy, 1, Buffer::Primary), 1);
        holds(ds, 1, 200, Buffer::Primary);
        holds(ds, 1, 0, Buffer::Delete);
    }
    ASSERT_EQ(moved.rowCount(), 100);
    for (int i = 0; i < 100; ++i)
        holds(moved, i + 1, 100 + i, Buffer::Primary);
    ASSERT_EQ(copy.rowCount(), (n - 200) - (n - 200) / int(std::size(cases)));
    for (int row = 1, i = 200; i < n; ++i)
        if (i % std::size(cases) != 0)
            holds(copy, row++, i, Buffer::Primary);
}

// A save of many rows inside the caller's transaction that fails in the middle: what it wrote before
// the failing row stays, nothing after it, the transaction goes on, and the error names that row,
// whether the statements go one at a time (a script previews each) or together. The statements go
// together in runs of a few hundred: a failure in the second run, and a statement failing after an
// update that found no row (the server goes on after it), are cases of their own.
TEST_F(DataStoreDb, AFailedSaveOfManyRowsKeepsTheRowsBeforeItsFailureAndTheTransaction)
{
    constexpr int Extra = 300;   // B001..B300 after A1..A3
    for (int i = 1; i <= Extra; ++i)
        ASSERT_EQ(db().execute("insert into tb_ds_fee (fds_bm, fds_lx, fdn_je, fdn_sl) values (?, 'W', 1.00, ?)",
                               {QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), i}), 0)
            << db().SQLErrText.toStdString();
    enum class Fault { None, ChangedByAnother, DuplicateKey, AmountTooLarge };
    const struct {
        const char *name;
        int failing;          // the B row told
        Fault fault;
        int laterFailing;     // a B row failing after it as well, 0 when none
        Fault laterFault;
    } cases[] = {
        {"changed_by_another", 150, Fault::ChangedByAnother, 0, Fault::None},
        {"duplicate_key", 150, Fault::DuplicateKey, 0, Fault::None},
        {"amount_too_large", 150, Fault::AmountTooLarge, 0, Fault::None},
        {"changed_by_another_in_the_second_run", 280, Fault::ChangedByAnother, 0, Fault::None},
        {"duplicate_key_in_the_second_run", 280, Fault::DuplicateKey, 0, Fault::None},
        {"changed_by_another_then_a_duplicate_key", 150, Fault::ChangedByAnother, 200, Fault::DuplicateKey},
    };
    for (const auto &c : cases) {
        const int failingRow = 3 + c.failing;
        const QString failingCode = QStringLiteral("B%1").arg(c.failing, 3, 10, QLatin1Char('0'));
        DbError toldOneAtATime;
        for (const bool previewed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (previewed ? " one at a time" : " together"));
            ASSERT_EQ(db().execute("update tb_ds_fee set fds_lx = 'W', fdn_je = case fds_bm when 'A1' then 10.50 when 'A2' then 20.25 "
                                   "when 'A3' then 30.00 else 1.00 end"), 0) << db().SQLErrText.toStdString();
            DataStore ds;
            ASSERT_EQ(ds.create(feeLayout()), 1);
            ds.setTransObject(&db());
            ASSERT_EQ(ds.retrieve(), 3 + Extra);
            int previews = 0;
            if (previewed)
                ds.onSqlPreview = [&](SqlRequest, SqlKind, const QString &, Buffer, int) { return ++previews, 0; };
            if (c.fault == Fault::ChangedByAnother) {
                auto other = secondConnection();
                ASSERT_EQ(other->execute("update tb_ds_fee set fdn_je = 5.00 where fds_bm = ?", {failingCode}), 0)
                    << other->SQLErrText.toStdString();
            }
            ASSERT_EQ(db().begin(), 0) << db().SQLErrText.toStdString();
            for (int r = 1; r <= ds.rowCount(); ++r)
                ds.setItem(r, "fdn_je", ds.getItemNumber(r, "fdn_je") + Decimal::fromString("1.00"));
            for (const auto &[row, fault] : {std::pair{failingRow, c.fault}, std::pair{3 + c.laterFailing, c.laterFault}}) {
                if (fault == Fault::DuplicateKey)
                    ds.setItem(row, "fds_bm", QStringLiteral("A1"));
                if (fault == Fault::AmountTooLarge)
                    ds.setItem(row, "fdn_je", Decimal::fromString("12345678901.00"));
            }
            EXPECT_EQ(ds.update(), -1);
            EXPECT_EQ(ds.dbError().row, failingRow);
            EXPECT_EQ(ds.dbError().buffer, Buffer::Primary);
            if (c.fault == Fault::ChangedByAnother)
                EXPECT_EQ(ds.dbError().text.toStdString(), "该行在检索之后已被修改或删除，不能保存");
            else
                EXPECT_FALSE(ds.dbError().text.isEmpty());
            EXPECT_EQ(previews, previewed ? failingRow : 0);
            if (previewed) {
                toldOneAtATime = ds.dbError();
            } else {
                EXPECT_EQ(ds.dbError().text, toldOneAtATime.text);
                EXPECT_EQ(ds.dbError().code, toldOneAtATime.code);
                EXPECT_EQ(ds.dbError().sql, toldOneAtATime.sql);
            }
            // The transaction goes on: a statement after the failure, then the commit.
            ASSERT_EQ(db().execute("update tb_ds_fee set fds_lx = 'Z' where fds_bm = 'B300'"), 0) << db().SQLErrText.toStdString();
            ASSERT_EQ(db().commit(), 0) << db().SQLErrText.toStdString();
            QStringList expected{"A1:W:11.50", "A2:W:21.25", "A3:W:31.00"};
            for (int i = 1; i <= Extra; ++i)
                expected << QStringLiteral("B%1:%2:%3")
                                .arg(i, 3, 10, QLatin1Char('0'))
                                .arg(i == Extra ? "Z" : "W",
                                     i < c.failing                                            ? "2.00"
                                     : i == c.failing && c.fault == Fault::ChangedByAnother ? "5.00"
                                                                                            : "1.00");
            QStringList stored;
            auto other = secondConnection();
            auto rows = other->open("select fds_bm, fds_lx, fdn_je from tb_ds_fee order by fds_bm");
            while (rows->fetch() == 0)
                stored << QStringLiteral("%1:%2:%3").arg(rows->value(0).toString(), rows->value(1).toString(),
                                                         Decimal::fromVariant(rows->value(2)).value_or(Decimal()).toString(2));
            ASSERT_EQ(stored.size(), expected.size());
            for (qsizetype i = 0; i < stored.size(); ++i)
                EXPECT_EQ(stored[i].toStdString(), expected[i].toStdString());
        }
    }
}

// A serializable save that meets a row another connection changed since its transaction began fails
// at that row with the server's serialization failure, however its statements go; the connection then
// takes the next attempt, which stores every row, as a save run again after such a refusal does.
TEST_F(DataStoreDb, ASerializationFailureInTheMiddleOfASaveLeavesTheConnectionReadyForTheNextAttempt)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "a SQLite transaction holds the write lock: no other connection changes a row meanwhile";
    constexpr int Extra = 300, Failing = 150;
    for (int i = 1; i <= Extra; ++i)
        ASSERT_EQ(db().execute("insert into tb_ds_fee (fds_bm, fds_lx, fdn_je, fdn_sl) values (?, 'W', 1.00, ?)",
                               {QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), i}), 0)
            << db().SQLErrText.toStdString();
    for (const bool previewed : {true, false}) {
        SCOPED_TRACE(previewed ? "one at a time" : "together");
        ASSERT_EQ(db().execute("update tb_ds_fee set fdn_je = 1.00 where fds_bm like 'B%'"), 0) << db().SQLErrText.toStdString();
        DataStore ds;
        ASSERT_EQ(ds.create(feeLayout(0)), 1);   // the key alone in the WHERE: the row is still found
        ds.setTransObject(&db());
        if (previewed)
            ds.onSqlPreview = [](SqlRequest, SqlKind, const QString &, Buffer, int) { return 0; };
        ASSERT_EQ(ds.retrieve(), 3 + Extra);
        ASSERT_EQ(db().begin(QString(), true), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().selectValue("select count(*) from tb_ds_fee").toInt(), 3 + Extra);   // the snapshot is taken
        {
            auto other = secondConnection();
            ASSERT_EQ(other->execute("update tb_ds_fee set fdn_sl = 0 where fds_bm = 'B150'"), 0) << other->SQLErrText.toStdString();
        }
        for (int r = 1; r <= ds.rowCount(); ++r)
            ds.setItem(r, "fdn_je", ds.getItemNumber(r, "fdn_je") + Decimal::fromString("1.00"));
        EXPECT_EQ(ds.update(), -1);
        EXPECT_EQ(ds.dbError().row, 3 + Failing);
        EXPECT_EQ(db().SQLState.toStdString(), "40001");
        ASSERT_EQ(db().rollback(), 0) << db().SQLErrText.toStdString();
        // The next attempt, on the same connection, from the start.
        ASSERT_EQ(ds.retrieve(), 3 + Extra);
        for (int r = 1; r <= ds.rowCount(); ++r)
            ds.setItem(r, "fdn_je", ds.getItemNumber(r, "fdn_je") + Decimal::fromString("1.00"));
        ASSERT_EQ(db().begin(QString(), true), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
        ASSERT_EQ(db().commit(), 0) << db().SQLErrText.toStdString();
        auto other = secondConnection();
        EXPECT_EQ(other->selectValue("select count(*) from tb_ds_fee where fds_bm like 'B%' and fdn_je = 2.00").toInt(), Extra);
        EXPECT_EQ(other->selectValue("select fdn_sl from tb_ds_fee where fds_bm = 'B150'").toInt(), 0);
    }
}
