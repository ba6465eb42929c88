#include "fun/transactions/ties.h"

#include "runtime/db/CodeColumns.h"
#include "runtime/db/Schema.h"
#include "runtime/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace vq {

namespace {

QVector<RecordTie> &registry()
{
    static QVector<RecordTie> ties;
    return ties;
}

// Per library, the migration from which its ties compare codes trimmed on both sides.
QHash<QString, int> &trimmedFrom()
{
    static QHash<QString, int> from;
    return from;
}

// Per library, the migration from which every dependant column of its ties is read by an index on
// the trimmed column.
QHash<QString, int> &dependantsIndexedFrom()
{
    static QHash<QString, int> from;
    return from;
}

// Whether migration `since` makes the trimmed index of `t`'s dependant column.
bool dependantIndexedIn(const RecordTie &t, int since)
{
    const int from = dependantsIndexedFrom().value(t.lib);
    return from != 0 && (since == from ? t.since <= from : since == t.since && t.since > from);
}

// Whether the triggers migration `since` of `t`'s library makes compare both sides trimmed. The
// earlier ones compared the parent's stored key as it stands, and the delete's count untrimmed.
bool trimmedIn(const RecordTie &t, int since)
{
    const int from = trimmedFrom().value(t.lib);
    return from != 0 && since >= from;
}

// A column compared as a code: trimmed where the migration compares trimmed.
QString code(const QString &column, bool trimmed)
{
    return trimmed ? QStringLiteral("trim(%1)").arg(column) : column;
}

QString token(const RecordTie &t, bool deleting)
{
    return QStringLiteral("vq_tie:%1:%2").arg(t.id, deleting ? QStringLiteral("delete") : QStringLiteral("save"));
}

// The parent still there for the code the written row `new` names.
QString liveParent(const RecordTie &t, const QString &named, bool trimmed)
{
    QString s = QStringLiteral("select 1 from %1 where %2 = %3").arg(t.parent, code(t.key, trimmed), named);
    if (!t.key2.isEmpty())
        s += QStringLiteral(" and %1 = trim(new.%2)").arg(code(t.key2, trimmed), t.column2);
    if (!t.parentWhere.isEmpty())
        s += QStringLiteral(" and (%1)").arg(t.parentWhere);
    if (t.softDeleted)
        s += QStringLiteral(" and coalesce(fdb_scbs, 0) <> 1");
    return s;
}

// True while a dependant counts against the delete of the parent row `old`.
QString counting(const RecordTie &t, bool trimmed)
{
    QString rows = QStringLiteral("from %1 where %2 = %3").arg(t.dependant, code(t.column, trimmed), code(QStringLiteral("old.") + t.key, trimmed));
    if (!t.key2.isEmpty())
        rows += QStringLiteral(" and %1 = %2").arg(code(t.column2, trimmed), code(QStringLiteral("old.") + t.key2, trimmed));
    if (!t.counts.isEmpty())
        rows += QStringLiteral(" and (%1)").arg(t.counts);
    if (!t.paidSum.isEmpty())
        return QStringLiteral("(select coalesce(sum(%1), 0) %2) > 0").arg(t.paidSum, rows);
    return QStringLiteral("exists (select 1 %1)").arg(rows);
}

// The condition on the parent's columns under which its delete is guarded; empty: every parent.
QString guardKind(const RecordTie &t)
{
    if (t.guardWhere.isEmpty())
        return t.parentWhere;
    if (t.parentWhere.isEmpty())
        return t.guardWhere;
    return QStringLiteral("%1) and (%2").arg(t.parentWhere, t.guardWhere);
}

// The parent row `old` is of the kind whose delete the tie guards.
QString ofKind(const RecordTie &t)
{
    return QStringLiteral("exists (select 1 from %1 where %2 = old.%2 and (%3))").arg(t.parent, t.key, guardKind(t));
}

QString header(const RecordTie &t)
{
    QString h = t.key2.isEmpty() ? QStringLiteral("-- %1: %2.%3 under %4.%5").arg(t.id, t.dependant, t.column, t.parent, t.key)
                                 : QStringLiteral("-- %1: %2.%3, %4 under %5.%6, %7")
                                       .arg(t.id, t.dependant, t.column, t.column2, t.parent, t.key, t.key2);
    if (t.guarded && (t.guardSince == 0 || t.guardSince == t.since))
        h += QStringLiteral(", which keeps its parent from being deleted");
    return h + QLatin1Char('\n');
}

// The migration that makes a guarded tie's delete triggers.
int guardMigration(const RecordTie &t)
{
    return t.guardSince != 0 ? t.guardSince : t.since;
}

// The header of a guard made by a later migration than its tie's save check.
QString guardHeader(const RecordTie &t)
{
    return QStringLiteral("-- %1: %2.%3 under %4.%5 keeps its parent from being deleted from here on\n")
        .arg(t.id, t.dependant, t.column, t.parent, t.key);
}

// The dependant's columns that name its parent, for an update's trigger.
QString naming(const RecordTie &t)
{
    return t.key2.isEmpty() ? t.column : t.column + QStringLiteral(", ") + t.column2;
}

// The written row names another parent than it did.
QString moved(const RecordTie &t)
{
    QString s = QStringLiteral("trim(new.%1) <> coalesce(trim(old.%1), '')").arg(t.column);
    if (!t.key2.isEmpty())
        s = QStringLiteral("(%1 or coalesce(trim(new.%2), '') <> coalesce(trim(old.%2), ''))").arg(s, t.column2);
    return s;
}

// The written row names the parent it did.
QString kept(const RecordTie &t)
{
    QString s = QStringLiteral("trim(new.%1) = coalesce(trim(old.%1), '')").arg(t.column);
    if (!t.key2.isEmpty())
        s += QStringLiteral(" and coalesce(trim(new.%1), '') = coalesce(trim(old.%1), '')").arg(t.column2);
    return s;
}

// The triggers of `t` that migration `since` makes: the save check, the delete's guard, or both;
// with `remade`, every one of them made again as that migration compares codes.
QString sqlite(const RecordTie &t, int since, bool remade = false)
{
    const bool trimmed = trimmedIn(t, since);
    const bool saving = remade || t.since == since, guarding = t.guarded && (remade || guardMigration(t) == since);
    const QString on = QStringLiteral("not exists (select 1 from sys_ties_off)");
    QString named = QStringLiteral("nullif(trim(new.%1), '') is not null").arg(t.column);
    if (!t.exempt.isEmpty())
        named += QStringLiteral(" and not coalesce(%1, 0)").arg(t.exempt);
    const QString refuseSave = QStringLiteral("begin\n    select raise(abort, '%1') where not exists (%2);\nend")
                                   .arg(token(t, false), liveParent(t, QStringLiteral("trim(new.%1)").arg(t.column), trimmed));
    QStringList out;
    if (remade)
        for (const QString &name : tieTriggerNames(t, false))
            if (!name.endsWith(QLatin1String("_mark")))
                out << QStringLiteral("drop trigger if exists %1").arg(name);
    if (saving) {
        out << header(t) + QStringLiteral("create trigger tie_%1_save before insert on %2\nfor each row when %3 and %4\n%5")
                               .arg(t.id, t.dependant, named, on, refuseSave);
        out << QStringLiteral("create trigger tie_%1_move before update of %2 on %3\n"
                              "for each row when %4 and %5 and %6\n%7")
                   .arg(t.id, naming(t), t.dependant, named, moved(t), on, refuseSave);
    }
    if (guarding) {
        QString kind = guardKind(t).isEmpty() ? QString() : QStringLiteral(" and ") + ofKind(t);
        const QString refuseDelete =
            QStringLiteral("begin\n    select raise(abort, '%1') where %2;\nend").arg(token(t, true), counting(t, trimmed));
        const QString live = t.softDeleted ? QStringLiteral("coalesce(old.fdb_scbs, 0) <> 1 and ") : QString();
        out << (saving ? QString() : guardHeader(t))
                   + QStringLiteral("create trigger tie_%1_delete before delete on %2\nfor each row when %3%4%5\n%6")
                         .arg(t.id, t.parent, live, on, kind, refuseDelete);
        if (t.softDeleted)
            out << QStringLiteral("create trigger tie_%1_softdelete before update of fdb_scbs on %2\n"
                                  "for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and %3%4\n%5")
                       .arg(t.id, t.parent, on, kind, refuseDelete);
    }
    return out.join(QStringLiteral(";\n"));
}

// A function body's text inside single quotes.
QString quoted(QString body)
{
    return QLatin1Char('\'') + body.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// As sqlite(); a function made again keeps its trigger, which names it.
QString postgres(const RecordTie &t, int since, bool remade = false)
{
    const bool trimmed = trimmedIn(t, since);
    const bool saving = remade || t.since == since, guarding = t.guarded && (remade || guardMigration(t) == since);
    const QString off = QStringLiteral("    if current_setting('vq.ties_off', true) = 'on' then\n        return %1;\n    end if;\n");
    QString skip = QStringLiteral("nullif(trim(new.%1), '') is null").arg(t.column);
    if (!t.exempt.isEmpty())
        skip += QStringLiteral(" or coalesce(%1, false)").arg(t.exempt);
    const QString save =
        QStringLiteral("begin\n%1"
                       "    if %2 then\n        return new;\n    end if;\n"
                       "    if tg_op = 'UPDATE' and %3 then\n        return new;\n    end if;\n"
                       "    perform 1 from (%4 for share) held;\n"
                       "    if not found then\n        raise exception '%5' using errcode = '%6';\n    end if;\n"
                       "    return new;\nend")
            .arg(off.arg(QStringLiteral("new")), skip, kept(t), liveParent(t, QStringLiteral("trim(new.%1)").arg(t.column), trimmed), token(t, false), QLatin1String(kTieSqlState));
    QStringList out;
    if (saving) {
        out << header(t) + QStringLiteral("create or replace function tie_%1_save() returns trigger as %2 language plpgsql").arg(t.id, quoted(save));
        if (!remade)
            out << QStringLiteral("create trigger tie_%1_save before insert or update of %2 on %3\nfor each row execute function tie_%1_save()")
                   .arg(t.id, naming(t), t.dependant);
    }
    if (guarding) {
        QString passes;
        if (t.softDeleted)
            passes += QStringLiteral("    if tg_op = 'UPDATE' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then\n"
                                     "        return new;\n    end if;\n"
                                     "    if tg_op = 'DELETE' and coalesce(old.fdb_scbs, 0) = 1 then\n        return old;\n    end if;\n");
        if (!guardKind(t).isEmpty())
            passes += QStringLiteral("    if not %1 then\n        return case when tg_op = 'DELETE' then old else new end;\n    end if;\n")
                          .arg(ofKind(t));
        const QString del =
            QStringLiteral("begin\n%1%2"
                           "    if %3 then\n        raise exception '%4' using errcode = '%5';\n    end if;\n"
                           "    return case when tg_op = 'DELETE' then old else new end;\nend")
                .arg(off.arg(QStringLiteral("case when tg_op = 'DELETE' then old else new end")), passes, counting(t, trimmed), token(t, true),
                     QLatin1String(kTieSqlState));
        out << (saving ? QString() : guardHeader(t))
                   + QStringLiteral("create or replace function tie_%1_delete() returns trigger as %2 language plpgsql").arg(t.id, quoted(del));
        if (!remade)
            out << QStringLiteral("create trigger tie_%1_delete before delete%2 on %3\nfor each row execute function tie_%1_delete()")
                   .arg(t.id, t.softDeleted ? QStringLiteral(" or update of fdb_scbs") : QString(), t.parent);
    }
    return out.join(QStringLiteral(";\n"));
}

// The dependants the marked row `new` stands for that name a parent missing or deleted.
QString orphansMarked(const RecordTie &t, bool trimmed)
{
    if (t.markLink.isEmpty())
        return QStringLiteral("select 1 where nullif(trim(new.%1), '') is not null and not exists (%2)")
            .arg(t.column, liveParent(t, QStringLiteral("trim(new.%1)").arg(t.column), trimmed));
    return QStringLiteral("select 1 from %1 d where d.%2 = new.%3 and nullif(trim(d.%4), '') is not null and not exists (%5)")
        .arg(t.dependant, t.markLink, t.markKey, t.column, liveParent(t, QStringLiteral("trim(d.%1)").arg(t.column), trimmed));
}

// The parents the marked row's dependants name, held `for share` as the dependant's save holds its own.
QString heldMarked(const RecordTie &t, bool trimmed)
{
    if (t.markLink.isEmpty())
        return liveParent(t, QStringLiteral("trim(new.%1)").arg(t.column), trimmed);
    return liveParent(t, QStringLiteral("any (select trim(d.%1) from %2 d where d.%3 = new.%4)").arg(t.column, t.dependant, t.markLink, t.markKey),
                      trimmed);
}

QString markToken(const RecordTie &t)
{
    return QStringLiteral("vq_tie:%1:mark").arg(t.id);
}

QString sqliteMark(const RecordTie &t, bool trimmed, bool remade)
{
    return (remade ? QStringLiteral("drop trigger if exists tie_%1_mark;\n").arg(t.id) : QString()) + QStringLiteral("-- %1: a %3 row's %2 set to 1, refused while a %4 it puts into effect names a %5 gone\n"
                          "create trigger tie_%1_mark before update of %2 on %3\n"
                          "for each row when new.%2 = 1 and coalesce(old.%2, 0) <> 1 and not exists (select 1 from sys_ties_off)\n"
                          "begin\n    select raise(abort, '%6') where exists (%7);\nend")
        .arg(t.id, t.markColumn, t.markTable, t.dependant, t.parent, markToken(t), orphansMarked(t, trimmed));
}

QString postgresMark(const RecordTie &t, bool trimmed, bool remade)
{
    const QString body =
        QStringLiteral("begin\n"
                       "    if current_setting('vq.ties_off', true) = 'on' then\n        return new;\n    end if;\n"
                       "    if new.%1 is distinct from 1 or coalesce(old.%1, 0) = 1 then\n        return new;\n    end if;\n"
                       "    perform 1 from (%2 for share) held;\n"
                       "    if exists (%3) then\n        raise exception '%4' using errcode = '%5';\n    end if;\n"
                       "    return new;\nend")
            .arg(t.markColumn, heldMarked(t, trimmed), orphansMarked(t, trimmed), markToken(t), QLatin1String(kTieSqlState));
    QString out = QStringLiteral("-- %1: a %3 row's %2 set to 1, refused while a %4 it puts into effect names a %5 gone\n"
                                 "create or replace function tie_%1_mark() returns trigger as %6 language plpgsql")
                      .arg(t.id, t.markColumn, t.markTable, t.dependant, t.parent, quoted(body));
    if (!remade)
        out += QStringLiteral(";\ncreate trigger tie_%1_mark before update of %2 on %3\nfor each row execute function tie_%1_mark()")
                   .arg(t.id, t.markColumn, t.markTable);
    return out;
}

} // namespace

RecordTie RecordTie::under(QString id, int since, QString parent, QString key, QString dependant, QString column, QString saveText)
{
    RecordTie t;
    t.id = std::move(id);
    t.since = since;
    t.parent = std::move(parent);
    t.key = std::move(key);
    t.dependant = std::move(dependant);
    t.column = std::move(column);
    t.saveText = std::move(saveText);
    return t;
}

RecordTie RecordTie::guarding(QString refusal) &&
{
    guarded = true;
    deleteText = std::move(refusal);
    return std::move(*this);
}

RecordTie RecordTie::guarding(QString refusal, int since) &&
{
    guardSince = since;
    return std::move(*this).guarding(std::move(refusal));
}

RecordTie RecordTie::counting(QString condition, TieRow counts, QVector<TieRow> passes) &&
{
    this->counts = std::move(condition);
    counted = std::move(counts);
    letThrough = std::move(passes);
    return std::move(*this);
}

RecordTie RecordTie::paying(QString sumColumn, TieRow counts, QVector<TieRow> passes) &&
{
    paidSum = std::move(sumColumn);
    counted = std::move(counts);
    letThrough = std::move(passes);
    return std::move(*this);
}

RecordTie RecordTie::exempting(QString condition, TieRow values) &&
{
    exempt = std::move(condition);
    exemptRow = std::move(values);
    return std::move(*this);
}

RecordTie RecordTie::ofKind(QString condition, TieRow values) &&
{
    parentWhere = std::move(condition);
    parentKind = std::move(values);
    return std::move(*this);
}

RecordTie RecordTie::keyedAlsoBy(QString parentColumn, QString dependantColumn) &&
{
    key2 = std::move(parentColumn);
    column2 = std::move(dependantColumn);
    return std::move(*this);
}

RecordTie RecordTie::guardedWhere(QString condition, TieRow guardedKind, TieRow otherKind) &&
{
    guardWhere = std::move(condition);
    parentKind += std::move(guardedKind);
    unguardedKind = std::move(otherKind);
    return std::move(*this);
}

RecordTie RecordTie::markedBy(int since, QString table, QString key, QString link, QString column, QString refusal) &&
{
    markSince = since;
    markTable = std::move(table);
    markKey = std::move(key);
    markLink = std::move(link);
    markColumn = std::move(column);
    markText = std::move(refusal);
    return std::move(*this);
}

RecordTie RecordTie::takenWithParent() &&
{
    taken = true;
    return std::move(*this);
}

bool declareTies(const QString &lib, QVector<RecordTie> ties)
{
    QVector<RecordTie> &all = registry();
    for (RecordTie &t : ties) {
        t.lib = lib;
        declareCodeColumn(t.parent, t.key);
        declareCodeColumn(t.parent, t.key2);
        declareCodeColumn(t.dependant, t.column);
        declareCodeColumn(t.dependant, t.column2);
        all.append(std::move(t));
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const RecordTie &a, const RecordTie &b) { return Schema::libraryRank(a.lib) < Schema::libraryRank(b.lib); });
    return true;
}

