// The DataStore without a database: rows and statuses, typed items, filter, sort, find, groups
// and computed fields, copying and sharing rows, required columns.

#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

const char *const feeLayout =
    "datawindow(units=0 processing=1 )\nheader(height=60 )\nsummary(height=60 )\nfooter(height=0 )\ndetail(height=64 )\n"
    "group(level=1 header.height=0 trailer.height=60 by=(\"fds_lx\") )\n"
    "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"tb_fee.fds_bm\" )\n"
    "column=(type=char(10) update=yes updatewhereclause=yes name=fds_lx dbname=\"tb_fee.fds_lx\" )\n"
    "column=(type=decimal(2) update=yes updatewhereclause=yes name=fdn_je dbname=\"tb_fee.fdn_je\" )\n"
    "column=(type=long update=yes updatewhereclause=yes initial=\"1\" name=fdn_sl dbname=\"tb_fee.fdn_sl\" )\n"
    "column=(type=datetime update=yes updatewhereclause=yes name=fdt_rq dbname=\"tb_fee.fdt_rq\" )\n"
    "retrieve=\"select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_fee\" update=\"tb_fee\" )\n"
    "column(name=fds_bm band=detail id=1 edit.required=yes )\n"
    "column(name=fds_lx band=detail id=2 values=\"水费~tW/电费~tE/\" ddlb.limit=0 )\n"
    "column(name=fdn_je band=detail id=3 format=\"#,##0.00\" )\n"
    "column(name=fdn_sl band=detail id=4 )\n"
    "compute(name=c_total band=summary expression=\"sum(fdn_je for all)\" )\n"
    "compute(name=c_group band=trailer.1 expression=\"sum(fdn_je for group 1)\" )\n"
    "compute(name=c_line band=detail expression=\"fdn_je * fdn_sl\" )\n"
    "htmltable(border=1 )\n";

struct Fee {
    const char *bm;
    const char *lx;
    const char *je;
    int sl;
};

// A store whose rows count as retrieved: inserted, then the flags reset.
class Fees : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ds.create(QString::fromUtf8(feeLayout)), 1) << ds.lastError().toStdString();
    }
    void fill(std::initializer_list<Fee> fees)
    {
        for (const Fee &f : fees) {
            const int r = ds.insertRow(0);
            ds.setItem(r, "fds_bm", QString::fromUtf8(f.bm));
            ds.setItem(r, "fds_lx", QString::fromUtf8(f.lx));
            ds.setItem(r, "fdn_je", Decimal::fromString(QString::fromLatin1(f.je)));
            ds.setItem(r, "fdn_sl", f.sl);
        }
        ds.resetUpdate();
    }
    QStringList codes(Buffer b = Buffer::Primary) const
    {
        QStringList out;
        const int n = b == Buffer::Primary ? ds.rowCount() : b == Buffer::Filter ? ds.filteredCount() : ds.deletedCount();
        for (int r = 1; r <= n; ++r)
            out << ds.getItemString(r, "fds_bm", b);
        return out;
    }
    DataStore ds;
};

} // namespace

TEST_F(Fees, StatusFollowsInsertEditDeleteAndResetUpdate)
{
    fill({{"A1", "W", "10.00", 1}, {"A2", "E", "20.00", 2}});
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds.modifiedCount(), 0);

    const int n = ds.insertRow(0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ds.getItemStatus(n, 0), ItemStatus::New);
    EXPECT_EQ(ds.getItemNumber(n, "fdn_sl"), 1);   // the column's initial value
    EXPECT_EQ(ds.getItemStatus(n, "fdn_sl"), ItemStatus::NotModified);
    ds.setItem(n, "fds_bm", QStringLiteral("A3"));
    EXPECT_EQ(ds.getItemStatus(n, 0), ItemStatus::NewModified);
    EXPECT_EQ(ds.getItemStatus(n, "fds_bm"), ItemStatus::DataModified);

    ds.setItem(1, "fdn_je", Decimal::fromString("11.5"));
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::DataModified);
    EXPECT_EQ(ds.getItemStatus(1, "fdn_je"), ItemStatus::DataModified);
    EXPECT_EQ(ds.getItemStatus(1, "fds_lx"), ItemStatus::NotModified);
    EXPECT_EQ(ds.getItemString(1, "fdn_je"), "11.50");
    EXPECT_EQ(ds.getItemNumber(1, "fdn_je", Buffer::Primary, true), 10);
    EXPECT_EQ(ds.modifiedCount(), 2);

    // A retrieved row goes to the delete buffer; a new one is simply gone.
    EXPECT_EQ(ds.deleteRow(3), 1);
    EXPECT_EQ(ds.deleteRow(2), 1);
    EXPECT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.deletedCount(), 1);
    EXPECT_EQ(codes(Buffer::Delete), QStringList{"A2"});

    ds.resetUpdate();
    EXPECT_EQ(ds.deletedCount(), 0);
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds.getItemNumber(1, "fdn_je", Buffer::Primary, true), Decimal::fromString("11.5"));
}

