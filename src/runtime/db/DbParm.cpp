#include "runtime/db/Backend.h"

namespace vq {

QHash<QString, QString> parseDbParm(const QString &dbparm)
{
    QHash<QString, QString> out;
    QString key, value;
    bool inValue = false;
    QChar quote;
    auto flush = [&] {
        const QString k = key.trimmed().toLower();
        if (!k.isEmpty())
            out.insert(k, value.trimmed());
        key.clear();
        value.clear();
        inValue = false;
    };
    for (QChar c : dbparm) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                value += c;
        } else if (inValue && (c == u'\'' || c == u'"')) {
            quote = c;
        } else if (c == u';' || c == u',') {
            flush();
        } else if (!inValue && c == u'=') {
            inValue = true;
        } else {
            (inValue ? value : key) += c;
        }
    }
    flush();
    return out;
}

} // namespace vq
