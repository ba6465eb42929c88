// usp_scfh: the server's generation of a building's rooms of one property type from a stored rule.
// Arguments, in order: fcdm (the building number of the room numbers), wylx (property type), czy
// (operator), ywd (business point), gzmc (rule name), fds_dlbm (building code). The rule's live
// lines are taken in the order of their numbers. The whole generation is one transaction of its
// own; a refusal or failure leaves the old rooms and fails the call, the reason in SQLErrText
// (SQLDBCode kGenerationRefused for a refusal). One result row: the number of rooms made.

#include "fun/transactions/numbering.h"
#include "reclib/batchrooms/room_generation.h"
#include "runtime/db/Procedures.h"

namespace vq {

namespace {

QVector<QVariantList> scfh(Transaction &t, const QVariantList &a)
{
    const QString rule = a.value(4).toString().trimmed();
    QVector<RoomRuleLine> lines;
    {
        auto c = t.open(QStringLiteral("select fds_fcdy, fds_fclc, fds_fcfh, fds_fcjg, fdb_pxbs from tb_zl_fhgzb "
                                       "where fds_gzmc = ? and fdb_scbs = 0 order by fds_gzxh"),
                        {rule});
        int rc;
        while ((rc = c->fetch()) == 0)
            lines.append({c->value(0), c->value(1), c->value(2), c->value(3), c->value(4)});
        if (rc < 0)
            return {};
    }
    const RoomGeneration g{a.value(5).toString(), a.value(1).toString(), a.value(2).toString(), a.value(3).toString(),
                           a.value(0)};
    int made = 0;
    if (saveRetrying(t, [&] {
            if (!generate_rooms(t, g, lines))
                return false;
            made = int(t.selectValue(QStringLiteral("select count(*) from tb_zl_fczlb where trim(fds_dlbm) = trim(?) and trim(fds_wylx) = trim(?)"),
                                     {g.building, g.type})
                           .toLongLong());
            return t.SQLCode == 0;
        })
        != 0) {
        if (t.SQLCode == 0)
            t.SQLCode = -1;
        return {};
    }
    return {{made}};
}

} // namespace

VQ_PROCEDURE("usp_scfh", scfh);

} // namespace vq
