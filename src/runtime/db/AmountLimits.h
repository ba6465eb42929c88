#pragma once
// The numbers a statement stores, held to their columns before it runs, the same on both backends.
//
// A numeric(p,s) column takes at most min(p, 15) digits at scale s: SQLite keeps a number with a
// fraction as a double, which holds every decimal of 15 digits and not every one of 16
// (99999999999999.99 would come back as .98), and PostgreSQL is held to the same so that a column
// takes the same amounts on either. A value bound for such a column beyond that is refused with a
// message naming the column; one with more places than s is rounded to s first (half away from
// zero, as PostgreSQL rounds), so that SQLite stores what PostgreSQL would.
//
// A value is known to go to a column where the statement says so plainly: INSERT INTO t (c, ...)
// VALUES (?, ...) [, (...)], INSERT INTO t (c, ...) SELECT ?, ..., and UPDATE t SET c = ?, ...
// (without a column list, the table's columns in their order). The DataWindow's update and the
// libraries' saves write that way; values of conditions and expressions are not stored as bound.
//
// SQLite stores any text in a date-time column; a blank one or an invalid date, which PostgreSQL
// refuses, is refused here too, so that both backends keep the same rows. On PostgreSQL the same
// values are refused here before the server sees them, so that the refusal reads alike on either.
// A text bound for a code column (CodeColumns.h) is stored without its trailing blanks. A statement
// is read past the comments before its first word.

#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"

#include <QHash>
#include <optional>
#include <vector>

namespace vq {

class Backend;

class AmountLimits {
public:
    // The digits a double holds for every decimal of that many digits.
    static constexpr int ExactDigits = 15;

    // The largest magnitude a numeric(precision, scale) column takes.
    static Decimal largest(int precision, int scale);

    // Empty when `params` may go to the backend (rounded to their columns' scales where needed),
    // else the refusal. A statement that changes the schema makes the column types be read anew.
    QString check(Backend &backend, Dbms dbms, const QString &sql, QVariantList &params);
    // Column types are read again from the database (a new connection).
    void forgetTables();

    // A column that has a limit: a number's scale and largest magnitude, a date-time, or a code.
    struct ColumnLimit {
        QString column;    // lower case
        int scale = 0;
        Decimal largest;
        bool dateTime = false;
        bool code = false;
    };
    // The columns of `table` that have one, in the table's order; empty when it cannot be read.
    QList<ColumnLimit> limitsOf(Backend &backend, Dbms dbms, const QString &table);

    // `table.column` holds a code (CodeColumns.h): a column the ties name or one of the table's key.
    bool isCode(Backend &backend, Dbms dbms, const QString &table, const QString &column);

    // The refusals, worded once for every writer that holds values to these limits.
    static QString outOfRange(const QString &table, const QString &column, const Decimal &value, const Decimal &largest);
    static QString blankDateTime(const QString &table, const QString &column);
    static QString invalidDateTime(const QString &table, const QString &column);

private:
    struct Numeric {
        int scale = 0;
        Decimal largest;
        bool dateTime = false;   // a date-time column: a blank text or an invalid date is refused as PostgreSQL's server refuses them
        bool code = false;       // a code column: a text stored without its trailing blanks
    };
    struct Table {
        QHash<QString, Numeric> byName;            // lower-case names
        std::vector<std::optional<Numeric>> byPosition;
        QStringList names;                          // lower case, in the table's order
    };
    struct Target {
        int param;
        QString column;    // empty: by position
        int position;
    };
    struct Stored {
        QString table;     // empty: the statement stores no bound value plainly
        std::vector<Target> targets;
        // The targets that go to numeric columns, with their columns' limits, as found while the
        // tables read held (`resolvedFor` is that reading's generation; 0 before any).
        std::vector<std::pair<size_t, Numeric>> numeric;   // index into targets
        quint64 resolvedFor = 0;
    };
    static Stored storedValues(const QString &sql, SqlReading reading);
    const Table *table(Backend &backend, Dbms dbms, const QString &name);

    QHash<QString, Stored> m_statements;
    // The entry of m_statements looked up last and its text; set again whenever m_statements changes.
    Stored *m_last = nullptr;
    QString m_lastSql;
    QHash<QString, Table> m_tables;
    quint64 m_generation = 1;   // moves on each time the tables read are forgotten
};

} // namespace vq
