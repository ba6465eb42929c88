#pragma once
// INI profile strings with Windows semantics: section and key names without regard to case,
// the default when missing, every other line and comment kept on write, the file created when missing.
// Files are read as UTF-16 (with a BOM or without, as Notepad saves "Unicode"), UTF-8, or cp936 when
// they are no valid UTF-8; lines end at LF, CR LF or a lone CR. A write keeps the encoding, a BOM, the
// line ends and the bytes of every line it does not change.

#include <QString>

namespace vq {

QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue = QString());
int profileInt(const QString &file, const QString &section, const QString &key, int defaultValue);
// Why the file cannot serve as a profile ("不存在", "是空的", ...), to follow its name in a message;
// empty when it can.
QString profileProblem(const QString &file);
// 1 on success, -1 when the file cannot be read or written (nothing is changed then), a part holds
// a line break, or the file's code page cannot hold a character of the section or entry.
int setProfileString(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace vq
