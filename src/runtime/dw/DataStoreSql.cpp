// DataStore and the database: retrieve with bound arguments, the SELECT, and update.
// SQL text is made only of the layout's own names (checked to be plain identifiers) and "?";
// every value is bound.

#include "runtime/dw/DataStoreImpl.h"
#include "runtime/dw/DropNotice.h"
#include "runtime/dw/DwSql.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/db/Backend.h"
#include "runtime/db/Transaction.h"

#include <cstring>
#include <string>
#include <utility>

namespace vq::dw {

QString noLayoutText()
{
    return QStringLiteral("没有数据窗口对象");
}

namespace {

// The store's own refusals, as an operator may meet them in the error log.
QString noTransactionText() { return QStringLiteral("数据窗口没有设置事务对象"); }
QString columnCountText(qsizetype gives, qsizetype has)
{
    return QStringLiteral("SELECT 给出%1列，数据窗口有%2列").arg(gives).arg(has);
}
QString noRowText(int row) { return QStringLiteral("第%1行不存在").arg(row); }

ColumnType argumentType(const QString &type)
{
    const QString t = type.trimmed().toLower();
    ColumnType ct;
    if (t == u"date")
        ct.type = ColType::Date;
    else if (t == u"datetime" || t == u"timestamp")
        ct.type = ColType::DateTime;
    else if (t == u"time")
        ct.type = ColType::Time;
    else if (t == u"string" || t == u"char")
        ct.type = ColType::Char;
    else
        ct.type = ColType::Number;
    return ct;
}

// A value as the database gave it, in the column's type: numbers of a decimal(n) column are
// rounded to n places (SQLite gives REALs), texts of dates are read.
QVariant retrieved(QVariant &&v, const ColumnType &type)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int id = v.metaType().id();
    switch (type.type) {
    case ColType::Char:
        if (id == QMetaType::QString)
            return std::move(v);
        break;
    case ColType::Decimal:
        if (id == qMetaTypeId<Decimal>() && static_cast<const Decimal *>(v.constData())->scale() == type.size)
            return std::move(v);
        break;
    case ColType::Number:
    case ColType::Real:
        if (id == qMetaTypeId<Decimal>())
            return std::move(v);
        break;
    case ColType::Long:
        if (id == QMetaType::LongLong)
            return QVariant::fromValue(Decimal(v.toLongLong()));
        break;
    case ColType::DateTime:
        if (id == QMetaType::QDateTime)
            return std::move(v);
        break;
    case ColType::Date:
        if (id == QMetaType::QDate)
            return std::move(v);
        break;
    default:
        break;
    }
    return DataStore::convert(v, type);
}

// How one column's values come in, chosen once per retrieve: a value the cursor already gives in
// the column's own type goes in as it is, without asking again what it is for every row.
struct Decoder {
    ColumnType type;
    QMetaType accept;   // invalid: every value is converted
    int scale = -1;     // of an accepted Decimal; -1: any
    // Into `cell`, null until then.
    void take(QVariant &&v, QVariant &cell) const
    {
        const QMetaType mt = v.metaType();
        // Cursors give null as an invalid value, never as a null of some type.
        if (!mt.isValid())
            return;
        if (mt == accept && (scale < 0 || static_cast<const Decimal *>(v.constData())->scale() == scale))
            cell = std::move(v);
        else
            cell = retrieved(std::move(v), type);
    }
};

Decoder decoderFor(const ColumnType &type)
{
    Decoder d;
    d.type = type;
    switch (type.type) {
    case ColType::Char:
        d.accept = QMetaType::fromType<QString>();
        break;
    case ColType::Decimal:
        d.accept = QMetaType::fromType<Decimal>();
        d.scale = type.size;
        break;
    case ColType::Number:
    case ColType::Real:
        d.accept = QMetaType::fromType<Decimal>();
        break;
    case ColType::DateTime:
        d.accept = QMetaType::fromType<QDateTime>();
        break;
    case ColType::Date:
        d.accept = QMetaType::fromType<QDate>();
        break;
    default:
        break;
    }
    return d;
}

DbError statusOf(const Transaction &t, const QString &sql, Buffer buffer, int row)
{
    DbError e;
    e.code = t.SQLCode;
    e.dbcode = t.SQLDBCode;
    e.text = t.SQLErrText;
    e.sql = sql;
    e.buffer = buffer;
    e.row = row;
    return e;
}

} // namespace

