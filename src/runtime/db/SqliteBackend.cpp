#include "runtime/db/SqliteBackend.h"

#include "runtime/core/Clock.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/SqliteFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <iterator>
#include <limits>
#include <optional>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace vq {

namespace {

// Texts whose statements are kept, and free statements kept of one text (more are open at once
// only while cursors over it are).
constexpr int MaxCachedTexts = 256, MaxFreePerText = 4;

DbStatus errorOf(sqlite3 *db, int rc)
{
    const char *msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return DbStatus::failure(QString::fromUtf8(msg), db ? sqlite3_extended_errcode(db) : rc);
}

QString replacedText(const QString &path)
{
    return QStringLiteral("数据库文件“%1”已被另一个数据库文件替换，程序不再读写它：请关闭程序，然后用“数据恢复”恢复数据").arg(path);
}

// The whole quick check reads every page (about 20 ms a megabyte on a busy workstation): files up to
// this size get it at each connect; a larger one gets its header and schema checked (a millisecond),
// and SQLite finds a damaged page of its tables when it is read.
constexpr qint64 FullCheckBytes = 32 << 20;

// What the quick check found: `code` is the (extended) result of the call that failed (SQLITE_OK
// when the check ran to its end), `text` the faults it listed or the failure's text.
struct CheckResult {
    int code = SQLITE_OK;
    QString text;
    bool whole() const { return code == SQLITE_OK && text.isEmpty(); }
};

CheckResult checkOf(sqlite3 *db, qint64 fileSize)
{
    const char *check = fileSize <= FullCheckBytes ? "PRAGMA quick_check(3)" : "PRAGMA quick_check('sqlite_schema')";
    sqlite3_stmt *st = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, check, -1, &st, nullptr); rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return {sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))};
    }
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    CheckResult r;
    if (rc != SQLITE_DONE)
        r = {sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))};
    else if (found != QStringList{QStringLiteral("ok")})
        r.text = found.join(QStringLiteral("; "));
    sqlite3_finalize(st);
    return r;
}

// ---- server functions -------------------------------------------------------------

void fnGetdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // A column defaulting to getdate() calls this once per row inserted: the text of a millisecond
    // is made once, the clock's count being far cheaper to read than the local time, and by hand,
    // QDateTime's pattern formatting costing some forty times more.
    thread_local qint64 lastMs = std::numeric_limits<qint64>::min();
    thread_local char text[40];
    thread_local int length = 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() + clock::offset();
    if (ms != lastMs) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(ms);
        // The bound values' writer, the milliseconds always given.
        length = sqlTextChars(now, text);
        if (length == 19) {
            std::memcpy(text + 19, ".000", 4);
            length = 23;
        } else if (length < 0) {
            const QDate d = now.date();
            const QTime t = now.time();
            length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                                   t.hour(), t.minute(), t.second(), t.msec());
        }
        lastMs = ms;
    }
    sqlite3_result_text(ctx, text, length, SQLITE_TRANSIENT);
}

// Byte offset of the character `chars` characters into a UTF-8 text (clamped to its end).
int utf8Offset(const unsigned char *s, int bytes, long long chars)
{
    int i = 0;
    while (i < bytes && chars > 0) {
        ++i;
        while (i < bytes && (s[i] & 0xC0) == 0x80)
            ++i;
        --chars;
    }
    return i;
}

long long utf8Length(const unsigned char *s, int bytes)
{
    long long n = 0;
    for (int i = 0; i < bytes; ++i)
        if ((s[i] & 0xC0) != 0x80)
            ++n;
    return n;
}

// left(s, n) and right(s, n) count characters; a negative n drops |n| from the other end, as PostgreSQL.
template <bool Left> void fnLeftRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *s = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    const long long n = sqlite3_value_int64(argv[1]);
    const long long len = utf8Length(s, bytes);
    long long keep = n >= 0 ? std::min(n, len) : std::max(0LL, len + n);
    int from = 0, to = bytes;
    if (Left)
        to = utf8Offset(s, bytes, keep);
    else
        from = utf8Offset(s, bytes, len - keep);
    sqlite3_result_text(ctx, reinterpret_cast<const char *>(s) + from, to - from, SQLITE_TRANSIENT);
}

// Exact aggregates: each value enters as the decimal its shortest text shows, so that
// a sum of amounts stored as REAL does not drift.
// Lives in SQLite's zero-filled aggregate memory: all-zero bytes are an empty accumulator.
struct DecAcc {
    Decimal sum;
    long long count = 0;
    long long nonInteger = 0;
};

static_assert(std::is_trivially_copyable_v<DecAcc>);

// SQLite's aggregate memory is only 8-byte aligned; the 128-bit coefficient wants 16.
DecAcc *accOf(sqlite3_context *ctx, bool create)
{
    void *p = sqlite3_aggregate_context(ctx, create ? int(sizeof(DecAcc) + alignof(DecAcc)) : 0);
    if (!p)
        return nullptr;
    const auto a = (reinterpret_cast<std::uintptr_t>(p) + alignof(DecAcc) - 1) & ~(std::uintptr_t(alignof(DecAcc)) - 1);
    return reinterpret_cast<DecAcc *>(a);
}

Decimal decimalOf(sqlite3_value *v, bool &integer)
{
    integer = false;
    // An exact text (a sum beyond what a double carries) is read as written: the numeric type
    // would turn it into a double first.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        if (const auto d = Decimal::parse(std::string_view(t ? t : "", size_t(sqlite3_value_bytes(v)))))
            return *d;
    }
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
        integer = true;
        return Decimal(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Decimal::fromDouble(sqlite3_value_double(v));
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        if (!t)
            return Decimal();
        return Decimal::parse(std::string_view(t, size_t(sqlite3_value_bytes(v)))).value_or(Decimal());
    }
    }
}

// A C++ exception must not unwind through SQLite's frames: a value beyond the exact range
// fails the statement instead.
template <class F> void guarded(sqlite3_context *ctx, F &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <int Sign> void accStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    DecAcc *acc = accOf(ctx, true);
    if (!acc) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    guarded(ctx, [&] {
        bool integer;
        const Decimal d = decimalOf(argv[0], integer);
        if (Sign > 0)
            acc->sum += d;
        else
            acc->sum -= d;
        acc->count += Sign;
        if (!integer)
            acc->nonInteger += Sign;
    });
}
double toDouble(const Decimal &d)
{
    // A coefficient and a power of ten that doubles hold exactly give, in one correctly rounded
    // division, the double nearest the decimal: what reading its text gives, without the text.
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr __int128 exact = __int128(1) << 53;
    const __int128 c = d.coefficient();
    if (c < exact && c > -exact && d.scale() >= 0 && d.scale() < int(std::size(powers)))
        return double(static_cast<long long>(c)) / powers[d.scale()];
    return std::strtod(d.toStdString().c_str(), nullptr);
}

