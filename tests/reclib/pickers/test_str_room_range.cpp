// The range picker's criteria, bound over the room table and the room view: the same rooms on
// either backend, null and empty units alike, and typed values only ever as values.
#include "reclib/RoomRangeFixture.h"

#include "reclib/pickers/range_text.h"
#include "fun/conditions/str_room_range.h"

using namespace vq;
using namespace vq::test;

namespace {

using Row = str_room_range::Row;

Row row(const QString &building, const QString &units, const QString &floors, const QString &numbers)
{
    Row r;
    r.building = building;
    r.units = wf_xmjx(units).values;
    r.noUnit = units.isEmpty() && !(floors.isEmpty() && numbers.isEmpty());
    r.floors = wf_xmjx(floors).values;
    r.numbers = wf_xmjx(numbers).values;
    return r;
}

class RoomCriteriaDb : public RoomRangeDb {
protected:
    QStringList select(const QString &from, const str_room_range &range)
    {
        const BoundCondition c = roomRangeCondition(range, db().dbms());
        return rows(QStringLiteral("select rtrim(fds_fcbm) from ") + from + QStringLiteral(" where ") + c.sql
                        + QStringLiteral(" order by fds_fcbm"),
                    c.values);
    }
};

TEST_F(RoomCriteriaDb, SelectTheSameRoomsOverTheTableAndTheView)
{
    const QString b1 = QStringLiteral("B00000001"), b2 = QStringLiteral("B00000002");
    const QString p1 = QStringLiteral("P00001"), t1 = QStringLiteral("000001");
    struct Case { const char *name; str_room_range range; QString rooms; };
    const Case cases[] = {
        {"the project's live rooms", {{}, p1, {}, {}}, QStringLiteral("R01 R02 R03 R04 R05 R06 R09")},
        {"of one property type", {{}, p1, t1, {}}, QStringLiteral("R01 R02 R03 R04 R06 R09")},
        {"a building alone", {{}, p1, {}, {row(b1, {}, {}, {})}}, QStringLiteral("R01 R02 R03 R04 R05 R09")},
        {"no unit: null and empty alike", {{}, p1, {}, {row(b1, {}, QStringLiteral("1"), {})}}, QStringLiteral("R01 R02")},
        {"no unit, a room number, any building", {{}, p1, {}, {row({}, {}, {}, QStringLiteral("01"))}},
         QStringLiteral("R01 R05")},
        {"a unit over floors of every building", {{}, p1, t1, {row({}, QStringLiteral("1"), QStringLiteral("1-2"), {})}},
         QStringLiteral("R03 R04 R06")},
        {"floor 10 is not floor 1", {{}, p1, {}, {row(b1, QStringLiteral("1-2"), QStringLiteral("10"), {})}},
         QStringLiteral("R09")},
        {"either of two rows", {{}, p1, t1, {row(b1, {}, QStringLiteral("1"), QStringLiteral("02")), row(b2, {}, {}, {})}},
         QStringLiteral("R02 R06")},
        {"room codes", {{QStringLiteral("R08"), QStringLiteral("R01")}, {}, {}, {}}, QStringLiteral("R01 R08")},
        {"a typed quote is a value", {{}, p1, {}, {row(QStringLiteral("B' or '1'='1"), {}, {}, {})}}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList expected = c.rooms.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(select(QStringLiteral("tb_zl_fczlb"), c.range), expected);
        EXPECT_EQ(select(QStringLiteral("v_tb_zl_fczlb"), c.range), expected);
    }
}

} // namespace
