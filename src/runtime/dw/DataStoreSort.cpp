// DataStore: filter, sort, find and groups. Expressions are parsed once, when they are set.

#include "runtime/dw/DataStoreImpl.h"

#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace vq::dw {

namespace {

// Splits at blanks and commas outside parentheses and quotes; a comma ends a key.
struct Token {
    QString text;
    bool endsKey = false;
};

std::vector<Token> sortTokens(const QString &sortKeysText)
{
    std::vector<Token> tokens;
    QString cur;
    int depth = 0;
    QChar quote;
    auto flush = [&](bool endsKey) {
        if (!cur.isEmpty())
            tokens.push_back({cur, false});
        cur.clear();
        if (endsKey && !tokens.empty())
            tokens.back().endsKey = true;
    };
    for (QChar c : sortKeysText) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u'(') {
            ++depth;
            cur += c;
        } else if (c == u')') {
            --depth;
            cur += c;
        } else if (depth == 0 && c == u',') {
            flush(true);
        } else if (depth == 0 && c.isSpace()) {
            flush(false);
        } else {
            cur += c;
        }
    }
    flush(true);
    return tokens;
}

bool isDirection(const QString &t, bool &descending)
{
    if (t.compare(u"a", Qt::CaseInsensitive) == 0 || t.compare(u"asc", Qt::CaseInsensitive) == 0) {
        descending = false;
        return true;
    }
    if (t.compare(u"d", Qt::CaseInsensitive) == 0 || t.compare(u"desc", Qt::CaseInsensitive) == 0) {
        descending = true;
        return true;
    }
    return false;
}

} // namespace

Expression DataStore::Impl::parseOwn(const QString &text, QString *error) const
{
    Expression e = Expression::parse(text, error);
    if (!e.isValid())
        return e;
    // A name that is no column of this store would only give nulls, row after row.
    for (const QString &name : e.referencedNames()) {
        if (q->columnNumber(name) == 0) {
            if (error)
                *error = QStringLiteral("unknown column '%1' in \"%2\"").arg(name, text);
            return Expression();
        }
    }
    return e;
}

int DataStore::Impl::parseSort(const QString &sortKeysText, std::vector<SortKey> &keys, QString *error) const
{
    keys.clear();
    QString expr;
    auto addKey = [&](bool descending) {
        SortKey k;
        k.descending = descending;
        k.column = q->columnNumber(expr);
        if (k.column == 0) {
            k.expr = parseOwn(expr, error);
            if (!k.expr.isValid())
                return false;
        }
        keys.push_back(std::move(k));
        expr.clear();
        return true;
    };
    for (const Token &t : sortTokens(sortKeysText)) {
        bool descending = false;
        // "col a": a direction word counts only after something to sort by.
        if (!expr.isEmpty() && isDirection(t.text, descending)) {
            if (!addKey(descending))
                return -1;
            continue;
        }
        if (!expr.isEmpty())
            expr += u' ';
        expr += t.text;
        if (t.endsKey && !addKey(false))
            return -1;
    }
    if (!expr.isEmpty() && !addKey(false))
        return -1;
    return 1;
}

int DataStore::setSort(const QString &sortKeysText)
{
    std::vector<SortKey> keys;
    QString why;
    if (d->parseSort(sortKeysText, keys, &why) != 1)
        return d->fail(why);
    d->sortKeys = std::move(keys);
    d->sortText = sortKeysText;
    return 1;
}

QString DataStore::sortText() const
{
    return d->sortText;
}

namespace {

// One sort key laid out for comparing, read once a row: texts by pointer, fixed-scale numbers by
// coefficient, other numbers as decimals, dates and date-times as whole numbers, anything else
// as values. Contiguous keys keep the comparisons in the cache.
struct KeyColumn {
    enum Kind { Text, Fixed, Number, Whole, Values } kind = Values;
    bool descending = false;
    std::vector<const QString *> text;    // nullptr for null
    std::vector<__int128> fixed;
    std::vector<Decimal> number;
    std::vector<qint64> whole;
    std::vector<char> null;
    std::vector<QVariant> values;

