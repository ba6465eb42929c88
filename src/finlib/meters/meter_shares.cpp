#include "finlib/meters/meter_shares.h"

#include <algorithm>
#include <functional>

namespace vq::finlib {

namespace {

// Quotients keep every place a Decimal holds; only a row's share is rounded.
constexpr int kExact = Decimal::MaxScale;
const QChar kSep(0x1f);

Decimal part(const Decimal &whole, const Decimal &weight, const Decimal &total)
{
    return (whole * weight).divide(total, kExact).value_or(Decimal(0));
}

bool apportions(int mode)
{
    return mode >= 1 && mode <= 4;
}

QString key(const QString &code, MeterKind kind)
{
    return code + kSep + QString::number(int(kind));
}

} // namespace

MeterKind meterKindOfFee(const QString &feeName)
{
    if (feeName.contains(QStringLiteral("水费")))
        return MeterKind::Water;
    if (feeName.contains(QStringLiteral("电费")))
        return MeterKind::Power;
    return MeterKind::Gas;
}

QString meterKindWord(MeterKind kind)
{
    switch (kind) {
    case MeterKind::Water: return QStringLiteral("水费");
    case MeterKind::Power: return QStringLiteral("电费");
    case MeterKind::Gas: break;
    }
    return QStringLiteral("气费");
}

QString meterTypeCode(MeterKind kind)
{
    switch (kind) {
    case MeterKind::Water: return QStringLiteral("058002");
    case MeterKind::Power: return QStringLiteral("058003");
    case MeterKind::Gas: break;
    }
    return QStringLiteral("058004");
}

int raiseSameLevel(std::vector<MasterMeter> &m)
{
    QHash<QString, int> at;   // the first row of a code, as a search from row 1 finds it
    int top = 0;
    for (int i = int(m.size()) - 1; i >= 0; --i) {
        at.insert(m[i].code, i);
        top = std::max(top, m[i].level);
    }
    // Top level first: a parent that took part on the level above shares its raised usage.
    for (int level = 2; level <= top; ++level) {
        QStringList parents;
        for (const MasterMeter &x : m)
            if (x.level == level && x.sameLevel == 1 && !x.parent.isEmpty() && !parents.contains(x.parent))
                parents << x.parent;
        for (const QString &p : std::as_const(parents)) {
            const int pi = at.value(p, -1);
            // Without the parent's usage there is nothing to share.
            if (pi < 0 || !m[pi].usage)
                continue;
            Decimal publicUsage(0), weights(0);
            std::optional<Decimal> levelTotal;
            QList<int> taking;
            for (int j = 0; j < int(m.size()); ++j) {
                const MasterMeter &x = m[j];
                if (x.parent != p)
                    continue;
                if (x.use == 0 && x.sameLevel == 0)
                    publicUsage += x.usage.value_or(Decimal(0));
                if (x.level == level && x.sameLevel == 1) {
                    taking << j;
                    if (!levelTotal)
                        levelTotal = x.levelTotal;
                    if (x.usage && *x.usage > Decimal(0))
                        weights += *x.usage;
                }
            }
            for (int j : std::as_const(taking))
                m[j].bjgt = publicUsage;
            if (weights <= Decimal(0))
                continue;
            const Decimal rest = *m[pi].usage - levelTotal.value_or(Decimal(0)) - publicUsage;
            if (rest.isNegative())
                return pi;
            for (int j : std::as_const(taking)) {
                MasterMeter &x = m[j];
                if (x.usage && *x.usage > Decimal(0))
                    x.usage = *x.usage + part(rest, *x.usage, weights).round(2);
            }
        }
    }
    return -1;
}

void meterDescendants(const std::vector<MasterMeter> &meters, const QString &code, QStringList &codes)
{
    // A cycle of parent codes ends at the first meter met twice.
    QSet<QString> seen{code};
    std::function<void(const QString &)> walk = [&](const QString &parent) {
        for (const MasterMeter &x : meters) {
            if (x.parent != parent || seen.contains(x.code))
                continue;
            seen.insert(x.code);
            codes << x.code;
            walk(x.code);
        }
    };
    walk(code);
}

MeterShares::MeterShares(std::vector<MasterMeter> meters) : m_meters(std::move(meters))
{
    for (int i = int(m_meters.size()) - 1; i >= 0; --i)
        m_index.insert(m_meters[i].code, i);
}

void MeterShares::setReadings(const QList<RoomReading> &readings)
{
    m_readings = readings;
    m_links.assign(size_t(m_readings.size()), Link());
    m_readingIndex.clear();
    m_readingIndex.reserve(m_readings.size());
    m_lastAt = -1;
    m_rooms.clear();
    m_roomIndex.clear();
    m_roomIndex.reserve(m_readings.size());
    m_sums.clear();
    m_sumsIndex.clear();
    for (qsizetype i = 0; i < m_readings.size(); ++i) {
        const RoomReading &r = m_readings.at(i);
        Link &link = m_links[size_t(i)];
        m_readingIndex.insert(r.code, i);
        link.roomKey = key(r.room, r.kind);
        link.meter = meterIndex(r.master);
        // Only rows with positive usage weigh, only those of a room with a master, and only those
        // of a fee item named for the kind: a metered item named neither 水费, 电费 nor 气费 is no
        // gas reading. The others find their room and sums below, once all are made.
        if (r.master.isEmpty() || !r.ofKind || !r.usage || *r.usage <= Decimal(0))
            continue;
        const QString sumsKey = key(r.master, r.kind);
        link.sums = m_sumsIndex.value(sumsKey, -1);
        if (link.sums < 0) {
            link.sums = int(m_sums.size());
            m_sumsIndex.insert(sumsKey, link.sums);
            m_sums.emplace_back();
        }
        MasterSums &sums = m_sums[size_t(link.sums)];
        sums.metered += *r.usage * r.ratio;
        link.room = m_roomIndex.value(link.roomKey, -1);
        if (link.room < 0) {
            Room room;
            room.room = r.room;
            room.master = r.master;
            room.kind = r.kind;
            room.type = meterTypeCode(r.kind);
            room.grossArea = r.grossArea.value_or(Decimal(0));
            room.innerArea = r.innerArea.value_or(Decimal(0));
            room.receives = link.meter >= 0 && apportions(m_meters[link.meter].mode) && m_meters[link.meter].type == room.type;
            ++sums.households;
            sums.grossArea += room.grossArea;
            sums.innerArea += room.innerArea;
            link.room = qsizetype(m_rooms.size());
            m_roomIndex.insert(link.roomKey, link.room);
            m_rooms.push_back(room);
        }
        m_rooms[size_t(link.room)].usage += *r.usage;
    }
    // The rows that weigh nothing: their room and their master's sums, if any row made them.
    for (qsizetype i = 0; i < m_readings.size(); ++i) {
        Link &link = m_links[size_t(i)];
        const RoomReading &r = m_readings.at(i);
        if (link.room < 0)
            link.room = m_roomIndex.value(link.roomKey, -1);
        if (link.sums < 0 && !r.master.isEmpty())
            link.sums = m_sumsIndex.value(key(r.master, r.kind), -1);
    }
}

QList<int> MeterShares::publicMeters(const QString &type) const
{
    QList<int> out;
    for (int i = 0; i < int(m_meters.size()); ++i) {
        const MasterMeter &x = m_meters[i];
        if (x.use == 0 && x.type == type && apportions(x.mode) && x.usage && *x.usage > Decimal(0))
            out << i;
    }
    return out;
}

void MeterShares::sharePublicMeter(int meter, const std::optional<QStringList> &under)
{
    const MasterMeter &p = m_meters[meter];
    if (!p.usage)
        return;
    QSet<QString> masters;
    if (under)
        masters = QSet<QString>(under->begin(), under->end());
    QList<std::pair<qsizetype, Decimal>> takers;
    Decimal total(0);
    for (qsizetype i = 0; i < qsizetype(m_rooms.size()); ++i) {
        const Room &room = m_rooms[i];
        if (!room.receives || room.type != p.type || (under && !masters.contains(room.master)))
            continue;
        Decimal weight(1);
        if (p.mode == 1)
            weight = room.usage;
        else if (p.mode == 3)
            weight = room.grossArea;
        else if (p.mode == 4)
            weight = room.innerArea;
        if (weight <= Decimal(0))
            continue;
        takers.append({i, weight});
        total += weight;
    }
    if (total <= Decimal(0))
        return;
    for (const auto &[i, weight] : std::as_const(takers)) {
        Room &room = m_rooms[i];
        const Decimal share = part(*p.usage, weight, total);
        room.publicShare += share;
        m_meters[meterIndex(room.master)].gtl += share;
    }
}

int MeterShares::shortMaster() const
{
    for (int i = 0; i < int(m_meters.size()); ++i) {
        const MasterMeter &x = m_meters[i];
        if (!apportions(x.mode) || !x.usage)
            continue;
        for (MeterKind kind : {MeterKind::Water, MeterKind::Power, MeterKind::Gas}) {
            const auto at = m_sumsIndex.constFind(key(x.code, kind));
            if (at == m_sumsIndex.constEnd())
                continue;
            const MasterSums &sums = m_sums[size_t(*at)];
            if (sums.households > 0 && *x.usage < sums.metered)
                return i;
        }
    }
    return -1;
}

qsizetype MeterShares::readingAt(const QString &code) const
{
    if (m_lastAt >= 0 && m_readings.at(m_lastAt).code == code)
        return m_lastAt;
    const auto at = m_readingIndex.constFind(code);
    if (at == m_readingIndex.constEnd())
        return -1;
    m_lastAt = *at;
    return m_lastAt;
}

const RoomReading *MeterShares::reading(const QString &code) const
{
    const qsizetype at = readingAt(code);
    return at < 0 ? nullptr : &m_readings.at(at);
}

const MeterShares::Room *MeterShares::roomOf(qsizetype at) const
{
    const qsizetype room = m_links[size_t(at)].room;
    return room < 0 ? nullptr : &m_rooms[size_t(room)];
}

bool MeterShares::namesMaster(const QString &code) const
{
    const RoomReading *r = reading(code);
    return r && !r->master.isEmpty();
}

std::optional<int> MeterShares::modeOf(const QString &code) const
{
    const qsizetype at = readingAt(code);
    if (at < 0 || m_readings.at(at).master.isEmpty())
        return std::nullopt;
    const int mi = m_links[size_t(at)].meter;
    const std::optional<int> mode = mi >= 0 ? std::optional<int>(m_meters[mi].mode) : m_readings.at(at).masterMode;
    if (!mode || *mode < 0 || *mode > 4)
        return std::nullopt;
    return mode;
}

QString MeterShares::roomKey(const QString &code) const
{
    const qsizetype at = readingAt(code);
    return at < 0 ? QString() : m_links[size_t(at)].roomKey;
}

std::optional<Decimal> MeterShares::remainder(qsizetype at, const MasterSums *&sums) const
{
    const Link &link = m_links[size_t(at)];
    // A master not read this month gives nothing.
    if (link.meter < 0 || link.sums < 0)
        return std::nullopt;
    sums = &m_sums[size_t(link.sums)];
    const std::optional<Decimal> &recorded = m_meters[link.meter].usage;
    return recorded ? *recorded - sums->metered : Decimal(0);
}

Decimal MeterShares::perHousehold(const QString &code, bool first) const
{
    const qsizetype at = readingAt(code);
    const MasterSums *sums = nullptr;
    const std::optional<Decimal> rest = at >= 0 && first ? remainder(at, sums) : std::nullopt;
    const Room *room = at >= 0 ? roomOf(at) : nullptr;
    if (!rest || !room || sums->households == 0)
        return Decimal(0);
    return (rest->divide(Decimal(sums->households), kExact).value_or(Decimal(0)) + room->publicShare).round(2);
}

Decimal MeterShares::byQuantity(const QString &code, bool first) const
{
    const qsizetype at = readingAt(code);
    const RoomReading *r = at >= 0 ? &m_readings.at(at) : nullptr;
    const MasterSums *sums = nullptr;
    const std::optional<Decimal> rest = r ? remainder(at, sums) : std::nullopt;
    const Room *room = r ? roomOf(at) : nullptr;
    if (!rest || !room || !r->usage)
        return Decimal(0);
    Decimal share = sums->metered > Decimal(0) ? part(*rest, *r->usage * r->ratio, sums->metered) : Decimal(0);
    if (first)
        share += room->publicShare;
    return share.round(2);
}

Decimal MeterShares::byArea(const QString &code, bool gross, bool first) const
{
    const qsizetype at = readingAt(code);
    const MasterSums *sums = nullptr;
    const std::optional<Decimal> rest = at >= 0 && first ? remainder(at, sums) : std::nullopt;
    const Room *room = at >= 0 ? roomOf(at) : nullptr;
    if (!rest || !room)
        return Decimal(0);
    const Decimal area = gross ? room->grossArea : room->innerArea;
    const Decimal total = gross ? sums->grossArea : sums->innerArea;
    const Decimal share = total > Decimal(0) ? part(*rest, area, total) : Decimal(0);
    return (share + room->publicShare).round(2);
}

} // namespace vq::finlib
