#include "fun/conditions/str_room_range.h"

namespace vq {

namespace {

// A list of any length is one bound value: a range of many thousand rooms stays one statement.
void inList(Dbms dbms, const QString &column, const QStringList &values, QStringList &parts, QVariantList &bound)
{
    const BoundCondition c = oneOf(dbms, column, values);
    parts << c.sql;
    bound << c.values;
}

} // namespace

BoundCondition roomRangeCondition(const str_room_range &range, Dbms dbms, const QString &column)
{
    BoundCondition out;
    const QString head = column + QStringLiteral(" in (select fds_fcbm from tb_zl_fczlb where ");
    if (!range.rooms.isEmpty()) {
        QStringList parts;
        inList(dbms, QStringLiteral("fds_fcbm"), range.rooms, parts, out.values);
        out.sql = head + parts.first() + QLatin1Char(')');
        return out;
    }
    out.sql = head + QStringLiteral("fds_xmbm = ? and fdb_scbs = 0");
    out.values << range.project;
    if (!range.wylx.isEmpty()) {
        out.sql += QStringLiteral(" and fds_wylx = ?");
        out.values << range.wylx;
    }
    QStringList rows;
    for (const str_room_range::Row &r : range.rows) {
        QStringList parts;
        if (!r.building.isEmpty()) {
            parts << QStringLiteral("fds_dlbm = ?");
            out.values << r.building;
        }
        if (!r.units.isEmpty())
            inList(dbms, QStringLiteral("fds_dyhm"), r.units, parts, out.values);
        else if (r.noUnit)
            parts << QStringLiteral("coalesce(fds_dyhm, '') = ''");
        if (!r.floors.isEmpty())
            inList(dbms, QStringLiteral("fds_fclc"), r.floors, parts, out.values);
        if (!r.numbers.isEmpty())
            inList(dbms, QStringLiteral("fds_fchm"), r.numbers, parts, out.values);
        rows << (parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" and ")));
    }
    if (!rows.isEmpty())
        out.sql += QStringLiteral(" and ((") + rows.join(QStringLiteral(") or (")) + QStringLiteral("))");
    out.sql += QLatin1Char(')');
    return out;
}

} // namespace vq
