#include "runtime/dw/Crosstab.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace vq::dw {

namespace {

// A text that values comparing equal always share (numbers by their value, texts without case or
// trailing blanks), for finding a row key among many before comparing it exactly.
QString coarseText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("\x01");
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return QString::number(v.value<Decimal>().toDouble(), 'g', 12);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short: case QMetaType::Bool:
        return QString::number(v.toDouble(), 'g', 12);
    default:
        break;
    }
    QString t = v.toString().toLower();
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}


bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Items of a list written as text, split at the commas outside parentheses and quotes.
QStringList topLevelItems(const QString &text)
{
    QStringList items;
    int depth = 0;
    QChar quote;
    QString current;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

QString renamed(QString expression, const QStringList &names, const QString &suffix)
{
    for (const QString &n : names) {
        const QRegularExpression word(QStringLiteral("(?<![\\w$#.])%1(?![\\w$#])").arg(QRegularExpression::escape(n)),
                                      QRegularExpression::CaseInsensitiveOption);
        expression.replace(word, n + suffix);
    }
    return expression;
}

struct Group {
    int first = -1;   // x where the repeated block starts
    int end = -1;     // x where it ends
    int width() const { return end - first; }
};

QVariant aggregate(const QString &fn, const std::vector<QVariant> &values)
{
    std::vector<Decimal> numbers;
    std::vector<QVariant> present;
    for (const QVariant &v : values) {
        if (!v.isValid() || v.isNull())
            continue;
        present.push_back(v);
        if (auto d = Decimal::fromVariant(v))
            numbers.push_back(*d);
    }
    if (fn == u"count")
        return QVariant::fromValue(Decimal(qint64(present.size())));
    if (present.empty())
        return QVariant();
    if (fn == u"max" || fn == u"min") {
        QVariant best = present.front();
        for (const QVariant &v : present)
            if ((fn == u"max") == (compareValues(v, best) > 0))
                best = v;
        return best;
    }
    Decimal sum;
    for (const Decimal &d : numbers)
        sum += d;
    if (fn == u"avg")
        return numbers.empty() ? QVariant() : QVariant::fromValue(sum / Decimal(qint64(numbers.size())));
    return QVariant::fromValue(sum);
}

} // namespace

bool isCrosstab(const DwLayout &layout)
{
    return layout.datawindow.number(u"processing") == 3 || layout.datawindow.contains(u"crosstab.columns");
}