TEST_F(Fees, SetItemStatusMovesBetweenStates)
{
    fill({{"A1", "W", "10.00", 1}});
    struct Case {
        const char *name;
        ItemStatus to;
        ItemStatus row;
        ItemStatus item;   // of fdn_je
    };
    const Case cases[] = {
        {"changed", ItemStatus::DataModified, ItemStatus::DataModified, ItemStatus::DataModified},
        {"new_changed", ItemStatus::NewModified, ItemStatus::NewModified, ItemStatus::DataModified},
        {"new", ItemStatus::New, ItemStatus::New, ItemStatus::NotModified},
        {"retrieved", ItemStatus::NotModified, ItemStatus::NotModified, ItemStatus::NotModified},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ds.setItemStatus(1, 0, Buffer::Primary, c.to), 1);
        EXPECT_EQ(ds.getItemStatus(1, 0), c.row);
        EXPECT_EQ(ds.getItemStatus(1, "fdn_je"), c.item);
    }
    EXPECT_EQ(ds.setItemStatus(1, "fdn_je", Buffer::Primary, ItemStatus::DataModified), 1);
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::DataModified);
    EXPECT_EQ(ds.setItemStatus(1, "fdn_je", Buffer::Primary, ItemStatus::NotModified), 1);
    EXPECT_EQ(ds.getItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(ds.setItemStatus(9, 0, Buffer::Primary, ItemStatus::New), -1);
}

TEST_F(Fees, SetItemConvertsToTheColumnType)
{
    fill({{"A1", "W", "10.00", 1}});
    struct Case {
        const char *name;
        const char *column;
        QVariant value;
        int result;
        QVariant stored;
    };
    const Case cases[] = {
        {"decimal_rounds_to_scale", "fdn_je", QVariant::fromValue(Decimal::fromString("2.345")), 1, QVariant::fromValue(Decimal::fromString("2.35"))},
        {"decimal_from_text", "fdn_je", QStringLiteral(" 7.1 "), 1, QVariant::fromValue(Decimal::fromString("7.10"))},
        {"decimal_from_int", "fdn_je", 3, 1, QVariant::fromValue(Decimal::fromString("3.00"))},
        {"decimal_rejects_words", "fdn_je", QStringLiteral("abc"), -1, QVariant::fromValue(Decimal::fromString("3.00"))},
        {"empty_text_is_null", "fdn_je", QStringLiteral(""), 1, QVariant()},
        {"long_from_text", "fdn_sl", QStringLiteral("42"), 1, QVariant::fromValue(Decimal(42))},
        {"char_from_number", "fds_lx", QVariant::fromValue(Decimal::fromString("1.50")), 1, QStringLiteral("1.50")},
        {"datetime_from_text", "fdt_rq", QStringLiteral("2024-03-01 08:30:00"), 1, QDateTime(QDate(2024, 3, 1), QTime(8, 30))},
        {"datetime_from_date", "fdt_rq", QDate(2024, 3, 2), 1, QDateTime(QDate(2024, 3, 2), QTime(0, 0))},
        {"datetime_rejects_words", "fdt_rq", QStringLiteral("soon"), -1, QDateTime(QDate(2024, 3, 2), QTime(0, 0))},
        {"null_clears", "fds_lx", QVariant(), 1, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ds.setItem(1, c.column, c.value), c.result);
        const QVariant got = ds.getItem(1, c.column);
        EXPECT_EQ(got.isValid(), c.stored.isValid());
        if (c.stored.isValid()) {
            EXPECT_EQ(got.metaType(), c.stored.metaType());
            EXPECT_EQ(compareValues(got, c.stored), 0) << got.toString().toStdString();
        }
    }
    EXPECT_EQ(ds.setItem(1, "no_such", 1), -1);
    EXPECT_EQ(ds.setItem(2, "fdn_je", 1), -1);
}

TEST_F(Fees, DisplayTextUsesCodeTableAndFormat)
{
    fill({{"A1", "W", "1234.5", 1}, {"A2", "X", "0", 1}});
    EXPECT_EQ(ds.getItemText(1, "fds_lx"), QString::fromUtf8("水费"));
    EXPECT_EQ(ds.getItemText(2, "fds_lx"), "X");          // not in the code table: the value itself
    EXPECT_EQ(ds.getItemText(1, "fdn_je"), "1,234.50");
}

TEST_F(Fees, FilterWithExpressionsHidesAndShowsRows)
{
    fill({{"A1", "W", "10.00", 1}, {"B1", "E", "25.00", 2}, {"A2", "E", "30.00", 3}, {"B2", "W", "5.00", 4}});
    ASSERT_EQ(ds.setFilter("fdn_je > 8 and left(fds_bm, 1) = 'A'"), 1);
    ds.filter();
    EXPECT_EQ(codes(), (QStringList{"A1", "A2"}));
    EXPECT_EQ(codes(Buffer::Filter), (QStringList{"B1", "B2"}));

    // A computed field in the filter, over the rows of both buffers.
    ASSERT_EQ(ds.setFilter("c_line >= 40"), 1);
    ds.filter();
    EXPECT_EQ(codes(), (QStringList{"A2", "B1"}));
    EXPECT_EQ(ds.filteredCount(), 2);

    ASSERT_EQ(ds.setFilter(""), 1);
    ds.filter();
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.filteredCount(), 0);

    EXPECT_EQ(ds.setFilter("fdn_je >"), -1);
    EXPECT_FALSE(ds.lastError().isEmpty());
    EXPECT_EQ(ds.setFilter("fdn_price > 1"), -1);   // no such column
    EXPECT_TRUE(ds.lastError().contains("fdn_price"));
    EXPECT_EQ(ds.filterText(), "");
}

