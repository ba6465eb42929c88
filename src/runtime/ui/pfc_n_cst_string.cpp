#include "pfc_n_cst_string.h"

namespace vq::ui {

QString pfc_n_cst_string::of_gettoken(QString &source, const QString &separator)
{
    const int at = separator.isEmpty() ? -1 : int(source.indexOf(separator));
    if (at < 0) {
        QString all = source;
        source.clear();
        return all;
    }
    QString token = source.left(at);
    source.remove(0, at + separator.size());
    return token;
}

} // namespace vq::ui
