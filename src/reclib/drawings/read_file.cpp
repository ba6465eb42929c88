#include "reclib/drawings/read_file.h"

#include <QFile>

namespace vq {

std::optional<QByteArray> readWholeFile(const QString &path, int *reads)
{
    QFile f(path);
    if (reads)
        *reads = 0;
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 length = f.size();
    const qint64 pieces = length <= kFilePiece ? 1 : length / kFilePiece + (length % kFilePiece ? 1 : 0);
    QByteArray out;
    out.reserve(length);
    for (qint64 i = 0; i < pieces; ++i) {
        if (!f.seek(i * kFilePiece))
            return std::nullopt;
        const QByteArray piece = f.read(kFilePiece);
        if (piece.isNull() && length > 0)
            return std::nullopt;
        out += piece;
        if (reads)
            ++*reads;
    }
    // A file that changed length while it was read is not whole.
    if (out.size() != length || f.size() != length)
        return std::nullopt;
    return out;
}

} // namespace vq
