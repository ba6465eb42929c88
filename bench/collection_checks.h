// The checks a collection's save runs before it writes, as the plain side of the desk and receipt
// benches runs them: prepared once on the SQLite handle, each read to its end inside the caller's
// transaction.
#pragma once

#include "bench_support.h"

#include <QByteArray>
#include <sqlite3.h>

#include <vector>

namespace vq::bench {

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
    Read run(const QByteArray &number, const QByteArray &serial, const std::vector<QByteArray> &receivables)
    {
        Read r{readFirst(m_db, m_clock), readFirst(m_db, m_book).trimmed()};
        bindText(m_duplicate, 1, number);
        readFirst(m_db, m_duplicate);
        for (size_t i = 0; i < receivables.size(); ++i)
            bindText(m_owes, int(i) + 1, receivables[i]);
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
