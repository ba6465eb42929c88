#include "fun/forms/f_check_required.h"

#include "fun/text/f_stringreplace.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "fun/forms/dwcolumns.h"
#include "runtime/ui/DwControl.h"
#include "runtime/dw/DwLayout.h"

#include <QHash>

#include <vector>

namespace vq {

namespace {

QString label(ui::DwControl *dw, const QString &column)
{
    return dw->describe(column + QLatin1String("_t.text"));
}

// The value written as text, as the checks compare it; null stays null.
QString asText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    return v.toString();
}

QString baseType(const QString &coltype)
{
    QString type = coltype.toLower();
    return f_getoken(type, QStringLiteral("("));
}

bool isEmptyValue(const QString &type, const QVariant &v)
{
    if (type == QLatin1String("char") || type == QLatin1String("varchar"))
        return v.isNull() || v.toString().trimmed().isEmpty();
    if (type == QLatin1String("int") || type == QLatin1String("long") || type == QLatin1String("number") ||
        type == QLatin1String("decimal") || type == QLatin1String("real"))
        return v.isNull() || Decimal::fromVariant(v).value_or(Decimal(0)).isZero();
    if (type == QLatin1String("date"))
        return v.isNull() || v.toDate() == QDate(1900, 1, 1);
    if (type == QLatin1String("datetime"))
        return v.isNull() || v.toDateTime() == QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    return false;
}

// The columns whose tag is "&", read from the layout as describe reads "#n.name" and then
// "<name>.tag": the first column object of that id names the column (the table column's own
// name when there is none), and the first object of that name, in any case, holds the tag.
// One pass over the objects instead of two describe walks for every column.
std::vector<bool> requiredColumns(const dw::DwLayout &l)
{
    const int columns = int(l.columns.size());
    std::vector<const dw::DwObject *> byId(size_t(columns) + 1, nullptr);
    QHash<QString, const dw::DwObject *> byName;
    for (const dw::DwObject &o : l.objects) {
        if (o.kind == u"column") {
            const int id = o.props.number(u"id");
            if (id >= 1 && id <= columns && !byId[size_t(id)])
                byId[size_t(id)] = &o;
        }
        if (const dw::PropertyMap::Entry *e = o.props.find(u"name")) {
            const QString key = e->value.toCaseFolded();
            if (!byName.contains(key))
                byName.insert(key, &o);
        }
    }
    std::vector<bool> required(size_t(columns) + 1, false);
    for (int i = 1; i <= columns; ++i) {
        const QString name = (byId[size_t(i)] ? byId[size_t(i)]->name() : l.columns[size_t(i - 1)].value(u"name")).trimmed();
        const dw::DwObject *o = name.isEmpty() ? nullptr : byName.value(name.toCaseFolded());
        const dw::PropertyMap::Entry *tag = o ? o->props.find(u"tag") : nullptr;
        required[size_t(i)] = tag && tag->value == QLatin1String("&");
    }
    return required;
}

} // namespace

bool gf_isnull(ui::DwControl *adw)
{
    dw::DataStore *ds = adw->dataStore();
    const int row = adw->getRow();
    const std::vector<bool> required = requiredColumns(ds->layout());
    const int columns = int(required.size()) - 1;
    for (int i = 1; i <= columns; ++i) {
        if (!required[size_t(i)])
            continue;
        if (!asText(ds->getItem(row, i)).isEmpty())
            continue;
        ui::messageBox(gs_ts, QStringLiteral("请输入‘") + label(adw, detail::dwColumnName(adw, i)) + QStringLiteral("’"));
        adw->setFocus();
        adw->setColumn(i);
        message().DoubleParm = 3;
        return false;
    }
    return true;
}

int f_check_null(ui::DwControl *adw_dw, const QString &as_col, int ai_all)
{
    dw::DataStore *ds = adw_dw->dataStore();
    int first = adw_dw->getRow();
    int last = first;
    if (ai_all == 1) {
        first = 1;
        last = adw_dw->rowCount();
    }
    if (last < 1 || first < 1)
        return 0;

    const QString type = baseType(adw_dw->describe(as_col + QLatin1String(".coltype")));
    bool empty = false;
    for (int row = first; row <= last && !empty; ++row)
        empty = isEmptyValue(type, ds->getItem(row, as_col));
    if (!empty)
        return 1;

    QString text = label(adw_dw, as_col).trimmed();
    if (text.isEmpty() || text == QLatin1String("!"))
        text = QStringLiteral("部分数据");
    ui::messageBox(gs_ts, text + QStringLiteral(" 为空，请录入数据！"));
    return -1;
}

bool f_check_required(ui::DwControl *arg_dw)
{
    if (arg_dw->rowCount() == 0)
        return true;
    arg_dw->acceptText();
    int row = 1;
    int column = 0;  // the search starts after this column: column 1 is looked at
    QString name;
    arg_dw->dataStore()->findRequired(dw::Buffer::Primary, row, column, name, true);
    if (row <= 0)
        return true;
    ui::messageBox(sappname, label(arg_dw, name) + QStringLiteral(" 为空值, 请输入数据"));
    arg_dw->setColumn(column);
    arg_dw->scrollToRow(row);
    arg_dw->setFocus();
    return false;
}

int gf_check_mult(ui::DwControl *as_dw, const QString &as_zd)
{
    const QString text = label(as_dw, as_zd);
    const int n = as_dw->rowCount();
    if (n == 1)
        return 1;
    dw::DataStore *ds = as_dw->dataStore();
    QStringList values;
    for (int r = 1; r <= n; ++r)
        values << asText(ds->getItem(r, as_zd));
    for (int i = 1; i < n; ++i) {
        const QString &v = values[i - 1];
        if (v.isNull())
            continue;
        for (int j = i + 1; j <= n; ++j) {
            if (values[j - 1].isNull() || values[j - 1] != v)
                continue;
            ui::messageBox(gs_ts, QStringLiteral("'%1' 第%2行与第%3重复,存盘失败!").arg(text).arg(i).arg(j));
            return -1;
        }
    }
    return 1;
}

void f_getdwpkey(ui::DwControl *pdw, QString &pkcolname, QString &pkcoltype)
{
    for (int i = 1; i <= detail::dwColumnCount(pdw); ++i) {
        pkcolname = detail::dwColumnName(pdw, i);
        if (pdw->describe(pkcolname + QLatin1String(".Key")).toLower() == QLatin1String("yes")) {
            pkcoltype = baseType(pdw->describe(pkcolname + QLatin1String(".coltype")));
            return;
        }
        pkcolname.clear();
        pkcoltype.clear();
    }
}

} // namespace vq
