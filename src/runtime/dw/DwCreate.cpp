#include "runtime/dw/DwCreate.h"
#include "runtime/dw/LayoutSafety.h"

namespace vq::dw {

std::optional<DwLayout> layoutFromText(QStringView text, QString *error)
{
    QString why;
    auto layout = parseSyntax(text, &why);
    if (layout) {
        const QString select = layout->table.value(u"retrieve");
        if (select.isEmpty() || checkSelect(select, &why))
            return layout;
        layout.reset();
    }
    if (error)
        *error = why;
    return std::nullopt;
}

QString create(DwLayout &layout, QStringView text)
{
    QString error;
    auto l = layoutFromText(text, &error);
    if (!l)
        return error;
    layout = std::move(*l);
    return QString();
}

} // namespace vq::dw
