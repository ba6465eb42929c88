// The checks a collection's save runs before it writes, as the plain side of the desk and receipt
// benches runs them: prepared once on the SQLite handle, each read to its end inside the caller's
// transaction.
#pragma once

#include "bench_support.h"

#include <QByteArray>
#include <sqlite3.h>

#include <vector>

namespace vq::bench {

// One receivable a collection pays in full, as the desk listed it.
struct PaidLine {
    QByteArray ysbm, item, month, amount;
};

// What the receivables `codes` pay, read as the desk lists them (outside the timed span).
inline std::vector<PaidLine> paidLines(sqlite3 *db, const std::vector<QByteArray> &codes)
{
    sqlite3_stmt *q = prepare(db, "select fds_ejfybm, fds_yf, fdn_ysje from tb_cw_ysmxb where fds_ysbm = ?");
    std::vector<PaidLine> out;
    for (const QByteArray &code : codes) {
        bindText(q, 1, code);
        if (sqlite3_step(q) != SQLITE_ROW) {
            std::fprintf(stderr, "paid: no receivable %s\n", code.constData());
            std::exit(1);
        }
        auto column = [q](int i) {
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, i)), sqlite3_column_bytes(q, i));
        };
        out.push_back({code, column(0), column(1), column(2)});
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    return out;
}

class CollectionChecks {
public:
    // `bookRow` reads the book's current and last number (the operator's or the department's).
    CollectionChecks(sqlite3 *db, const char *bookRow)
        : m_db(db),
          m_clock(prepare(db, "select getdate()")),
          m_book(prepare(db, bookRow)),
          m_duplicate(prepare(db, "select count(*) from tb_cw_skzd where fds_sjh = ?")),
          m_owes(prepare(db, "select fds_ysbm, fdn_sqje from v_cw_qkmxb where fds_ysbm in (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          m_highest(prepare(db, "select max(fds_sklsh) from tb_cw_skzd where fds_sklsh >= ? and fds_sklsh <= ?")),
          m_month(prepare(db, "select fds_yf from tb_cw_yjb where fds_xmbm = '001001'"))
    {
    }
    ~CollectionChecks()
    {
        for (sqlite3_stmt *s : {m_clock, m_book, m_duplicate, m_owes, m_highest, m_month})
            sqlite3_finalize(s);
    }
    CollectionChecks(const CollectionChecks &) = delete;
    CollectionChecks &operator=(const CollectionChecks &) = delete;

    struct Read {
        QByteArray now;    // the server's time
        QByteArray book;   // the book's current number, which the book's update is guarded by
    };
    // The server time, the book row, the number's duplicate count, what the 12 receivables owe, the
    // day's highest serial and the accounting month.
    Read run(const QByteArray &number, const QByteArray &serial, const std::vector<PaidLine> &receivables)
    {
        Read r{readFirst(m_db, m_clock), readFirst(m_db, m_book).trimmed()};
        bindText(m_duplicate, 1, number);
        readFirst(m_db, m_duplicate);
        for (size_t i = 0; i < receivables.size(); ++i)
            bindText(m_owes, int(i) + 1, receivables[i].ysbm);
        readFirst(m_db, m_owes);
        bindText(m_highest, 1, serial.left(11) + "0000");
        bindText(m_highest, 2, serial.left(11) + "9999");
        readFirst(m_db, m_highest);
        readFirst(m_db, m_month);
        return r;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_clock, *m_book, *m_duplicate, *m_owes, *m_highest, *m_month;
};

} // namespace vq::bench
