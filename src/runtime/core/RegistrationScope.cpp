#include "runtime/core/RegistrationScope.h"

#include <QMutex>
#include <QVector>

namespace vq {

namespace {

using PutBacks = QVector<std::function<void()>>;

struct Scopes {
    QMutex mutex;
    QVector<PutBacks> open;   // the innermost last
};

Scopes &scopes()
{
    static Scopes s;
    return s;
}

thread_local int processWide = 0;

} // namespace

RegistrationScope::RegistrationScope()
{
    QMutexLocker lock(&scopes().mutex);
    scopes().open.append(PutBacks());
}

RegistrationScope::~RegistrationScope()
{
    PutBacks putBacks;
    {
        QMutexLocker lock(&scopes().mutex);
        putBacks = scopes().open.takeLast();
    }
    // Outside this lock: a put-back takes its registry's own.
    for (auto it = putBacks.rbegin(); it != putBacks.rend(); ++it)
        (*it)();
}

RegistrationScope::ProcessWide::ProcessWide() { ++processWide; }
RegistrationScope::ProcessWide::~ProcessWide() { --processWide; }

bool RegistrationScope::recording()
{
    if (processWide > 0)
        return false;
    QMutexLocker lock(&scopes().mutex);
    return !scopes().open.isEmpty();
}

void RegistrationScope::record(std::function<void()> putBack)
{
    QMutexLocker lock(&scopes().mutex);
    if (!scopes().open.isEmpty())
        scopes().open.last().append(std::move(putBack));
}

} // namespace vq
