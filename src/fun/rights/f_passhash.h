#pragma once
// The stored form of operator passwords: "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>",
// PBKDF2-HMAC-SHA-256 over the password in code page 936 with a fresh 16-byte salt.

#include <QString>

namespace vq {

// The longest password any window takes or sets.
constexpr int PasswordLimit = 16;
// The iteration count of new stored values. Stored values carry their own count.
constexpr int PasswordIterations = 100000;

QString f_passhash(const QString &as_pass);
// 1: the hashed form and the password matches it; 2: a legacy plain value equal to the password
// (the caller then stores f_passhash of it); 0 otherwise, always for a null stored value.
int f_passcheck(const QString &as_pass, const QString &as_stored);
// True when a stored value has the layout of the hashed form (whatever its iteration count).
bool isPasswordHash(const QString &stored);

} // namespace vq
