#include "finlib/receipts/receipt_save.h"

#include "finlib/common/accounting_month.h"
#include "fun/conditions/conditions.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/f_getsklsh.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QMap>
#include <utility>

namespace vq {

namespace {

const QString kNumber = QStringLiteral("fds_sjh");
// fds_sjh holds 15 characters: "yyyy-" and the number.
constexpr int kNumberWidth = 10;

// The digits of a number text ("+", digits, a fraction dropped) without leading zeros ("0" for
// zero); empty when it is no number. Read by hand: a save asks it of every number it compares.
QString digitsOf(const QString &text)
{
    const QString t = text.trimmed();
    const auto digit = [&t](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    qsizetype i = t.startsWith(u'+') ? 1 : 0;
    qsizetype first = i;
    while (digit(i))
        ++i;
    const qsizetype end = i;
    if (end == first)
        return QString();
    if (i < t.size()) {
        if (t[i] != u'.')
            return QString();
        for (++i; digit(i);)
            ++i;
        if (i < t.size())
            return QString();
    }
    while (end - first > 1 && t[first] == u'0')
        ++first;
    return t.mid(first, end - first);
}

// Book numbers compare as numbers when both are; otherwise as texts, as the book lookup does.
int compareNumbers(const QString &a, const QString &b)
{
    const QString da = digitsOf(a), db = digitsOf(b);
    if (!da.isEmpty() && !db.isEmpty()) {
        if (da.size() != db.size())
            return da.size() < db.size() ? -1 : 1;
        return QString::compare(da, db);
    }
    return QString::compare(a.trimmed(), b.trimmed());
}

// The number after N, at least seven digits; a number that is no number has none.
QString following(const QString &n)
{
    const QString d = digitsOf(n);
    if (d.isEmpty())
        return QString();
    QString out;
    int carry = 1;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        const int v = d[i].digitValue() + carry;
        carry = v / 10;
        out.prepend(QChar(u'0' + v % 10));
    }
    if (carry)
        out.prepend(u'1');
    return zeroPadded(out, 7);
}

struct Book {
    QString table;   // the program's own names
    QString key;
    QString owner;
};

std::optional<Book> bookOf(dw::DataStore *book)
{
    if (!book || book->rowCount() < 1)
        return std::nullopt;
    if (book->columnNumber(QStringLiteral("fds_czybm")) > 0)
        return Book{QStringLiteral("tb_gy_czyb"), QStringLiteral("fds_czybm"), book->getItemString(1, QStringLiteral("fds_czybm")).trimmed()};
    if (book->columnNumber(QStringLiteral("fds_bmbm")) > 0)
        return Book{QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_bmbm"), book->getItemString(1, QStringLiteral("fds_bmbm")).trimmed()};
    return std::nullopt;
}

Decimal amountOf(dw::DataStore *ds, int row, const QString &column)
{
    return ds->isItemNull(row, column) ? Decimal(0) : ds->getItemNumber(row, column);
}

} // namespace

QString ReceiptSaveOutcome::message() const
{
    switch (result) {
    case ReceiptSaveResult::Saved:
        return QString();
    case ReceiptSaveResult::NoNumber:
        return QStringLiteral("请先输入收据号！");
    case ReceiptSaveResult::NumberTooLong:
        return QStringLiteral("收据号不能超过10位！");
    case ReceiptSaveResult::TooManyLines:
        return QStringLiteral("一张收据不能超过99行！");
    case ReceiptSaveResult::Duplicate:
        return QStringLiteral("收据号使用重复，请检查！");
    case ReceiptSaveResult::BookUsedUp:
        return QStringLiteral("收据本已用完，请先进行收据设置！");
    case ReceiptSaveResult::Settled:
        return QStringLiteral("应收款已被其他操作员处理，请重新提取！");
    case ReceiptSaveResult::Overpaid:
        return QStringLiteral("付款金额不能大于尚欠金额，请检查！");
    case ReceiptSaveResult::LateFeeDayChanged:
        return QStringLiteral("滞纳金已随日期变化，现为%1，请重新提取！").arg(lateFeeNow.toString(2));
    case ReceiptSaveResult::WrongSign:
        return QStringLiteral("付款金额与尚欠金额正负不符，请检查！");
    case ReceiptSaveResult::NoSerial:
        return QStringLiteral("收款流水号错误，请重试！");
    case ReceiptSaveResult::BalanceChanged:
        return QStringLiteral("上次未缴金额已变化，请重新收款！");
    case ReceiptSaveResult::BalanceNotKept:
        return QStringLiteral("未缴金额无法结转，请检查收款人帐户！");
    case ReceiptSaveResult::Failed:
        break;
    }
    return QStringLiteral("收据保存失败！");
}

QString receiptNumber(const QString &typed)
{
    const QString d = digitsOf(typed);
    return d.isEmpty() ? typed : zeroPadded(d, 7);
}

QString storedReceiptNumber(const QString &typed, int year)
{
    return QString::number(year) + u'-' + receiptNumber(typed.trimmed());
}

int findReceiptNumber(Transaction &trans, const QString &typed, QString &stored)
{
    stored.clear();
    const QString t = typed.trimmed();
    // substr from the "-": the four characters before it are the year.
    std::unique_ptr<Cursor> c = trans.open(QStringLiteral("select distinct fds_sjh from tb_cw_skzd where fds_sjh = ? or substr(fds_sjh, 5) = ?"),
                                           {t, QStringLiteral("-") + receiptNumber(t)});
    QString newest;
    int f;
    while ((f = c->fetch()) == 0) {
        const QString n = c->value(0).toString().trimmed();
        if (n == t) {
            stored = n;
            return 1;
        }
        if (n > newest)
            newest = n;
    }
    if (f == -1)
        return -1;
    stored = newest;
    return stored.isEmpty() ? 0 : 1;
}

ReceiptSaveOutcome saveReceipt(Transaction &trans, ReceiptSave &save, CodesUsedUp &usedUp)
{
    ReceiptSaveOutcome out;
    dw::DataStore *header = save.header;
    dw::DataStore *lines = save.lines;
    if (!header || !lines || header->rowCount() < 1) {
        out.result = ReceiptSaveResult::Failed;
        return out;
    }
    const std::optional<Book> loaded = bookOf(save.book);
    if (save.book && !loaded && !save.modeAtSave) {
        out.result = ReceiptSaveResult::BookUsedUp;
        return out;
    }
    std::optional<Book> book = loaded;
    // In book mode the number saved is the book's.
    if (book)
        header->setItem(1, kNumber, save.book->getItemString(1, QStringLiteral("fds_dqph")).trimmed());
    const QString typed = header->getItemString(1, kNumber);
    if (header->isItemNull(1, kNumber) || typed.trimmed().isEmpty()) {
        out.result = ReceiptSaveResult::NoNumber;
        return out;
    }
    // Line codes have two digits.
    if (lines->rowCount() > 99) {
        out.result = ReceiptSaveResult::TooManyLines;
        return out;
    }
    const QString copy = receiptNumber(typed);
    out.number = copy;

    // What the lines pay on each receivable, whatever it owed when listed (one shown owing nothing
    // takes any amount at the desk), and the receivables a negative line would raise. A refund owed
    // back (below 0) is settled by negative lines, towards 0, like a charge by positive ones.
    QMap<QString, Decimal> paying;
    QMap<QString, Decimal> listedAs;
    QStringList lowering;
    Decimal total(0);
    for (int r = 1; r <= lines->rowCount(); ++r) {
        const Decimal amount = amountOf(lines, r, QStringLiteral("fdn_mxje"));
        total += amount;
        const std::optional<Decimal> listed = save.listedOwed.value(r - 1);
        const QString ysbm = lines->getItemString(r, QStringLiteral("fds_ysbm")).trimmed();
        if (!amount.isZero() && listed && !ysbm.isEmpty()) {
            paying[ysbm] += amount;
            if (!listedAs.contains(ysbm))
                listedAs.insert(ysbm, *listed);
        }
        if (amount < Decimal(0) && listed && !ysbm.isEmpty())
            lowering << ysbm;
    }

    // A refused write is told by the window once the transaction has ended, not by the store inside it.
    struct Quiet {
        dw::DataStore *ds;
        std::function<void(const dw::DbError &)> kept;
        explicit Quiet(dw::DataStore *d) : ds(d), kept(std::exchange(d->onDbError, [](const dw::DbError &) {})) {}
        ~Quiet() { ds->onDbError = kept; }
    } quietHeader(header), quietLines(lines);

    ReceiptSaveResult failure = ReceiptSaveResult::Failed;
    QString n, stored;
    QVariant storedBook;
    const int rc = saveRetrying(trans, [&]() -> bool {
        failure = ReceiptSaveResult::Failed;
        n = copy;
        storedBook = QVariant();
        if (save.modeAtSave) {
            // Another workstation may have switched the mode since the window took its number.
            const QVariant mode = trans.selectValue(QStringLiteral("select fds_sjdy from tb_gy_xtcsb"));
            if (trans.SQLCode == -1)
                return false;
            const QString m = mode.toString().trimmed();
            const bool fromBook = !m.isEmpty() && m != u"0";
            book = fromBook ? loaded : std::nullopt;
            if (fromBook && !book) {
                failure = ReceiptSaveResult::BookUsedUp;
                return false;
            }
        }
        const QDateTime now = trans.serverNow();
        if (!now.isValid())
            return false;
        if (book) {
            // The book as stored: a number another cashier took meanwhile is not offered again, and
            // the book never runs past its end.
            QVariantList row;
            const int found = trans.selectInto(QStringLiteral("select fds_dqph, fds_jsph from %1 where %2 = ?").arg(book->table, book->key),
                                               {book->owner}, row);
            if (found == -1)
                return false;
            const QString dqph = row.value(0).toString().trimmed();
            const QString jsph = row.value(1).toString().trimmed();
            if (found == 100 || dqph.isEmpty() || jsph.isEmpty()) {
                failure = ReceiptSaveResult::BookUsedUp;
                return false;
            }
            storedBook = row.value(0).toString().trimmed();
            if (compareNumbers(dqph, n) > 0)
                n = receiptNumber(dqph);
            if (compareNumbers(n, jsph) > 0) {
                failure = ReceiptSaveResult::BookUsedUp;
                return false;
            }
        }
        if (n.size() > kNumberWidth) {
            failure = ReceiptSaveResult::NumberTooLong;
            return false;
        }
        stored = storedReceiptNumber(n, now.date().year());
        // Refunded and void receipts keep their number too.
        const QVariant used = trans.selectValue(QStringLiteral("select count(*) from tb_cw_skzd where fds_sjh = ?"), {stored});
        if (trans.SQLCode == -1)
            return false;
        if (used.toLongLong() > 0) {
            failure = ReceiptSaveResult::Duplicate;
            return false;
        }
        // Never settled twice: what each receivable owes now, read in this transaction.
        if (!paying.isEmpty()) {
            const BoundCondition in = oneOf(trans.dbms(), QStringLiteral("fds_ysbm"), paying.keys());
            std::unique_ptr<Cursor> c =
                trans.open(QStringLiteral("select fds_ysbm, fdn_sqje from v_cw_qkmxb where ") + in.sql, in.values);
            QMap<QString, Decimal> owes;
            int f;
            while ((f = c->fetch()) == 0)
                owes[c->value(0).toString().trimmed()] = Decimal::fromVariant(c->value(1)).value_or(Decimal(0)).round(2);
            if (f == -1)
                return false;
            c.reset();
            // Never past 0: a refund owed back is settled twice as surely as a charge.
            for (auto it = paying.cbegin(); it != paying.cend(); ++it) {
                const Decimal now = owes.value(it.key(), Decimal(0));
                // A refund listed as owed back and settled meanwhile is settled; a negative sum on a
                // receivable listed as owing 0 or more is the wrong sign, told below.
                const bool refund = listedAs.value(it.key()) < Decimal(0);
                // Paid back beyond what the desk listed as owed back: the cashier's figure, not a race.
                if (refund && it.value() < listedAs.value(it.key()).round(2)) {
                    failure = ReceiptSaveResult::Overpaid;
                    return false;
                }
                if (it.value() > Decimal(0) ? now < it.value() : (refund && now > it.value())) {
                    failure = ReceiptSaveResult::Settled;
                    return false;
                }
            }
        }
        // A day's late fee is collected once: the fee listed must still be due now. A change is
        // another cashier's collection or the day's; the fee collected is the cashier's own.
        if (!save.lateFees.isEmpty()) {
            const BoundCondition in = oneOf(trans.dbms(), QStringLiteral("fds_ysbm"), save.lateFees.keys());
            std::unique_ptr<Cursor> c =
                trans.open(QStringLiteral("select fds_ysbm, fdn_zlj from v_cw_qkmxb where ") + in.sql, in.values);
            QMap<QString, Decimal> due;
            int f;
            while ((f = c->fetch()) == 0)
                due[c->value(0).toString().trimmed()] = Decimal::fromVariant(c->value(1)).value_or(Decimal(0)).round(2);
            if (f == -1)
                return false;
            c.reset();
            bool changed = false;
            Decimal dueNow(0);
            for (auto it = save.lateFees.cbegin(); it != save.lateFees.cend(); ++it) {
                const Decimal listed = save.listedLateFees.value(it.key(), it.value()).round(2);
                dueNow += due.value(it.key(), Decimal(0));
                changed = changed || due.value(it.key(), Decimal(0)) != listed;
            }
            if (changed) {
                const bool anotherDay = save.lateFeesListedOn.isValid() && save.lateFeesListedOn != now.date();
                failure = anotherDay ? ReceiptSaveResult::LateFeeDayChanged : ReceiptSaveResult::Settled;
                out.lateFeeNow = dueNow;
                return false;
            }
        }
        // A negative line only where the receivable owes below 0 now: elsewhere it raises the debt.
        if (!lowering.isEmpty()) {
            const BoundCondition in = oneOf(trans.dbms(), QStringLiteral("fds_ysbm"), lowering);
            const QVariant raised = trans.selectValue(QStringLiteral("select count(*) from v_cw_qkmxb where fdn_sqje >= 0 and ") + in.sql, in.values);
            if (trans.SQLCode == -1)
                return false;
            if (raised.toLongLong() > 0) {
                failure = ReceiptSaveResult::WrongSign;
                return false;
            }
        }
        const QString serial = f_getsklsh(trans, now, usedUp);
        if (serial.isEmpty()) {
            failure = ReceiptSaveResult::NoSerial;
            return false;
        }
        // The month as this save finds it: a closing since the window opened has moved it on.
        QString month;
        if (!accountingMonthInTransaction(trans, header->getItemString(1, QStringLiteral("fds_xmbm")), month))
            return false;
        if (!month.isEmpty())
            header->setItem(1, QStringLiteral("fds_yf"), month);
        header->setItem(1, QStringLiteral("fds_sklsh"), serial);
        header->setItem(1, kNumber, stored);
        header->setItem(1, QStringLiteral("fdd_srsj"), now);
        header->setItem(1, QStringLiteral("fdn_fkje"), total);
        if (save.ybjeFollowsLines)
            header->setItem(1, QStringLiteral("fdn_ybje"), total);
        for (int r = 1; r <= lines->rowCount(); ++r) {
            lines->setItem(r, QStringLiteral("fds_skmxbm"), serial + zeroPadded(QString::number(r), 2));
            lines->setItem(r, QStringLiteral("fds_sklsh"), serial);
            lines->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        if (lines->update(true, false) != 1 || header->update(true, false) != 1)
            return false;
        // Collected up to today: the receivable's later late days count from here.
        const QDateTime collectedTo(now.date(), QTime(0, 0));
        for (auto it = save.lateFees.cbegin(); it != save.lateFees.cend(); ++it)
            if (trans.execute(QStringLiteral("insert into tb_cw_zljmx (fds_sklsh, fds_ysbm, fdn_zlj, fdd_zlrq, fds_zljbm) values (?, ?, ?, ?, ?)"),
                              {serial, it.key(), QVariant::fromValue(it.value().round(2)), collectedTo, serial.trimmed() + it.key().trimmed()})
                != 0)
                return false;
        if (save.carried) {
            const ReceiptSaveResult carried = save.carried(trans);
            if (carried != ReceiptSaveResult::Saved) {
                failure = carried;
                return false;
            }
        }
        if (book) {
            // Moved on from what this transaction read, so no save moves it back.
            if (trans.execute(QStringLiteral("update %1 set fds_dqph = ? where %2 = ? and trim(fds_dqph) = ?").arg(book->table, book->key),
                              {following(n), book->owner, storedBook}) != 0)
                return false;
            if (trans.SQLNRows != 1)
                return false;
        }
        return true;
    });

    if (rc == 0) {
        lines->resetUpdate();
        header->resetUpdate();
        if (book) {
            save.book->setItem(1, QStringLiteral("fds_dqph"), following(n));
            save.book->resetUpdate();
        }
        out.result = ReceiptSaveResult::Saved;
        out.number = n;
        return out;
    }
    out.result = failure;
    out.number = n;
    header->setItem(1, kNumber, n);
    header->setItem(1, QStringLiteral("fds_sklsh"), QVariant());
    if (failure == ReceiptSaveResult::Duplicate && book) {
        out.nextNumber = following(n);
        if (!out.nextNumber.isEmpty()) {
            save.book->setItem(1, QStringLiteral("fds_dqph"), out.nextNumber);
            header->setItem(1, kNumber, out.nextNumber);
        }
    } else if (failure == ReceiptSaveResult::Duplicate) {
        // Typed: the form keeps the number as the cashier entered it.
        header->setItem(1, kNumber, typed);
    }
    return out;
}

} // namespace vq