TEST_F(Fees, SortByColumnsNumbersAndExpressions)
{
    fill({{"A1", "W", "10.00", 3}, {"B1", "E", "25.00", 1}, {"A2", "E", "10.00", 2}, {"B2", "W", "5.00", 4}});
    struct Case {
        const char *name;
        const char *sortText;
        QStringList order;
    };
    const Case cases[] = {
        {"column_number", "#1 A", {"A1", "A2", "B1", "B2"}},
        {"two_keys_with_commas", "fdn_je d, fds_bm a", {"B1", "A1", "A2", "B2"}},
        {"two_keys_without_commas", "fds_lx A fdn_sl D", {"A2", "B1", "B2", "A1"}},
        {"expression_key", "if(fdn_sl > 2, 0, 1) A, fds_bm D", {"B2", "A1", "B1", "A2"}},
        {"computed_field_stable", "c_line A", {"B2", "A2", "B1", "A1"}},
        {"descending_default_words", "fds_bm desc", {"B2", "B1", "A2", "A1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ds.setSort(QString::fromLatin1(c.sortText)), 1) << ds.lastError().toStdString();
        ds.sort();
        EXPECT_EQ(codes(), c.order);
    }
    EXPECT_EQ(ds.setSort("if(fdn_sl > A"), -1);
    EXPECT_EQ(ds.setSort("fdn_price A"), -1);
    EXPECT_EQ(ds.sortText(), "fds_bm desc");   // a refused sort leaves the last one
}

// Rows in order but for one pair, first, last or by the second key only, are sorted all the same.
TEST_F(Fees, SortOfRowsNearlyInOrderMovesThoseOutOfIt)
{
    struct Case {
        const char *name;
        const char *kinds;   // each row's fds_lx, in the order of entry A1, A2, ...
        const char *sortText;
        QStringList order;
    };
    const Case cases[] = {
        {"in_order_with_ties", "EEWW", "fds_lx A", {"A1", "A2", "A3", "A4"}},
        {"last_pair_out", "EEWE", "fds_lx A", {"A1", "A2", "A4", "A3"}},
        {"first_pair_out", "WEEE", "fds_lx A", {"A2", "A3", "A4", "A1"}},
        {"second_key_out", "EEWW", "fds_lx A, fdn_sl D", {"A2", "A1", "A4", "A3"}},
        {"descending_in_order", "WWEE", "fds_lx D", {"A1", "A2", "A3", "A4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ds.reset();
        for (int i = 0; c.kinds[i]; ++i) {
            const int r = ds.insertRow(0);
            ds.setItem(r, "fds_bm", QStringLiteral("A%1").arg(i + 1));
            ds.setItem(r, "fds_lx", QString(QLatin1Char(c.kinds[i])));
            ds.setItem(r, "fdn_sl", i + 1);
        }
        ASSERT_EQ(ds.setSort(QString::fromLatin1(c.sortText)), 1) << ds.lastError().toStdString();
        ds.sort();
        EXPECT_EQ(codes(), c.order);
    }
}

TEST_F(Fees, SortKeepsNullsFirstAndEqualRowsInTheirOrder)
{
    fill({{"A1", "W", "10.00", 1}, {"A2", "W", "10.00", 2}, {"A3", "W", "10.00", 3}});
    ds.setItem(2, "fdn_je", QVariant());
    ds.setSort("fdn_je A");
    ds.sort();
    EXPECT_EQ(codes(), (QStringList{"A2", "A1", "A3"}));
}

// Date-times order by the instant they name (an offset counts), dates by day, numbers by value
// whatever their scale; nulls first ascending and last descending, equal keys in their order.
TEST(DataStoreSort, DatesTimesAndNumbersInEachDirection)
{
    DataStore ds;
    ASSERT_EQ(ds.create(QStringLiteral(
                  "datawindow(units=0 processing=1 )\ndetail(height=64 )\n"
                  "table(column=(type=char(4) name=code dbname=\"code\" )\ncolumn=(type=datetime name=stamp dbname=\"stamp\" )\n"
                  "column=(type=date name=day dbname=\"day\" )\ncolumn=(type=number name=amount dbname=\"amount\" ) )\n")),
              1)
        << ds.lastError().toStdString();
    const QDateTime morning(QDate(2024, 3, 1), QTime(8, 30), Qt::UTC);
    struct Line {
        const char *code;
        QVariant stamp, day, amount;
    };
    const Line lines[] = {
        {"R1", morning, QDate(2024, 3, 2), QVariant::fromValue(Decimal::fromString("10.5"))},
        {"R2", QVariant(), QDate(2024, 3, 1), QVariant()},
        {"R3", morning, QVariant(), QVariant::fromValue(Decimal::fromString("2.25"))},
        {"R4", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::UTC), QDate(2024, 3, 2), QVariant::fromValue(Decimal::fromString("10.50"))},
        // 10:00 at +8 is 02:00 UTC: before R1's 08:30 UTC, though its clock reads later.
        {"R5", QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::OffsetFromUTC, 8 * 3600), QDate(2023, 12, 31),
         QVariant::fromValue(Decimal(-3))},
    };
    for (const Line &l : lines) {
        const int r = ds.insertRow(0);
        ds.setItem(r, "code", QString::fromLatin1(l.code));
        ds.setItem(r, "stamp", l.stamp);
        ds.setItem(r, "day", l.day);
        ds.setItem(r, "amount", l.amount);
    }
    struct Case {
        const char *sortText;
        QStringList order;
    };
    const Case cases[] = {
        {"stamp A", {"R2", "R4", "R5", "R1", "R3"}},
        {"stamp D", {"R1", "R3", "R5", "R4", "R2"}},
        {"day A", {"R3", "R5", "R2", "R1", "R4"}},
        {"day D", {"R1", "R4", "R2", "R5", "R3"}},
        {"amount A", {"R2", "R5", "R3", "R1", "R4"}},
        {"amount D", {"R1", "R4", "R3", "R5", "R2"}},
        {"day D, stamp A", {"R4", "R1", "R2", "R5", "R3"}},
        {"amount A, code D", {"R2", "R5", "R3", "R4", "R1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sortText);
        // Each from the order of entry, so that equal keys show that order.
        ds.setSort(QStringLiteral("code A"));
        ds.sort();
        ASSERT_EQ(ds.setSort(QString::fromLatin1(c.sortText)), 1) << ds.lastError().toStdString();
        ds.sort();
        QStringList got;
        for (int r = 1; r <= ds.rowCount(); ++r)
            got << ds.getItemString(r, "code");
        EXPECT_EQ(got, c.order);
    }
}

TEST_F(Fees, FindSearchesForwardAndBackward)
{
    fill({{"A1", "W", "10.00", 1}, {"B1", "E", "25.00", 2}, {"A2", "E", "30.00", 3}, {"B2", "W", "5.00", 4}});
    EXPECT_EQ(ds.find("fds_lx = 'E'", 1, 4), 2);
    EXPECT_EQ(ds.find("fds_lx = 'E'", 3, 4), 3);
    EXPECT_EQ(ds.find("fds_lx = 'E'", 4, 1), 3);
    EXPECT_EQ(ds.find("fds_lx = 'E'", 4, 100), 0);
    EXPECT_EQ(ds.find("fdn_je > 100", 1, 4), 0);
    EXPECT_EQ(ds.find("fdn_je >", 1, 4), -1);
}

TEST_F(Fees, FindStringMatchesWhatGetItemStringReads)
{
    fill({{"A10", "W", "10.00", 1}, {"B10", "E", "25.50", 2}, {"A1", "E", "30.00", 3}, {"A10", "W", "5.00", 4}});
    ds.setItem(2, "fds_lx", QVariant());
    struct Case {
        const char *column;
        QString text;
        int row;
    };
    const Case cases[] = {
        {"fds_bm", QStringLiteral("A10"), 1},   // the first of two
        {"fds_bm", QStringLiteral("A1"), 3},    // not a prefix of A10
        {"fds_bm", QStringLiteral("B1"), 0},
        {"fds_bm", QStringLiteral("a10"), 0},   // case counts
        {"fds_lx", QString(), 2},               // a null item reads as empty
        {"fds_lx", QStringLiteral("E"), 3},
        {"fdn_je", QStringLiteral("25.50"), 2}, // a number as getItemString gives it
        {"fdn_sl", QStringLiteral("4"), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column + std::string(" ") + c.text.toStdString());
        EXPECT_EQ(ds.findString(ds.columnNumber(QString::fromLatin1(c.column)), c.text), c.row);
    }
    EXPECT_EQ(ds.findString(0, QStringLiteral("A10")), 0);
}

TEST_F(Fees, AggregatesOverAllRowsAndOverGroups)
{
    fill({{"A1", "E", "25.00", 1}, {"A2", "E", "30.00", 1}, {"B1", "W", "10.00", 1}, {"B2", "W", "5.50", 1}});
    const int total = ds.columnNumber("c_total");
    const int group = ds.columnNumber("c_group");
    ASSERT_GT(total, ds.columnCount());
    EXPECT_EQ(ds.getItemNumber(1, total), Decimal::fromString("70.50"));
    EXPECT_EQ(ds.getItemNumber(1, group), Decimal::fromString("55.00"));
    EXPECT_EQ(ds.getItemNumber(4, group), Decimal::fromString("15.50"));
    int first = 0, last = 0;
    ASSERT_TRUE(ds.groupRange(1, 4, first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);

    // A change of a value or of the grouping is seen at once.
    ds.setItem(4, "fdn_je", Decimal::fromString("6.50"));
    EXPECT_EQ(ds.getItemNumber(1, total), Decimal::fromString("71.50"));
    ds.setItem(1, "fds_lx", QStringLiteral("W"));
    ds.setSort("fds_lx A, fds_bm A");
    ds.sort();
    EXPECT_EQ(ds.getItemNumber(1, group), Decimal::fromString("30.00"));
    EXPECT_EQ(ds.getItemNumber(ds.rowCount(), group), Decimal::fromString("41.50"));
}

TEST_F(Fees, DecimalSumIsExactWhereDoublesDrift)
{
    // Ten times 0.10 and a thousand times 0.01: doubles give 0.9999999999999999 and 10.000000000000002.
    for (int i = 0; i < 1010; ++i) {
        const int r = ds.insertRow(0);
        ds.setItem(r, "fds_bm", QString::number(i));
        ds.setItem(r, "fdn_je", Decimal::fromString(i < 10 ? "0.10" : "0.01"));
    }
    double asDouble = 0;
    for (int i = 0; i < 1010; ++i)
        asDouble += i < 10 ? 0.1 : 0.01;
    ASSERT_NE(asDouble, 11.0);
    EXPECT_EQ(ds.getItemNumber(1, "c_total"), 11);
    EXPECT_EQ(ds.getItemText(1, "c_total"), "11");   // no format: the general form
}

TEST_F(Fees, RowsCopyMoveAndDiscard)
{
    fill({{"A1", "W", "10.00", 1}, {"A2", "E", "20.00", 2}, {"A3", "E", "30.00", 3}});
    DataStore other;
    ASSERT_EQ(other.create(QString::fromUtf8(feeLayout)), 1);

    EXPECT_EQ(ds.rowsCopy(2, 3, Buffer::Primary, &other, 0, Buffer::Primary), 1);
    EXPECT_EQ(other.rowCount(), 2);
    EXPECT_EQ(other.getItemString(1, "fds_bm"), "A2");
    EXPECT_EQ(other.getItemStatus(1, 0), ItemStatus::NewModified);
    EXPECT_EQ(ds.rowCount(), 3);

    // Within a store the row keeps its status; into the delete buffer it awaits the update.
    EXPECT_EQ(ds.rowsMove(1, 1, Buffer::Primary, &ds, 0, Buffer::Primary), 1);
    EXPECT_EQ(codes(), (QStringList{"A2", "A3", "A1"}));
    EXPECT_EQ(ds.rowsMove(3, 3, Buffer::Primary, &ds, 1, Buffer::Primary), 1);
    EXPECT_EQ(codes(), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(ds.rowsMove(2, 2, Buffer::Primary, &ds, 0, Buffer::Delete), 1);
    EXPECT_EQ(codes(Buffer::Delete), QStringList{"A2"});
    EXPECT_EQ(ds.getItemStatus(1, 0, Buffer::Delete), ItemStatus::NotModified);

    EXPECT_EQ(ds.rowsDiscard(1, 1, Buffer::Delete), 1);
    EXPECT_EQ(ds.deletedCount(), 0);
    EXPECT_EQ(ds.rowsDiscard(2, 5, Buffer::Primary), -1);
    EXPECT_EQ(codes(), (QStringList{"A1", "A3"}));
    // Discarding the current last row leaves the current row within the rows.
    ASSERT_EQ(ds.setRow(2), 1);
    EXPECT_EQ(ds.rowsDiscard(2, 2, Buffer::Primary), 1);
    EXPECT_EQ(ds.getRow(), 1);
}

TEST_F(Fees, SharedRowsAreOneSetForBothStores)
{
    fill({{"A1", "W", "10.00", 1}});
    DataStore view;
    ASSERT_EQ(view.create(QString::fromUtf8(feeLayout)), 1);
    ASSERT_EQ(ds.shareData(&view), 1);
    EXPECT_EQ(view.rowCount(), 1);
    view.setItem(1, "fdn_je", Decimal::fromString("12"));
    EXPECT_EQ(ds.getItemNumber(1, "fdn_je"), 12);
    EXPECT_EQ(ds.getItemNumber(1, "c_total"), 12);   // the memo of the other store follows
    ds.insertRow(0);
    EXPECT_EQ(view.rowCount(), 2);

    EXPECT_EQ(view.shareDataOff(), 1);
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(ds.rowCount(), 2);

    DataStore narrow;
    ASSERT_EQ(narrow.create("table(column=(type=long name=a dbname=\"a\" ) )"), 1);
    EXPECT_EQ(ds.shareData(&narrow), -1);
}

TEST_F(Fees, FindRequiredReportsTheFirstEmptyRequiredItem)
{
    fill({{"A1", "W", "10.00", 1}});
    const int n = ds.insertRow(0);
    ds.setItem(n, "fdn_je", 5);
    ds.insertRow(0);   // never touched: not to be saved, not checked with updateOnly

    int row = 1, column = 0;
    QString name;
    EXPECT_EQ(ds.findRequired(Buffer::Primary, row, column, name, true), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(name, "fds_bm");
    EXPECT_EQ(column, 1);

    ds.setItem(2, "fds_bm", QStringLiteral("A9"));
    row = 1;
    column = 0;
    EXPECT_EQ(ds.findRequired(Buffer::Primary, row, column, name, true), 1);
    EXPECT_EQ(row, 0);
    row = 1;
    column = 0;
    ds.findRequired(Buffer::Primary, row, column, name, false);
    EXPECT_EQ(row, 3);
}

TEST(DataStoreLayout, FromRegistryByNameAndFromSyntax)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("d_reg_probe.dw"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("table(column=(type=char(4) name=a dbname=\"t.a\" )\nretrieve=\"select a from t\" )\n");
    f.close();
    EXPECT_GE(registerLayoutDir(dir.path()), 1);

    DataStore byName("D_REG_PROBE");
    EXPECT_TRUE(byName.isValid());
    EXPECT_EQ(byName.columnName(1), "a");
    EXPECT_EQ(byName.getSQLSelect(), "select a from t");

    // A name no library registered is the program's fault: refused by name, never an empty store.
    try {
        DataStore missing("d_no_such_layout");
        ADD_FAILURE() << "an unregistered layout was accepted";
    } catch (const RegistryError &e) {
        EXPECT_EQ(e.text(), "DataWindow object not found: d_no_such_layout");
    }

    // A layout from text names its drop-down as data: an unknown one is a failure with a message.
    DataStore fromText;
    ASSERT_EQ(fromText.create("table(column=(type=char(4) name=a dbname=\"t.a\" ) )\n"
                              "column(name=a band=detail id=1 dddw.name=d_no_such_layout dddw.datacolumn=a dddw.displaycolumn=a )"), 1);
    DataStore *child = nullptr;
    EXPECT_EQ(fromText.getChild("a", child), -1);
    EXPECT_EQ(child, nullptr);
    EXPECT_TRUE(fromText.lastError().contains("d_no_such_layout")) << fromText.lastError().toStdString();

    DataStore bad;
    QString error;
    EXPECT_EQ(bad.create("table(column=(type=char(4) name=a dbname=\"t.a\" ) )\ncompute(name=c expression=\"1 +\" )", &error), -1);
    EXPECT_TRUE(error.contains("compute c")) << error.toStdString();
}

TEST(DataStoreLayout, ALayoutAfterAnotherReadsItsOwnColumns)
{
    // Layouts created one after another in one store, with an empty one between: each store reads
    // its own columns' names, types and initial values whether or not they equal the last ones.
    const std::optional<DwLayout> fees = parseSyntax(QString::fromUtf8(feeLayout));
    ASSERT_TRUE(fees);
    DwLayout changed = *fees;
    changed.columns[2].set(QStringLiteral("type"), QStringLiteral("long"));
    changed.columns[3].set(QStringLiteral("initial"), QStringLiteral("5"));
    changed.columns[4].set(QStringLiteral("name"), QStringLiteral("fdt_xg"));
    DataStore ds;
    struct Step {
        const DwLayout *layout;
        ColType amount;
        int initial;
        const char *dated;
        const char *notDated;
    };
    const Step original{&*fees, ColType::Decimal, 1, "fdt_rq", "fdt_xg"};
    const Step other{&changed, ColType::Long, 5, "fdt_xg", "fdt_rq"};
    const Step empty{nullptr, ColType::Char, 0, "", ""};
    for (const Step &step : {original, empty, other, original, other}) {
        ASSERT_EQ(ds.create(step.layout ? *step.layout : DwLayout{}), 1) << ds.lastError().toStdString();
        if (!step.layout) {
            EXPECT_EQ(ds.columnNumber(QStringLiteral("fdn_je")), 0);
            continue;
        }
        EXPECT_EQ(ds.columnType(3).type, step.amount);
        const int row = ds.insertRow(0);
        EXPECT_EQ(ds.getItemNumber(row, "fdn_sl"), step.initial);
        EXPECT_EQ(ds.columnNumber(QString::fromLatin1(step.dated)), 5);
        EXPECT_EQ(ds.columnNumber(QStringLiteral("c_line")), 8);
        EXPECT_EQ(ds.columnNumber(QString::fromLatin1(step.notDated)), 0);
    }
}

TEST(DataStoreLayout, StoresOfOneLayoutEachKeepTheirOwnChanges)
{
    // What the stores of one registered layout make of it is made once; a change to one store
    // (Modify, another layout) reaches no other, neither one made before nor one made after.
    registerLayout("d_shared_probe",
                   QStringLiteral("table(column=(type=char(4) name=lx dbname=\"t.lx\" )\n"
                                  "column=(type=decimal(2) name=je dbname=\"t.je\" initial=\"3\" ) )\n"
                                  "column(name=lx band=detail id=1 )\ncolumn(name=je band=detail id=2 format=\"0.00\" )\n"
                                  "compute(name=c_twice band=detail expression=\"je * 2\" )\n"),
                   Registration::Replace);
    DataStore first("d_shared_probe"), second("d_shared_probe");
    ASSERT_TRUE(first.isValid() && second.isValid()) << first.lastError().toStdString();
    EXPECT_EQ(first.modify(QStringLiteral("c_twice.expression='je * 3' je.format='0.0'")), "");
    DataStore after("d_shared_probe");
    DataStore other("d_shared_probe");
    ASSERT_EQ(other.create(QStringLiteral("table(column=(type=long name=n dbname=\"t.n\" ) )")), 1);
    struct Case {
        const char *name;
        DataStore *store;
        const char *computed, *format, *expression;
    };
    for (const Case &c : {Case{"modified", &first, "9.00", "0.0", "je * 3"}, Case{"made_before", &second, "6.00", "0.00", "je * 2"},
                          Case{"made_after", &after, "6.00", "0.00", "je * 2"}}) {
        SCOPED_TRACE(c.name);
        const int row = c.store->insertRow(0);
        EXPECT_EQ(c.store->getItemNumber(row, "c_twice").toString(), c.computed);
        EXPECT_EQ(c.store->getItemString(row, "je"), "3.00");
        EXPECT_EQ(c.store->describe(QStringLiteral("je.format")), c.format);
        EXPECT_EQ(c.store->describe(QStringLiteral("c_twice.expression")), c.expression);
        EXPECT_EQ(c.store->columnNumber(QStringLiteral("lx")), 1);
    }
    EXPECT_EQ(other.columnNumber(QStringLiteral("je")), 0);

    // A layout registered again under the name is made afresh, not taken for the one it replaced.
    registerLayout("d_shared_probe", QStringLiteral("table(column=(type=long name=n dbname=\"t.n\" ) )"), Registration::Replace);
    DataStore replaced("d_shared_probe");
    EXPECT_EQ(replaced.columnNumber(QStringLiteral("n")), 1);
    EXPECT_EQ(replaced.columnNumber(QStringLiteral("je")), 0);
}

TEST(DataStoreLayout, StoredRowsArePresentOnCreateAsRetrievedRows)
{
    // A tree configuration: never retrieved, its rows come with the object.
    registerLayoutDir(QStringLiteral(VQ_SOURCE_DIR "/tests/runtime/dw/fixtures"));
    DataStore config("d_treeview_probe");
    ASSERT_TRUE(config.isValid()) << config.lastError().toStdString();
    ASSERT_EQ(config.rowCount(), 2);
    EXPECT_EQ(config.getItemStatus(1, 0), ItemStatus::NotModified);
    EXPECT_EQ(config.modifiedCount(), 0);
    ASSERT_EQ(config.setSort("#1 A"), 1);
    ASSERT_EQ(config.sort(), 1);
    EXPECT_EQ(config.getItemString(1, 2), "d_xtzdlx");
    EXPECT_EQ(config.getItemString(2, "label_column_name"), " fds_mc + fds_bm ");
    // The rows belong to the store made from the object, not to the object.
    config.setItem(1, "d_name", QStringLiteral("changed"));
    EXPECT_EQ(DataStore("d_treeview_probe").getItemString(2, "d_name"), "d_xtzdlx");
    EXPECT_EQ(config.reset(), 1);
    EXPECT_EQ(config.rowCount(), 0);

    // A code list: values read in their column's type.
    DataStore codes;
    ASSERT_EQ(codes.create("table(column=(type=long name=code dbname=\"code\" ) column=(type=decimal(2) name=rate dbname=\"rate\" )\n"
                           "column=(type=date name=since dbname=\"since\" ) )\ndata((\"1\", \"0.5\", \"2024-03-01\") (2, null, null))"),
              1) << codes.lastError().toStdString();
    ASSERT_EQ(codes.rowCount(), 2);
    EXPECT_EQ(codes.getItemNumber(1, "code"), Decimal(1));
    EXPECT_EQ(codes.getItemNumber(1, "rate").toString(), "0.50");
    EXPECT_EQ(codes.getItemDate(1, "since"), QDate(2024, 3, 1));
    EXPECT_TRUE(codes.isItemNull(2, "rate"));
    EXPECT_EQ(codes.find("code = 2", 1, 2), 2);

    QString error;
    EXPECT_EQ(codes.create("table(column=(type=long name=code dbname=\"code\" ) )\ndata((\"x\"))", &error), -1);
    EXPECT_TRUE(error.contains("data row 1")) << error.toStdString();
    EXPECT_EQ(codes.rowCount(), 2);   // the refused layout changed nothing
}

TEST_F(Fees, ModifyKeepsTheRowsAndARefusedOneChangesNothing)
{
    fill({{"A1", "W", "10.00", 3}, {"A2", "E", "20.00", 1}});
    EXPECT_EQ(ds.describe("DataWindow.Column.Count"), "5");
    EXPECT_EQ(Expression::parse("describe('fdn_je.Format')").evaluate(ds, 1).toString(), "#,##0.00");

    EXPECT_EQ(ds.modify("c_line.Expression='fdn_je * 2' fdn_je.Format='0.0'"), "");
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.getItemNumber(1, "c_line"), 20);
    EXPECT_EQ(ds.getItemText(2, "fdn_je"), "20.0");

    EXPECT_EQ(ds.modify("DataWindow.Table.Select='select fds_bm, fds_lx, fdn_je, fdn_sl, fdt_rq from tb_fee where 1 = 0'"), "");
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_TRUE(ds.getSQLSelect().endsWith("where 1 = 0"));

    EXPECT_NE(ds.modify("no_such_object.X=1"), "");
    EXPECT_EQ(ds.getItemNumber(1, "c_line"), 20);
    EXPECT_EQ(ds.rowCount(), 2);
}

TEST(DataStoreDropDown, ShownTextsFollowTheListsRowsAsTheyChange)
{
    registerLayout("ddw_dt_codes", QString::fromUtf8("table(column=(type=char(10) name=code dbname=\"code\" )\n"
                                                     "column=(type=char(20) name=text dbname=\"text\" ) )\n"
                                                     "data((\"W\", \"水费\") (\"E\", \"电费\") (\"W\", \"重复\"))"),
                   Registration::Replace);
    registerLayout("ddw_dt_numbers", QString::fromUtf8("table(column=(type=number name=n dbname=\"n\" )\n"
                                                       "column=(type=char(20) name=text dbname=\"text\" ) )\n"
                                                       "data((1, \"一\") (2, \"二\"))"),
                   Registration::Replace);
    DataStore ds;
    ASSERT_EQ(ds.create("table(column=(type=char(10) name=lx dbname=\"t.lx\" )\n"
                        "column=(type=number name=n dbname=\"t.n\" ) )\n"
                        "column(name=lx band=detail id=1 dddw.name=\"ddw_dt_codes\" dddw.datacolumn=code dddw.displaycolumn=text )\n"
                        "column(name=n band=detail id=2 dddw.name=\"ddw_dt_numbers\" dddw.datacolumn=n dddw.displaycolumn=text )\n"),
              1);
    ASSERT_EQ(ds.insertRow(0), 1);
    ds.setItem(1, "lx", QStringLiteral("W"));
    ds.setItem(1, "n", 2);
    DataStore *codes = nullptr, *numbers = nullptr;
    ASSERT_EQ(ds.getChild("lx", codes), 1);
    ASSERT_EQ(ds.getChild("n", numbers), 1);
    ASSERT_EQ(codes->rowCount(), 3);

    // The first row holding the value names it, whatever the list did since the last look.
    const auto shown = [&] { return ds.getItemText(1, "lx"); };
    EXPECT_EQ(shown(), QString::fromUtf8("水费"));
    codes->setItem(1, "text", QString::fromUtf8("水"));
    EXPECT_EQ(shown(), QString::fromUtf8("水"));
    ASSERT_EQ(codes->deleteRow(1), 1);
    EXPECT_EQ(shown(), QString::fromUtf8("重复"));
    ASSERT_EQ(codes->insertRow(1), 1);
    codes->setItem(1, "code", QStringLiteral("W"));
    codes->setItem(1, "text", QString::fromUtf8("新"));
    EXPECT_EQ(shown(), QString::fromUtf8("新"));
    // Filtered out of the list, a value is still named.
    ASSERT_EQ(codes->setFilter(QStringLiteral("code <> 'W'")), 1);
    ASSERT_EQ(codes->filter(), 1);
    ASSERT_EQ(codes->rowCount(), 1);
    EXPECT_EQ(shown(), QString::fromUtf8("新"));
    ASSERT_EQ(codes->setFilter(QString()), 1);
    ASSERT_EQ(codes->filter(), 1);
    codes->setItem(codes->find(QStringLiteral("code = 'E'"), 1, codes->rowCount()), "code", QStringLiteral("W"));
    ASSERT_EQ(codes->setSort(QStringLiteral("text D")), 1);
    ASSERT_EQ(codes->sort(), 1);
    EXPECT_EQ(shown(), codes->getItemString(codes->find(QStringLiteral("code = 'W'"), 1, codes->rowCount()), "text"));
    // A number is found by its value.
    EXPECT_EQ(ds.getItemText(1, "n"), QString::fromUtf8("二"));
    numbers->setItem(2, "n", 3);
    EXPECT_NE(ds.getItemText(1, "n"), QString::fromUtf8("二"));

    // Another store's list sharing these rows names its values by them as they change, and keeps
    // the first one's when it stops sharing.
    DataStore other;
    ASSERT_EQ(other.create("table(column=(type=char(10) name=lx dbname=\"t.lx\" ) )\n"
                           "column(name=lx band=detail id=1 dddw.name=\"ddw_dt_codes\" dddw.datacolumn=code dddw.displaycolumn=text )\n"),
              1);
    ASSERT_EQ(other.insertRow(0), 1);
    other.setItem(1, "lx", QStringLiteral("W"));
    DataStore *otherCodes = nullptr;
    ASSERT_EQ(other.getChild("lx", otherCodes), 1);
    ASSERT_EQ(codes->shareData(otherCodes), 1);
    EXPECT_EQ(other.getItemText(1, "lx"), shown());
    codes->setItem(codes->find(QStringLiteral("code = 'W'"), 1, codes->rowCount()), "text", QString::fromUtf8("共"));
    EXPECT_EQ(shown(), QString::fromUtf8("共"));
    EXPECT_EQ(other.getItemText(1, "lx"), QString::fromUtf8("共"));
    ASSERT_EQ(otherCodes->shareDataOff(), 1);
    EXPECT_EQ(otherCodes->rowCount(), 0);
    EXPECT_EQ(other.getItemText(1, "lx"), QStringLiteral("W"));
    EXPECT_EQ(shown(), QString::fromUtf8("共"));
}