enum class Agg { Sum, Total, Avg };

// A sum as a REAL when the double gives it back (its shortest text is the sum), which holds for
// every sum of 15 digits; a longer one, as a million lines of the largest amounts make, goes as
// its exact text, which the program reads as the decimal it is.
void resultDecimal(sqlite3_context *ctx, const Decimal &sum)
{
    const double d = toDouble(sum);
    if (Decimal::fromDouble(d) == sum) {
        sqlite3_result_double(ctx, d);
        return;
    }
    const std::string text = sum.toStdString();
    sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

template <Agg A> void accValue(sqlite3_context *ctx)
{
    const DecAcc *acc = accOf(ctx, false);
    const bool empty = !acc || acc->count == 0;
    if (A == Agg::Total) {
        if (empty)
            sqlite3_result_double(ctx, 0.0);
        else
            resultDecimal(ctx, acc->sum);
        return;
    }
    if (empty) {
        sqlite3_result_null(ctx);
        return;
    }
    if (A == Agg::Avg) {
        const auto q = acc->sum.divide(Decimal(acc->count), 10);
        sqlite3_result_double(ctx, q ? toDouble(*q) : 0.0);
        return;
    }
    if (acc->nonInteger == 0) {
        const __int128 c = acc->sum.rescaled(0).coefficient();
        if (c > INT64_MAX || c < INT64_MIN) {
            sqlite3_result_error(ctx, "integer overflow", -1);
            return;
        }
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(c));
        return;
    }
    resultDecimal(ctx, acc->sum);
}

// round(x[, n]) on the exact decimal, half away from zero as PostgreSQL's numeric rounds: the
// built-in goes through a double and loses the fen of an exact sum beyond 15 digits.
void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int digits = argc > 1 ? std::clamp(sqlite3_value_int(argv[1]), 0, 30) : 0;
    guarded(ctx, [&] {
        bool integer;
        resultDecimal(ctx, decimalOf(argv[0], integer).round(digits));
    });
}

template <Agg A> void accResult(sqlite3_context *ctx)
{
    guarded(ctx, [&] { accValue<A>(ctx); });
}

// Date-time texts compare as the times they name: "2024-05-10" equals "2024-05-10 00:00:00.000",
// so that literals with or without a time compare as on PostgreSQL's timestamp.
int collateDateTime(void *, int la, const void *a, int lb, const void *b)
{
    static constexpr char pad[] = "0000-00-00 00:00:00.000";
    constexpr int width = int(sizeof(pad) - 1);
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    auto at = [](const unsigned char *p, int len, int i) -> int {
        if (i >= len)
            return i < width ? pad[i] : -1;
        const int c = p[i];
        return (i == 10 && c == 'T') ? ' ' : c;
    };
    const int n = std::max({la, lb, width});
    for (int i = 0; i < n; ++i) {
        const int ca = at(pa, la, i), cb = at(pb, lb, i);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

// ---- values ------------------------------------------------------------------------

enum class Kind { Plain, Decimal, DateTime, Date };

struct ColumnKind {
    Kind kind = Kind::Plain;
    int scale = -1;   // Decimal: the declared scale, -1 when none is declared
};

ColumnKind kindOf(const char *decl)
{
    if (!decl)
        return {};
    QByteArray d = QByteArray(decl).trimmed().toLower();
    if (d.startsWith("numeric") || d.startsWith("decimal")) {
        ColumnKind k{Kind::Decimal, -1};
        const int comma = d.indexOf(','), close = d.indexOf(')');
        if (comma > 0 && close > comma)
            k.scale = d.mid(comma + 1, close - comma - 1).trimmed().toInt();
        else if (d.indexOf('(') > 0)
            k.scale = 0;
        return k;
    }
    if (d.startsWith("datetime") || d.startsWith("timestamp"))
        return {Kind::DateTime};
    if (d == "date" || d.startsWith("date "))
        return {Kind::Date};
    return {};
}

// `type` is the value's storage class, as sqlite3_value_type gives it. `v` is a column of the row
// just stepped to: the connection is used by one thread only (it is opened without a mutex), so the
// unprotected value sqlite3_column_value gives is read directly.
QVariant readValue(sqlite3_value *v, const ColumnKind &k, int type)
{
    switch (type) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qlonglong n = sqlite3_value_int64(v);
        if (k.kind == Kind::Decimal)
            return QVariant::fromValue(k.scale > 0 ? Decimal(n).rescaled(k.scale) : Decimal(n));
        return n;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (k.kind == Kind::Decimal) {
            // Writes were rounded to the column's scale: the REAL's shortest text gives them back.
            return QVariant::fromValue(k.scale >= 0 ? Decimal::fromDouble(d, k.scale) : Decimal::fromDouble(d));
        }
        return d;
    }
    case SQLITE_TEXT: {
        const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (k.kind == Kind::DateTime) {
            const QDateTime dt = parseSqlDateTime(t, n);
            if (dt.isValid())
                return dt;
        } else if (k.kind == Kind::Date) {
            const QDate d = parseSqlDate(t, n);
            if (d.isValid())
                return d;
        } else if (k.kind == Kind::Decimal) {
            if (auto d = Decimal::parse(std::string_view(t, size_t(n))))
                return QVariant::fromValue(k.scale >= 0 ? d->round(k.scale).rescaled(k.scale) : *d);
        }
        return QString::fromUtf8(t, n);
    }
    default:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    }
}

