#pragma once
// The ties between records, declared once and held by the database.
//
// Each library declares the ties whose later table it holds (declareTies, at its start); the
// migrations of that library make the triggers the declaration gives (tieMigration), so that every
// writer of either table meets them: a dependant inserted under, or moved to, a parent that is
// missing or soft-deleted is refused, and so is a guarded parent's delete or soft delete while a
// counting dependant exists. Only new writes are checked: rows a stored database already holds
// under a deleted parent stay as they are, and an update that keeps the parent column passes.
//
// A refusal names its tie, never in prose: on SQLite the trigger aborts with the token
// "vq_tie:<id>:save" or "vq_tie:<id>:delete", on PostgreSQL it raises the same with kTieSqlState.
// refusedByTie() reads it back and tieRefusal() gives the declared text; saveRetrying tells that
// text once the save has ended undone, and the boxes that would tell the driver's failure stay
// silent for it.
//
// On PostgreSQL the dependant's trigger reads its parent `for share` inside the save's serializable
// transaction and the parent's trigger counts inside the delete's own, so of two crossing
// transactions one fails to serialize and saveRetrying runs it again; SQLite's one writer
// serialises the rest. A tie added later comes with a new migration of its library (`since`).

#include "runtime/db/TieToken.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace vq {

class Transaction;

// A row's values by column, for the declaration's sample states.
using TieRow = QVector<QPair<QString, QVariant>>;

struct RecordTie {
    QString id;            // [a-z0-9_], unique among all ties: names the triggers and the refusal
    QString lib;           // the library that declares it: the one holding the later of the tables
    int since = 0;         // the migration of `lib` that makes its triggers
    QString parent;        // the program's own names, never outside input
    QString key;
    QString parentWhere;   // a fixed condition on the parent's columns (a dictionary entry of one type); empty: none
    TieRow parentKind;     // the values that make a parent row meet parentWhere, for the walk of every tie
    bool softDeleted = true;   // the parent carries fdb_scbs: 1 counts as gone
    QString dependant;
    QString column;        // the dependant's column naming the parent; null, empty or blank names none
    QString key2;          // a second column of the parent's key (a code within a project); empty: none
    QString column2;       // the dependant's column naming key2
    QString counts;        // a condition on the dependant's columns that makes a row count against the delete; empty: every row
    QString paidSum;       // when set, the counting rows keep the parent only while their sum of this column is above 0
    QString exempt;        // a condition on the written row (new.<column>) under which a write is not checked
    TieRow exemptRow;      // a dependant's values that meet `exempt`, for the walk of every tie
    bool guarded = false;  // the parent's delete is refused while a counting dependant exists
    int guardSince = 0;    // the migration of `lib` that makes the delete's triggers when the guard came later; 0: `since`
    QString saveText;      // told when a dependant's write is refused
    QString deleteText;    // told when the parent's delete is refused
    // A guarded parent's delete is guarded only where it meets this condition on its columns (a
    // document of one type), while a dependant may name a parent of any kind; empty: every parent.
    QString guardWhere;
    TieRow unguardedKind;  // a parent's values outside guardWhere, for the walk of every tie
    // A mark that puts dependants into effect (an approval that posts them): setting `markColumn`
    // of a `markTable` row to 1 is refused while a dependant it stands for names a parent missing
    // or soft-deleted. The dependant is the marked row itself when `markLink` is empty, else every
    // dependant whose `markLink` names the row's `markKey`. Made by migration `markSince`.
    QString markTable, markKey, markLink, markColumn, markText;
    int markSince = 0;
    // The parent's delete takes its dependants with it: in one retried save (saveRetrying), the parent
    // locked first (lockParent), then the dependants, then the parent, so that a dependant being
    // written meanwhile is taken and one written after is refused.
    bool taken = false;
    // Dependant rows for the walk of every tie: one that counts, and those the delete lets through.
    TieRow counted;
    QVector<TieRow> letThrough;

