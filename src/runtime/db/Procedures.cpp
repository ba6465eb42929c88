#include "runtime/db/Procedures.h"

#include "runtime/core/RegistrationScope.h"

#include <QHash>
#include <QMutex>

namespace vq {

namespace {

struct Registry {
    QMutex lock;
    NameRegistry<Procedure> procs{QStringLiteral("Procedure")};

    Registry()
    {
        // The server's current date-time as the first column of the first row.
        procs.add(QStringLiteral("usp_getsysdate"), [](Transaction &t, const QVariantList &) {
            const QDateTime now = t.serverNow();
            if (t.SQLCode != 0)
                return QVector<QVariantList>{};
            return QVector<QVariantList>{{now}};
        }, Registration::Refuse, registrationPlace(std::source_location::current()));
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void ProcedureRegistry::add(const QString &name, Procedure fn, Registration how, std::source_location where)
{
    Registry &r = registry();
    QMutexLocker guard(&r.lock);
    keepForPutBack(r.procs, name, [&r](const std::function<void()> &putBack) {
        QMutexLocker locked(&r.lock);
        putBack();
    });
    r.procs.add(name, std::move(fn), how, registrationPlace(where));
}

Procedure ProcedureRegistry::find(const QString &name)
{
    Registry &r = registry();
    QMutexLocker guard(&r.lock);
    const Procedure *p = r.procs.find(name.trimmed());
    return p ? *p : Procedure();
}

} // namespace vq
