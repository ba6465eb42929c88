#pragma once
// A picture file read whole, byte for byte, in pieces of at most 32,765 bytes, each read positioned
// from the start of the file.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq {

inline constexpr qint64 kFilePiece = 32765;

// The file's content, or nothing when it cannot be opened or read to its end.
std::optional<QByteArray> readWholeFile(const QString &path, int *reads = nullptr);

} // namespace vq
