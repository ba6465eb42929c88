#pragma once
// Inside of the DataStore, shared by its parts (items and rows, filter and sort, SQL).

#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSql.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vq::dw {

// What a row keeps once it is changed: the values as retrieved of the columns changed since, each
// kept at its first change (a column not among them still holds its retrieved value; none for a
// new row), and which items changed.
// Held in place: a changed row makes one allocation, not one for each part.
struct RowChanges {
    QVarLengthArray<std::pair<int, QVariant>, 2> orig;
    QVarLengthArray<char, 40> mod;   // per column; empty when no item is changed
};

// Room for the cells of rows made together. A retrieve takes the cells of many rows from one
// block, which goes in one step when its last row goes (a 50,000-row list is some hundreds of
// frees, not one a row); a row made alone has a block of its own.
struct CellBlock {
    size_t refs = 0;
    size_t used = 0;
    size_t room = 0;
    QVariant *cells() { return reinterpret_cast<QVariant *>(this + 1); }
    static CellBlock *make(size_t room)
    {
        return new (::operator new(sizeof(CellBlock) + room * sizeof(QVariant))) CellBlock{0, 0, room};
    }
    void drop()
    {
        if (--refs == 0) {
            this->~CellBlock();
            ::operator delete(this);
        }
    }
};
static_assert(sizeof(CellBlock) % alignof(QVariant) == 0);

// The cells of one row: a fixed number of values, null when made.
class Cells {
public:
    Cells() = default;
    explicit Cells(size_t n)
    {
        if (n)
            place(CellBlock::make(n), n);
    }
    // `n` cells of `block`, which has room for them.
    Cells(CellBlock *block, size_t n) { place(block, n); }
    Cells(const Cells &o) : Cells(o.m_n) { std::copy(o.begin(), o.end(), begin()); }
    Cells(Cells &&o) noexcept
        : m_p(std::exchange(o.m_p, nullptr)), m_block(std::exchange(o.m_block, nullptr)), m_n(std::exchange(o.m_n, 0))
    {
    }
    Cells &operator=(Cells &&o) noexcept
    {
        if (this != &o) {
            release();
            m_p = std::exchange(o.m_p, nullptr);
            m_block = std::exchange(o.m_block, nullptr);
            m_n = std::exchange(o.m_n, 0);
        }
        return *this;
    }
    Cells &operator=(const Cells &o)
    {
        if (this != &o)
            *this = Cells(o);
        return *this;
    }
    ~Cells() { release(); }

    size_t size() const { return m_n; }
    QVariant &operator[](size_t i) { return m_p[i]; }
    const QVariant &operator[](size_t i) const { return m_p[i]; }
    QVariant *data() { return m_p; }
    const QVariant *data() const { return m_p; }
    QVariant *begin() { return m_p; }
    QVariant *end() { return m_p + m_n; }
    const QVariant *begin() const { return m_p; }
    const QVariant *end() const { return m_p + m_n; }
    // `n` cells, the first ones keeping their values, any new ones null.
    void resize(size_t n)
    {
        if (n == m_n)
            return;
        Cells c(n);
        std::move(begin(), begin() + std::min(n, m_n), c.begin());
        *this = std::move(c);
    }

private:
    void place(CellBlock *block, size_t n)
    {
        m_p = block->cells() + block->used;
        std::uninitialized_value_construct_n(m_p, n);
        block->used += n;
        ++block->refs;
        m_block = block;
        m_n = n;
    }
    void release()
    {
        if (!m_block)
            return;
        std::destroy_n(m_p, m_n);
        m_block->drop();
        m_block = nullptr;
        m_p = nullptr;
        m_n = 0;
    }
    QVariant *m_p = nullptr;
    CellBlock *m_block = nullptr;
    size_t m_n = 0;
};

