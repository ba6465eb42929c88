#include "DwEditStyle.h"

#include "runtime/core/Decimal.h"

namespace vq::ui {

EditStyle editStyle(const dw::DwObject &column)
{
    // Keys are lower case: the first letter tells which of the style prefixes a key may carry.
    for (const auto &e : column.props) {
        const QString &k = e.key;
        switch (k.isEmpty() ? 0 : k.front().unicode()) {
        case u'c':
            if (k.startsWith(QLatin1String("checkbox.")))
                return EditStyle::CheckBox;
            break;
        case u'r':
            if (k.startsWith(QLatin1String("radiobuttons.")))
                return EditStyle::RadioButtons;
            break;
        case u'd':
            // A drop-down whose name was set empty is detached: the column takes what is typed.
            if (k.startsWith(QLatin1String("dddw.")) && !column.props.value(u"dddw.name").isEmpty())
                return EditStyle::Dddw;
            if (k.startsWith(QLatin1String("ddlb.")))
                return EditStyle::Ddlb;
            break;
        case u'e':
            if (k.startsWith(QLatin1String("editmask.")))
                return EditStyle::EditMask;
            break;
        default:
            break;
        }
    }
    return EditStyle::Edit;
}

std::vector<CodeEntry> columnCodes(const dw::DwObject &object, const dw::DwLayout &layout, int column)
{
    QString values = object.props.value(u"values");
    if (values.isEmpty() && column >= 1 && column <= int(layout.columns.size()))
        values = layout.columns[size_t(column - 1)].value(u"values");
    return codeTable(values);
}

QString variantText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

bool codeMatches(const QVariant &value, const QString &code)
{
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        const auto c = Decimal::parse(code.trimmed());
        return c && *c == value.value<Decimal>();
    }
    return variantText(value) == code;
}

const CodeEntry *findCode(const std::vector<CodeEntry> &codes, const QVariant &value)
{
    for (const CodeEntry &c : codes)
        if (codeMatches(value, c.code))
            return &c;
    return nullptr;
}

} // namespace vq::ui