// ---- retrieve ---------------------------------------------------------------------------------

bool DataStore::Impl::bindSelect(const QVariantList &args, QString &sql, QVariantList &params)
{
    const std::vector<RetrieveArgument> &declared = this->declared();
    const QString select = layout.table.value(u"retrieve");
    if (!bound || boundText != select) {
        QString why;
        bound = bindArguments(select, declared, &why);
        if (!bound) {
            boundText.clear();
            fail(why);
            return false;
        }
        boundText = select;
    }
    params.clear();
    params.reserve(qsizetype(bound->arguments.size()));
    for (int i : bound->arguments) {
        if (i >= 0) {
            params << convert(args.value(i), argumentType(declared[size_t(i)].type));
            continue;
        }
        const int k = -1 - i;
        if (k >= selectValues.size()) {
            fail(QStringLiteral("SELECT 中的“?”多于绑定给它们的值"));
            return false;
        }
        params << selectValues[k];
    }
    sql = bound->sql;
    return true;
}

int DataStore::retrieve(const QVariantList &args)
{
    noticeDrop(this);
    if (!d->valid)
        return d->fail(noLayoutText());
    if (!d->trans)
        return d->fail(noTransactionText());
    // The retrieves its events start are part of this one's reading.
    const Transaction::ReadChain chain(*d->trans);
    // A layout over a server procedure takes the procedure's result rows, the retrieval
    // arguments passed in their order.
    const QString procedure = d->layout.table.value(u"procedure").trimmed();
    // A layout that only holds rows of its own keeps them.
    if (procedure.isEmpty() && d->layout.table.value(u"retrieve").trimmed().isEmpty())
        return d->fail(QStringLiteral("数据窗口对象没有用来检索的 SELECT"));
    const int mode = onRetrieveStart ? onRetrieveStart() : 0;
    if (mode == 1)
        return -1;
    auto finished = [&]() {
        d->retrievedOnce = true;
        d->touch();
        if (d->filterExpr.isValid())
            filter();
        if (!d->sortKeys.empty())
            sort();
        d->retrieveChildren();
        if (onRetrieveEnd)
            onRetrieveEnd(rowCount());
        return rowCount();
    };
    if (!procedure.isEmpty()) {
        // Only the program's own layouts run server procedures.
        if (d->outsideText)
            return d->fail(QStringLiteral("由文本生成的数据窗口不能调用存储过程"));
        const QVector<QVariantList> result = d->trans->callProcedure(procedure, args);
        if (d->trans->SQLCode == -1) {
            d->setDbError(statusOf(*d->trans, procedure, Buffer::Primary, 0));
            return -1;
        }
        const int n = d->ncols();
        for (const QVariantList &values : result)
            if (values.size() < n)
                return d->fail(QStringLiteral("存储过程给出%1列，数据窗口有%2列").arg(values.size()).arg(n));
        if (mode != 2) {
            for (auto &b : d->buf->rows)
                b.clear();
            d->current = 0;
        }
        d->retrieveArgs = args;
        auto &rows = d->rows(Buffer::Primary);
        for (const QVariantList &values : result) {
            Row r;
            r.v.resize(size_t(n));
            for (int c = 0; c < n; ++c)
                r.v[size_t(c)] = retrieved(QVariant(values.at(c)), d->cols[size_t(c)].type);
            rows.push_back(std::move(r));
        }
        return finished();
    }
    QString sql;
    QVariantList params;
    if (!d->bindSelect(args, sql, params))
        return -1;

    const int preview = d->preview(SqlRequest::Retrieve, SqlKind::Select, sql, Buffer::Primary, 0);
    if (preview == 1)
        return d->fail(QStringLiteral("检索在执行 SELECT 之前被停止"));
    if (mode != 2) {
        for (auto &b : d->buf->rows)
            b.clear();
        d->current = 0;
    }
    d->retrieveArgs = args;
    d->touch();
    const auto perRow = onRetrieveRow;   // a script may change the hooks while the rows come in
    const auto rowsRead = onRowsRead;
    auto readRows = [&]() -> int {
        if (preview == 2)
            return 0;
        auto cursor = d->trans->openRead(sql, params);
        if (d->trans->SQLCode == -1) {
            d->setDbError(statusOf(*d->trans, sql, Buffer::Primary, 0));
            return -1;
        }
        const int n = d->ncols();
        if (cursor->columnCount() < n)
            return d->fail(columnCountText(cursor->columnCount(), n));
        auto &rows = d->rows(Buffer::Primary);
        std::vector<Decoder> decoders;
        decoders.reserve(size_t(n));
        for (int c = 0; c < n; ++c)
            decoders.push_back(decoderFor(d->cols[size_t(c)].type));
        CellArena cells{size_t(n)};
        for (;;) {
            const int rc = cursor->fetch();
            if (rc == 100)
                break;
            if (rc != 0) {
                d->setDbError(statusOf(*d->trans, sql, Buffer::Primary, int(rows.size()) + 1));
                d->touch();
                return -1;
            }
            // Made in place: a million rows are each built once, never moved on the way in.
            Row &r = rows.emplace_back();
            r.v = cells.take(size_t(n));
            for (int c = 0; c < n; ++c)
                decoders[size_t(c)].take(cursor->value(c), r.v[size_t(c)]);
            if (rowsRead && (rows.size() == 1 || rows.size() % RowsReadStep == 0))
                rowsRead(int(rows.size()));
            if (perRow) {
                d->touch();
                if (perRow(int(rows.size())) == 1)
                    break;
            }
        }
        return 0;
    };
    const int read = d->readsReadOnly() ? runReadOnly(*d->trans, readRows) : readRows();
    if (read != 0) {
        if (d->trans->SQLCode == -1 && d->dbError.text.isEmpty())
            d->setDbError(statusOf(*d->trans, sql, Buffer::Primary, 0));
        return -1;
    }
    return finished();
}