// Hands out the cells of rows read one after another from shared blocks. The first block holds a
// few rows and every later one BlockBytes: a read of a few rows (a drop-down narrowed to a room, a
// form's one record) takes a small block from the allocator's free lists, where a full-sized one,
// given back to the system at its free, was mapped in again at each read. Later blocks are all of
// one size, so each freed one is reused as it is (sizes growing on the way up were slower).
class CellArena {
public:
    explicit CellArena(size_t perRow)
        : m_perBlock(std::max<size_t>(1, BlockBytes / (std::max<size_t>(1, perRow) * sizeof(QVariant))) * perRow),
          m_firstBlock(std::min(m_perBlock, FirstRows * perRow))
    {
    }
    CellArena(const CellArena &) = delete;
    CellArena &operator=(const CellArena &) = delete;
    ~CellArena()
    {
        if (m_block)
            m_block->drop();
    }
    Cells take(size_t n)
    {
        if (!m_block || m_block->room - m_block->used < n) {
            const size_t room = m_block ? m_perBlock : m_firstBlock;
            if (m_block)
                m_block->drop();
            m_block = CellBlock::make(std::max(n, room));
            ++m_block->refs;   // the arena's own hold, so a row gone meanwhile frees nothing under it
        }
        return Cells(m_block, n);
    }

private:
    static constexpr size_t BlockBytes = 64 * 1024;
    static constexpr size_t FirstRows = 8;
    size_t m_perBlock;
    size_t m_firstBlock;
    CellBlock *m_block = nullptr;
};

struct Row {
    Cells v;
    std::unique_ptr<RowChanges> ch;   // none until the row is first changed: rows stay small to move
    bool isNew = false;
    bool modified = false;

    Row() = default;
    Row(Row &&) = default;
    Row &operator=(Row &&) = default;
    Row(const Row &o) : v(o.v), ch(o.ch ? std::make_unique<RowChanges>(*o.ch) : nullptr), isNew(o.isNew), modified(o.modified) {}

    ItemStatus status() const
    {
        if (isNew)
            return modified ? ItemStatus::NewModified : ItemStatus::New;
        return modified ? ItemStatus::DataModified : ItemStatus::NotModified;
    }
    const QVariant &original(int c) const
    {
        if (ch)
            for (const auto &kept : ch->orig)
                if (kept.first == c)
                    return kept.second;
        return v[size_t(c)];
    }
    bool changed(int c) const { return ch && !ch->mod.isEmpty() && ch->mod[qsizetype(c)]; }
    // Keeps the value of column `c` as it is now as its original, unless it has one already: a
    // save of a changed amount copies that cell, not the whole row.
    void keepOriginal(int c)
    {
        if (!ch)
            ch = std::make_unique<RowChanges>();
        for (const auto &kept : ch->orig)
            if (kept.first == c)
                return;
        ch->orig.emplace_back(c, v[size_t(c)]);
    }
    // The changed flags, made (all clear) when there are none yet.
    QVarLengthArray<char, 40> &flags(size_t n)
    {
        if (!ch)
            ch = std::make_unique<RowChanges>();
        if (ch->mod.isEmpty()) {
            ch->mod.resize(qsizetype(n));
            std::fill(ch->mod.begin(), ch->mod.end(), char(0));
        }
        return ch->mod;
    }
    // Every item changed.
    void flagAll(size_t n)
    {
        auto &mod = flags(n);
        std::fill(mod.begin(), mod.end(), char(1));
    }
    void clearFlags()
    {
        ch.reset();
        isNew = false;
        modified = false;
    }
};

// The rows of one store, or of several that share them. `version` moves on every change of
// values, rows or order, so that each sharing store knows when its memo is stale.
struct Buffers {
    std::vector<Row> rows[3];   // indexed by Buffer
    quint64 version = 1;
    // A drop-down's first primary row for each text of its data column: every cell shown through
    // it looks its value up. Kept with the rows, so that stores sharing them read it once; read
    // again when the rows change; not kept for a column holding other values than texts, which
    // are compared one by one.
    struct TextLookup {
        QHash<QString, int> rows;
        quint64 version = 0;
        int column = 0;
        bool texts = false;
    };
    mutable TextLookup lookup;
    void touch() { ++version; }
    std::vector<Row> &of(Buffer b) { return rows[int(b)]; }
};


struct ColumnInfo {
    QString name;
    QString dbColumn;             // the column of the update table (dbname after its last '.')
    ColumnType type;
    bool key = false;
    bool update = false;
    bool whereClause = false;
    bool identity = false;        // the database gives its value on insert
    bool required = false;
    QVariant initial;
    QString format;
    std::vector<CodeEntry> codeTable;
    QString dddwName, dddwData, dddwDisplay;
};

struct ComputeInfo {
    QString name;
    Expression expr;
    QString format;
    mutable bool busy = false;    // guards against a field that reads itself
};

