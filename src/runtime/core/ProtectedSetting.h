#pragma once
// Secrets kept in INI files (passwords of a gateway or a server): stored in a tagged printable form
// that a reader tells apart from a plain value. On Windows the system's data-protection service
// binds them to the user; elsewhere AES-256-GCM under a key made once in the user's configuration
// folder, outside the work folder, readable by the user alone.
// Reading: a protected value is turned back; a value without the tag is a plain one an earlier
// version wrote and is used as it stands; a tagged value that cannot be turned back (another
// machine's key, damaged text) reads as empty. An empty secret is stored as the empty string.

#include <QString>

namespace vq {

QString protectSecret(const QString &plain);
// The secret of a stored value; `wasProtected` tells whether it carried the tag.
QString unprotectSecret(const QString &stored, bool *wasProtected = nullptr);
bool isProtectedSecret(const QString &stored);

// The profile string of the key turned back into the secret (default: empty).
QString protectedProfileString(const QString &file, const QString &section, const QString &key);
// Writes the secret in protected form, other keys left as they are; setProfileString's answer, or
// -1 when it could not be protected.
int setProtectedProfileString(const QString &file, const QString &section, const QString &key, const QString &secret);

// Where the key lives (tests give a folder of their own); empty restores the user's configuration folder.
void setProtectionKeyFolder(const QString &folder);
QString protectionKeyFile();

} // namespace vq
