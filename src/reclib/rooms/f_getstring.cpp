#include "reclib/rooms/f_getstring.h"

#include "fun/transactions/numbering.h"

namespace vq {

QString f_getstring(const QString &as_text, int width)
{
    return zeroPadded(as_text.trimmed(), width);
}

} // namespace vq
