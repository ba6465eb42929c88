#include "fun/transactions/numbering.h"

#include "fun/globals.h"
#include "fun/transactions/ties.h"
#include "runtime/db/Backend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Dialogs.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <array>

namespace vq {

namespace {

// A name, or schema.name, of ASCII letters, digits and '_', not starting with a digit; a newline
// may end it, as the "$" of the pattern this stands for allowed. Walked by hand: a save asks it
// for every code it draws.
bool plainName(const QString &name)
{
    QStringView n(name);
    if (n.endsWith(u'\n'))
        n.chop(1);
    auto word = [&n](qsizetype from) -> qsizetype {   // the end of a word at `from`, or -1
        const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
        if (from >= n.size() || !letter(n[from]))
            return -1;
        qsizetype i = from + 1;
        while (i < n.size() && (letter(n[i]) || (n[i] >= u'0' && n[i] <= u'9')))
            ++i;
        return i;
    };
    const qsizetype end = word(0);
    if (end < 0)
        return false;
    if (end == n.size())
        return true;
    return n[end] == u'.' && word(end + 1) == n.size();
}

// The check of a code's read, kept for the last few texts: a save draws its codes with the same
// few statements, and the check is a function of the text alone.
bool selectChecked(const QString &sql, QString *why)
{
    struct Kept {
        QString sql, why;
        bool ok = false;
    };
    thread_local std::array<Kept, 8> kept;
    thread_local size_t next = 0;
    for (const Kept &k : kept) {
        if (!k.sql.isNull() && k.sql == sql) {
            *why = k.why;
            return k.ok;
        }
    }
    Kept &k = kept[next++ % kept.size()];
    k.sql = sql;
    k.why.clear();
    k.ok = dw::checkSelect(sql, &k.why);
    *why = k.why;
    return k.ok;
}

// SQLite's extended result codes of a refusal by another connection.
constexpr long SqliteBusy = 5, SqliteLocked = 6, SqliteUniqueKey = 2067, SqlitePrimaryKey = 1555;

// The pause before the next attempt of a refused save: up to 4 ms after the first refusal, doubling
// with each one after it.
void pauseBeforeAttempt(int failed)
{
    const int ceiling = 4 << std::min(failed - 1, 6);
    QThread::msleep(1 + QRandomGenerator::global()->bounded(ceiling));
}

// PostgreSQL: a save refused because another came first takes the next attempt alone, so that a
// workstation saving without pause cannot win every meeting: the retry waits for the saves under
// way to end, and saves not yet begun wait for it. Every save holds the turn shared. The locks are
// the session's, taken before the transaction begins (a serializable transaction reads as of its
// first statement, so one taken inside it would come too late) and given back once it has ended.
class SaveTurn {
public:
    SaveTurn(Transaction &trans, bool alone) : m_backend(trans.dbms() == Dbms::PostgreSQL ? trans.backend() : nullptr)
    {
        if (!m_backend)
            return;
        m_fn = alone ? QStringLiteral("pg_advisory_%1(%2)") : QStringLiteral("pg_advisory_%1_shared(%2)");
        m_held = m_backend->control(QStringLiteral("select ") + m_fn.arg(QStringLiteral("lock")).arg(TurnKey)).ok();
    }
    ~SaveTurn()
    {
        if (m_held)
            m_backend->control(QStringLiteral("select ") + m_fn.arg(QStringLiteral("unlock")).arg(TurnKey));
    }
    SaveTurn(const SaveTurn &) = delete;
    SaveTurn &operator=(const SaveTurn &) = delete;

private:
    static constexpr qlonglong TurnKey = 0x76715f73617665;   // "vq_save"
    Backend *m_backend;
    QString m_fn;
    bool m_held = false;
};

} // namespace

CodeSequence prefixedSequence(const QString &table, const QString &column, const QString &prefix, int width,
                              const QString &fullMessage)
{
    CodeSequence seq;
    seq.table = table;
    seq.column = column;
    seq.prefix = prefix;
    seq.width = width;
    seq.fullMessage = fullMessage;
    if (prefix.isEmpty() || width < 1)
        return seq;   // no condition: nextCode hands out nothing
    // The range picks the key's index; the prefix test keeps out what a collation may put among them.
    seq.where = QStringLiteral("%1 >= ? and %1 <= ? and substr(%1, 1, %2) = ?").arg(column).arg(prefix.size());
    seq.args = {prefix, prefix + QString(width, QLatin1Char('9')), prefix};
    return seq;
}

bool CodesUsedUp::tell()
{
    if (message.isEmpty())
        return false;
    ui::messageBox(gs_ts, message, ui::Icon::Exclamation);
    message.clear();
    return true;
}

QString zeroPadded(const QString &digits, int width)
{
    return digits.size() >= width ? digits : QString(width - digits.size(), QLatin1Char('0')) + digits;
}

QString nextCode(Transaction &trans, const CodeSequence &seq, CodesUsedUp &usedUp)
{
    if (!plainName(seq.table) || !plainName(seq.column) || seq.where.trimmed().isEmpty() || seq.width < 1)
        return QString();
    const QString sql = QStringLiteral("select max(%1) from %2 where %3").arg(seq.column, seq.table, seq.where);
    // The condition is text: it must leave one read, as a layout's SELECT does.
    QString why;
    if (!selectChecked(sql, &why)) {
        trans.SQLCode = -1;
        trans.SQLDBCode = -1;
        trans.SQLState.clear();
        trans.SQLErrText = why;
        return QString();
    }
    // Under the statement time limit: a read that did not end would hold the save's locks.
    QVariant highest;
    dw::runReadOnly(trans, [&] {
        highest = trans.selectValue(sql, seq.args);
        return int(trans.SQLCode);
    });
    if (trans.SQLCode != 0)
        return QString();
    qlonglong last = 0;
    if (!highest.isNull()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
        const QString tail = highest.toString().right(seq.width);
        if (digits.match(tail).hasMatch())
            last = tail.toLongLong();
        else if (!seq.otherTailCountsAsZero && !tail.isEmpty())
            return QString();
    }
    const QString next = QString::number(last + 1);
    if (next.size() > seq.width) {
        usedUp.message = seq.fullMessage.isEmpty() ? QStringLiteral("编号已用完，不能再增加！") : seq.fullMessage;
        return QString();
    }
    return seq.prefix + zeroPadded(next, seq.width);
}

bool refusedByConcurrentSave(const Transaction &trans)
{
    if (trans.SQLCode != -1)
        return false;
    if (trans.dbms() == Dbms::PostgreSQL)
        return trans.SQLState == QLatin1String("40001") || trans.SQLState == QLatin1String("40P01")
               || trans.SQLState == QLatin1String("23505");
    const long primary = trans.SQLDBCode & 0xff;
    return primary == SqliteBusy || primary == SqliteLocked || trans.SQLDBCode == SqliteUniqueKey
           || trans.SQLDBCode == SqlitePrimaryKey;
}

namespace {

// The connections saveRetrying runs a save on, innermost last.
QVector<const Transaction *> &retrying()
{
    thread_local QVector<const Transaction *> on;
    return on;
}

} // namespace

bool inRetriedSave(const Transaction &trans)
{
    return retrying().contains(&trans);
}

int saveRetrying(Transaction &trans, const std::function<bool()> &save, int attempts)
{
    retrying().append(&trans);
    struct Leave {
        ~Leave() { retrying().removeLast(); }
    } leave;
    const bool gui = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    // A refusal told by an earlier save stands for that one only.
    if (gui)
        ui::refusalToldEnds();
    for (int attempt = 1;; ++attempt) {
        bool again = false;
        {
            // What the attempt tells waits for its end and for the turn to be given back: a box must
            // not stand while other workstations wait for the turn.
            Transaction::HoldTells held(trans);
            SaveTurn turn(trans, attempt > 1);
            if (trans.begin(QStringLiteral("action_begin"), true) == 0 && save() && trans.commit() == 0)
                return 0;
            const long code = trans.SQLCode == 0 ? -1 : trans.SQLCode, dbcode = trans.SQLDBCode;
            const QString text = trans.SQLErrText, state = trans.SQLState;
            again = refusedByConcurrentSave(trans) && attempt < attempts;
            // A refused attempt run again says nothing (a DataWindow's database-error box would tell
            // of a failure the next attempt mends); the last one's boxes are told, once.
            if (again) {
                held.forget();
                trans.forgetFailure();
            } else if (const QString refusal = refusedByTie(trans).text(); !refusal.isEmpty()) {
                // A tie's refusal is the operator's answer, no failure to log: its text is told
                // once the save has ended, and what the window shows stays as typed. The window's
                // own failure box after it says nothing more.
                trans.forgetFailure();
                if (gui)
                    trans.tellOutside([refusal, text] {
                        ui::messageBox(gs_ts, refusal, ui::Icon::Exclamation);
                        ui::refusalTold(text);
                    });
            }
            trans.rollback();
            trans.SQLCode = code;
            trans.SQLDBCode = dbcode;
            trans.SQLErrText = text;
            trans.SQLState = state;
        }
        if (!again)
            return -1;
        pauseBeforeAttempt(attempt);
    }
}

} // namespace vq