struct SortKey {
    int column = 0;               // a column or computed field read directly, or 0 for expr
    Expression expr;
    bool descending = false;
};

struct DataStore::Impl {
    // The two stores show the same rows (one shares the other's, or both a third's).
    static bool sameRows(const DataStore &a, const DataStore &b) { return a.d->buf == b.d->buf; }
    DataStore *q;
    DwLayout layout;
    quint64 layoutRevision = 0;
    void layoutReplaced();
    // Objects whose properties changed in place, each with the revision it moved the layout to;
    // whatever came before `structureRevision` is no longer listed.
    quint64 structureRevision = 0;
    std::vector<std::pair<quint64, int>> touchedObjects;
    void objectsTouched(const std::vector<int> &objects);
    // Modify statements that only change how objects look, applied in place.
    bool modifyLooks(const QString &statements, LayoutChange *change);
    bool valid = false;
    // The layout came from text (a library file, a designer): its SELECT is read with the connection read-only.
    bool outsideText = false;
    // The SELECT the layout was built with; any other (setSQLSelect, Modify) is retrieved read-only.
    QString ownSelect;
    // The last other SELECT that passed its checks and its probe on `trans`: setting it again (a
    // window's one-off condition, retrieve after retrieve) needs neither again.
    QString provenSelect;
    // The SELECT last bound to its arguments and how: retrieve after retrieve binds the same text.
    QString boundText;
    std::optional<BoundSelect> bound;
    // The retrieval arguments the layout declares, read again only when their text changes.
    const std::vector<RetrieveArgument> &declared()
    {
        const QString text = layout.table.value(u"arguments");
        if (!argsRead || text != argsText) {
            args = layout.arguments();
            bound.reset();
            argsText = text;
            argsRead = true;
        }
        return args;
    }
    QString argsText;
    std::vector<RetrieveArgument> args;
    bool argsRead = false;
    // Whether the SELECT now in the layout is read with the connection read-only.
    bool readsReadOnly() const { return outsideText || layout.table.value(u"retrieve") != ownSelect; }
    QString dataObject;
    QString lastError;
    std::vector<ColumnInfo> cols;
    std::vector<ComputeInfo> computes;
    QHash<QString, int> byName;   // lower-case name -> column number (computed fields after the columns)

    Transaction *trans = nullptr;
    std::shared_ptr<Buffers> buf = std::make_shared<Buffers>();
    DataStore *sharePrimary = nullptr;
    std::vector<DataStore *> secondaries;
    std::map<QString, std::unique_ptr<DataStore>> children;   // by lower-case column name
    bool retrievedOnce = false;
    bool childrenReadOnInsert = false;   // an insert has read the unread drop-down lists once
    bool isChild = false;         // a drop-down's store: fills no children of its own (layouts may name each other)
    int current = 0;

    QVariantList selectValues;
    QVariantList retrieveArgs;    // of the last retrieve, for reselectRow
    QString filterText;
    Expression filterExpr;
    QString sortText;
    std::vector<SortKey> sortKeys;

    mutable ExprCache cache;
    mutable quint64 cacheVersion = 0;
    mutable std::vector<std::vector<int>> groupFirst, groupLast;   // per level, per row (0-based rows)
    mutable quint64 groupVersion = 0;
    mutable QString findText;
    mutable Expression findExpr;

    DbError dbError;

    explicit Impl(DataStore *owner) : q(owner) {}

    int ncols() const { return int(cols.size()); }
    std::vector<Row> &rows(Buffer b) { return buf->of(b); }
    const std::vector<Row> &rows(Buffer b) const { return buf->of(b); }
    bool validRow(Buffer b, int row) const { return row >= 1 && row <= int(rows(b).size()); }
    void touch()
    {
        buf->touch();
        notifyRows();
    }
    void notifyRows() const;
    void syncCache() const;

