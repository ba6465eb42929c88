#include "fun/transactions/f_getblob.h"

#include "runtime/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace vq {

std::optional<QByteArray> f_getblob(const QString &filename)
{
    if (filename.isEmpty() || !QFileInfo(filename).isFile())
        return std::nullopt;
    ui::WaitCursor wait;
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // One stream read gives at most this many bytes; a longer file is read in chunks of it.
    constexpr qint64 Chunk = 32765;
    const qint64 length = file.size();
    QByteArray result;
    result.reserve(length);
    for (qint64 done = 0; done < length; done += Chunk) {
        const QByteArray part = file.read(Chunk);
        if (part.isEmpty())
            break;
        result += part;
    }
    return result;
}

} // namespace vq
