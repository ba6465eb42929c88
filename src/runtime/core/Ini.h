#pragma once
// INI profile strings with Windows semantics: section and key names without regard to case,
// the default when missing, every other line and comment kept on write, the file created when missing.
// Files are read and written as UTF-8.

#include <QString>

namespace vq {

QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue = QString());
int profileInt(const QString &file, const QString &section, const QString &key, int defaultValue);
// 1 on success, -1 when the file cannot be written.
int setProfileString(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace vq