// Where texts bound in place go: the strings' UTF-8 one after another in a buffer made once for
// them all, other texts each in its own array; all kept until the statement's bindings are cleared.
struct InPlace {
    std::vector<QByteArray> *keep;
    char *next;
    QStringEncoder utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// Text bound from `s`: copied by SQLite, or, with `in`, kept there and read in place.
int bindText(sqlite3_stmt *st, int i, QByteArray s, InPlace *in)
{
    if (!in)
        return sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    in->keep->push_back(std::move(s));
    return sqlite3_bind_text(st, i, in->keep->back().constData(), int(in->keep->back().size()), SQLITE_STATIC);
}

int bindOne(sqlite3_stmt *st, int i, const QVariant &v, InPlace *in)
{
    if (v.isNull())
        return sqlite3_bind_null(st, i);
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        if (d.scale() == 0) {
            const __int128 c = d.coefficient();
            if (c <= INT64_MAX && c >= INT64_MIN)
                return sqlite3_bind_int64(st, i, static_cast<sqlite3_int64>(c));
        }
        return sqlite3_bind_double(st, i, toDouble(d));
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, i, static_cast<sqlite3_int64>(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return bindText(st, i, toSqlText(v.toDateTime()).toLatin1(), in);
    case QMetaType::QDate:
        return bindText(st, i, toSqlText(v.toDate()).toLatin1(), in);
    case QMetaType::QString: {
        // In the database's own encoding: SQLite would otherwise convert it again at each step.
        const QString &s = *static_cast<const QString *>(v.constData());
        if (!in)
            return bindText(st, i, s.toUtf8(), nullptr);
        if (s.isEmpty())
            return sqlite3_bind_text(st, i, "", 0, SQLITE_STATIC);
        // A surrogate goes the way of toUtf8(), which writes a lone one as its own mark.
        if (std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSurrogate(); }))
            return bindText(st, i, s.toUtf8(), in);
        char *start = in->next;
        in->next = in->utf8.appendToBuffer(start, s);
        return sqlite3_bind_text(st, i, start, int(in->next - start), SQLITE_STATIC);
    }
    default:
        return bindText(st, i, v.toString().toUtf8(), in);
    }
}

// LEFT and RIGHT are join keywords to SQLite 3.40, which then will not parse left(s, n):
// the function name is quoted for it.
QString sqliteText(const QString &sql)
{
    if (!sql.contains(QStringLiteral("left"), Qt::CaseInsensitive) && !sql.contains(QStringLiteral("right"), Qt::CaseInsensitive))
        return sql;
    thread_local const QRegularExpression call(QStringLiteral("\\b(left|right)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    return mapOutsideQuotes(sql, [](const QString &part) {
        QString s = part;
        return s.replace(call, QStringLiteral("\"\\1\"("));
    });
}

// One statement that begins or ends a transaction or a savepoint, as the transaction object
// writes them.
bool transactionVerb(const QString &sql)
{
    for (const char *verb : {"BEGIN ", "COMMIT", "ROLLBACK", "SAVEPOINT ", "RELEASE SAVEPOINT "})
        if (sql.startsWith(QLatin1String(verb)))
            return !sql.contains(u';');
    return false;
}

// ---- cursor ------------------------------------------------------------------------

// The value a cursor read last in a column, to be given again while the column repeats it.
// `to` made a copy of the n bytes at `t`, in the room it already has when that is enough: the
// texts kept of date-time columns change on nearly every row.
void keepBytes(QByteArray &to, const char *t, int n)
{
    if (to.isDetached() && to.capacity() >= n) {
        to.resize(n);
        std::memcpy(to.data(), t, size_t(n));
    } else {
        to = QByteArray(t, n);
    }
}

struct LastValue {
    int type = SQLITE_NULL;   // what `value` was read from; NULL: nothing to give again
    double number = 0;
    QByteArray bytes;         // a date-time column's text
    QVariant value;
    // A date-time column's looks into the texts made lately, and how many found one: a column
    // whose values seldom come back (a log's times) stops looking.
    int dateLookups = 0, dateHits = 0;
};

} // namespace

struct SqliteBackend::Columns {
    int prepared = -1;   // the statement's count of preparations when these were read
    int count = 0;
    std::vector<ColumnKind> kinds;
    QStringList names, decl;
    // The row of the cursor reading the statement: one cursor at a time reads it, and the next
    // one takes these over as they are, room and values last read included (a value is given
    // again only when the column's bytes are the same).
    std::vector<int> types;                  // the current row's storage classes
    std::vector<sqlite3_value *> values;     // and its columns, until the next step
    std::vector<LastValue> last;
};

std::shared_ptr<SqliteBackend::Columns> SqliteBackend::columnsOf(sqlite3_stmt *s)
{
    std::shared_ptr<Columns> &c = m_columnsOf[s];
    const int prepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    const int count = sqlite3_column_count(s);
    if (!c || c->prepared != prepared || c->count != count) {
        c = std::make_shared<Columns>();
        c->prepared = prepared;
        c->count = count;
        c->kinds.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            const char *decl = sqlite3_column_decltype(s, i);
            c->kinds[size_t(i)] = kindOf(decl);
            c->names.append(QString::fromUtf8(sqlite3_column_name(s, i)));
            c->decl.append(decl ? QString::fromUtf8(decl).toLower() : QString());
        }
    }
    return c;
}

namespace {

class SqliteCursor final : public Cursor {
public:
    // `first` is the result of the first step, taken when the cursor opened: a statement prepared
    // before a schema change is prepared again by that step, and only then are its columns right.
    SqliteCursor(Transaction *owner, SqliteBackend *b, QString sql, sqlite3_stmt *st, int first)
        : Cursor(owner), m_b(b), m_sql(std::move(sql)), m_st(st), m_columns(sqlite3_column_count(st)), m_first(first)
    {
    }
    ~SqliteCursor() override { finish(); }

