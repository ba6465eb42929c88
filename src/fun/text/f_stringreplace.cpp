#include "fun/text/f_stringreplace.h"

#include "runtime/core/Text.h"

namespace vq {

bool f_ischinese(const QString &text)
{
    const QByteArray bytes = text::toCp936(text);
    if (bytes.isEmpty())
        return false;
    for (char c : bytes)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

bool f_isnumber(const QString &text)
{
    bool digit = false;
    bool point = false;
    // Blanks around it are the box's, not the text's.
    for (const QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

QString f_stringreplace(QString source, const QString &look_for, const QString &replace_with)
{
    if (look_for.isEmpty())
        return source;
    qsizetype p = source.indexOf(look_for);
    while (p >= 0) {
        source.replace(p, look_for.size(), replace_with);
        p = source.indexOf(look_for, p + replace_with.size());
    }
    return source;
}

QString f_getoken(QString &source, const QString &separator)
{
    const qsizetype p = separator.isEmpty() ? -1 : source.indexOf(separator);
    if (p < 0)
        return source;
    const QString token = source.left(p);
    source = source.mid(p + 1);
    return token;
}

int f_getnum(const QString &as_parent, const QString &as_child)
{
    if (as_parent.isEmpty() || as_child.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    while (from < as_parent.size()) {
        const qsizetype p = as_parent.indexOf(as_child, from);
        if (p < 0)
            break;
        ++count;
        // On from the child's last byte: a double-byte last character cannot start a match there.
        from = p + as_child.size() - 1;
        if (as_child.size() == 1 || as_child.back().unicode() >= 0x80)
            ++from;
    }
    return count;
}

} // namespace vq