// ---- the SELECT -------------------------------------------------------------------------------

void DataStore::setSelectValues(const QVariantList &values)
{
    d->selectValues = values;
}

QVariantList DataStore::selectValues() const
{
    return d->selectValues;
}

QString DataStore::getSQLSelect() const
{
    return d->layout.table.value(u"retrieve");
}

int DataStore::setSQLSelect(const QString &sql)
{
    if (!d->valid)
        return d->fail(noLayoutText());
    // The layout's own SELECT put back after a one-off condition is the one the layout was built
    // with, and one proven before is unchanged: there is nothing new to check or probe.
    if (sql == d->ownSelect || sql == d->provenSelect) {
        d->layout.table.set(QStringLiteral("retrieve"), sql);
        return 1;
    }
    QString why;
    if (!checkSelect(sql, &why))
        return d->fail(why);
    const auto bound = bindArguments(sql, d->layout.arguments(), &why);
    if (!bound)
        return d->fail(why);
    if (d->trans && d->trans->isConnected()) {
        // Asks the database for the statement's columns without reading a row.
        const QString probe = QStringLiteral("SELECT * FROM (%1) vq_probe WHERE 1 = 0").arg(bound->sql);
        QVariantList nulls;
        for (size_t i = 0; i < bound->arguments.size(); ++i)
            nulls << QVariant();
        // The text is the caller's: it runs read-only, as its retrieval will.
        int columns = 0;
        const int probed = runReadOnly(*d->trans, [&] {
            auto cursor = d->trans->open(probe, nulls);
            columns = cursor->columnCount();
            return d->trans->SQLCode == -1 ? -1 : 0;
        });
        if (probed != 0) {
            d->setDbError(statusOf(*d->trans, probe, Buffer::Primary, 0));
            return -1;
        }
        if (columns != d->ncols())
            return d->fail(columnCountText(columns, d->ncols()));
    }
    if (d->trans && d->trans->isConnected())
        d->provenSelect = sql;
    d->layout.table.set(QStringLiteral("retrieve"), sql);
    return 1;
}

// ---- reselect ---------------------------------------------------------------------------------

int DataStore::Impl::preview(SqlRequest request, SqlKind kind, const QString &sql, Buffer buffer, int row) const
{
    return q->onSqlPreview ? q->onSqlPreview(request, kind, sql, buffer, row) : 0;
}