    int fetch() override
    {
        if (!m_st) {
            if (m_ended)
                report(100, 0, QString());
            else
                report(-1, -1, cursorClosedText());
            return m_ended ? 100 : -1;
        }
        int rc = m_first;
        m_first = 0;
        if (rc == 0)
            rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) {
            if (!m_cols)
                loadColumns();
            readTypes();
            ++m_rows;
            if (const QString why = outOfRange(); !why.isEmpty()) {
                finish();
                report(-1, -1, why);
                return -1;
            }
            report(0, 0, QString(), 1);
            return 0;
        }
        if (rc == SQLITE_DONE) {
            finish();
            m_ended = true;
            report(100, 0, QString());
            return 100;
        }
        const DbStatus e = m_b->lastError();
        finish();
        m_ended = true;
        report(-1, e.dbcode, e.text);
        m_ended = false;
        return -1;
    }
    int columnCount() const override { return m_columns; }
    ResultColumn column(int i) const override
    {
        if (!m_cols)
            const_cast<SqliteCursor *>(this)->loadColumns();
        if (!m_cols || i < 0 || i >= m_cols->names.size())
            return {};
        return {m_cols->names[i], m_cols->decl[i]};
    }
    QVariant value(int i) const override
    {
        if (!m_st || i < 0 || i >= m_columns || !m_cols)
            return {};
        return repeated(i, m_cols->types[size_t(i)]);
    }

protected:
    void detach() override
    {
        finish();
        m_b = nullptr;
    }

private:
    // A REAL in a decimal column beyond what a Decimal holds at the column's scale fails the row:
    // there is no value to give for it. Only large magnitudes are converted to find out.
    QString outOfRange() const
    {
        const SqliteBackend::Columns &c = *m_cols;
        for (int i = 0; i < m_columns; ++i) {
            if (c.kinds[size_t(i)].kind != Kind::Decimal || c.types[size_t(i)] != SQLITE_FLOAT)
                continue;
            const double v = sqlite3_value_double(c.values[size_t(i)]);
            if (std::fabs(v) < 1e19)
                continue;
            try {
                readValue(c.values[size_t(i)], c.kinds[size_t(i)], SQLITE_FLOAT);
            } catch (const std::exception &) {
                return QStringLiteral("列“%1”的值%2超出了数值的范围")
                    .arg(c.names.value(i), QString::number(v, 'g', 17));
            }
        }
        return QString();
    }
    void loadColumns()
    {
        if (!m_st || !m_b || m_cols)
            return;
        m_cols = m_b->columnsOf(m_st);
        m_cols->last.resize(size_t(m_columns));
        m_cols->types.assign(size_t(m_columns), SQLITE_NULL);
        m_cols->values.assign(size_t(m_columns), nullptr);
    }
    // Each column of the row just stepped to and its storage class, read once: the reads of the
    // row's values (none of them converts a value in place) leave it as it is.
    void readTypes()
    {
        SqliteBackend::Columns &c = *m_cols;
        for (size_t i = 0; i < c.types.size(); ++i) {
            c.values[i] = sqlite3_column_value(m_st, int(i));
            c.types[i] = sqlite3_value_type(c.values[i]);
        }
    }
    // A column often repeats the value of the row before (a project, a month, an amount): the
    // value read last is given again, shared, rather than made anew.
    QVariant repeated(int i, int type) const
    {
        sqlite3_value *v = m_cols->values[size_t(i)];
        LastValue &last = m_cols->last[size_t(i)];
        const ColumnKind &k = m_cols->kinds[size_t(i)];
        if (type == SQLITE_TEXT && k.kind == Kind::Plain) {
            const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            if (last.type == SQLITE_TEXT && sameText(last.value, t, n))
                return last.value;
            last.type = SQLITE_TEXT;
            if (!recentText(i, t, n, last.value))
                last.value = QString::fromUtf8(t, n);
            return last.value;
        }
        if (type == SQLITE_TEXT && (k.kind == Kind::DateTime || k.kind == Kind::Date)) {
            // A date-time is costly to make (its local time is looked up): the same text gives
            // the same value.
            const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            if (last.type == SQLITE_TEXT && last.bytes.size() == n && std::memcmp(last.bytes.constData(), t, size_t(n)) == 0)
                return last.value;
            last.type = SQLITE_TEXT;
            keepBytes(last.bytes, t, n);
            last.value = last.dateLookups >= 256 && last.dateHits < last.dateLookups / 8 ? readValue(v, k, SQLITE_TEXT)
                                                                                         : recentDateTime(v, k, t, n, last);
            return last.value;
        }
        if (type == SQLITE_FLOAT && k.kind == Kind::Decimal) {
            const double d = sqlite3_value_double(v);
            if (last.type == SQLITE_FLOAT && std::memcmp(&last.number, &d, sizeof d) == 0)
                return last.value;
            last.type = SQLITE_FLOAT;
            last.number = d;
            if (!recentNumber(i, d, v, k, last.value))
                last.value = readValue(v, k, type);
            return last.value;
        }
        last.type = SQLITE_NULL;
        return readValue(v, k, type);
    }
    // The same date-time texts come back in read after read (a day's requests, midnight dates):
    // the last few made are kept for every cursor, by their text. The local time of a text stays
    // what it was while the program runs (its zone is read once, at start).
    static QVariant recentDateTime(sqlite3_value *v, const ColumnKind &k, const char *t, int n, LastValue &column)
    {
        struct Held {
            Kind kind = Kind::Plain;
            QByteArray text;
            QVariant value;
        };
        thread_local std::array<Held, 8> held;
        thread_local size_t next = 0;
        // Counted over the first looks only: the column is judged once.
        const bool counted = column.dateLookups < 256;
        column.dateLookups += counted;
        for (const Held &h : held)
            if (h.kind == k.kind && h.text.size() == n && std::memcmp(h.text.constData(), t, size_t(n)) == 0) {
                column.dateHits += counted;
                return h.value;
            }
        Held &h = held[next++ % held.size()];
        h.kind = k.kind;
        keepBytes(h.text, t, n);
        h.value = readValue(v, k, SQLITE_TEXT);
        return h.value;
    }
    // A column's texts also come back after others (the months of each room, a handful of
    // types, an operator's name): a short text seen lately in the column is given again, shared,
    // from a small table by a hash of its bytes. A column of texts that seldom come back (addresses)
    // soon stops looking.
    bool recentText(int i, const char *t, int n, QVariant &out) const
    {
        if (n > RecentLongest || m_rows < RecentFrom)
            return false;
        if (!m_recentTexts.empty() && m_recentTexts[size_t(i)] && m_recentTexts[size_t(i)]->off)
            return false;
        quint32 h = 2166136261u;
        for (int j = 0; j < n; ++j)
            h = (h ^ uchar(t[j])) * 16777619u;
        // Made once a read is long enough to use them: most reads are of a few rows.
        if (m_recentTexts.empty())
            m_recentTexts.resize(size_t(m_columns));
        std::unique_ptr<RecentValues<quint32>> &r = m_recentTexts[size_t(i)];
        if (!r)
            r = std::make_unique<RecentValues<quint32>>();
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
        const size_t set = h % RecentSets;
        if (const QVariant *held = r->find(set, h, [&](const QVariant &v) { return sameText(v, t, n); })) {
            out = *held;
            return true;
        }
        out = QString::fromUtf8(t, n);
        r->put(set, h, out);
        return true;
    }
    // Amounts come back as well (a fee's standard, a rent): the same REAL of a decimal column gives
    // the same Decimal, from a small table by the REAL's bits.
    bool recentNumber(int i, double d, sqlite3_value *v, const ColumnKind &k, QVariant &out) const
    {
        if (m_rows < RecentFrom)
            return false;
        if (m_recentNumbers.empty())
            m_recentNumbers.resize(size_t(m_columns));
        std::unique_ptr<RecentValues<quint64>> &r = m_recentNumbers[size_t(i)];
        if (!r)
            r = std::make_unique<RecentValues<quint64>>();
        if (r->off)
            return false;
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        // A decimal's REAL differs from its neighbours in the high bits of its mantissa: mixed
        // whole, then the top bits taken.
        quint64 h = bits;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        const size_t set = size_t(h >> 57) % RecentSets;
        if (const QVariant *held = r->find(set, bits, [](const QVariant &) { return true; })) {
            out = *held;
            return true;
        }
        out = readValue(v, k, SQLITE_FLOAT);
        r->put(set, bits, out);
        return true;
    }
    // The text held is the UTF-8 bytes given: compared unit by unit while they are ASCII, the rest
    // decoded as it is compared, without making a string.
    static bool sameText(const QVariant &held, const char *t, int n)
    {
        const QString &s = *static_cast<const QString *>(held.constData());
        if (s.size() > n)
            return false;
        const QChar *u = s.constData();
        for (int j = 0; j < n; ++j) {
            const uchar b = uchar(t[j]);
            if (b & 0x80)
                return QAnyStringView::equal(QStringView(u + j, s.size() - j), QUtf8StringView(t + j, n - j));
            if (j >= s.size() || u[j].unicode() != char16_t(b))
                return false;
        }
        return s.size() == n;
    }
    void finish()
    {
        if (m_st && m_b)
            m_b->release(m_sql, m_st);
        m_st = nullptr;
    }

