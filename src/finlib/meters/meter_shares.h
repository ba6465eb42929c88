#pragma once
// The arithmetic of shared-meter apportionment, apart from the window and the database so that it
// can be checked alone. A month's master meters come in as the apportionment data set holds them;
// the same-level pass raises the usage of the meters that take part by their parent's remainder;
// each public meter spreads its usage over the rooms hanging below its parent; each master meter
// spreads what it recorded beyond its rooms over its rooms by household, quantity or area.
//
// Nothing is lost or made: every share is kept exact and a reading row's share is rounded once,
// half away from zero, to the fen, so a split adds up to its meter's figure within that rounding.
// Weights are totalled over what receives: reading rows with positive usage, rooms of masters that
// apportion (mode 1 to 4) and were read this month. A master whose rooms metered more than it did
// refuses the whole run.

#include "runtime/core/Decimal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vq::finlib {

enum class MeterKind { Water, Power, Gas };

// The kind of a metered fee item by its name: "水费" first, then "电费", anything else gas.
MeterKind meterKindOfFee(const QString &feeName);
// The word a fee item's name holds when its readings count among its kind's: "水费", "电费", "气费".
QString meterKindWord(MeterKind kind);
// "058002", "058003", "058004".
QString meterTypeCode(MeterKind kind);

// One master meter read this month (a row of the data set).
struct MasterMeter {
    QString code, name, type, parent;
    int level = 0;
    int use = 1;        // 0 a public meter
    int sameLevel = 0;  // 1 takes part in same-level apportionment
    int mode = 0;       // downward: 0 none, 1 quantity, 2 household, 3 gross area, 4 inner area
    std::optional<Decimal> usage;  // as read, raised by the same-level pass
    Decimal levelTotal;            // usage of the parent's meters that take part
    Decimal bjgt;                  // usage of the parent's public meters that do not take part
    Decimal gtl;                   // public shares taken by this meter's rooms
};

// The same-level pass, level 2 downward. Returns -1 when done, else the index of the first parent
// that recorded less than its meters that take part and its public meters (nothing to be used).
int raiseSameLevel(std::vector<MasterMeter> &meters);

// Appends the codes of every meter below `code`, depth first (a meter, its meters, its next sibling).
void meterDescendants(const std::vector<MasterMeter> &meters, const QString &code, QStringList &codes);

// One reading row of the month with what its room says of it.
struct RoomReading {
    QString code;   // fds_cbbm
    QString room;
    MeterKind kind = MeterKind::Gas;
    bool ofKind = true;            // its fee item's name holds the kind's word; else it weighs nothing
    std::optional<Decimal> usage;  // current less previous reading
    Decimal ratio{1};
    QString master;                // the room's master meter of the kind; empty when none
    std::optional<int> masterMode; // the register's mode of that master; none when not registered
    std::optional<Decimal> grossArea, innerArea;
};

class MeterShares {
public:
    explicit MeterShares(std::vector<MasterMeter> meters);

    const std::vector<MasterMeter> &meters() const { return m_meters; }
    int meterIndex(const QString &code) const { return m_index.value(code.trimmed(), -1); }

    void setReadings(const QList<RoomReading> &readings);

    // The public meters of a type that give anything (mode 1 to 4, usage above 0), in row order.
    QList<int> publicMeters(const QString &type) const;
    // Spreads one public meter's usage over the receiving rooms of its type whose master is among
    // `under` (every such room when none is given), by the meter's own mode.
    void sharePublicMeter(int meter, const std::optional<QStringList> &under);

    // The first master (index) whose receiving rooms metered more than it recorded; -1 when none.
    int shortMaster() const;

    // Whether the room of a reading row names a master meter of the row's kind.
    bool namesMaster(const QString &reading) const;
    // How a reading row is shared: none when nothing apportions to it (no master of its kind, a
    // master the register does not know, a mode outside 0 to 4); 0 to 4 the master's mode.
    std::optional<int> modeOf(const QString &reading) const;
    // A row's share, rounded to the fen. `first`: the first row of its room and kind the run reaches,
    // which alone takes the room's household or area part and its public share.
    Decimal perHousehold(const QString &reading, bool first) const;
    Decimal byQuantity(const QString &reading, bool first) const;
    Decimal byArea(const QString &reading, bool gross, bool first) const;
    // The key of a reading's room and kind, for the run's first-row rule.
    QString roomKey(const QString &reading) const;

private:
    struct MasterSums {
        Decimal metered;   // U: usage x ratio over the rows with positive usage
        int households = 0;
        Decimal grossArea, innerArea;
    };
    struct Room {
        QString room, master, type;
        MeterKind kind = MeterKind::Gas;
        Decimal usage;     // positive usage of its rows, without the ratio
        Decimal grossArea, innerArea;
        Decimal publicShare;
        bool receives = false;
    };
    // What a reading row hangs on, found once when the readings come in: a run asks for each
    // row's room, master and sums several times over.
    struct Link {
        qsizetype room = -1;   // in m_rooms
        int meter = -1;        // in m_meters
        int sums = -1;         // in m_sums
        QString roomKey;
    };
    // The row of a reading code; -1 when there is none.
    qsizetype readingAt(const QString &code) const;
    const RoomReading *reading(const QString &code) const;
    const Room *roomOf(qsizetype at) const;
    // S - U of the row's master, none when the master was not read this month.
    std::optional<Decimal> remainder(qsizetype at, const MasterSums *&sums) const;

    std::vector<MasterMeter> m_meters;
    QHash<QString, int> m_index;
    QList<RoomReading> m_readings;
    std::vector<Link> m_links;               // by reading row
    QHash<QString, qsizetype> m_readingIndex;
    mutable qsizetype m_lastAt = -1;         // the row found last: a run asks for one row in turn
    std::vector<Room> m_rooms;
    QHash<QString, qsizetype> m_roomIndex;   // room + kind
    std::vector<MasterSums> m_sums;
    QHash<QString, int> m_sumsIndex;         // master + kind
};

} // namespace vq::finlib
