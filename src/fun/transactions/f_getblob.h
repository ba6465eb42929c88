#pragma once
// A whole file as a blob.

#include <QByteArray>
#include <QString>
#include <optional>

namespace vq {

// The file's bytes; null for an empty or missing name, empty when the file cannot be read.
std::optional<QByteArray> f_getblob(const QString &filename);

} // namespace vq