    int compare(size_t a, size_t b) const
    {
        switch (kind) {
        case Text: {
            const QString *x = text[a], *y = text[b];
            if (!x || !y)
                return x == y ? 0 : (x ? 1 : -1);
            const int c = x->compare(*y);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case Fixed:
            if (null[a] || null[b])
                return null[a] == null[b] ? 0 : (null[a] ? -1 : 1);
            return fixed[a] < fixed[b] ? -1 : (fixed[b] < fixed[a] ? 1 : 0);
        case Number: {
            if (null[a] || null[b])
                return null[a] == null[b] ? 0 : (null[a] ? -1 : 1);
            const auto c = number[a] <=> number[b];
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case Whole:
            if (null[a] || null[b])
                return null[a] == null[b] ? 0 : (null[a] ? -1 : 1);
            return whole[a] < whole[b] ? -1 : (whole[b] < whole[a] ? 1 : 0);
        case Values:
            break;
        }
        return compareCells(values[a], values[b]);
    }
};

// The instant of a date-time, as the cells compare it. A local time's is worked out from its
// day's offset, looked up once for each day through which the zone keeps one offset, rather than
// asking the system for every row.
class Instants {
public:
    qint64 of(const QDateTime &t)
    {
        if (t.timeSpec() != Qt::LocalTime || !m_zone.isValid())
            return t.toMSecsSinceEpoch();
        const QDate day = t.date();
        auto it = m_offsets.constFind(day.toJulianDay());
        if (it == m_offsets.constEnd())
            it = m_offsets.insert(day.toJulianDay(), offsetOf(day));
        return *it ? clock(t) - **it : t.toMSecsSinceEpoch();
    }

private:
    static qint64 clock(const QDateTime &t) { return t.date().toJulianDay() * 86400000LL + t.time().msecsSinceStartOfDay(); }
    // None when the offset changes within the day.
    std::optional<qint64> offsetOf(QDate day) const
    {
        const QDateTime start(day, QTime(0, 0));
        const qint64 from = start.toMSecsSinceEpoch(), to = QDateTime(day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
        if (!start.isValid() || to - from != 86400000LL)
            return std::nullopt;
        if (m_zone.hasTransitions()) {
            const QTimeZone::OffsetData next = m_zone.nextTransition(QDateTime::fromMSecsSinceEpoch(from, Qt::UTC));
            if (next.atUtc.isValid() && next.atUtc.toMSecsSinceEpoch() < to)
                return std::nullopt;
        }
        return clock(start) - from;
    }
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QHash<qint64, std::optional<qint64>> m_offsets;
};

bool isNullCell(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Lays out a table column; false when its values are not all of one kind (then compared as values).
bool layOut(KeyColumn &k, const std::vector<Row> &rows, size_t col, const ColumnType &type)
{
    const size_t n = rows.size();
    if (type.type == ColType::Char) {
        k.kind = KeyColumn::Text;
        k.text.resize(n);
        for (size_t r = 0; r < n; ++r) {
            const QVariant &v = rows[r].v[col];
            if (isNullCell(v))
                k.text[r] = nullptr;
            else if (v.metaType().id() == QMetaType::QString)
                k.text[r] = static_cast<const QString *>(v.constData());
            else
                return false;
        }
        return true;
    }
    if (type.type == ColType::Decimal || type.type == ColType::Long) {
        const int scale = type.type == ColType::Decimal ? type.size : 0;
        const int decimalId = qMetaTypeId<Decimal>();
        k.kind = KeyColumn::Fixed;
        k.fixed.resize(n);
        k.null.resize(n);
        for (size_t r = 0; r < n; ++r) {
            const QVariant &v = rows[r].v[col];
            if (isNullCell(v)) {
                k.null[r] = 1;
                continue;
            }
            if (v.metaType().id() != decimalId)
                return false;
            const Decimal &d = *static_cast<const Decimal *>(v.constData());
            if (d.scale() != scale)
                return false;
            k.fixed[r] = d.coefficient();
        }
        return true;
    }
    if (type.type == ColType::Number || type.type == ColType::Real) {
        const int decimalId = qMetaTypeId<Decimal>();
        k.kind = KeyColumn::Number;
        k.number.resize(n);
        k.null.resize(n);
        for (size_t r = 0; r < n; ++r) {
            const QVariant &v = rows[r].v[col];
            if (isNullCell(v))
                k.null[r] = 1;
            else if (v.metaType().id() == decimalId)
                k.number[r] = *static_cast<const Decimal *>(v.constData());
            else
                return false;
        }
        return true;
    }
    if (type.type == ColType::DateTime || type.type == ColType::Date) {
        // A date-time compares as the instant it names, as the cells compare; an invalid value
        // or one of another kind leaves the column to be compared as values.
        const int id = type.type == ColType::DateTime ? QMetaType::QDateTime : QMetaType::QDate;
        k.kind = KeyColumn::Whole;
        Instants instants;
        k.whole.resize(n);
        k.null.resize(n);
        for (size_t r = 0; r < n; ++r) {
            const QVariant &v = rows[r].v[col];
            if (isNullCell(v)) {
                k.null[r] = 1;
                continue;
            }
            if (v.metaType().id() != id)
                return false;
            if (id == QMetaType::QDateTime) {
                const QDateTime &t = *static_cast<const QDateTime *>(v.constData());
                if (!t.isValid())
                    return false;
                k.whole[r] = instants.of(t);
            } else {
                const QDate &t = *static_cast<const QDate *>(v.constData());
                if (!t.isValid())
                    return false;
                k.whole[r] = t.toJulianDay();
            }
        }
        return true;
    }
    return false;
}

// One date or date-time key: the (key, row) pairs sorted as they stand, a null as the lowest key
// (first ascending, last descending, as the cells compare), the row breaking ties so that the
// order stays stable. False, `order` untouched, for other keys or a value at the lowest key.
bool sortedByOneWhole(const std::vector<KeyColumn> &keys, std::vector<int> &order)
{
    if (keys.size() != 1 || keys[0].kind != KeyColumn::Whole)
        return false;
    const KeyColumn &k = keys[0];
    constexpr qint64 Null = std::numeric_limits<qint64>::min();
    std::vector<std::pair<qint64, int>> pairs(order.size());
    for (size_t r = 0; r < pairs.size(); ++r) {
        if (!k.null[r] && k.whole[r] == Null)
            return false;
        pairs[r] = {k.null[r] ? Null : k.whole[r], int(r)};
    }
    if (k.descending)
        std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    else
        std::sort(pairs.begin(), pairs.end());
    for (size_t r = 0; r < pairs.size(); ++r)
        order[r] = pairs[r].second;
    return true;
}

} // namespace

int DataStore::sort()
{
    auto &rows = d->rows(Buffer::Primary);
    const size_t n = rows.size();
    if (d->sortKeys.empty() || n < 2)
        return 1;
    std::vector<KeyColumn> keys(d->sortKeys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const SortKey &key = d->sortKeys[k];
        KeyColumn &kc = keys[k];
        kc.descending = key.descending;
        if (key.column >= 1 && key.column <= d->ncols()
            && layOut(kc, rows, size_t(key.column - 1), d->cols[size_t(key.column - 1)].type))
            continue;
        // Computed keys are evaluated once per row, before the comparisons.
        kc = KeyColumn();
        kc.descending = key.descending;
        kc.values.resize(n);
        for (size_t r = 0; r < n; ++r)
            kc.values[r] = key.column ? columnValue(key.column, int(r) + 1) : key.expr.evaluate(*this, int(r) + 1);
    }
    const auto before = [&](int a, int b) {
        for (const KeyColumn &k : keys) {
            const int c = k.compare(size_t(a), size_t(b));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    };
    // Rows already in the keys' order (read or made in it) stay: one look at each pair of
    // neighbours instead of a sort.
    size_t r = 1;
    while (r < n && !before(int(r), int(r - 1)))
        ++r;
    if (r == n) {
        d->touch();
        return 1;
    }
    std::vector<int> idx(n);
    if (!sortedByOneWhole(keys, idx)) {
        std::iota(idx.begin(), idx.end(), 0);
        std::stable_sort(idx.begin(), idx.end(), before);
    }
    keys.clear();   // the text pointers point into the rows about to move
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (int i : idx)
        sorted.push_back(std::move(rows[size_t(i)]));
    rows.swap(sorted);
    d->touch();
    return 1;
}

int DataStore::setFilter(const QString &expression)
{
    if (expression.trimmed().isEmpty()) {
        d->filterExpr = Expression();
        d->filterText.clear();
        return 1;
    }
    QString why;
    Expression e = d->parseOwn(expression, &why);
    if (!e.isValid())
        return d->fail(why);
    d->filterExpr = std::move(e);
    d->filterText = expression;
    return 1;
}

QString DataStore::filterText() const
{
    return d->filterText;
}

int DataStore::filter()
{
    auto &primary = d->rows(Buffer::Primary);
    auto &filtered = d->rows(Buffer::Filter);
    if (!d->filterExpr.isValid()) {
        // No filter: every row shows again, after those already shown.
        if (!filtered.empty()) {
            primary.insert(primary.end(), std::make_move_iterator(filtered.begin()), std::make_move_iterator(filtered.end()));
            filtered.clear();
            d->touch();
        }
        return 1;
    }
    std::vector<const Row *> all;
    all.reserve(primary.size() + filtered.size());
    for (const Row &r : primary)
        all.push_back(&r);
    for (const Row &r : filtered)
        all.push_back(&r);
    const std::vector<char> pass = d->filterExpr.testRows(RowsContext(*d, all), 1, int(all.size()));
    // In place, so that the buffers keep their memory from one filter to the next: rows already
    // set aside that still fail stay where they are, newly failing rows follow them.
    const size_t np = primary.size();
    const size_t stillOut = size_t(std::count(pass.begin() + ptrdiff_t(np), pass.end(), 0));
    std::vector<Row> back;
    back.reserve(filtered.size() - stillOut);
    filtered.reserve(stillOut + size_t(std::count(pass.begin(), pass.begin() + ptrdiff_t(np), 0)));
    size_t w = 0;
    for (size_t i = 0; i < filtered.size(); ++i) {
        if (pass[np + i])
            back.push_back(std::move(filtered[i]));
        else if (w++ != i)
            filtered[w - 1] = std::move(filtered[i]);
    }
    filtered.resize(w);
    w = 0;
    for (size_t i = 0; i < np; ++i) {
        if (!pass[i])
            filtered.push_back(std::move(primary[i]));
        else if (w++ != i)
            primary[w - 1] = std::move(primary[i]);
    }
    primary.resize(w);
    primary.insert(primary.end(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
    if (d->current > int(primary.size()))
        d->current = int(primary.size());
    d->touch();
    return 1;
}

int DataStore::find(const QString &expression, int start, int end) const
{
    if (d->findText != expression || !d->findExpr.isValid()) {
        QString why;
        Expression e = d->parseOwn(expression, &why);
        if (!e.isValid()) {
            d->lastError = why;
            return -1;
        }
        d->findExpr = std::move(e);
        d->findText = expression;
    }
    const int n = rowCount();
    if (n == 0)
        return 0;
    start = std::clamp(start, 1, n);
    end = std::clamp(end, 1, n);
    const int step = start <= end ? 1 : -1;
    for (int r = start;; r += step) {
        if (d->findExpr.test(*this, r))
            return r;
        if (r == end)
            break;
    }
    return 0;
}

// ---- groups -----------------------------------------------------------------------------------

void DataStore::Impl::ensureGroups() const
{
    if (groupVersion == buf->version && groupFirst.size() == layout.groups.size())
        return;
    groupVersion = buf->version;
    std::vector<const PropertyMap *> levels;
    for (const PropertyMap &g : layout.groups)
        levels.push_back(&g);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const PropertyMap *a, const PropertyMap *b) { return a->number(u"level") < b->number(u"level"); });
    const auto &rows = this->rows(Buffer::Primary);
    const int n = int(rows.size());
    groupFirst.assign(levels.size(), {});
    groupLast.assign(levels.size(), {});
    // A group of level L breaks where any of the columns of levels 1..L changes.
    std::vector<int> by;
    for (size_t l = 0; l < levels.size(); ++l) {
        for (const QString &name : listItems(levels[l]->value(u"by"))) {
            const int c = q->columnNumber(name);
            if (c >= 1 && c <= ncols())
                by.push_back(c - 1);
        }
        auto &first = groupFirst[l];
        auto &last = groupLast[l];
        first.resize(size_t(n));
        last.resize(size_t(n));
        int start = 0;
        for (int r = 0; r < n; ++r) {
            if (r > 0) {
                for (int c : by) {
                    if (compareCells(rows[size_t(r)].v[size_t(c)], rows[size_t(r - 1)].v[size_t(c)]) != 0) {
                        start = r;
                        break;
                    }
                }
            }
            first[size_t(r)] = start;
        }
        int stop = n - 1;
        for (int r = n - 1; r >= 0; --r) {
            last[size_t(r)] = stop;
            if (first[size_t(r)] == r)
                stop = r - 1;
        }
    }
}

bool DataStore::groupRange(int level, int row, int &first, int &last) const
{
    d->ensureGroups();
    if (level < 1 || level > int(d->groupFirst.size()) || row < 1 || row > rowCount())
        return false;
    first = d->groupFirst[size_t(level - 1)][size_t(row - 1)] + 1;
    last = d->groupLast[size_t(level - 1)][size_t(row - 1)] + 1;
    return true;
}

} // namespace vq::dw