    bool compile(DwLayout l, QString *error);
    // The table columns last read (of a layout that had any) and what was read of them before the
    // column objects: a layout whose columns are the same (a chart after another of its size, each
    // column sharing its properties) takes that instead of reading them again.
    struct ColumnsRead {
        std::vector<PropertyMap> columns;
        std::vector<ColumnInfo> cols;
        QHash<QString, int> names;
    };
    std::shared_ptr<const ColumnsRead> columnsRead;
    // What compile made of a layout the registry parsed, made once for that parsed layout: every
    // store of it copies the result, so that a Modify or another layout on one store changes no other.
    struct Compiled {
        std::vector<ColumnInfo> cols;
        std::vector<ComputeInfo> computes;
        QHash<QString, int> byName;
        std::shared_ptr<const ColumnsRead> columnsRead;
    };
    // compile() for `l`, a copy of the registry's `parsed`, taking what was made of `parsed` before.
    bool compileRegistered(DwLayout l, const std::shared_ptr<const DwLayout> &parsed, QString *error);
    // Set by setDataObject for the create() it calls: the parsed layout it copies.
    std::shared_ptr<const DwLayout> registered;
    Row newRow() const;
    // A cell of a row as seen by `ctx` at `row` (computed fields are evaluated there).
    QVariant cell(const Row &r, int column, const ExprContext &ctx, int row) const;
    QString display(const QVariant &v, int column, const ExprContext &ctx, int row) const;
    QString lookup(int column, const QVariant &v) const;
    // The first primary row whose `column` equals `key` (compareCells), or 0.
    int firstPrimaryRow(int column, const QVariant &key) const;
    // An expression whose every name is a column or computed field of this store.
    Expression parseOwn(const QString &text, QString *error) const;
    int parseSort(const QString &sortKeysText, std::vector<SortKey> &keys, QString *error) const;
    void ensureGroups() const;
    // The rows the layout itself holds, as retrieved rows; false with *error when a value does not convert.
    bool storedRows(std::vector<Row> &out, QString *error) const;
    // The statement goes out when sqlpreview (if any) answers 0; 1 stop, 2 skip.
    int preview(SqlRequest request, SqlKind kind, const QString &sql, Buffer buffer, int row) const;
    void retrieveChildren();
    // The drop-down store of column `c` (from 0, one with a drop-down), made on first use; 1 or -1.
    int childOf(size_t c, DataStore *&child);
    // The layout's SELECT with only ? marks, and the values they take: the retrieval arguments `args`,
    // then the values of setSelectValues. False once fail() has said why.
    bool bindSelect(const QVariantList &args, QString &sql, QVariantList &params);
    int fail(const QString &why);
    void setDbError(const DbError &e);
};

// Rows of one store seen through an arbitrary list, for filtering the primary and filter buffers together.
class RowsContext : public ExprContext {
public:
    RowsContext(const DataStore::Impl &d, const std::vector<const Row *> &rows) : m_d(d), m_rows(rows) {}
    int columnIndex(const QString &name) const override { return m_d.q->columnIndex(name); }
    QVariant columnValue(int column, int row) const override;
    const QVariant *cellRef(int column, int row) const override
    {
        if (row < 1 || row > int(m_rows.size()) || column < 1 || column > m_d.ncols())
            return nullptr;
        return &m_rows[size_t(row - 1)]->v[size_t(column - 1)];
    }
    const QVariant *rowCells(int row) const override
    {
        return row < 1 || row > int(m_rows.size()) ? nullptr : m_rows[size_t(row - 1)]->v.data();
    }
    int storedColumns() const override { return m_d.ncols(); }
    int rowCount() const override { return int(m_rows.size()); }
    QString lookupDisplay(int column, int row) const override;
    ExprCache *exprCache() const override { return &m_cache; }
    bool isRowNew(int row) const override { return row >= 1 && row <= rowCount() && m_rows[size_t(row - 1)]->isNew; }
    bool isRowModified(int row) const override { return row >= 1 && row <= rowCount() && m_rows[size_t(row - 1)]->modified; }
    // The list starts with the primary buffer, whose row numbers the selection counts.
    bool isRowSelected(int row) const override
    {
        return row <= int(m_d.rows(Buffer::Primary).size()) && m_d.q->isRowSelected(row);
    }

private:
    const DataStore::Impl &m_d;
    const std::vector<const Row *> &m_rows;
    mutable ExprCache m_cache;
};

// Nulls first, then by value; the order of compareValues, quicker for the common kinds (texts by
// UTF-16 unit, which differs from it only between characters beyond U+FFFF and U+E000..U+FFFF).
int compareCells(const QVariant &a, const QVariant &b);

// The refusal of a store that has no layout, wherever a store is asked to work.
QString noLayoutText();

} // namespace vq::dw
