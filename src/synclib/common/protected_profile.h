#pragma once
// Passwords kept in INI files, stored protected: AES-256-GCM under a key made once in the user's
// configuration folder, outside the work folder, written as a tagged printable text. A value
// without the tag is a password an earlier version stored plainly and reads as it stands; a tagged
// value that cannot be opened (another machine's, another account's, damaged) reads as empty.

#include <QString>

namespace vq {

// The tag that starts a protected value.
inline constexpr char kProtectedTag[] = "{vqp1}";

QString protectedProfileString(const QString &file, const QString &section, const QString &key);
// The empty password is stored as the empty string. 1 on success, -1 as setProfileString.
int setProtectedProfileString(const QString &file, const QString &section, const QString &key, const QString &value);

// The two directions on their own; unprotect answers an empty text for what it cannot open.
QString protectText(const QString &plain);
QString unprotectText(const QString &stored);

} // namespace vq