    SqliteBackend *m_b;
    QString m_sql;
    sqlite3_stmt *m_st;
    int m_columns;
    int m_first;   // SQLITE_ROW or SQLITE_DONE until the first fetch takes it
    bool m_ended = false;
    // The statement's columns and its row, from the first row on.
    std::shared_ptr<SqliteBackend::Columns> m_cols;
    // The tables are for long reads: a read of a few rows makes none.
    static constexpr int RecentLongest = 32, RecentFrom = 64;
    int m_rows = 0;   // stepped to so far
    // Values seen lately in one column, two to a set of a hash, the one used last first. A column
    // whose values seldom come back stops looking after a few hundred.
    static constexpr size_t RecentSets = 128;
    template <typename Key>
    struct RecentValues {
        std::array<Key, RecentSets * 2> keys{};
        std::array<QVariant, RecentSets * 2> values;
        int lookups = 0, hits = 0;
        bool off = false;
        // The value held under `key` in `set` that `same` takes for the one read.
        template <typename Same>
        const QVariant *find(size_t set, Key key, Same same)
        {
            ++lookups;
            for (size_t w = set * 2; w < set * 2 + 2; ++w) {
                if (keys[w] == key && values[w].isValid() && same(values[w])) {
                    ++hits;
                    if (w != set * 2) {
                        std::swap(keys[w], keys[set * 2]);
                        std::swap(values[w], values[set * 2]);
                    }
                    return &values[set * 2];
                }
            }
            if (lookups >= 256 && hits < lookups / 8) {
                off = true;
                values = {};
            }
            return nullptr;
        }
        void put(size_t set, Key key, const QVariant &v)
        {
            if (off)
                return;
            keys[set * 2 + 1] = keys[set * 2];
            values[set * 2 + 1] = std::move(values[set * 2]);
            keys[set * 2] = key;
            values[set * 2] = v;
        }
    };
    // By column, made on the first miss.
    mutable std::vector<std::unique_ptr<RecentValues<quint32>>> m_recentTexts;
    mutable std::vector<std::unique_ptr<RecentValues<quint64>>> m_recentNumbers;
};

} // namespace

SqliteBackend::~SqliteBackend()
{
    disconnect();
}

