#pragma once
// Text with code-page-936 semantics: lengths and positions count bytes of the GBK form,
// positions start at 1, and a Chinese character takes two positions.
// A cut never splits a character: a character is kept only when all its bytes lie in the range.

#include <QByteArray>
#include <QString>

namespace vq::text {

QByteArray toCp936(const QString &s);    // a character cp936 lacks becomes "??": len() is the size written
QString fromCp936(const QByteArray &b);  // invalid bytes become U+FFFD

int len(const QString &s);                           // bytes in cp936
QString left(const QString &s, int n);
QString right(const QString &s, int n);
QString mid(const QString &s, int start, int length = -1);   // -1: to the end
int pos(const QString &s, const QString &sub, int start = 1); // byte position, 0 when absent
QString fill(const QString &pattern, int n);                  // repeat to n bytes
QString trim(const QString &s);                               // blanks only, both ends
QString leftTrim(const QString &s);
QString rightTrim(const QString &s);
QString replace(const QString &s, int start, int n, const QString &with); // byte positions
// Byte width of one character: 1 for ASCII and the euro sign, 2 otherwise (cp936 has no wider form).
int charWidth(QChar c);
bool isChinese(QChar c);
// Order of texts as the system's sorted lists and trees show them: by their cp936 bytes, which puts
// the common Chinese characters in pinyin order and ASCII before them. Characters cp936 cannot hold
// order after all it can, by code point. <0, 0, >0; no case folded, no blanks trimmed.
int compare(const QString &a, const QString &b);
// A value as a message quotes it: at most `maxChars` characters, a longer one cut with "…".
QString shortened(const QString &s, int maxChars = 40);
// A name as a lower-case key, as toLower() gives it; a name of ASCII without capitals, as event
// and column names nearly always come, is given as it stands without being converted.
QString lowerKey(const QString &name);

} // namespace vq::text
