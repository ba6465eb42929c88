#pragma once
// Pinyin initials of a text (张三 gives "ZS"), for the mnemonic-code columns fds_zjm.

#include <QByteArray>
#include <QString>

namespace vq {

// ASCII is kept as it is; each GB2312 character gives its initial ("[" for a radical form);
// symbols and characters outside GB2312 give nothing.
QString f_getfirstletter(const QString &as_inputstring);
// The same over code-page-936 bytes, as texts arrive from files and other systems.
QByteArray f_getfirstletter_cp936(const QByteArray &bytes);

} // namespace vq
