#include "runtime/core/Registry.h"

namespace vq {

QString registrationPlace(const std::source_location &where)
{
    QString file = QString::fromUtf8(where.file_name());
    // The compiler was given absolute paths; the tree's own part says enough.
    for (const QLatin1String top : {QLatin1String("/src/"), QLatin1String("/tests/"), QLatin1String("/bench/")}) {
        const qsizetype at = file.lastIndexOf(top);
        if (at >= 0) {
            file = file.mid(at + 1);
            break;
        }
    }
    return QStringLiteral("%1:%2").arg(file).arg(where.line());
}

RegistryError registeredTwice(const QString &kind, const QString &name, const QString &first, const QString &second)
{
    return RegistryError(QStringLiteral("%1 %2 is registered twice: at %3 and at %4").arg(kind, name, first, second));
}

} // namespace vq
