#pragma once
// INI profile strings with Windows semantics: section and key names without regard to case,
// the default when missing, every other line and comment kept on write, the file created when missing.
// Files are read as UTF-8, or as cp936 when they are no valid UTF-8; a write keeps that encoding,
// a BOM, and the bytes of every line it does not change.

#include <QString>

namespace vq {

QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue = QString());
int profileInt(const QString &file, const QString &section, const QString &key, int defaultValue);
// 1 on success, -1 when the file cannot be written or a part holds a line break.
int setProfileString(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace vq
