// The DataStore's hot paths against the same work written plainly: sqlite3 prepared statements,
// a vector of structs and an index sorted by the keys. Prints "ratio <name> <ours / plain>" and the times.
// Goals: retrieve <= 1.5, filter and sort <= 2, update <= 1.3.
// Each line's rounds alternate the sides (ours, plain, ours, plain), so both meet the machine at the
// same pace; the best of each counts. The bench stops non-zero when the sides differ: the rows'
// number (retrieve, filter), the sorted order (sort), the table as each side's round leaves it
// (update).

#include "bench_support.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vq;
using namespace vq::dw;

namespace {

const int Rows = bench::sized(100000, 500);
const int Runs = bench::sized(5, 1);

const char *const selectSql =
    "select id, code, name, kind, amount, price, qty, rate, created, note, flag, area from tb_bench order by id";

QString layoutText()
{
    return QStringLiteral(
        "table(column=(type=long update=yes updatewhereclause=yes key=yes name=id dbname=\"tb_bench.id\" )\n"
        "column=(type=char(20) update=yes updatewhereclause=yes name=code dbname=\"tb_bench.code\" )\n"
        "column=(type=char(40) update=yes updatewhereclause=yes name=name dbname=\"tb_bench.name\" )\n"
        "column=(type=char(10) update=yes updatewhereclause=yes name=kind dbname=\"tb_bench.kind\" )\n"
        "column=(type=decimal(2) update=yes updatewhereclause=yes name=amount dbname=\"tb_bench.amount\" )\n"
        "column=(type=decimal(2) update=yes updatewhereclause=yes name=price dbname=\"tb_bench.price\" )\n"
        "column=(type=long update=yes updatewhereclause=yes name=qty dbname=\"tb_bench.qty\" )\n"
        "column=(type=decimal(4) update=yes updatewhereclause=yes name=rate dbname=\"tb_bench.rate\" )\n"
        "column=(type=datetime update=yes updatewhereclause=yes name=created dbname=\"tb_bench.created\" )\n"
        "column=(type=char(60) update=yes updatewhereclause=yes name=note dbname=\"tb_bench.note\" )\n"
        "column=(type=long update=yes updatewhereclause=yes name=flag dbname=\"tb_bench.flag\" )\n"
        "column=(type=decimal(2) update=yes updatewhereclause=yes name=area dbname=\"tb_bench.area\" )\n"
        "retrieve=\"%1\" update=\"tb_bench\" updatewhere=0 )\n")
        .arg(QString::fromLatin1(selectSql));
}

// The plain program's row: the same types the store keeps (money as Decimal, never double).
struct PlainRow {
    qint64 id;
    QString code, name, kind;
    Decimal amount, price;
    qint64 qty;
    Decimal rate;
    QDateTime created;
    QString note;
    qint64 flag;
    Decimal area;
};

using bench::text;

Decimal money(sqlite3_stmt *s, int i, int scale)
{
    return Decimal::fromDouble(sqlite3_column_double(s, i)).rescaled(scale);
}

bench::InTurn inTurn(const std::function<void()> &prepareOurs, const std::function<void()> &ours,
                     const std::function<void()> &preparePlain, const std::function<void()> &plain)
{
    return bench::inTurn(Runs, prepareOurs, ours, preparePlain, plain);
}

[[noreturn]] void differ(const char *line, int ours, int plain)
{
    std::fprintf(stderr, "%s: %d rows against the plain side's %d\n", line, ours, plain);
    std::exit(1);
}

void report(const char *name, double ours, double plain)
{
    bench::report(name, "datastore", ours, plain);
}

void exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
        std::exit(1);
    }
}

