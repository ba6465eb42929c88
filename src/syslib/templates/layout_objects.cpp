#include "syslib/templates/layout_objects.h"

#include "runtime/core/Decimal.h"
#include "runtime/ui/DwControl.h"
#include "syslib/templates/bitor.h"
#include "syslib/templates/nvo_commdlg.h"

#include <QStringList>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace vq {

namespace {
long toLong(const QString &text)
{
    return text.trimmed().toLong();
}
} // namespace

long toCharacterHeight(long layoutHeight)
{
    if (layoutHeight > 0)
        return -layoutHeight;
    return -std::lround(-layoutHeight * 96.0 / 72.0);
}

long toLayoutHeight(long characterHeight)
{
    return -std::lround(std::abs(characterHeight) * 72.0 / 96.0);
}

bool chooseObjectFont(ui::DwControl *dw, const QString &object, QWidget *owner)
{
    if (!dw || object.isEmpty())
        return false;
    auto font = [&](const char *p) { return dw->describe(object + QStringLiteral(".font.") + QLatin1String(p)); };
    // Lines, pictures and the page itself have no font: nothing to choose.
    const QString face = font("face");
    if (face == QLatin1String("!") || face == QLatin1String("?"))
        return false;
    auto off = [](const QString &t) {
        return t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("?") || t == QLatin1String("0");
    };
    nvo_commdlg dlg;
    dlg.hwndparent = owner ? long(owner->winId()) : 0;
    dlg.facename = face;
    dlg.height = toCharacterHeight(toLong(font("height")));
    dlg.underline = !off(font("underline"));
    dlg.italic = !off(font("italic"));
    dlg.strikeout = !off(font("strikethrough"));
    dlg.weight = toLong(font("weight"));
    dlg.rgbcolors = toLong(dw->describe(object + QStringLiteral(".color")));
    dlg.flags = bitor_({131072, 3, 256, 64});
    if (!dlg.fontdialog())
        return false;
    auto set = [&](const char *p, const QString &v) { dw->setObjectProperty(object, QLatin1String(p), v); };
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    set("font.face", dlg.facename);
    set("font.height", QString::number(toLayoutHeight(dlg.height)));
    set("font.underline", flag(dlg.underline));
    set("font.italic", flag(dlg.italic));
    set("font.strikethrough", flag(dlg.strikeout));
    set("font.weight", QString::number(dlg.weight));
    set("color", QString::number(dlg.rgbcolors));
    return true;
}

std::optional<QString> initialValueText(const ui::DwControl *dw, int row, const QString &column)
{
    if (!dw || row < 1 || row > dw->rowCount() || dw->isItemNull(row, column))
        return std::nullopt;
    QString type = dw->describe(column + QStringLiteral(".Coltype")).toLower();
    if (const int p = type.indexOf(u'('); p >= 0)
        type = type.left(p);
    static const QStringList texts = {QStringLiteral("char"), QStringLiteral("varchar"), QStringLiteral("text")};
    static const QStringList numbers = {QStringLiteral("integer"), QStringLiteral("decimal"), QStringLiteral("numeric"),
                                        QStringLiteral("int"), QStringLiteral("money"), QStringLiteral("long"),
                                        QStringLiteral("double")};
    if (texts.contains(type))
        return dw->getItemString(row, column);
    if (numbers.contains(type))
        return dw->getItemNumber(row, column).toString();
    if (type == QLatin1String("datetime"))
        return dw->getItemDateTime(row, column).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (type == QLatin1String("date"))
        return dw->getItemDate(row, column).toString(QStringLiteral("yyyy-MM-dd"));
    return std::nullopt;
}

} // namespace vq
