#include "runtime/db/Procedures.h"

#include <QHash>
#include <QMutex>

namespace vq {

namespace {

struct Registry {
    QMutex lock;
    QHash<QString, Procedure> procs;

    Registry()
    {
        // The server's current date-time as the first column of the first row.
        procs.insert(QStringLiteral("usp_getsysdate"), [](Transaction &t, const QVariantList &) {
            const QDateTime now = t.serverNow();
            if (t.SQLCode != 0)
                return QVector<QVariantList>{};
            return QVector<QVariantList>{{now}};
        });
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void ProcedureRegistry::add(const QString &name, Procedure fn)
{
    Registry &r = registry();
    QMutexLocker guard(&r.lock);
    r.procs.insert(name.toLower(), std::move(fn));
}

Procedure ProcedureRegistry::find(const QString &name)
{
    Registry &r = registry();
    QMutexLocker guard(&r.lock);
    return r.procs.value(name.trimmed().toLower());
}

} // namespace vq