void fill(sqlite3 *db)
{
    exec(db, "create table tb_bench (id integer not null primary key, code varchar(20), name varchar(40), kind varchar(10), "
             "amount numeric(12,2), price numeric(12,2), qty integer, rate numeric(12,4), created timestamp, "
             "note varchar(60), flag integer, area numeric(12,2))");
    exec(db, "begin");
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_bench values (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &s, nullptr);
    const char *kinds[] = {"A", "B", "C", "D", "E"};
    for (int i = 1; i <= Rows; ++i) {
        const QByteArray code = QByteArray("R") + QByteArray::number((i * 7919) % Rows);
        const QByteArray name = QStringLiteral("住户%1号").arg(i).toUtf8();
        const QByteArray created = QStringLiteral("2024-%1-%2 08:30:00").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')).toUtf8();
        sqlite3_bind_int64(s, 1, i);
        sqlite3_bind_text(s, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 4, kinds[(i * 31) % 5], 1, SQLITE_STATIC);
        sqlite3_bind_double(s, 5, ((i * 37) % 100000) / 100.0);
        sqlite3_bind_double(s, 6, ((i * 13) % 5000) / 100.0);
        sqlite3_bind_int64(s, 7, i % 17);
        sqlite3_bind_double(s, 8, ((i * 3) % 10000) / 10000.0);
        sqlite3_bind_text(s, 9, created.constData(), int(created.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 10, "备注", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 11, i % 2);
        sqlite3_bind_double(s, 12, ((i * 11) % 20000) / 100.0);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec(db, "commit");
}

std::vector<PlainRow> plainRetrieve(sqlite3 *db)
{
    std::vector<PlainRow> rows;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, selectSql, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        PlainRow r;
        r.id = sqlite3_column_int64(s, 0);
        r.code = text(s, 1);
        r.name = text(s, 2);
        r.kind = text(s, 3);
        r.amount = money(s, 4, 2);
        r.price = money(s, 5, 2);
        r.qty = sqlite3_column_int64(s, 6);
        r.rate = money(s, 7, 4);
        r.created = parseSqlDateTime(reinterpret_cast<const char *>(sqlite3_column_text(s, 8)), sqlite3_column_bytes(s, 8));
        r.note = text(s, 9);
        r.flag = sqlite3_column_int64(s, 10);
        r.area = money(s, 11, 2);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    return rows;
}

double parseMs(const QString &text)
{
    const auto a = std::chrono::steady_clock::now();
    int n = 0;
    for (int i = 0; i < 20; ++i)
        n += int(parseSyntax(text)->objects.size());
    const auto b = std::chrono::steady_clock::now();
    return n ? std::chrono::duration<double, std::milli>(b - a).count() / 20 : 0;
}

QString twoHundredObjects()
{
    QString t = layoutText();
    for (int i = 0; i < 200; ++i)
        t += QStringLiteral("column(name=c%1 band=detail id=%2 x=%3 y=10 width=300 height=64 format=\"[general]\" alignment=0 "
                            "border=0 color=0 tabsequence=10 font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 "
                            "background.mode=1 background.color=536870912 edit.limit=50 edit.autoselect=yes )\n")
                 .arg(i)
                 .arg(i % 12 + 1)
                 .arg(i * 10);
    return t + QStringLiteral("htmltable(border=1 )\n");
}

} // namespace

int main(int argc, char **argv)
{
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    sqlite3 *plain = nullptr;
    sqlite3_open(file.toUtf8().constData(), &plain);
    exec(plain, "PRAGMA journal_mode=WAL");
    fill(plain);

    Transaction trans;
    trans.settings.DBMS = QStringLiteral("SQLite");
    trans.settings.Database = file;
    trans.settings.AutoCommit = true;
    if (trans.connect() != 0) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(trans.SQLErrText));
        return 1;
    }
    DataStore ds;
    if (ds.create(layoutText()) != 1) {
        std::fprintf(stderr, "layout: %s\n", qPrintable(ds.lastError()));
        return 1;
    }
    ds.setTransObject(&trans);

    // Retrieve.
    std::vector<PlainRow> rows;
    const bench::InTurn retrieve = inTurn([&] { ds.reset(); }, [&] {
        if (ds.retrieve() != Rows)
            std::fprintf(stderr, "retrieve: %s\n", qPrintable(ds.lastError()));
    }, [&] { rows.clear(); }, [&] { rows = plainRetrieve(plain); });
    if (ds.rowCount() != int(rows.size()) || ds.rowCount() != Rows)
        differ("retrieve", ds.rowCount(), int(rows.size()));
    report("retrieve", retrieve.ours, retrieve.plain);

    // Filter: the rows of kind A above 500.00, the others set aside.
    const Decimal limit = Decimal::fromString(QStringLiteral("500"));
    const QString kindA = QStringLiteral("A");
    std::vector<PlainRow> shown, hidden;
    const bench::InTurn filter = inTurn([&] {
        ds.setFilter(QString());
        ds.filter();
        ds.setFilter(QStringLiteral("amount > 500 and kind = 'A'"));
    }, [&] { ds.filter(); }, [&] {
        shown.clear();
        hidden.clear();
        rows = plainRetrieve(plain);
    }, [&] {
        for (PlainRow &r : rows)
            (r.amount > limit && r.kind == kindA ? shown : hidden).push_back(std::move(r));
    });
    if (int(shown.size()) != ds.rowCount())
        differ("filter", ds.rowCount(), int(shown.size()));
    report("filter", filter.ours, filter.plain);
    ds.setFilter(QString());
    ds.filter();

    // Sort on two keys: kind ascending, amount descending. The plain side reads each row's keys
    // once and sorts an index of the rows, as one would, and both orders are compared whole.
    ds.setSort(QStringLiteral("kind A, amount D"));
    struct SortKey {
        QString kind;
        Decimal amount;
    };
    std::vector<int> order;
    std::vector<SortKey> keys;
    const bench::InTurn sort = inTurn([&] { ds.retrieve(); }, [&] { ds.sort(); }, [&] {
        rows = plainRetrieve(plain);
        order.clear();
    }, [&] {
        keys.clear();
        keys.reserve(rows.size());
        for (const PlainRow &r : rows)
            keys.push_back({r.kind, r.amount});
        order.resize(rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            if (const int c = keys[size_t(a)].kind.compare(keys[size_t(b)].kind))
                return c < 0;
            return keys[size_t(b)].amount < keys[size_t(a)].amount;
        });
    });
    if (int(order.size()) != ds.rowCount())
        differ("sort", ds.rowCount(), int(order.size()));
    for (int r = 1; r <= ds.rowCount(); ++r) {
        const qint64 plainId = rows[size_t(order[size_t(r - 1)])].id;
        if (ds.getItemNumber(r, 1).toLongLong() != plainId) {
            std::fprintf(stderr, "sort: row %d is id %lld, the plain side's %lld\n", r, ds.getItemNumber(r, 1).toLongLong(),
                         static_cast<long long>(plainId));
            std::exit(1);
        }
    }
    report("sort", sort.ours, sort.plain);

    // Update a tenth of the rows: new amounts, written in one transaction. Each round starts both
    // sides from the table as filled, adds the round's number to the same rows, and the table is
    // read back after each side's round and compared column by column.
    exec(plain, "create table tb_bench_filled (id integer not null primary key, amount numeric(12,2))");
    exec(plain, "insert into tb_bench_filled select id, amount from tb_bench");
    sqlite3_stmt *restore = bench::prepare(plain, "update tb_bench set amount = (select f.amount from tb_bench_filled f where f.id = tb_bench.id)");
    sqlite3_stmt *readBack = bench::prepare(plain, selectSql);
    const auto table = [&] {
        std::vector<QByteArray> cells;
        cells.reserve(size_t(Rows) * 12);
        while (sqlite3_step(readBack) == SQLITE_ROW)
            for (int c = 0; c < 12; ++c)
                cells.push_back(sqlite3_column_type(readBack, c) == SQLITE_NULL ? QByteArray()
                                : QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(readBack, c)), sqlite3_column_bytes(readBack, c)));
        sqlite3_reset(readBack);
        return cells;
    };
    const auto fresh = [&] {
        sqlite3_step(restore);
        sqlite3_reset(restore);
    };
    ds.setSort(QString());
    double updateOurs = 1e300, updatePlain = 1e300;
    for (int round = 1; round <= Runs; ++round) {
        updateOurs = std::min(updateOurs, bench::best(1, [&] { fresh(); ds.retrieve(); }, [&] {
            trans.begin();
            for (int r = 1; r <= ds.rowCount(); r += 10)
                ds.setItem(r, 5, ds.getItemNumber(r, 5) + Decimal(round));
            if (ds.update() != 1)
                std::fprintf(stderr, "update: %s\n", qPrintable(ds.dbError().text));
            trans.commit();
        }));
        QCoreApplication::processEvents();
        const std::vector<QByteArray> afterOurs = table();
        updatePlain = std::min(updatePlain, bench::best(1, [&] { fresh(); rows = plainRetrieve(plain); }, [&] {
            exec(plain, "begin");
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(plain, "UPDATE tb_bench SET amount = ? WHERE id = ?", -1, &s, nullptr);
            for (size_t i = 0; i < rows.size(); i += 10) {
                rows[i].amount = rows[i].amount + Decimal(round);
                sqlite3_bind_double(s, 1, rows[i].amount.toDouble());
                sqlite3_bind_int64(s, 2, rows[i].id);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
            sqlite3_finalize(s);
            exec(plain, "commit");
        }));
        QCoreApplication::processEvents();
        const std::vector<QByteArray> afterPlain = table();
        if (afterOurs.size() != afterPlain.size())
            differ("update", int(afterOurs.size() / 12), int(afterPlain.size() / 12));
        for (size_t i = 0; i < afterOurs.size(); ++i)
            if (afterOurs[i] != afterPlain[i]) {
                std::fprintf(stderr, "update: round %d, row %d column %d is %s, the plain side's %s\n", round, int(i / 12) + 1,
                             int(i % 12) + 1, afterOurs[i].constData(), afterPlain[i].constData());
                std::exit(1);
            }
    }
    sqlite3_finalize(restore);
    sqlite3_finalize(readBack);
    report("update", updateOurs, updatePlain);

    std::printf("ms parse_200_objects %.3f\n", parseMs(twoHundredObjects()));
    sqlite3_close(plain);
    return 0;
}
