#include "fun/forms/field_labels.h"

#include "runtime/ui/DwControl.h"

namespace vq {

QString wf_char(const QString &as_string, const QString &as_child)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return QString();
    QString text = as_string;
    for (qsizetype at = text.indexOf(as_child); at >= 0; at = text.indexOf(as_child))
        text.remove(at, as_child.size());
    return text;
}

QString lowerLatin(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

bool unusableLabel(const QString &label)
{
    return label.isEmpty() || label == u"!" || label == u"?" || label == u"null";
}

QString withoutTrailingColon(const QString &label)
{
    qsizetype end = label.size();
    while (end > 0 && label.at(end - 1) == u' ')
        --end;
    if (end > 0 && (label.at(end - 1) == u':' || label.at(end - 1) == u'：'))
        return label.left(end - 1);
    return label;
}

QStringList layoutObjects(const ui::DwControl *dw)
{
    return dw->describe(QStringLiteral("datawindow.objects")).split(QLatin1Char('\t'));
}

} // namespace vq
