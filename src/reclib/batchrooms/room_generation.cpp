#include "reclib/batchrooms/room_generation.h"

#include "runtime/db/Transaction.h"

namespace vq {

namespace {

bool refuse(Transaction &t, const QString &why)
{
    t.SQLCode = -1;
    t.SQLDBCode = kGenerationRefused;
    t.SQLState.clear();
    t.SQLErrText = why;
    return false;
}

// The room's texts held to the columns they go into.
QString tooLong(const GeneratedRoom &r, const QVariant &number)
{
    if (r.unit.toString().size() > 6)
        return QStringLiteral("单元“%1”超过6个字符，不能生成房号！").arg(r.unit.toString());
    if (r.floor.toString().size() > 10)
        return QStringLiteral("楼层“%1”超过10个字符，不能生成房号！").arg(r.floor.toString());
    if (r.room.size() > 10)
        return QStringLiteral("房号“%1”超过10个字符，不能生成房号！").arg(r.room);
    if (number.toString().size() > 15)
        return QStringLiteral("房间号码“%1”超过15个字符，不能生成房号！").arg(number.toString());
    return QString();
}

} // namespace

bool generate_rooms(Transaction &t, const RoomGeneration &g, const QVector<RoomRuleLine> &lines)
{
    // The rooms about to go must hold no one and owe nothing: a registration marked deleted after a
    // move-out leaves the receivables, which a new room under the same code would take over.
    const QVariant registered = t.selectValue(
        QStringLiteral("select count(*) from tb_zl_rzdjb r join tb_zl_fczlb f on trim(f.fds_fcbm) = trim(r.fds_fcbm) "
                       "where r.fdb_scbs = 0 and trim(f.fds_dlbm) = trim(?) and trim(f.fds_wylx) = trim(?)"),
        {g.building, g.type});
    if (t.SQLCode != 0)
        return false;
    const QVariant owing = t.selectValue(
        QStringLiteral("select count(*) from tb_cw_ysmxb y join tb_zl_fczlb f on trim(f.fds_fcbm) = trim(y.fds_fcbm) "
                       "where trim(f.fds_dlbm) = trim(?) and trim(f.fds_wylx) = trim(?)"),
        {g.building, g.type});
    if (t.SQLCode != 0)
        return false;
    if (registered.toLongLong() > 0 || owing.toLongLong() > 0)
        return refuse(t, kRoomsInUse);

    QVariantList building;
    if (t.selectInto(QStringLiteral("select fds_xmbm, fds_dldm from tb_zl_dlb where trim(fds_dlbm) = trim(?)"), {g.building}, building) < 0)
        return false;
    const QVariant project = building.value(0);
    const QVariant number = g.buildingNumber ? *g.buildingNumber : building.value(1);

    // Rooms without a type are not replaced either, so their codes count as taken.
    const QVariant highest = t.selectValue(
        QStringLiteral("select max(substr(fds_fcbm, 10, 3)) from tb_zl_fczlb "
                       "where trim(fds_dlbm) = trim(?) and (fds_wylx is null or fds_wylx <> ?)"),
        {g.building, g.type});
    if (t.SQLCode < 0)
        return false;
    const int start = highest.isNull() ? 0 : highest.toString().toInt();

    const RuleExpansion rooms = expandRuleLines(lines, 999 - start);
    if (!rooms.refusal.isEmpty())
        return refuse(t, rooms.refusal);
    QVector<QVariant> numbers;
    numbers.reserve(rooms.rooms.size());
    for (const GeneratedRoom &r : rooms.rooms) {
        numbers << roomNumberText(number, r);
        if (const QString why = tooLong(r, numbers.last()); !why.isEmpty())
            return refuse(t, why);
    }

    if (t.execute(QStringLiteral("delete from tb_zl_fczlb where trim(fds_dlbm) = trim(?) and trim(fds_wylx) = trim(?)"), {g.building, g.type}) != 0)
        return false;
    const QString insert = QStringLiteral(
        "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
        "fds_czybm, fds_ywdbm, fds_fczt) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')");
    for (int i = 0; i < rooms.rooms.size(); ++i) {
        const GeneratedRoom &r = rooms.rooms[i];
        const QString code = g.building + QStringLiteral("%1").arg(start + i + 1, 3, 10, QLatin1Char('0'));
        if (t.execute(insert, {code, numbers[i], project, g.building, r.unit, r.floor, r.room, g.type, g.operatorCode, g.point}) != 0)
            return false;
    }
    return true;
}

} // namespace vq