const QVector<RecordTie> &declaredTies()
{
    return registry();
}

static QVector<Untied> &untiedRegistry()
{
    static QVector<Untied> all;
    return all;
}

bool declareUntied(QVector<Untied> untied)
{
    untiedRegistry() += std::move(untied);
    return true;
}

const QVector<Untied> &declaredUntied()
{
    return untiedRegistry();
}

Untied operatorStamp(const QString &tableColumn)
{
    return {tableColumn, QStringLiteral("the operator stamped on the row by the save that wrote it: a record of who did it, kept when "
                                        "the operator is marked deleted (syslib/operators/w_czywh.cpp, which refuses only the "
                                        "operator in use)")};
}

const RecordTie *declaredTie(const QString &id)
{
    for (const RecordTie &t : registry())
        if (t.id == id)
            return &t;
    return nullptr;
}

bool trimTiesFrom(const QString &lib, int since)
{
    trimmedFrom().insert(lib, since);
    return true;
}

bool indexDependantsFrom(const QString &lib, int since)
{
    dependantsIndexedFrom().insert(lib, since);
    return true;
}

QStringList takenWith(const QString &parent)
{
    QStringList out;
    for (const RecordTie &t : registry())
        if (t.taken && t.parent == parent) {
            QString s = QStringLiteral("delete from %1 where trim(%2) = trim(?)").arg(t.dependant, t.column);
            if (!t.key2.isEmpty())
                s += QStringLiteral(" and trim(%1) = trim(?)").arg(t.column2);
            out << s;
        }
    return out;
}