std::optional<CrosstabDefinition> CrosstabDefinition::of(const DwLayout &layout, QString *error)
{
    CrosstabDefinition d;
    d.column = layout.datawindow.value(u"crosstab.columns").trimmed();
    d.rows = topLevelItems(layout.datawindow.value(u"crosstab.rows"));
    if (d.column.isEmpty())
        return fail(error, QStringLiteral("the crosstab has no columns")), std::nullopt;
    static const QRegularExpression valueRe(QStringLiteral("^(\\w+)\\s*\\((.*)\\bfor\\s+crosstab\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QStringList values = topLevelItems(layout.datawindow.value(u"crosstab.values"));
    for (int i = 0; i < values.size(); ++i) {
        const auto m = valueRe.match(values[i]);
        Value v;
        v.aggregate = m.hasMatch() ? m.captured(1).toLower() : QString();
        v.expression = m.captured(2).trimmed();
        if (!m.hasMatch() || !QStringList{"sum", "count", "avg", "max", "min"}.contains(v.aggregate))
            return fail(error, QStringLiteral("crosstab value '%1' is no aggregate for crosstab").arg(values[i])), std::nullopt;
        QString why;
        if (!Expression::parse(v.expression, &why).isValid())
            return fail(error, QStringLiteral("crosstab value '%1': %2").arg(values[i], why)), std::nullopt;
        v.name = layout.columnIndex(v.expression) > 0 ? layout.columnName(layout.columnIndex(v.expression)) : QStringLiteral("value_%1").arg(i + 1);
        d.values.push_back(std::move(v));
    }
    if (d.values.empty())
        return fail(error, QStringLiteral("the crosstab has no values")), std::nullopt;
    for (const QString &r : d.rows)
        if (layout.columnIndex(r) == 0)
            return fail(error, QStringLiteral("crosstab row %1 is no column").arg(r)), std::nullopt;
    return d;
}

int crosstab(const DataStore &source, DataStore &pivot, QString *error)
{
    const DwLayout &src = source.layout();
    const auto def = CrosstabDefinition::of(src, error);
    if (!def)
        return -1;
    QString why;
    const Expression columnExpr = Expression::parse(def->column, &why);
    if (!columnExpr.isValid())
        return fail(error, QStringLiteral("crosstab columns '%1': %2").arg(def->column, why)), -1;
    std::vector<Expression> valueExprs;
    for (const auto &v : def->values)
        valueExprs.push_back(Expression::parse(v.expression));

    // ---- the data: row keys in order of coming, column values sorted
    const int n = source.rowCount();
    std::vector<int> rowColumns;
    for (const QString &r : def->rows)
        rowColumns.push_back(src.columnIndex(r));
    std::vector<QVariantList> keys;            // per pivot row
    std::vector<int> rowOf(size_t(n) + 1, -1); // source row -> pivot row
    std::vector<QVariant> columnOf(size_t(n) + 1);
    std::vector<QVariant> columnValues;
    // Row keys are looked up by a coarse text first (equal values always share it), then compared.
    QHash<QString, std::vector<int>> keysByText;
    for (int r = 1; r <= n; ++r) {
        QVariantList key;
        QString text;
        for (int c : rowColumns) {
            key << source.getItem(r, c);
            text += coarseText(key.back());
            text += QChar(0x1f);
        }
        auto same = [&](const QVariantList &k) {
            for (qsizetype i = 0; i < k.size(); ++i)
                if (compareValues(k[i], key[i]) != 0)
                    return false;
            return true;
        };
        std::vector<int> &candidates = keysByText[text];
        auto it = std::find_if(candidates.begin(), candidates.end(), [&](int k) { return same(keys[size_t(k)]); });
        if (it == candidates.end()) {
            keys.push_back(key);
            candidates.push_back(int(keys.size()) - 1);
            it = candidates.end() - 1;
        }
        rowOf[size_t(r)] = *it;
        const QVariant cv = columnExpr.evaluate(source, r);
        columnOf[size_t(r)] = cv;
        if (std::none_of(columnValues.begin(), columnValues.end(), [&](const QVariant &x) { return compareValues(x, cv) == 0; }))
            columnValues.push_back(cv);
    }
    std::sort(columnValues.begin(), columnValues.end(), [](const QVariant &a, const QVariant &b) { return compareValues(a, b) < 0; });
    const int groups = int(columnValues.size());
    const int nv = int(def->values.size());
    auto groupOf = [&](const QVariant &cv) {
        for (int g = 0; g < groups; ++g)
            if (compareValues(columnValues[size_t(g)], cv) == 0)
                return g;
        return -1;
    };
    // cells[pivot row][group * nv + value] = the source values that fall in it
    std::vector<std::vector<std::vector<QVariant>>> cells(keys.size(), std::vector<std::vector<QVariant>>(size_t(groups * nv)));
    for (int r = 1; r <= n; ++r) {
        const int g = groupOf(columnOf[size_t(r)]);
        for (int v = 0; v < nv; ++v)
            cells[size_t(rowOf[size_t(r)])][size_t(g * nv + v)].push_back(valueExprs[size_t(v)].evaluate(source, r));
    }

    // ---- the layout: row columns, then the value columns of each group
    auto suffix = [](int g) { return g == 0 ? QString() : QStringLiteral("_%1").arg(g); };
    DwLayout out = src;
    out.datawindow.set(QStringLiteral("processing"), QStringLiteral("1"));
    for (const char16_t *k : {u"crosstab.columns", u"crosstab.rows", u"crosstab.values", u"crosstab.sourcenames"})
        out.datawindow.remove(k);
    out.columns.clear();
    for (int c : rowColumns)
        out.columns.push_back(src.columns[size_t(c - 1)]);
    QStringList valueNames;
    for (const auto &v : def->values)
        valueNames << v.name;
    for (int g = 0; g < groups; ++g) {
        for (const auto &v : def->values) {
            PropertyMap col(Section::TableColumn);
            const int sc = src.columnIndex(v.expression);
            QString type = QStringLiteral("number");
            if (v.aggregate == u"count")
                type = QStringLiteral("long");
            else if (sc > 0 && v.aggregate != u"avg")
                type = src.columns[size_t(sc - 1)].value(u"type");
            col.set(QStringLiteral("type"), type);
            col.set(QStringLiteral("name"), v.name + suffix(g));
            col.set(QStringLiteral("dbname"), v.name + suffix(g));
            out.columns.push_back(std::move(col));
        }
    }

    // The block that repeats: from the first value column's x to the end of the last one.
    Group block;
    for (const DwObject &o : src.objects) {
        if (o.kind != u"column" || !valueNames.contains(o.name(), Qt::CaseInsensitive))
            continue;
        const int x = o.props.number(u"x");
        const int right = x + o.props.number(u"width");
        block.first = block.first < 0 ? x : std::min(block.first, x);
        block.end = std::max(block.end, right);
    }
    const int gap = 9;
    const int step = block.first < 0 ? 0 : block.width() + gap;
    auto inBlock = [&](const DwObject &o) {
        if (block.first < 0 || o.kind == u"line")
            return false;
        const int x = o.props.number(u"x");
        return x >= block.first && x < block.end;
    };
    // crosstabsum(n): the row's value n over every group, an empty cell counting as nothing.
    auto totals = [&](QString expression) {
        static const QRegularExpression sumRe(QStringLiteral("crosstabsum\\s*\\(\\s*(\\d+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
        QString result;
        qsizetype last = 0;
        auto it = sumRe.globalMatch(expression);
        while (it.hasNext()) {
            const auto m = it.next();
            const int v = m.captured(1).toInt();
            QStringList terms;
            for (int g = 0; g < groups && v >= 1 && v <= nv; ++g) {
                const QString name = def->values[size_t(v - 1)].name + suffix(g);
                terms << QStringLiteral("if(isnull(%1), 0, %1)").arg(name);
            }
            result += expression.mid(last, m.capturedStart() - last);
            result += terms.isEmpty() ? QStringLiteral("0") : u'(' + terms.join(QStringLiteral(" + ")) + u')';
            last = m.capturedEnd();
        }
        return result + expression.mid(last);
    };
    std::vector<DwObject> objects;
    bool labelled = false;   // a text over the groups shows each one's column value
    for (const DwObject &o : src.objects) {
        if (!inBlock(o)) {
            DwObject copy = o;
            // What stands right of the block moves with the groups; a line's ends move each by itself.
            for (const char16_t *key : {u"x", u"x1", u"x2"}) {
                const PropertyMap::Entry *e = o.props.find(key);
                if (block.first >= 0 && e && o.props.number(key) >= block.end)
                    copy.props.set(e->key, QString::number(o.props.number(key) + (groups - 1) * step));
            }
            if (copy.props.contains(u"expression"))
                copy.props.set(QStringLiteral("expression"), totals(copy.props.value(u"expression")));
            objects.push_back(std::move(copy));
            continue;
        }
        // A value column's heading stays "<column>_t" in every group, as the sort, the field labels
        // and the saves look for it.
        const QString name = o.name();
        const bool heading = o.kind == u"text" && name.endsWith(u"_t", Qt::CaseInsensitive) &&
                             valueNames.contains(name.chopped(2), Qt::CaseInsensitive);
        for (int g = 0; g < groups; ++g) {
            DwObject copy = o;
            if (g > 0)
                copy.props.set(QStringLiteral("name"), heading ? name.chopped(2) + suffix(g) + name.right(2) : name + suffix(g));
            copy.props.set(QStringLiteral("x"), QString::number(o.props.number(u"x") + g * step));
            if (copy.props.contains(u"expression"))
                copy.props.set(QStringLiteral("expression"), totals(renamed(o.props.value(u"expression"), valueNames, suffix(g))));
            const QString text = o.props.value(u"text");
            if (o.kind == u"text" && text.startsWith(u'@')) {
                copy.props.set(QStringLiteral("text"), columnValues[size_t(g)].toString());
                labelled = true;
            }
            objects.push_back(std::move(copy));
        }
    }
    // The group's column value that stands over its value columns heads them in a save as text.
    if (labelled)
        for (size_t c = rowColumns.size(); c < out.columns.size(); ++c)
            out.columns[c].set(QStringLiteral("crosstab.label"), columnValues[(c - rowColumns.size()) / size_t(nv)].toString());
    // Column objects point at their column's new place.
    for (DwObject &o : objects) {
        if (o.kind != u"column")
            continue;
        int id = 0;
        for (size_t c = 0; c < out.columns.size() && !id; ++c)
            if (out.columns[c].value(u"name").compare(o.name(), Qt::CaseInsensitive) == 0)
                id = int(c) + 1;
        o.props.set(QStringLiteral("id"), QString::number(id));
    }
    // Objects of source columns that the pivot does not have are left out.
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const DwObject &o) {
                      return o.kind == u"column" && o.props.number(u"id") == 0;
                  }), objects.end());
    out.objects = std::move(objects);

    if (pivot.create(std::move(out)) != 1)
        return fail(error, pivot.lastError()), -1;
    for (size_t r = 0; r < keys.size(); ++r) {
        const int row = pivot.insertRow(0);
        int c = 1;
        for (const QVariant &k : keys[r])
            pivot.setItem(row, c++, k);
        for (int cell = 0; cell < groups * nv; ++cell)
            pivot.setItem(row, c++, aggregate(def->values[size_t(cell % nv)].aggregate, cells[r][size_t(cell)]));
    }
    pivot.resetUpdate();
    if (error)
        error->clear();
    return 1;
}

} // namespace vq::dw