int SqliteBackend::registerFunctions(sqlite3 *db)
{
    const int text = SQLITE_UTF8, pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function(db, "getdate", 0, text, nullptr, fnGetdate, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "left", 2, pure, nullptr, fnLeftRight<true>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "right", 2, pure, nullptr, fnLeftRight<false>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_window_function(db, "sum", 1, pure, nullptr, accStep<1>, accResult<Agg::Sum>,
                                            accResult<Agg::Sum>, accStep<-1>, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_window_function(db, "total", 1, pure, nullptr, accStep<1>, accResult<Agg::Total>,
                                            accResult<Agg::Total>, accStep<-1>, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_window_function(db, "avg", 1, pure, nullptr, accStep<1>, accResult<Agg::Avg>,
                                            accResult<Agg::Avg>, accStep<-1>, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "round", 1, pure, nullptr, fnRound, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "round", 2, pure, nullptr, fnRound, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(db, "vq_datetime", SQLITE_UTF8, nullptr, collateDateTime);
    return rc;
}

DbStatus SqliteBackend::connect(const ConnectSettings &s, const QString &database)
{
    disconnect();
    // A mistyped name must not open a fresh, empty system: only preparing a work folder makes the file.
    if (database != u":memory:") {
        const QFileInfo file(database);
        if (!file.exists())
            return DbStatus::failure(QStringLiteral("数据库文件“%1”不存在").arg(database));
        if (file.size() == 0)
            return DbStatus::failure(QStringLiteral("数据库文件“%1”是空的").arg(database));
    }
    // Made anew after a loss, or another connection of the program to sqlca's file: nothing is read
    // from another database put at the path, and the old journals never reach it.
    if (m_file && m_filePath == database && replacedAtPath())
        return DbStatus::failure(replacedText(database), SQLITE_CANTOPEN);
    const auto parm = parseDbParm(s.DBParm);
    bool okTimeout = false;
    int timeout = parm.value(QStringLiteral("busy_timeout")).toInt(&okTimeout);
    if (!okTimeout)
        timeout = 5000;
    // Held while connected, so that a restore can tell that this workstation is there; a restore
    // under way holds it alone, and a connect waits for it as for any lock.
    if (database != u":memory:") {
        QString why;
        const QDeadlineTimer until(timeout);
        ConnectionLock::Outcome got;
        while ((got = m_lock.take(database, ConnectionLock::Mode::Shared, why)) == ConnectionLock::Outcome::Busy
               && !until.hasExpired())
            QThread::msleep(20);
        if (got == ConnectionLock::Outcome::Busy)
            return DbStatus::failure(QStringLiteral("数据库文件“%1”正在恢复数据，暂时不能连接").arg(database), SQLITE_BUSY);
    }
    int rc = SQLITE_OK;
    QString why;
    m_note.clear();
    sqlite3 *db = openSqliteDatabase(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, timeout, rc, why, &m_note);
    if (!db)
        return DbStatus::failure(QStringLiteral("数据库文件“%1”无法打开（%2）").arg(database, why), rc);
    // Another file may have been put at the path while the locks were awaited.
    if (m_file && m_filePath == database && replacedAtPath()) {
        sqlite3_close_v2(db);
        m_lock.release();
        return DbStatus::failure(replacedText(database), SQLITE_CANTOPEN);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, timeout);
    // The collation first: the check reads the indexes over date columns through it.
    rc = registerFunctions(db);
    if (rc != SQLITE_OK) {
        DbStatus st = errorOf(db, rc);
        sqlite3_close_v2(db);
        return st;
    }
    // A damaged file is refused before anything is written to it, the journal mode's page included;
    // a sound one that cannot be written or read now is told as what it is, never as damaged.
    if (database != u":memory:") {
        CheckResult r;
        if (sqlite3_db_readonly(db, "main") == 1)
            r = {SQLITE_READONLY, QStringLiteral("attempt to write a readonly database")};
        else
            r = checkOf(db, QFileInfo(database).size());
        if (!r.whole()) {
            sqlite3_close_v2(db);
            return sqliteConnectRefusal(database, r.code, r.text);
        }
    }
    // Text comparisons keep case on both backends, LIKE included.
    rc = sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF; PRAGMA case_sensitive_like=ON; PRAGMA cache_size=-65536;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        DbStatus st = errorOf(db, rc);
        sqlite3_close_v2(db);
        return database == u":memory:" ? st : sqliteConnectRefusal(database, int(st.dbcode & 0xff), st.text);
    }
    // A file that can be written may lie beside journals that cannot (another user's -wal and -shm),
    // and every save would fail: a write is begun and given up at once to find out. Another
    // workstation writing now answers busy at once, which tells nothing against the file.
    if (database != u":memory:") {
        sqlite3_busy_timeout(db, 0);
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const DbStatus begun = errorOf(db, rc);
        if (rc == SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db, timeout);
        if ((rc & 0xff) == SQLITE_READONLY) {
            sqlite3_close_v2(db);
            return sqliteConnectRefusal(database, rc, begun.text);
        }
    }
    m_db = db;
    m_path = database == u":memory:" ? QString() : database;
    m_pathBytes = m_path.toUtf8();
    if (!m_path.isEmpty()) {
        if (m_file && m_filePath == m_path && replacedAtPath()) {
            disconnect();
            return DbStatus::failure(replacedText(database), SQLITE_CANTOPEN);
        }
        m_file = sqliteFileAt(m_path);
        m_filePath = m_path;
        m_wal.reset();
        m_shm.reset();
        m_busyMs = timeout;
        noteJournals();
    }
    return {};
}

void SqliteBackend::noteJournals()
{
    // Made by the first read in WAL mode, and kept while any connection is open.
    const bool wal = !m_wal, shm = !m_shm;
    if (wal)
        m_wal = sqliteFileAt(m_filePath + QStringLiteral("-wal"));
    if (shm)
        m_shm = sqliteFileAt(m_filePath + QStringLiteral("-shm"));
    if ((wal && m_wal) || (shm && m_shm))
        recordSqliteFiles(m_filePath, {m_file, m_wal, m_shm}, m_busyMs);
}

bool SqliteBackend::replacedAtPath()
{
    const std::optional<FileId> now = sqliteFileAt(m_filePath);
    if (!m_file || !now || *now == *m_file)
        return false;
    // SQLite leaves the journals of a file that has moved where they are, and whatever opens the
    // path next would take their pages for its own: they go aside under the old file's name.
    for (auto [suffix, id] : {std::pair{"-wal", &m_wal}, std::pair{"-shm", &m_shm}})
        if (*id && sqliteFileAt(m_filePath + QLatin1String(suffix)) == **id)
            setJournalAside(m_filePath, suffix, m_file->ino);
    return true;
}

QByteArray SqliteBackend::databaseIdentity() const
{
    if (!m_file)
        return {};
    QByteArray out = m_filePath.toUtf8();
    for (const std::optional<FileId> &id : {m_file, m_wal, m_shm})
        out += ' ' + QByteArray::number(id ? id->dev : 0) + ' ' + QByteArray::number(id ? id->ino : 0);
    return out;
}

void SqliteBackend::expectDatabase(const QByteArray &identity)
{
    const QList<QByteArray> parts = identity.split(' ');
    if (parts.size() < 7)
        return;
    // The path may hold spaces: the six numbers are the last words.
    const qsizetype n = parts.size();
    const auto idAt = [&](qsizetype i) -> std::optional<FileId> {
        const FileId id{parts[i].toULongLong(), parts[i + 1].toULongLong()};
        return id == FileId{} ? std::nullopt : std::optional<FileId>(id);
    };
    m_filePath = QString::fromUtf8(parts.mid(0, n - 6).join(' '));
    m_file = idAt(n - 6);
    m_wal = idAt(n - 4);
    m_shm = idAt(n - 2);
}

QString SqliteBackend::linkGone(const DbStatus &failure)
{
    if (!m_db || m_path.isEmpty())
        return QString();
    const long primary = failure.dbcode & 0xff;
    if (!failure.ok() && failure.dbcode > 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
        return QStringLiteral("数据库文件“%1”无法读写（%2）").arg(m_path, failure.text);
    // Unlinked or renamed, the open handle still reads and writes the old file: nobody would see it.
    // Another database put in its place must not take the running program's rows (nor its journal).
    const std::optional<FileId> now = sqliteFileAt(m_path);
    if (!now)
        return QStringLiteral("数据库文件“%1”已不在原处（被移走或删除）").arg(m_path);
    if (replacedAtPath())
        return replacedText(m_path);
    noteJournals();
    return QString();
}

bool SqliteBackend::linkReplaced() const
{
    if (!m_file || m_filePath.isEmpty())
        return false;
    const std::optional<FileId> now = sqliteFileAt(m_filePath);
    return now && *now != *m_file;
}

DbStatus SqliteBackend::create(const QString &database)
{
    const QFileInfo file(database);
    if (file.exists() && file.size() > 0)
        return DbStatus::failure(QStringLiteral("数据库文件“%1”已经存在").arg(database));
    const QByteArray path = database.toUtf8();
    sqlite3 *db = nullptr;
    // Not a database path a connection works on yet: the file is made here, before any record names it.
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // The journal mode is kept in the file's header: setting it writes the first page.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    DbStatus st;
    if (rc != SQLITE_OK) {
        st = errorOf(db, rc);
        st.text = QStringLiteral("无法建立数据库文件“%1”：%2").arg(database, st.text);
    }
    sqlite3_close_v2(db);
    return st;
}

void SqliteBackend::disconnect()
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        for (sqlite3_stmt *st : it.value().free)
            sqlite3_finalize(st);
    m_cache.clear();
    m_last = nullptr;
    m_used.clear();
    m_columnsOf.clear();
    if (m_db) {
        // Closed unaware that another file took its place, its journals would stay at the path.
        if (!m_path.isEmpty())
            replacedAtPath();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_lock.release();
}

DbStatus SqliteBackend::lastError() const
{
    DbStatus st = errorOf(m_db, SQLITE_ERROR);
    if (m_readLimit > 0 && st.dbcode == SQLITE_INTERRUPT && m_readDeadline.hasExpired())
        st.text = readTimeoutText(m_readLimit);
    return st;
}

DbStatus SqliteBackend::limitReads(int seconds)
{
    m_readLimit = seconds;
    if (!m_db)
        return {};
    if (seconds <= 0) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return {};
    }
    m_readDeadline = QDeadlineTimer(std::chrono::seconds(seconds));
    // Asked every few thousand steps of the statement: past the deadline, it is interrupted.
    sqlite3_progress_handler(m_db, 4000, [](void *self) -> int {
        return static_cast<SqliteBackend *>(self)->m_readDeadline.hasExpired() ? 1 : 0;
    }, this);
    return {};
}

sqlite3_stmt *SqliteBackend::acquire(const QString &sql, DbStatus &st)
{
    sqlite3_stmt *s = prepared(sql, st);
    if (s && m_queryOnly && !sqlite3_stmt_readonly(s)) {
        release(sql, s);
        st = DbStatus::failure(readOnlyWriteText(), SQLITE_READONLY);
        return nullptr;
    }
    return s;
}

SqliteBackend::Cached *SqliteBackend::cachedOf(const QString &sql)
{
    if (m_last) {
        if (sql.isSharedWith(m_lastText))
            return m_last;
        if (sql == m_lastText) {
            // The same text made again (the next save of the same columns): its copy is kept,
            // so that the rows after it are told by sharing it.
            m_lastText = sql;
            return m_last;
        }
    }
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        return nullptr;
    m_last = &it.value();
    m_lastText = it.key();
    return m_last;
}

sqlite3_stmt *SqliteBackend::prepared(const QString &sql, DbStatus &st)
{
    if (Cached *c = cachedOf(sql); c && !c->free.empty()) {
        sqlite3_stmt *s = c->free.back();
        c->free.pop_back();
        return s;
    }
    if (sql.contains(QChar(u'\0'))) {
        // SQLite would read only up to it.
        st = DbStatus::failure(QStringLiteral("SQL 语句中不能含有 NUL 字符"));
        return nullptr;
    }
    const QByteArray text = sqliteText(sql).toUtf8();
    sqlite3_stmt *s = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK) {
        st = lastError();
        sqlite3_finalize(s);
        return nullptr;
    }
    if (!s) {
        st = DbStatus::failure(QStringLiteral("SQL 文本中没有语句"));
        return nullptr;
    }
    // A second statement in the text would be silently dropped: refuse it instead.
    for (; tail && *tail; ++tail) {
        if (!std::strchr(" \t\r\n;", *tail)) {
            sqlite3_finalize(s);
            st = DbStatus::failure(QStringLiteral("一次只能执行一条语句，文本中含有多条语句"));
            return nullptr;
        }
    }
    return s;
}

void SqliteBackend::finalize(sqlite3_stmt *stmt)
{
    // A statement made later may get the same address: its columns must not be taken for these.
    m_columnsOf.remove(stmt);
    sqlite3_finalize(stmt);
}

void SqliteBackend::release(const QString &sql, sqlite3_stmt *stmt)
{
    // A statement whose step failed is usable again once reset (SQLite reports the failure there too).
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    Cached *c = cachedOf(sql);
    if (!c) {
        m_last = nullptr;
        if (m_cache.size() >= MaxCachedTexts) {
            // The text used least recently goes; a statement of it still in use comes back later
            // as the most recent.
            const auto old = m_cache.find(m_used.back());
            for (sqlite3_stmt *s : old.value().free)
                finalize(s);
            m_cache.erase(old);
            m_used.pop_back();
        }
        m_used.push_front(sql);
        c = &m_cache.insert(sql, Cached{{}, m_used.begin()}).value();
    } else if (c->use != m_used.begin()) {
        m_used.splice(m_used.begin(), m_used, c->use);
    }
    if (int(c->free.size()) >= MaxFreePerText) {
        finalize(stmt);
        return;
    }
    c->free.push_back(stmt);
}

DbStatus SqliteBackend::bind(sqlite3_stmt *stmt, const QVariantList &params, std::vector<QByteArray> *keep)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        return DbStatus::failure(parameterCountText(expected, params.size()));
    std::optional<InPlace> in;
    if (keep) {
        // Room for every string's UTF-8 at once: the buffer never grows under a bound text.
        qsizetype space = 0;
        for (const QVariant &v : params)
            if (v.metaType().id() == QMetaType::QString)
                space += static_cast<const QString *>(v.constData())->size() * 3;
        // Without strings (a save's amounts and keys) there is nothing to hold: other texts are
        // copied by SQLite.
        if (space > 0) {
            keep->reserve(size_t(params.size()) + 1);
            keep->emplace_back(space, Qt::Uninitialized);
            in.emplace(InPlace{keep, keep->back().data()});
        }
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindOne(stmt, i + 1, params[i], in ? &*in : nullptr) != SQLITE_OK)
            return lastError();
    }
    return {};
}