QString tieMigration(const QString &lib, int since, bool pg)
{
    QStringList parts;
    const int from = trimmedFrom().value(lib);
    // The ties made before the library compared codes trimmed, made again by the migration that does.
    const auto remade = [&](const RecordTie &t) { return since == from && t.since < from; };
    for (const RecordTie &t : registry())
        if (t.lib == lib && (remade(t) || t.since == since || (t.guarded && guardMigration(t) == since)))
            parts << (pg ? postgres(t, since, remade(t)) : sqlite(t, since, remade(t)));
    for (const RecordTie &t : registry())
        if (t.lib == lib && !t.markTable.isEmpty() && (t.markSince == since || (remade(t) && t.markSince < from)))
            parts << (pg ? postgresMark(t, trimmedIn(t, since), remade(t)) : sqliteMark(t, trimmedIn(t, since), remade(t)));
    // The trimmed codes read by an index: the parent's key for the save's check, the dependant's
    // column for the guarded delete's count.
    QStringList indexes;
    for (const RecordTie &t : registry()) {
        if (t.lib != lib)
            continue;
        QVector<QPair<QString, QString>> on;
        if (trimmedIn(t, since) && (remade(t) || t.since == since || (t.guarded && guardMigration(t) == since))) {
            on.append({t.parent, t.key});
            if (t.guarded)
                on.append({t.dependant, t.column});
        }
        if (dependantIndexedIn(t, since))
            on.append({t.dependant, t.column});
        for (const auto &[table, column] : on) {
            const QString index = QStringLiteral("create index if not exists tie_trim_%1_%2 on %1 (trim(%2))").arg(table, column);
            if (!indexes.contains(index))
                indexes << index;
        }
    }
    parts += indexes;
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.\n")
           + parts.join(QStringLiteral(";\n")) + QLatin1Char('\n');
}

