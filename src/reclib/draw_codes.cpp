#include "reclib/draw_codes.h"

#include "fun/globals.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

QStringList draw_codes(Transaction &trans, const CodeSequence &seq, int count)
{
    if (count < 1)
        return {};
    const QString first = nextCode(trans, seq);
    if (first.isNull())
        return {};
    const qlonglong start = first.right(seq.width).toLongLong();
    if (QString::number(start + count - 1).size() > seq.width) {
        ui::messageBox(gs_ts, seq.fullMessage, ui::Icon::Exclamation);
        return {};
    }
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << seq.prefix + zeroPadded(QString::number(start + i), seq.width);
    return codes;
}

} // namespace vq