int DataStore::reselectRow(int row)
{
    if (!d->valid)
        return d->fail(noLayoutText());
    if (!d->trans)
        return d->fail(noTransactionText());
    if (!d->validRow(Buffer::Primary, row))
        return d->fail(noRowText(row));
    const Row &target = d->rows(Buffer::Primary)[size_t(row - 1)];
    if (target.isNew)
        return d->fail(QStringLiteral("第%1行不是从数据库检索的").arg(row));
    QString select;
    QVariantList params;
    if (!d->bindSelect(d->retrieveArgs, select, params))
        return -1;
    // The SELECT's own column names need not be the layout's: the rows are addressed by position,
    // through a column list that names every column the SELECT gives.
    const QString probe = QStringLiteral("SELECT * FROM (%1) vq_probe WHERE 1 = 0").arg(select);
    QString sent = probe;
    auto readRow = [&]() -> int {
        int width = 0;
        {
            auto cursor = d->trans->open(probe, params);
            if (d->trans->SQLCode == -1)
                return -1;
            width = cursor->columnCount();
        }
        if (width < d->ncols())
            return d->fail(columnCountText(width, d->ncols()));
        QStringList names;
        for (int c = 1; c <= width; ++c)
            names << QStringLiteral("vq_c%1").arg(c);
        QString sql = QStringLiteral("WITH vq_row (%1) AS (%2) SELECT * FROM vq_row WHERE ").arg(names.join(u", "), select);
        // The key values are read before sqlpreview runs: its script may change the rows.
        QVariantList values = params;
        bool first = true;
        for (int c = 0; c < d->ncols(); ++c) {
            if (!d->cols[size_t(c)].key)
                continue;
            if (!first)
                sql += QLatin1String(" AND ");
            first = false;
            const QVariant &v = target.original(c);
            if (!v.isValid() || v.isNull()) {
                sql += names[c] + QLatin1String(" IS NULL");
            } else {
                sql += names[c] + QLatin1String(" = ?");
                values << v;
            }
        }
        if (first)
            return d->fail(QStringLiteral("数据窗口没有关键列，找不到该行"));
        const int go = d->preview(SqlRequest::ReselectRow, SqlKind::Select, sql, Buffer::Primary, row);
        if (go == 1)
            return d->fail(QStringLiteral("重读该行在执行 SELECT 之前被停止"));
        if (go == 2)
            return 1;
        sent = sql;
        auto cursor = d->trans->open(sql, values);
        if (d->trans->SQLCode == -1)
            return -1;
        const int rc = cursor->fetch();
        if (rc == 100)
            return d->fail(QStringLiteral("第%1行在数据库中已不存在").arg(row));
        if (rc != 0)
            return -1;
        Row fresh;
        fresh.v.resize(size_t(d->ncols()));
        for (int c = 0; c < d->ncols(); ++c)
            fresh.v[size_t(c)] = retrieved(cursor->value(c), d->cols[size_t(c)].type);
        // The sqlpreview script may have moved the rows meanwhile.
        if (!d->validRow(Buffer::Primary, row))
            return d->fail(noRowText(row));
        d->rows(Buffer::Primary)[size_t(row - 1)] = std::move(fresh);
        return 1;
    };
    const int rc = d->readsReadOnly() ? runReadOnly(*d->trans, readRow) : readRow();
    if (rc == -1 && d->trans->SQLCode == -1) {
        d->setDbError(statusOf(*d->trans, sent, Buffer::Primary, row));
        return -1;
    }
    d->touch();
    return rc;
}

// ---- update -----------------------------------------------------------------------------------

namespace {

struct Statement {
    QString sql;
    QVariantList params;
    Buffer buffer;
    int row;
    bool needsRow;   // an UPDATE or DELETE that must find its row
    int kind;        // 0 insert, 1 update, 2 delete
    int identity = -1;   // an insert's column whose value the database gives back
};

} // namespace