    // A declaration reads as one sentence: RecordTie::under(...).guarding(...).counting(...).
    static RecordTie under(QString id, int since, QString parent, QString key, QString dependant, QString column, QString saveText);
    RecordTie guarding(QString refusal) &&;
    // The guard of a tie whose save check an earlier migration made, made by migration `since`.
    RecordTie guarding(QString refusal, int since) &&;
    RecordTie counting(QString condition, TieRow counts, QVector<TieRow> passes) &&;
    RecordTie paying(QString sumColumn, TieRow counts, QVector<TieRow> passes) &&;
    RecordTie exempting(QString condition, TieRow values) &&;
    RecordTie ofKind(QString condition, TieRow values) &&;
    RecordTie keyedAlsoBy(QString parentColumn, QString dependantColumn) &&;
    RecordTie guardedWhere(QString condition, TieRow guardedKind, TieRow otherKind) &&;
    RecordTie markedBy(int since, QString table, QString key, QString link, QString column, QString refusal) &&;
    RecordTie takenWithParent() &&;
};

// What the sweep of the source and the schema finds and the database does not hold, with why: a
// delete's refusal that is no tie (the record's own state), or a column left untied because a
// writer by its rule writes it under a parent deleted since.
struct Untied {
    QString what;     // a delete's refusal text, or "table.column"
    QString reason;   // the rule or the writer, by file
};

// The column ("table.column") stamping the operator whose save wrote the row: a record of who did
// it, no tie, kept when the operator is marked deleted later.
Untied operatorStamp(const QString &tableColumn);

// Declares `ties` of `lib`; meant for a namespace-scope initialiser. Always true.
bool declareTies(const QString &lib, QVector<RecordTie> ties);
// From migration `since` of `lib` on, its ties compare codes trimmed on both sides: the save's check
// (the parent's stored key and its second key too), the guarded delete's count and the mark's check,
// each read by an index on the trimmed column. That migration makes again every trigger the
// library's earlier migrations made; a tie declared later is made so at once. Always true.
bool trimTiesFrom(const QString &lib, int since);
// From migration `since` of `lib` on, every dependant column of its ties is read by an index on the
// trimmed column: the cascades' deletes (takenWith) and every statement that deletes, counts or
// joins a dependant by its code compare it trimmed. Always true.
bool indexDependantsFrom(const QString &lib, int since);
// The deletes of every dependant the ties take with a row of `parent`, each comparing its code
// trimmed on both sides, with that row's key (and second key) bound: what a cascade runs, after it
// has locked the parent and before it deletes it.
QStringList takenWith(const QString &parent);
// Every tie declared by the libraries linked, in library order and as declared.
const QVector<RecordTie> &declaredTies();
const RecordTie *declaredTie(const QString &id);
bool declareUntied(QVector<Untied> untied);
const QVector<Untied> &declaredUntied();

// The text of the migration `since` of `lib` for `dbms` (0: SQLite, 1: PostgreSQL), made from the
// ties it declares with that `since` and the marks it declares with that `markSince`: what the
// library's schema file holds.
QString tieMigration(const QString &lib, int since, bool postgres);
// The library and number of every migration the declaration makes.
QVector<QPair<QString, int>> tieMigrations();
// The names of the triggers a tie makes on a backend.
QStringList tieTriggerNames(const RecordTie &tie, bool postgres);

struct TieRefusal {
    const RecordTie *tie = nullptr;   // null: the last failure is no tie's refusal
    bool deleting = false;      // the parent's delete refused, else the dependant's write
    bool marking = false;       // the mark refused (markText)
    explicit operator bool() const { return tie != nullptr; }
    QString text() const;
};

// For a writer whose ties are off for the order of its rows (the sales import): once every row is
// written, the first tie under which a row of `table` whose column `key` holds one of `keys` names a
// parent that is here and marked deleted (or no longer of the tie's kind), read as the tie's own check
// reads it. A parent not here at all is let through: such a writer's rows may name codes this
// database never held. None when no row does, or when a read failed (SQLCode -1 in `trans` then).
TieRefusal orphanWritten(Transaction &trans, const QString &table, const QString &key, const QStringList &keys);

// Which tie refused the last failure of `trans`, if one did.
TieRefusal refusedByTie(const Transaction &trans);
// The same read from a failure's text and SQLSTATE (a DataWindow's database error).
TieRefusal refusedByTie(const QString &text, const QString &sqlState = QString());

} // namespace vq
