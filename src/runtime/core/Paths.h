#pragma once
// Paths under the work folder: "\bmp\login.jpg", "bmp\vq2.ico" and "bmp//x" reach the same file;
// backslashes are separators and names are found without regard to case on case-sensitive file systems.

#include <QString>

namespace vq {

// Joins base and name, normalises separators and resolves each part without regard to case.
// Parts that do not exist are kept as written, so the result also serves for a file to be created.
QString workPath(const QString &base, const QString &name);
// Normalises separators only ("a\\b//c" -> "a/b/c"), keeping a leading "/" or drive.
QString normalizeSeparators(const QString &path);

} // namespace vq