QVector<QPair<QString, int>> tieMigrations()
{
    QVector<QPair<QString, int>> out;
    for (const RecordTie &t : registry()) {
        for (const QPair<QString, int> &m : {qMakePair(t.lib, t.since), qMakePair(t.lib, t.markTable.isEmpty() ? 0 : t.markSince),
                                             qMakePair(t.lib, t.guardSince), qMakePair(t.lib, trimmedFrom().value(t.lib)),
                                             qMakePair(t.lib, dependantsIndexedFrom().value(t.lib))})
            if (m.second != 0 && !out.contains(m))
                out.append(m);
    }
    return out;
}

QStringList tieTriggerNames(const RecordTie &t, bool pg)
{
    QStringList names{QStringLiteral("tie_%1_save").arg(t.id)};
    if (!pg)
        names << QStringLiteral("tie_%1_move").arg(t.id);
    if (t.guarded) {
        names << QStringLiteral("tie_%1_delete").arg(t.id);
        if (!pg && t.softDeleted)
            names << QStringLiteral("tie_%1_softdelete").arg(t.id);
    }
    if (!t.markTable.isEmpty())
        names << QStringLiteral("tie_%1_mark").arg(t.id);
    return names;
}

QString TieRefusal::text() const
{
    if (!tie)
        return QString();
    if (marking)
        return tie->markText;
    return deleting ? tie->deleteText : tie->saveText;
}