int DataStore::update(bool accept, bool resetFlags)
{
    if (!d->valid)
        return d->fail(noLayoutText());
    if (accept && acceptText() != 1)
        return -1;
    if (!d->trans)
        return d->fail(noTransactionText());
    const QString table = d->layout.table.value(u"update");
    if (!isSqlName(table))
        return d->fail(table.isEmpty() ? QStringLiteral("数据窗口没有更新表") : QStringLiteral("更新表“%1”不是有效的表名").arg(table));
    std::vector<int> keys, updatable;
    for (int c = 0; c < d->ncols(); ++c) {
        const ColumnInfo &ci = d->cols[size_t(c)];
        if (!(ci.key || ci.update))
            continue;
        if (!isSqlName(ci.dbColumn) || ci.dbColumn.contains(u'.'))
            return d->fail(QStringLiteral("列名“%1”无效").arg(ci.dbColumn));
        if (ci.key)
            keys.push_back(c);
        if (ci.update)
            updatable.push_back(c);
    }
    if (keys.empty())
        return d->fail(QStringLiteral("更新表“%1”没有关键列").arg(table));
    const int whereRule = d->layout.table.number(u"updatewhere", 0);
    const bool keyInPlace = d->layout.table.flag(u"updatekeyinplace");
    if (onUpdateStart && onUpdateStart() != 0)
        return -1;

    // A row's WHERE in two halves: its shape (per term, 'v' compared with a value, 'n' IS NULL,
    // '-' left out) with the values it binds, and the text of a shape, made once for each shape
    // met: a save of many rows mostly writes the same few texts.
    auto whereShape = [&](const Row &r, QByteArray &shape, QVariantList &params) {
        auto term = [&](int c) {
            const QVariant &v = r.original(c);
            if (v.isNull()) {
                shape += 'n';
            } else {
                shape += 'v';
                params << v;
            }
        };
        for (int c : keys)
            term(c);
        if (whereRule == 0)
            return;
        for (int c : updatable) {
            const ColumnInfo &ci = d->cols[size_t(c)];
            if (ci.key || !ci.whereClause || (whereRule == 2 && !r.changed(c)))
                shape += '-';
            else
                term(c);
        }
    };
    auto whereText = [&](const QByteArray &shape, qsizetype at, QString &sql) {
        sql += QLatin1String(" WHERE ");
        bool first = true;
        auto term = [&](int c) {
            const char how = shape[at++];
            if (how == '-')
                return;
            if (!first)
                sql += QLatin1String(" AND ");
            first = false;
            sql += d->cols[size_t(c)].dbColumn;
            sql += how == 'n' ? QLatin1String(" IS NULL") : QLatin1String(" = ?");
        };
        for (int c : keys)
            term(c);
        if (whereRule == 0)
            return;
        for (int c : updatable)
            term(c);
    };
    QHash<QByteArray, QString> updateTexts, deleteTexts;
    QByteArray shape;   // one buffer, row after row
    shape.reserve(d->ncols() + qsizetype(keys.size() + updatable.size()));
    // The text of the shape now in `shape`: the one of the row before when it has the same, else
    // made once for each shape met.
    struct Last {
        std::string shape;
        QString text;
    } lastUpdate, lastDelete;
    auto textOf = [&](Last &last, QHash<QByteArray, QString> &texts, const auto &make) -> const QString & {
        if (!last.text.isEmpty() && last.shape.size() == size_t(shape.size())
            && std::memcmp(last.shape.data(), shape.constData(), last.shape.size()) == 0)
            return last.text;
        QString &text = texts[shape];
        if (text.isEmpty())
            make(text);
        last.shape.assign(shape.constData(), size_t(shape.size()));
        last.text = text;
        return last.text;
    };
    // New rows mostly set the same columns: the text of each set of columns is made once.
    QHash<QByteArray, QString> insertTexts;
    auto insert = [&](const Row &r, Buffer b, int row) {
        Statement s{QString(), {}, b, row, false, 0};
        // Grown once, not column by column: a new row mostly sets most of its columns.
        s.params.reserve(d->ncols());
        QByteArray set(d->ncols(), '-');
        for (int c = 0; c < d->ncols(); ++c) {
            const ColumnInfo &ci = d->cols[size_t(c)];
            const QVariant &v = r.v[size_t(c)];
            const bool isNull = !v.isValid() || v.isNull();
            if (ci.identity && isNull) {
                s.identity = c;
                set[c] = 'i';
                continue;
            }
            // A null that nobody set is left to the column's default.
            if (!(ci.key || ci.update) || (isNull && !r.changed(c)))
                continue;
            set[c] = 'v';
            s.params << v;
        }
        auto known = insertTexts.constFind(set);
        if (known != insertTexts.constEnd()) {
            s.sql = *known;
            return s;
        }
        s.sql = QStringLiteral("INSERT INTO ") + table;
        QString names, marks;
        for (int c = 0; c < d->ncols(); ++c) {
            if (set[c] != 'v')
                continue;
            if (!names.isEmpty()) {
                names += QLatin1String(", ");
                marks += QLatin1String(", ");
            }
            names += d->cols[size_t(c)].dbColumn;
            marks += u'?';
        }
        if (names.isEmpty())
            s.sql += QLatin1String(" DEFAULT VALUES");
        else
            s.sql += QStringLiteral(" (%1) VALUES (%2)").arg(names, marks);
        if (s.identity >= 0)
            s.sql += QLatin1String(" RETURNING ") + d->cols[size_t(s.identity)].dbColumn;
        insertTexts.insert(set, s.sql);
        return s;
    };
    auto remove = [&](const Row &r, Buffer b, int row) {
        Statement s{QString(), {}, b, row, true, 2};
        s.params.reserve(qsizetype(keys.size() + updatable.size()));
        shape.resize(0);
        whereShape(r, shape, s.params);
        s.sql = textOf(lastDelete, deleteTexts, [&](QString &text) {
            text = QStringLiteral("DELETE FROM ") + table;
            whereText(shape, 0, text);
        });
        return s;
    };

    std::vector<Statement> plan;
    size_t planned = d->rows(Buffer::Delete).size();
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        for (const Row &r : d->rows(b))
            planned += r.modified;
    plan.reserve(planned);
    const auto &deleted = d->rows(Buffer::Delete);
    for (size_t i = 0; i < deleted.size(); ++i)
        if (!deleted[i].isNew)
            plan.push_back(remove(deleted[i], Buffer::Delete, int(i) + 1));
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const auto &rows = d->rows(b);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row &r = rows[i];
            if (r.isNew || !r.modified)
                continue;
            bool keyChanged = false;
            for (int c : keys)
                keyChanged = keyChanged || (r.changed(c) && compareCells(r.v[size_t(c)], r.original(c)) != 0);
            if (keyChanged && !keyInPlace) {
                plan.push_back(remove(r, b, int(i) + 1));
                Row fresh = r;
                fresh.flagAll(size_t(d->ncols()));
                plan.push_back(insert(fresh, b, int(i) + 1));
                continue;
            }
            Statement s{QString(), {}, b, int(i) + 1, true, 1};
            s.params.reserve(qsizetype(keys.size() + 2 * updatable.size()));
            // The columns it sets ('s'), then the shape of its WHERE.
            shape.fill('-', d->ncols());
            bool any = false;
            for (int c = 0; c < d->ncols(); ++c) {
                const ColumnInfo &ci = d->cols[size_t(c)];
                if (!r.changed(c) || !(ci.update || (ci.key && keyChanged)))
                    continue;
                any = true;
                shape[c] = 's';
                s.params << r.v[size_t(c)];
            }
            if (!any)
                continue;
            whereShape(r, shape, s.params);
            s.sql = textOf(lastUpdate, updateTexts, [&](QString &text) {
                text = QStringLiteral("UPDATE ") + table + QLatin1String(" SET ");
                bool next = false;
                for (int c = 0; c < d->ncols(); ++c) {
                    if (shape[c] != 's')
                        continue;
                    if (std::exchange(next, true))
                        text += QLatin1String(", ");
                    text += d->cols[size_t(c)].dbColumn + QLatin1String(" = ?");
                }
                whereText(shape, d->ncols(), text);
            });
            plan.push_back(std::move(s));
        }
    }
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const auto &rows = d->rows(b);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].isNew && rows[i].modified)
                plan.push_back(insert(rows[i], b, int(i) + 1));
    }

    // On a connection that commits each statement by itself, a save of several rows is still all or
    // nothing: it brackets itself, and the caller's commit or rollback afterwards finds nothing open.
    Transaction &t = *d->trans;
    const bool ownTransaction = plan.size() > 1 && t.settings.AutoCommit && !t.inTransaction();
    if (ownTransaction && t.begin() != 0) {
        d->setDbError(statusOf(t, QString(), Buffer::Primary, 0));
        return -1;
    }
    // Keys the database gave to rows whose insert a failed save takes back; a retry asks again.
    std::vector<QVariant *> givenKeys;
    auto giveBackKeys = [&] {
        for (QVariant *cell : givenKeys)
            *cell = QVariant();
        if (!givenKeys.empty())
            d->touch();
    };
    // The error is told once the save's own transaction is undone: its box must not hold the locks.
    auto failAndUndo = [&](const QString &sql, Buffer buffer, int row) {
        giveBackKeys();
        const DbError e = statusOf(t, sql, buffer, row);
        if (ownTransaction && t.inTransaction()) {
            const QString state = t.SQLState;
            t.rollback();
            t.SQLCode = e.code;
            t.SQLDBCode = e.dbcode;
            t.SQLErrText = e.text;
            t.SQLState = state;
        }
        d->setDbError(e);
        return -1;
    };
    int counts[3] = {0, 0, 0};
    // The key the database gave goes into the row, as a retrieve would have read it.
    auto keepKey = [&](const Statement &s, QVariantList &key) {
        if (key.isEmpty())
            return;
        QVariant &cell = d->rows(s.buffer)[size_t(s.row - 1)].v[size_t(s.identity)];
        cell = retrieved(std::move(key[0]), d->cols[size_t(s.identity)].type);
        givenKeys.push_back(&cell);
        d->touch();
    };
    // Without a script to see each statement first, they go together where the backend can, each
    // checked as below; the statements before a failure stay, none after it.
    const bool previewed = onSqlPreview && (!sqlPreviewWanted || sqlPreviewWanted());
    if (!previewed && plan.size() > 1) {
        std::vector<RunStatement> run(plan.size());
        for (size_t i = 0; i < plan.size(); ++i)
            run[i] = {&plan[i].sql, &plan[i].params, plan[i].needsRow, plan[i].identity >= 0, {}, {}};
        const int ran = t.executeRun(run);
        if (ran >= 0) {
            for (int i = 0; i < ran; ++i) {
                if (plan[size_t(i)].identity >= 0)
                    keepKey(plan[size_t(i)], run[size_t(i)].row);
                ++counts[plan[size_t(i)].kind];
            }
            if (size_t(ran) < plan.size()) {
                const Statement &s = plan[size_t(ran)];
                if (t.SQLCode != -1) {
                    t.SQLCode = -1;
                    t.SQLErrText = QStringLiteral("该行在检索之后已被修改或删除，不能保存");
                }
                return failAndUndo(s.sql, s.buffer, s.row);
            }
            plan.clear();
        }
    }
    static const SqlKind kinds[] = {SqlKind::Insert, SqlKind::Update, SqlKind::Delete};
    for (Statement &s : plan) {
        const int go = d->preview(SqlRequest::Update, kinds[s.kind], s.sql, s.buffer, s.row);
        if (go == 2)
            continue;
        if (go == 1) {
            giveBackKeys();
            if (ownTransaction)
                t.rollback();
            return d->fail(QStringLiteral("保存在执行语句之前被停止：%1").arg(s.sql));
        }
        if (s.identity < 0) {
            t.execute(s.sql, s.params);
        } else {
            QVariantList key;
            if (t.selectInto(s.sql, s.params, key) == 0)
                keepKey(s, key);
        }
        if (t.SQLCode == -1)
            return failAndUndo(s.sql, s.buffer, s.row);
        if (s.needsRow && t.SQLNRows == 0) {
            // Another user changed or deleted the row since it was read.
            t.SQLCode = -1;
            t.SQLErrText = QStringLiteral("该行在检索之后已被修改或删除，不能保存");
            return failAndUndo(s.sql, s.buffer, s.row);
        }
        ++counts[s.kind];
        // Let go while the values are still at hand, not all together after the last statement.
        QVariantList().swap(s.params);
    }
    // A commit that failed can leave the transaction open (SQLite, busy): undone before it is told.
    if (ownTransaction && t.commit() != 0)
        return failAndUndo(QStringLiteral("COMMIT"), Buffer::Primary, 0);
    if (resetFlags)
        resetUpdate();
    d->dbError = DbError();
    if (onUpdateEnd)
        onUpdateEnd(counts[0], counts[1], counts[2]);
    return 1;
}

} // namespace vq::dw