DbStatus SqliteBackend::execute(const QString &sql, const QVariantList &params, bool)
{
    traced(sql, params);
    DbStatus st;
    sqlite3_stmt *s = acquire(sql, st);
    if (!s)
        return st;
    // The texts stay here until release() clears the bindings: SQLite reads them without a copy.
    std::vector<QByteArray> texts;
    st = bind(s, params, &texts);
    if (!st.ok()) {
        release(sql, s);
        return st;
    }
    long rows = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        ++rows;
    if (rc != SQLITE_DONE) {
        st = lastError();
    } else {
        st.nrows = sqlite3_stmt_readonly(s) ? rows : long(sqlite3_changes64(m_db));
    }
    release(sql, s);
    return st;
}

std::unique_ptr<Cursor> SqliteBackend::open(Transaction *owner, const QString &sql, const QVariantList &params,
                                            DbStatus &st, bool)
{
    traced(sql, params);
    st = {};
    sqlite3_stmt *s = acquire(sql, st);
    if (!s)
        return nullptr;
    st = bind(s, params);
    if (!st.ok()) {
        release(sql, s);
        return nullptr;
    }
    // The first step runs now, so that a SELECT that cannot run fails to open, as on PostgreSQL.
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        st = lastError();
        release(sql, s);
        return nullptr;
    }
    return std::make_unique<SqliteCursor>(owner, this, sql, s, rc);
}