TieRefusal refusedByTie(const QString &text, const QString &sqlState)
{
    if (!sqlState.isEmpty() && sqlState != QLatin1String(kTieSqlState))
        return {};
    const TieToken named = tieToken(text);
    if (named.id.isEmpty())
        return {};
    return {declaredTie(named.id), named.deleting, named.marking};
}

TieRefusal orphanWritten(Transaction &trans, const QString &table, const QString &key, const QStringList &keys)
{
    static const QRegularExpression written(QStringLiteral("\\bnew\\."));
    const bool pg = trans.dbms() == Dbms::PostgreSQL;
    // Bound a few hundred at a time: both backends cap a statement's values.
    constexpr qsizetype Chunk = 200;
    for (const RecordTie &t : registry()) {
        if (t.dependant.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // The row as written stands for the trigger's `new`.
        const QString row = QStringLiteral("w.");
        QString check = QStringLiteral("nullif(trim(w.%1), '') is not null").arg(t.column);
        if (!t.exempt.isEmpty())
            check += pg ? QStringLiteral(" and not coalesce(%1, false)").arg(t.exempt) : QStringLiteral(" and not coalesce(%1, 0)").arg(t.exempt);
        const bool trimmed = trimmedFrom().value(t.lib) != 0;
        // The parent is here, and gone: marked deleted, or no longer of the kind the tie takes.
        RecordTie any = t;
        any.parentWhere.clear();
        any.softDeleted = false;
        check += QStringLiteral(" and exists (%1) and not exists (%2)")
                     .arg(liveParent(any, QStringLiteral("trim(w.%1)").arg(t.column), trimmed),
                          liveParent(t, QStringLiteral("trim(w.%1)").arg(t.column), trimmed));
        check.replace(written, row);
        for (qsizetype from = 0; from < keys.size(); from += Chunk) {
            const QStringList part = keys.mid(from, Chunk);
            QStringList marks;
            QVariantList values;
            for (const QString &k : part) {
                marks << QStringLiteral("?");
                values << k;
            }
            const QString sql = QStringLiteral("select 1 from %1 w where w.%2 in (%3) and %4").arg(t.dependant, key, marks.join(u','), check);
            QVariantList found;
            const int rc = trans.selectInto(sql, values, found);
            if (rc == -1)
                return {};
            if (rc == 0)
                return {&t, false, false};
            // Held against a delete until the transaction ends, as the tie's own check holds them.
            if (pg && trans.selectInto(QStringLiteral("select 1 from %1 where %2 in (select trim(w.%3) from %4 w where w.%5 in (%6)) for share")
                                           .arg(t.parent, trimmedFrom().value(t.lib) != 0 ? QStringLiteral("trim(%1)").arg(t.key) : t.key, t.column,
                                                t.dependant, key, marks.join(u',')),
                                       values, found)
                          == -1)
                return {};
        }
    }
    return {};
}

TieRefusal refusedByTie(const Transaction &trans)
{
    if (trans.SQLCode != -1)
        return {};
    return refusedByTie(trans.SQLErrText, trans.dbms() == Dbms::PostgreSQL ? trans.SQLState : QString());
}

} // namespace vq
