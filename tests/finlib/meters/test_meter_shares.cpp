// A master's shares found for every reading row of its rooms whatever order the rows come in: a
// row read before the first row that weighs for its room (no usage yet), a room whose master only
// later rows bring in, and masters the register or the month does not know. Figures worked by hand.
#include "finlib/meters/meter_shares.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::finlib;

namespace {

MasterMeter master(const char *code, int mode, const char *usage)
{
    MasterMeter m;
    m.code = QString::fromLatin1(code);
    m.type = meterTypeCode(MeterKind::Water);
    m.mode = mode;
    m.usage = Decimal::parse(QString::fromLatin1(usage));
    return m;
}

RoomReading reading(const char *code, const char *room, const char *master, const char *usage, const char *area)
{
    RoomReading r;
    r.code = QString::fromLatin1(code);
    r.room = QString::fromLatin1(room);
    r.kind = MeterKind::Water;
    r.master = QString::fromLatin1(master);
    r.usage = Decimal::parse(QString::fromLatin1(usage));
    r.grossArea = Decimal::parse(QString::fromLatin1(area));
    r.innerArea = r.grossArea;
    return r;
}

} // namespace

TEST(MeterShares, EveryRowFindsItsRoomAndMasterWhateverTheOrderOfTheRows)
{
    // M recorded 100 over rooms A (20, area 60) and B (30, area 40): 50 left to share. Row 1 is
    // room A's with nothing used, read before the row that brings A in; row 4 hangs on X, which
    // the register does not know; row 5 on N, read this month but with no room that weighs.
    const QList<RoomReading> rows = {reading("1", "A", "M", "0", "60"), reading("2", "B", "M", "30", "40"),
                                     reading("3", "A", "M", "20", "60"), reading("4", "C", "X", "10", "50"),
                                     reading("5", "D", "N", "0", "50")};
    struct Case {
        int mode;
        const char *code;
        bool first;
        const char *share;
    };
    const Case cases[] = {
        {2, "1", true, "25.00"}, {2, "2", true, "25.00"}, {2, "3", false, "0.00"},   // 50 over two households
        {1, "1", true, "0.00"},  {1, "2", true, "30.00"}, {1, "3", false, "20.00"},  // 50 by 0, 30 and 20 of 50
        {3, "1", true, "30.00"}, {3, "2", true, "20.00"},                            // 50 by areas 60 and 40
        {2, "4", true, "0.00"},  {1, "4", true, "0.00"},  {2, "5", true, "0.00"},    // nothing to share from
    };
    for (const Case &c : cases) {
        MeterShares shares({master("M", c.mode, "100"), master("N", c.mode, "40")});
        shares.setReadings(rows);
        const QString code = QString::fromLatin1(c.code);
        const Decimal got = c.mode == 2   ? shares.perHousehold(code, c.first)
                            : c.mode == 1 ? shares.byQuantity(code, c.first)
                                          : shares.byArea(code, true, c.first);
        EXPECT_EQ(got.toString(2), QString::fromLatin1(c.share)) << "mode " << c.mode << " row " << c.code;
    }
    MeterShares shares({master("M", 2, "100")});
    shares.setReadings(rows);
    EXPECT_EQ(shares.roomKey(QStringLiteral("1")), shares.roomKey(QStringLiteral("3")));
    EXPECT_NE(shares.roomKey(QStringLiteral("1")), shares.roomKey(QStringLiteral("2")));
    EXPECT_TRUE(shares.roomKey(QStringLiteral("9")).isEmpty());
    EXPECT_EQ(shares.modeOf(QStringLiteral("4")), std::nullopt) << "a master the register does not know";
    EXPECT_EQ(shares.modeOf(QStringLiteral("1")), std::optional<int>(2));
    EXPECT_EQ(shares.shortMaster(), -1);
    // M short of what its rooms metered refuses the run.
    MeterShares shortOne({master("M", 2, "40")});
    shortOne.setReadings(rows);
    EXPECT_EQ(shortOne.shortMaster(), 0);
}