DbStatus SqliteBackend::control(const QString &sql)
{
    traced(sql);
    if (!m_db)
        return DbStatus::failure(notConnectedText());
    if (!m_queryOnly && transactionVerb(sql)) {
        // Every save begins and ends a transaction: its statements are kept prepared like any
        // other instead of being parsed again each time.
        DbStatus st;
        sqlite3_stmt *s = prepared(sql, st);
        if (!s)
            return st;
        if (sqlite3_step(s) != SQLITE_DONE)
            st = lastError();
        release(sql, s);
        return st;
    }
    const QByteArray text = sql.toUtf8();
    if (!m_queryOnly) {
        if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return lastError();
        return {};
    }
    // Read-only: each statement is looked at before it runs.
    for (const char *at = text.constData(); at && *at;) {
        sqlite3_stmt *s = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(m_db, at, -1, &s, &tail) != SQLITE_OK)
            return lastError();
        at = tail;
        if (!s)
            continue;
        if (!sqlite3_stmt_readonly(s)) {
            sqlite3_finalize(s);
            return DbStatus::failure(readOnlyWriteText(), SQLITE_READONLY);
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            return lastError();
    }
    return {};
}

QString SqliteBackend::beginSql(bool implicit, bool) const
{
    // Implicit transactions mostly read; explicit ones are saves that will write, so they take the
    // write lock at once and a second writer waits (busy timeout) instead of failing on upgrade.
    return implicit ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN IMMEDIATE");
}

bool SqliteBackend::transactionLost() const
{
    return m_db && sqlite3_get_autocommit(m_db) != 0;
}

bool SqliteBackend::transactionWrote()
{
    return m_db && sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE;
}

DbStatus sqliteConnectRefusal(const QString &database, int code, const QString &detail)
{
    const auto refused = [&](const QString &text, int dbcode) { return DbStatus::failure(text.arg(database, detail), dbcode); };
    const DbStatus readOnly = DbStatus::failure(
        QStringLiteral("数据库文件“%1”是只读的（或其文件夹不能写入），没有打开：请让本机用户可以写入该文件及其文件夹").arg(database),
        SQLITE_READONLY);
    const auto fileReadOnly = [&] {
        const QFileInfo file(database);
        return file.isFile() && (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
    };
    // A journal beside the file that this user cannot write (or read: another user's, made 0600).
    const auto journalRefused = [&]() -> std::optional<DbStatus> {
        for (const char *suffix : {"-wal", "-shm"}) {
            const QFileInfo journal(database + QLatin1String(suffix));
            if (journal.exists() && (!journal.isWritable() || !journal.isReadable()))
                return DbStatus::failure(
                    QStringLiteral("数据库文件“%1”的日志文件“%2”不能写入（可能属于另一个用户），没有打开：请让本机用户可以写入该文件")
                        .arg(database, journal.filePath()),
                    SQLITE_READONLY);
        }
        return std::nullopt;
    };
    // The index beside the file counts frames its -wal no longer holds (deleted under a running
    // workstation): the file itself is sound.
    if (code == SQLITE_IOERR_SHORT_READ && QFileInfo::exists(database + QStringLiteral("-wal")))
        return DbStatus::failure(QStringLiteral("数据库文件“%1”的日志文件“%1-wal”比其索引“%1-shm”所记的短（可能在其他工作站运行时被删除），"
                                                "没有打开：请关闭所有工作站后再试")
                                     .arg(database),
                                 SQLITE_IOERR);
    switch (code & 0xff) {
    case SQLITE_OK:   // the check listed faults
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return refused(QStringLiteral("数据库文件“%1”已损坏，没有打开（完整性检查：%2）"), SQLITE_CORRUPT);
    case SQLITE_READONLY:
        // The file and its folder writable, a journal beside it that is not (SQLite makes the
        // journals of a read-only file read-only too).
        if (fileReadOnly())
            return readOnly;
        if (const auto journal = journalRefused())
            return *journal;
        return readOnly;
    case SQLITE_CANTOPEN: {
        // In WAL mode the journals beside the file are made and written even to read it.
        if (fileReadOnly())
            return readOnly;
        if (const auto journal = journalRefused())
            return *journal;
        return refused(QStringLiteral("数据库文件“%1”无法打开（%2）"), SQLITE_CANTOPEN);
    }
    case SQLITE_IOERR:
        return refused(QStringLiteral("读写数据库文件“%1”时出错，没有打开（%2）：请检查磁盘或网络连接"), SQLITE_IOERR);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return refused(QStringLiteral("数据库文件“%1”正被其他工作站锁住，没有打开（%2）：请稍后再试"), SQLITE_BUSY);
    case SQLITE_FULL:
        return refused(QStringLiteral("数据库文件“%1”所在的磁盘已满，没有打开（%2）"), SQLITE_FULL);
    default:
        return refused(QStringLiteral("数据库文件“%1”没有打开（%2）"), code);
    }
}

QString sqliteFileDamage(sqlite3 *db, qint64 size)
{
    const auto error = [db] { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); };
    sqlite3_stmt *st = nullptr;
    qint64 pageSize = 0, pages = 0;
    for (const char *sql : {"PRAGMA page_size", "PRAGMA page_count"}) {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW) {
            const QString why = error();
            sqlite3_finalize(st);
            return why;
        }
        (pageSize ? pages : pageSize) = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (pageSize * pages != size)
        return QStringLiteral("文件长度%1不是%2页、每页%3字节").arg(size).arg(pages).arg(pageSize);
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(10)", -1, &st, nullptr) != SQLITE_OK) {
        const QString why = error();
        sqlite3_finalize(st);
        return why;
    }
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    if (rc != SQLITE_DONE)
        found << error();
    sqlite3_finalize(st);
    return found == QStringList{QStringLiteral("ok")} ? QString() : found.join(QStringLiteral("; "));
}

} // namespace vq
