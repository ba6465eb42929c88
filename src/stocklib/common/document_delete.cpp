#include "stocklib/common/document_delete.h"

#include "carelib/common/care_checks.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

bool deleteStoredDocument(const StoredDocument &d, const std::function<std::optional<QString>()> &refusalNow)
{
    QString refusal;
    const int rc = saveRetrying(sqlca(), [&] {
        refusal.clear();
        // Approved meanwhile on another workstation: kept.
        const std::optional<long long> approved = care::countOf(
            QStringLiteral("select count(*) from %1 where %2 = ? and fdb_fhbz = 1").arg(d.header, d.keyColumn), {d.key});
        if (!approved)
            return false;
        if (*approved > 0) {
            refusal = QStringLiteral("该单已经复核不能删除！");
            return false;
        }
        if (refusalNow) {
            const std::optional<QString> r = refusalNow();
            if (!r)
                return false;
            if (!r->isEmpty()) {
                refusal = *r;
                return false;
            }
        }
        return sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(d.lines, d.keyColumn), {d.key}) == 0
               && sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(d.header, d.keyColumn), {d.key}) == 0;
    });
    if (rc == 0)
        return true;
    ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("删除失败！") : refusal);
    return false;
}

} // namespace vq
