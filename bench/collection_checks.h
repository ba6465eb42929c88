// The checks a collection's save runs before it writes, as the plain side of the desk and receipt
// benches runs them: prepared once on the plain side's connection, each read to its end inside the
// caller's transaction.
#pragma once

#include "owing_by_hand.h"
#include "plain_db.h"
#include "finlib/desk/w_cw_skgl.h"
#include "runtime/ui/DwControl.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

namespace vq::bench {

// Types every receivable the desk lists in `list` with a code from `first` to `last` as paid in
// full, as the cashier does; gives how many were typed.
inline int typePaidInFull(ui::DwControl *list, const QByteArray &first, const QByteArray &last)
{
    int typed = 0;
    for (int r = 1; r <= list->rowCount(); ++r) {
        const QByteArray ysbm = list->getItemString(r, QStringLiteral("fds_ysbm")).trimmed().toUtf8();
        if (ysbm < first || ysbm > last)
            continue;
        list->setItem(r, QStringLiteral("bcfkje"), list->getItemNumber(r, QStringLiteral("fdn_sqje")));
        ++typed;
    }
    return typed;
}

// A collection's round on the desk: `room` chosen and the receivables `first` to `last` typed
// paid in full; false, told under `line`, when not `count` of them are listed.
inline bool chooseAndType(w_cw_skgl *desk, const QByteArray &room, const QByteArray &first, const QByteArray &last, int count,
                          const char *line)
{
    desk->is_fds_fcbm = QString::fromUtf8(room);
    desk->wf_selectfc();
    const int typed = typePaidInFull(desk->dw_1, first, last);
    if (typed == count)
        return true;
    std::fprintf(stderr, "%s: %d of %d receivables listed on %s\n", line, typed, count, room.constData());
    return false;
}

// One receivable a collection pays in full, as the desk listed it.
struct PaidLine {
    QByteArray ysbm, item, month, amount;
};

// What the receivables `codes` pay, read as the desk lists them (outside the timed span).
inline std::vector<PaidLine> paidLines(PlainDb &db, const std::vector<QByteArray> &codes)
{
    PlainStatement q(db, "select fds_ejfybm, fds_yf, fdn_ysje from tb_cw_ysmxb where fds_ysbm = ?");
    std::vector<PaidLine> out;
    for (const QByteArray &code : codes) {
        q.bind(1, code);
        if (!q.next()) {
            std::fprintf(stderr, "paid: no receivable %s\n", code.constData());
            std::exit(1);
        }
        out.push_back({code, q.bytes(0), q.bytes(1), q.bytes(2)});
        q.reset();
    }
    return out;
}

class CollectionChecks {
public:
    // `bookRow` reads the book's current and last number (the operator's or the department's).
    CollectionChecks(PlainDb &db, const char *bookRow)
        : m_clock(db, "select getdate()"),
          m_book(db, bookRow),
          m_duplicate(db, "select count(*) from tb_cw_skzd where fds_sjh = ?"),
          m_owes(db, QByteArray("select y.fds_ysbm, coalesce(y.fdn_ysje, 0) - (") + kPaidByHand +
                         ") from tb_cw_ysmxb y where y.fds_ysbm in (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          m_highest(db, "select max(fds_sklsh) from tb_cw_skzd where fds_sklsh >= ? and fds_sklsh <= ?"),
          m_month(db, "select fds_yf from tb_cw_yjb where fds_xmbm = '001001'")
    {
    }

    struct Read {
        QByteArray now;    // the server's time
        QByteArray book;   // the book's current number, which the book's update is guarded by
    };
    // The server time, the book row, the number's duplicate count, what the 12 receivables owe, the
    // day's highest serial and the accounting month.
    Read run(const QByteArray &number, const QByteArray &serial, const std::vector<PaidLine> &receivables)
    {
        Read r{m_clock.first(), m_book.first().trimmed()};
        m_duplicate.bind(1, number);
        m_duplicate.first();
        for (size_t i = 0; i < receivables.size(); ++i)
            m_owes.bind(int(i) + 1, receivables[i].ysbm);
        m_owes.first();
        m_highest.bind(1, serial.left(11) + "0000");
        m_highest.bind(2, serial.left(11) + "9999");
        m_highest.first();
        m_month.first();
        return r;
    }

private:
    PlainStatement m_clock, m_book, m_duplicate, m_owes, m_highest, m_month;
};

// The plain side's receipt lines, one per paid receivable, numbered after the receipt's serial
// (`line` binds the line's code, the serial, item, amount, month and receivable); gives their total.
inline double writePaidLines(PlainStatement &line, const QByteArray &serial, const std::vector<PaidLine> &paid)
{
    double total = 0;
    for (size_t m = 0; m < paid.size(); ++m) {
        const PaidLine &pl = paid[m];
        line.bind(1, serial + QByteArray::number(qsizetype(m) + 1).rightJustified(2, '0'));
        line.bind(2, serial);
        line.bind(3, pl.item);
        line.bind(4, pl.amount);
        line.bind(5, pl.month);
        line.bind(6, pl.ysbm);
        line.run();
        total += pl.amount.toDouble();
    }
    return total;
}

} // namespace vq::bench
