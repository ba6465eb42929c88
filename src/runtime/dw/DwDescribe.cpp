#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwDescribeProps.h"
#include "runtime/dw/Expression.h"
#include "runtime/dw/Format.h"

namespace vq::dw {

namespace {

const QString NoSuch = QStringLiteral("!");
const QString NoValue = QStringLiteral("?");

QString orDefault(const PropertyMap::Entry *e, QStringView key)
{
    if (e)
        return e->value;
    const QString d = props::defaultOf(key);
    return d.isNull() ? NoValue : d;
}

// evaluate('<expression>', <row>): the expression between quotes (~ escapes), then the row.
QString evaluate(QStringView args, const ExprContext *rows)
{
    args = args.trimmed();
    if (!args.startsWith(u'(') || !args.endsWith(u')'))
        return NoSuch;
    args = args.mid(1, args.size() - 2).trimmed();
    if (args.isEmpty() || (args[0] != u'\'' && args[0] != u'"'))
        return NoSuch;
    const QChar quote = args[0];
    QString text;
    qsizetype i = 1;
    for (; i < args.size() && args[i] != quote; ++i) {
        if (args[i] == u'~' && i + 1 < args.size())
            ++i;
        text += args[i];
    }
    if (i >= args.size())
        return NoSuch;
    QStringView rest = args.mid(i + 1).trimmed();
    if (!rest.startsWith(u','))
        return NoSuch;
    bool ok = false;
    const int row = rest.mid(1).trimmed().toInt(&ok);
    if (!ok)
        return NoSuch;
    QString error;
    const Expression e = Expression::parse(text, &error);
    if (!e.isValid())
        return NoSuch;
    static const EmptyContext none;
    const QVariant v = e.evaluate(rows ? *rows : none, row, &error);
    if (!error.isEmpty())
        return NoSuch;
    return formatValue(v, QString());
}

QString describeDataWindow(const DwLayout &l, QStringView path)
{
    const QString p = path.trimmed().toString().toLower();
    if (p == u"syntax")
        return printSyntax(l);
    if (p == u"objects") {
        QStringList names;
        for (const DwObject &o : l.objects)
            if (!o.name().isEmpty())
                names << o.name();
        return names.join(u'\t');
    }
    if (p == u"column.count")
        return QString::number(l.columns.size());
    const auto slot = props::dataWindowSlot(l, p);
    if (!slot)
        return NoSuch;
    const PropertyMap::Entry *e = props::mapOf(l, *slot)->find(slot->key);
    if (e)
        return e->value;
    return slot->def.isNull() ? NoValue : slot->def;
}

// The kind of value a computed field gives, read from its expression and what it names.
QString valueKind(const DwLayout &l, const QString &expression, QStringList &seen)
{
    const Expression e = Expression::parse(expression);
    if (!e.isValid())
        return QString();
    return e.resultKind([&](const QString &name) -> QString {
        if (const int c = l.columnIndex(name)) {
            const auto t = l.columnType(c);
            if (!t)
                return QString();
            if (t->isNumeric())
                return QStringLiteral("number");
            switch (t->type) {
            case ColType::Date: return QStringLiteral("date");
            case ColType::DateTime: return QStringLiteral("datetime");
            case ColType::Time: return QStringLiteral("time");
            case ColType::Char: return QStringLiteral("string");
            default: return QString();
            }
        }
        const DwObject *o = l.findObject(name);
        if (!o || o->kind != u"compute" || seen.contains(name, Qt::CaseInsensitive))
            return QString();
        seen << name;
        return valueKind(l, o->props.value(u"expression"), seen);
    });
}

QString computeType(const DwLayout &l, const DwObject &o)
{
    QStringList seen{o.name()};
    const QString kind = valueKind(l, o.props.value(u"expression"), seen);
    if (kind == u"number" || kind == u"date" || kind == u"datetime" || kind == u"time")
        return kind;
    if (kind == u"string")
        return QStringLiteral("char(255)");
    return NoSuch;
}

QString describeObject(const DwLayout &l, QStringView name, QStringView property)
{
    const props::ObjectRef ref = props::resolve(l, name);
    if (!ref.found())
        return NoSuch;
    const QString key = props::canonicalKey(property);
    const QString kind = props::kindOf(l, ref);
    const DwObject *o = ref.object >= 0 ? &l.objects[size_t(ref.object)] : nullptr;
    const PropertyMap *column = ref.column > 0 ? &l.columns[size_t(ref.column - 1)] : nullptr;

    if (key == u"type")
        return kind;
    if (key == u"name")
        return o ? o->name() : column->value(u"name");
    if (key == u"id")
        return column ? QString::number(ref.column) : NoSuch;
    if (key == u"coltype") {
        if (!column && o && o->kind == u"compute")
            return computeType(l, *o);
        if (!column)
            return NoSuch;
        const auto t = ColumnType::parse(column->value(u"type"));
        return t ? t->text() : column->value(u"type");
    }
    if (!props::hasProperty(kind, key) && !(o && o->props.contains(key)))
        return NoSuch;
    if (column && props::isTableColumnKey(key)) {
        const PropertyMap::Entry *e = column->find(key);
        if (!e && o)
            e = o->props.find(key);
        return orDefault(e, key);
    }
    const PropertyMap::Entry *e = o ? o->props.find(key) : nullptr;
    if (!e && column && key == u"values")
        e = column->find(key);
    return orDefault(e, key);
}

} // namespace

QString describe(const DwLayout &l, QStringView what, const ExprContext *rows)
{
    what = what.trimmed();
    static const QStringView evaluateWord(u"evaluate");
    if (what.size() > evaluateWord.size() && what.left(evaluateWord.size()).compare(evaluateWord, Qt::CaseInsensitive) == 0
        && what.mid(evaluateWord.size()).trimmed().startsWith(u'('))
        return evaluate(what.mid(evaluateWord.size()), rows);
    const qsizetype dot = what.indexOf(u'.');
    if (dot <= 0)
        return NoSuch;
    const QStringView head = what.left(dot);
    if (head.compare(u"datawindow", Qt::CaseInsensitive) == 0)
        return describeDataWindow(l, what.mid(dot + 1));
    return describeObject(l, head, what.mid(dot + 1));
}

} // namespace vq::dw
