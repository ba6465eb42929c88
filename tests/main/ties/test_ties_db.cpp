// Every declared tie walked on the database as any writer meets it: a dependant under a missing or
// soft-deleted parent refused with the tie's text, a guarded delete refused while a counting
// dependant exists and let through in every state the window's own count lets through, the
// writers whose rows arrive in another order let through for their own transaction only, and on
// PostgreSQL the two workstations' orders. A tie added to the declaration is walked here as it is.

#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/ties.h"
#include "runtime/db/Schema.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/TieOrders.h"

#include "fun/globals.h"
#include "runtime/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vq::test {
namespace {

struct Column {
    QString name, type;
    bool required = false;   // not null and no default
    bool identity = false;
    bool nullable = true;
};

QVector<Column> columnsOf(Transaction &t, const QString &table)
{
    QVector<Column> out;
    if (t.dbms() == Dbms::SQLite) {
        auto c = t.open(QStringLiteral("select name, type, \"notnull\", dflt_value, pk from pragma_table_info(?)"), {table});
        while (c->fetch() == 0)
            out.append({c->value(0).toString(), c->value(1).toString().toLower(), c->value(2).toInt() == 1 && c->value(3).isNull(),
                        c->value(4).toInt() == 1 && c->value(1).toString().compare(u"integer", Qt::CaseInsensitive) == 0,
                        c->value(2).toInt() != 1});
    } else {
        auto c = t.open(QStringLiteral("select column_name, data_type, is_nullable, column_default, is_identity "
                                       "from information_schema.columns where table_name = ? order by ordinal_position"),
                        {table});
        while (c->fetch() == 0)
            out.append({c->value(0).toString(), c->value(1).toString().toLower(),
                        c->value(2).toString() == u"NO" && c->value(3).isNull() && c->value(4).toString() != u"YES",
                        c->value(4).toString() == u"YES", c->value(2).toString() != u"NO"});
    }
    return out;
}

// A row of `table` with `values`, every other column that needs one filled; SQLCode of the insert.
int insertRow(Transaction &t, const QString &table, const TieRow &values)
{
    static int serial = 0;
    QStringList names, marks;
    QVariantList args;
    QSet<QString> given;
    for (const auto &[name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
        args << value;
        given.insert(name);
    }
    for (const Column &c : columnsOf(t, table)) {
        if (!c.required || c.identity || given.contains(c.name))
            continue;
        names << c.name;
        marks << QStringLiteral("?");
        if (c.type.contains(u"char") || c.type.contains(u"text"))
            args << QStringLiteral("k%1").arg(++serial);
        else if (c.type.contains(u"date") || c.type.contains(u"time"))
            args << QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        else
            args << ++serial;
    }
    return t.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')), args);
}

const Column *findColumn(const QVector<Column> &columns, const QString &name)
{
    for (const Column &c : columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool hasColumn(Transaction &t, const QString &table, const QString &column)
{
    return findColumn(columnsOf(t, table), column) != nullptr;
}

bool nullable(Transaction &t, const QString &table, const QString &column)
{
    const QVector<Column> columns = columnsOf(t, table);
    const Column *c = findColumn(columns, column);
    return c && c->nullable;
}

// The second key column's value of every parent and dependant the walk writes, where a tie has one.
const QString kWithin = QStringLiteral("Q1");

// A code no seed holds, short enough for the narrowest key (a part category's two characters).
QString freshCode()
{
    static int n = 0;
    const int k = n++ % (26 * 36);
    return QString(QChar(u'A' + k / 36)) + QChar(k % 36 < 10 ? u'0' + k % 36 : u'A' + k % 36 - 10);
}

class TiesDb : public DbTest {
protected:
    int parent(const RecordTie &tie, const QString &code, int deleted = 0, Transaction *on = nullptr)
    {
        TieRow row = tie.parentKind;
        row.append({tie.key, code});
        if (!tie.key2.isEmpty())
            row.append({tie.key2, kWithin});
        if (tie.softDeleted)
            row.append({QStringLiteral("fdb_scbs"), deleted});
        // The walk's own fixture: a required column filled with a made-up code may be another tie's
        // dependant column (an event's lease), so the parent is written with the ties off.
        Transaction &t = on ? *on : db();
        const bool own = t.transactionDepth() == 0;
        if (own && (t.begin(QStringLiteral("ties"), true) != 0 || t.tiesOff() != 0))
            return -1;
        const int rc = insertRow(t, tie.parent, row);
        if (!own)
            return rc;
        if (rc != 0) {
            const QString failed = t.SQLErrText;
            t.rollback();
            t.SQLErrText = failed;
            return rc;
        }
        return t.commit();
    }
    // A dependant naming `code` (null: none), in the state `state` (the counting one by default).
    int dependant(const RecordTie &tie, const QVariant &code, const TieRow *state = nullptr, Transaction *on = nullptr,
                  const QString &within = kWithin)
    {
        TieRow row = state ? *state : tie.counted;
        row.append({tie.column, code});
        if (!tie.key2.isEmpty())
            row.append({tie.column2, within});
        // A column of the row that another tie holds and that must be given names a live parent of its own.
        for (const RecordTie &other : declaredTies()) {
            const auto given = std::find_if(row.cbegin(), row.cend(), [&](const auto &v) { return v.first == other.column; });
            if (other.dependant != tie.dependant || given != row.cend() || nullable(db(), other.dependant, other.column))
                continue;
            const QString live = freshCode();
            if (parent(other, live, 0, on) != 0)
                return -1;
            row.append({other.column, live});
        }
        return insertRow(on ? *on : db(), tie.dependant, row);
    }
    int deleteParent(const RecordTie &tie, const QString &code, bool soft, Transaction *on = nullptr)
    {
        Transaction &t = on ? *on : db();
        return soft ? t.execute(QStringLiteral("update %1 set fdb_scbs = 1 where %2 = ?").arg(tie.parent, tie.key), {code})
                    : t.execute(QStringLiteral("delete from %1 where %2 = ?").arg(tie.parent, tie.key), {code});
    }
    long long under(const RecordTie &tie, const QString &code)
    {
        return reader().selectValue(QStringLiteral("select count(*) from %1 where %2 = ?").arg(tie.dependant, tie.column), {code}).toLongLong();
    }
    long long parents(const RecordTie &tie, const QString &code)
    {
        QString sql = QStringLiteral("select count(*) from %1 where %2 = ?").arg(tie.parent, tie.key);
        if (tie.softDeleted)
            sql += QStringLiteral(" and fdb_scbs = 0");
        return reader().selectValue(sql, {code}).toLongLong();
    }
    // The last failure on `t` was `tie`'s refusal of a save (or of a delete), with its text.
    static void expectRefused(Transaction &t, const RecordTie &tie, bool deleting, const char *what)
    {
        const TieRefusal r = refusedByTie(t);
        ASSERT_TRUE(r) << tie.id.toStdString() << ": " << what << ": " << t.SQLErrText.toStdString();
        // Two ties over one pair (one delete text for each kind of parent) refuse an orphan alike.
        const bool samePair = !deleting && r.tie->dependant == tie.dependant && r.tie->column == tie.column
                              && r.tie->parent == tie.parent && r.tie->key == tie.key;
        EXPECT_TRUE(r.tie->id == tie.id || samePair) << what << ": " << r.tie->id.toStdString();
        EXPECT_EQ(r.deleting, deleting) << tie.id.toStdString() << ": " << what;
        EXPECT_EQ(r.text(), deleting ? tie.deleteText : tie.saveText) << what;
    }
};

TEST_F(TiesDb, TheTieMigrationsHoldWhatTheDeclarationGives)
{
    ASSERT_FALSE(declaredTies().isEmpty());
    const QVector<QPair<QString, int>> made = tieMigrations();
    const QString writeTo = qEnvironmentVariable("VQ_TIES_WRITE");
    for (const auto &[lib, since] : made) {
        const QString sqlite = tieMigration(lib, since, false), pg = tieMigration(lib, since, true);
        if (!writeTo.isEmpty()) {
            for (const auto &[suffix, text] : {std::pair{".sqlite.sql", sqlite}, std::pair{".pg.sql", pg}}) {
                QFile f(QStringLiteral("%1/src/%2/schema/%3_ties%4").arg(writeTo, lib).arg(since).arg(QLatin1String(suffix)));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(text.toUtf8());
            }
            continue;
        }
        const Migration *m = nullptr;
        const QVector<Migration> all = Schema::registered();
        for (const Migration &each : all)
            if (each.lib == lib && each.version == since)
                m = &each;
        ASSERT_NE(m, nullptr) << lib.toStdString() << " has no migration " << since << " for its ties";
        EXPECT_EQ(m->text(Dbms::SQLite).trimmed(), sqlite.trimmed()) << lib.toStdString() << " " << since;
        EXPECT_EQ(m->text(Dbms::PostgreSQL).trimmed(), pg.trimmed()) << lib.toStdString() << " " << since;
    }
}

TEST_F(TiesDb, AFreshAndAnUpgradedDatabaseHaveTheDeclaredTriggers)
{
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    QStringList declared;
    const QVector<QPair<QString, int>> made = tieMigrations();
    for (const RecordTie &tie : declaredTies())
        declared << tieTriggerNames(tie, pg);
    declared.sort();
    const QString list = pg ? QStringLiteral("select tgname from pg_trigger where tgname like 'tie\\_%' and not tgisinternal order by tgname")
                            : QStringLiteral("select name from sqlite_master where type = 'trigger' and name like 'tie\\_%' escape '\\' "
                                             "order by name");
    auto stored = [&] {
        QStringList names;
        auto c = db().open(list);
        while (c->fetch() == 0)
            names << c->value(0).toString();
        names.sort();
        return names;
    };
    EXPECT_EQ(stored(), declared) << "fresh";
    // A database made before the ties: their migrations taken out again, then applied as an upgrade.
    for (const QString &name : stored()) {
        if (pg) {
            ASSERT_EQ(db().execute(QStringLiteral("drop function %1() cascade").arg(name)), 0) << db().SQLErrText.toStdString();
        } else {
            ASSERT_EQ(db().execute(QStringLiteral("drop trigger %1").arg(name)), 0);
        }
    }
    ASSERT_TRUE(stored().isEmpty());
    for (const auto &[lib, since] : made)
        ASSERT_EQ(db().execute(QStringLiteral("delete from sys_schema where lib = ? and version = ?"), {lib, since}), 0);
    ASSERT_EQ(Schema::apply(db()), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(stored(), declared) << "upgraded";
}

TEST_F(TiesDb, EveryTieRefusesAnOrphanAndGuardsItsParent)
{
    for (const RecordTie &tie : declaredTies()) {
        SCOPED_TRACE(tie.id.toStdString());
        // Codes of this tie's own, one for each kind of row: a table may be the parent of more than one.
        QHash<QString, QString> codes;
        const auto code = [&codes](const char *kind) {
            QString &c = codes[QLatin1String(kind)];
            if (c.isEmpty())
                c = freshCode();
            return c;
        };
        ASSERT_EQ(parent(tie, code("A")), 0) << db().SQLErrText.toStdString();
        // Under a missing parent, and moved to one.
        EXPECT_EQ(dependant(tie, code("Z")), -1);
        expectRefused(db(), tie, false, "under a missing parent");
        ASSERT_EQ(dependant(tie, code("A")), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(db().execute(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(tie.dependant, tie.column), {code("Z"), code("A")}), -1);
        expectRefused(db(), tie, false, "moved to a missing parent");
        // Where the key has two columns, the parent's code within another project names none.
        if (!tie.key2.isEmpty()) {
            EXPECT_EQ(dependant(tie, code("A"), nullptr, nullptr, QStringLiteral("Q2")), -1);
            expectRefused(db(), tie, false, "within another project");
            EXPECT_EQ(db().execute(QStringLiteral("update %1 set %2 = 'Q2' where %3 = ?").arg(tie.dependant, tie.column2, tie.column),
                                   {code("A")}),
                      -1);
            expectRefused(db(), tie, false, "moved to another project");
        }
        // Under a parent soft-deleted.
        if (tie.softDeleted) {
            ASSERT_EQ(parent(tie, code("D"), 1), 0);
            EXPECT_EQ(dependant(tie, code("D")), -1);
            expectRefused(db(), tie, false, "under a deleted parent");
        }
        // A writer that copies under a parent deleted since (a refund's line) stores as before.
        if (!tie.exempt.isEmpty()) {
            EXPECT_EQ(dependant(tie, code("Z"), &tie.exemptRow), 0) << "exempt: " << db().SQLErrText.toStdString();
        }
        // No code names no parent; codes compare trimmed; a deactivated parent is still one.
        if (nullable(db(), tie.dependant, tie.column)) {
            EXPECT_EQ(dependant(tie, QVariant()), 0) << db().SQLErrText.toStdString();
        }
        // A blank form of a code is stored as the code, so a dependant column that is a key (a
        // customer's one account) takes one row of them: the row before goes first, the ties off
        // (the row may be another tie's parent).
        const auto alone = [&](const QString &named) {
            if (tie.parent == tie.dependant)
                return;   // a record under another of its table: the parent is such a row too
            ASSERT_EQ(db().begin(QStringLiteral("ties"), true), 0);
            ASSERT_EQ(db().tiesOff(), 0);
            ASSERT_EQ(db().execute(QStringLiteral("delete from %1 where coalesce(trim(%2), '') = ?").arg(tie.dependant, tie.column),
                                   {named.trimmed()}),
                      0)
                << db().SQLErrText.toStdString();
            ASSERT_EQ(db().commit(), 0);
        };
        EXPECT_EQ(dependant(tie, QStringLiteral("")), 0) << db().SQLErrText.toStdString();
        alone(QStringLiteral("  "));
        EXPECT_EQ(dependant(tie, QStringLiteral("  ")), 0) << db().SQLErrText.toStdString();
        alone(code("A"));
        EXPECT_EQ(dependant(tie, code("A") + QStringLiteral(" ")), 0) << db().SQLErrText.toStdString();
        if (hasColumn(db(), tie.parent, QStringLiteral("fdb_tybs"))) {
            ASSERT_EQ(db().execute(QStringLiteral("update %1 set fdb_tybs = 1 where %2 = ?").arg(tie.parent, tie.key), {code("A")}), 0);
            EXPECT_EQ(dependant(tie, code("A")), 0) << "under a deactivated parent";
        }
        // The parent's delete and soft delete while a counting dependant exists.
        if (tie.guarded) {
            EXPECT_EQ(deleteParent(tie, code("A"), false), -1);
            expectRefused(db(), tie, true, "the parent deleted");
            if (tie.softDeleted) {
                EXPECT_EQ(deleteParent(tie, code("A"), true), -1);
                expectRefused(db(), tie, true, "the parent marked deleted");
            }
            EXPECT_EQ(parents(tie, code("A")), 1);
            // Let through where the window's count lets it through.
            for (qsizetype n = 0; n < tie.letThrough.size(); ++n) {
                const QString kept = code(qPrintable(QStringLiteral("L%1").arg(n)));
                ASSERT_EQ(parent(tie, kept), 0);
                ASSERT_EQ(dependant(tie, kept, &tie.letThrough[n]), 0) << db().SQLErrText.toStdString();
                EXPECT_EQ(deleteParent(tie, kept, tie.softDeleted), 0) << "let-through state " << n << ": " << db().SQLErrText.toStdString();
            }
            // The parent's code within another project is another parent's row.
            if (!tie.key2.isEmpty()) {
                ASSERT_EQ(parent(tie, code("K")), 0);
                ASSERT_EQ(db().begin(QStringLiteral("ties"), true), 0);
                ASSERT_EQ(db().tiesOff(), 0);
                ASSERT_EQ(dependant(tie, code("K"), nullptr, nullptr, QStringLiteral("Q2")), 0) << db().SQLErrText.toStdString();
                ASSERT_EQ(db().commit(), 0);
                EXPECT_EQ(deleteParent(tie, code("K"), tie.softDeleted), 0) << "within another project: " << db().SQLErrText.toStdString();
            }
            // A parent of a kind whose delete is not guarded goes with its dependant.
            if (!tie.guardWhere.isEmpty()) {
                TieRow other = tie.unguardedKind;
                other.append({tie.key, code("U")});
                ASSERT_EQ(insertRow(db(), tie.parent, other), 0) << db().SQLErrText.toStdString();
                ASSERT_EQ(dependant(tie, code("U")), 0) << db().SQLErrText.toStdString();
                EXPECT_EQ(deleteParent(tie, code("U"), tie.softDeleted), 0) << "unguarded kind: " << db().SQLErrText.toStdString();
            }
            // A paid sum refunded to nothing by the exempt writer's row no longer keeps the parent.
            if (!tie.paidSum.isEmpty() && !tie.exemptRow.isEmpty()) {
                ASSERT_EQ(parent(tie, code("R")), 0);
                ASSERT_EQ(dependant(tie, code("R")), 0);
                ASSERT_EQ(dependant(tie, code("R"), &tie.exemptRow), 0);
                EXPECT_EQ(deleteParent(tie, code("R"), tie.softDeleted), 0) << "refunded to nothing: " << db().SQLErrText.toStdString();
            }
        }
        // A mark that would put into effect a dependant held under a parent gone is refused, and
        // the row stays unmarked.
        if (!tie.markTable.isEmpty()) {
            for (const bool soft : {false, true}) {
                if (soft && !tie.softDeleted)
                    continue;
                const QString gone = code(soft ? "MD" : "MZ"), marked = code(soft ? "ND" : "NZ");
                if (soft) {
                    ASSERT_EQ(parent(tie, gone, 1), 0);
                }
                ASSERT_EQ(db().begin(QStringLiteral("ties"), true), 0);
                ASSERT_EQ(db().tiesOff(), 0);
                TieRow row = tie.counted;
                if (tie.markLink.isEmpty()) {
                    row.append({tie.markKey, marked});
                    row.append({tie.markColumn, 0});
                } else {
                    ASSERT_EQ(insertRow(db(), tie.markTable, {{tie.markKey, marked}, {tie.markColumn, 0}}), 0) << db().SQLErrText.toStdString();
                    row.append({tie.markLink, marked});
                }
                EXPECT_EQ(dependant(tie, gone, &row), 0) << db().SQLErrText.toStdString();
                ASSERT_EQ(db().commit(), 0) << db().SQLErrText.toStdString();
                EXPECT_EQ(db().execute(QStringLiteral("update %1 set %2 = 1 where %3 = ?").arg(tie.markTable, tie.markColumn, tie.markKey), {marked}),
                          -1);
                const TieRefusal r = refusedByTie(db());
                ASSERT_TRUE(r) << db().SQLErrText.toStdString();
                EXPECT_TRUE(r.marking);
                EXPECT_EQ(r.text(), tie.markText);
                EXPECT_EQ(reader().selectValue(QStringLiteral("select coalesce(%1, 0) from %2 where %3 = ?").arg(tie.markColumn, tie.markTable, tie.markKey),
                                               {marked}).toInt(),
                          0);
            }
        }
        // A row already held under a deleted parent stays editable; the writers whose rows arrive
        // in another order write it for their own transaction only.
        ASSERT_EQ(db().begin(QStringLiteral("ties"), true), 0);
        ASSERT_EQ(db().tiesOff(), 0);
        EXPECT_EQ(dependant(tie, code("O")), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().commit(), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(db().execute(QStringLiteral("update %1 set %2 = %2 where %2 = ?").arg(tie.dependant, tie.column), {code("O")}), 0)
            << db().SQLErrText.toStdString();
        EXPECT_EQ(dependant(tie, code("O")), -1) << "the triggers on again after the commit";
        ASSERT_EQ(db().begin(QStringLiteral("ties"), true), 0);
        ASSERT_EQ(db().tiesOff(), 0);
        ASSERT_EQ(db().rollback(), 0);
        EXPECT_EQ(dependant(tie, code("O")), -1) << "the triggers on again after the rollback";
        EXPECT_EQ(db().tiesOff(), -1) << "outside a transaction";
    }
}

// A code compares alike on both sides of every guarded tie, a trailing blank left out: a dependant
// naming its parent with one, a parent whose key (or second key) is stored with one, each saved and
// each keeping its parent from being deleted.
TEST_F(TiesDb, ACodeWithATrailingBlankIsSavedAndCountedAlike)
{
    // The parent's key as stored: a column too narrow for the blank keeps the code as it is.
    const auto storedKey = [&](const RecordTie &tie, const QString &code) {
        return reader().selectValue(QStringLiteral("select %1 from %2 where trim(%1) = ?").arg(tie.key, tie.parent), {code}).toString();
    };
    int guarded = 0;
    for (const RecordTie &tie : declaredTies()) {
        if (!tie.guarded)
            continue;
        ++guarded;
        SCOPED_TRACE(tie.id.toStdString());
        struct Case {
            const char *name;
            QString parentKey, named, parentWithin, within;
        };
        const QString a = freshCode(), b = freshCode(), c = freshCode(), d = freshCode();
        QVector<Case> cases{{"the dependant's code with a blank", a, a + u' ', kWithin, kWithin},
                            {"the parent's key stored with a blank", b + u' ', b, kWithin, kWithin}};
        if (!tie.key2.isEmpty()) {
            cases.append({"the dependant's second key with a blank", c, c, kWithin, kWithin + u' '});
            cases.append({"the parent's second key stored with a blank", d, d, kWithin + u' ', kWithin});
        }
        for (const Case &k : cases) {
            SCOPED_TRACE(k.name);
            TieRow row = tie.parentKind;
            row.append({tie.key, k.parentKey});
            if (!tie.key2.isEmpty())
                row.append({tie.key2, k.parentWithin});
            if (tie.softDeleted)
                row.append({QStringLiteral("fdb_scbs"), 0});
            ASSERT_EQ(db().begin(QStringLiteral("ties"), true), 0);
            ASSERT_EQ(db().tiesOff(), 0);
            ASSERT_EQ(insertRow(db(), tie.parent, row), 0) << db().SQLErrText.toStdString();
            ASSERT_EQ(db().commit(), 0);
            const QString key = storedKey(tie, k.parentKey.trimmed());
            EXPECT_EQ(dependant(tie, k.named, nullptr, nullptr, k.within), 0) << "saved: " << db().SQLErrText.toStdString();
            EXPECT_EQ(deleteParent(tie, key, false), -1) << "deleted";
            expectRefused(db(), tie, true, "the parent deleted");
            if (tie.softDeleted) {
                EXPECT_EQ(deleteParent(tie, key, true), -1) << "marked deleted";
                expectRefused(db(), tie, true, "the parent marked deleted");
            }
        }
    }
    EXPECT_GT(guarded, 10) << "the walk found no guarded tie";
}

// A database made by an earlier build holds dependants naming their parent with a trailing blank.
// The upgrade leaves them as they are and indexes them trimmed; then every declared cascade takes
// them with their parent (its deletes as the program runs them, takenWith), and every guarded tie
// refuses the parent's delete for them.
TEST_F(TiesDb, AStoredDependantWithATrailingBlankIsTakenOrRefusedByItsParentsDelete)
{
    QVector<QPair<const RecordTie *, QString>> planted;
    for (const RecordTie &tie : declaredTies()) {
        if (!tie.taken && !tie.guarded)
            continue;
        SCOPED_TRACE(tie.id.toStdString());
        const QString code = freshCode();
        ASSERT_EQ(parent(tie, code), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(dependant(tie, code), 0) << db().SQLErrText.toStdString();
        // As the earlier build stored it: padded by an expression, which the bound write does not trim.
        ASSERT_EQ(db().execute(QStringLiteral("update %1 set %2 = %2 || ' ' where %2 = ?").arg(tie.dependant, tie.column), {code}), 0)
            << db().SQLErrText.toStdString();
        // PostgreSQL leaves out the blanks past a column's width.
        if (reader().selectValue(QStringLiteral("select count(*) from %1 where %2 = ?").arg(tie.dependant, tie.column), {code + u' '})
                .toLongLong() == 1)
            planted.append({&tie, code});
        else
            EXPECT_EQ(db().dbms(), Dbms::PostgreSQL) << "the blank is stored";
    }
    // The upgrade from the earlier build: the trimmed indexes of the dependants made anew.
    static const QRegularExpression index(QStringLiteral("create index if not exists (\\w+)"));
    for (const auto &[lib, since] : tieMigrations()) {
        bool indexesOnly = true;
        const QString text = tieMigration(lib, since, db().dbms() == Dbms::PostgreSQL);
        for (const QString &line : text.split(u'\n'))
            indexesOnly = indexesOnly && (line.isEmpty() || line.startsWith(u"--") || line.startsWith(u"create index"));
        if (!indexesOnly)
            continue;
        for (auto m = index.globalMatch(text); m.hasNext();)
            ASSERT_EQ(db().execute(QStringLiteral("drop index if exists %1").arg(m.next().captured(1))), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute(QStringLiteral("delete from sys_schema where lib = ? and version = ?"), {lib, since}), 0);
    }
    ASSERT_EQ(Schema::apply(db()), 0) << db().SQLErrText.toStdString();
    int taken = 0, guarded = 0;
    for (const auto &[tiePtr, code] : planted) {
        const RecordTie &tie = *tiePtr;
        SCOPED_TRACE(tie.id.toStdString());
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from %1 where %2 = ?").arg(tie.dependant, tie.column), {code + u' '})
                      .toLongLong(),
                  1)
            << "left as stored";
        if (tie.guarded) {
            ++guarded;
            EXPECT_EQ(deleteParent(tie, code, tie.softDeleted), -1);
            expectRefused(db(), tie, true, "the parent's delete");
            EXPECT_EQ(parents(tie, code), 1);
            continue;
        }
        ++taken;
        const int rc = saveRetrying(db(), [&] {
            if (lockParent(db(), ParentRow{tie.parent, tie.key + QStringLiteral(" = ?"), {code}, tie.softDeleted}) == Parent::Failed)
                return false;
            for (const QString &each : takenWith(tie.parent))
                if (db().execute(each, tie.key2.isEmpty() ? QVariantList{code} : QVariantList{code, kWithin}) != 0)
                    return false;
            return deleteParent(tie, code, tie.softDeleted) == 0;
        });
        EXPECT_EQ(rc, 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from %1 where trim(%2) = ?").arg(tie.dependant, tie.column), {code})
                      .toLongLong(),
                  0)
            << "taken with its parent";
        EXPECT_EQ(parents(tie, code), 0);
    }
    EXPECT_GT(taken, db().dbms() == Dbms::PostgreSQL ? 0 : 10) << "the walk found no cascade";
    EXPECT_GT(guarded, db().dbms() == Dbms::PostgreSQL ? 0 : 10) << "the walk found no guarded tie";
}

// A code bound for a code column is stored without its trailing blanks, in the forms the bound write
// reads (an insert's values, an update's set), which the DataWindow's update writes too. A name keeps
// what is typed.
TEST_F(TiesDb, ACodeBoundWithATrailingBlankIsStoredWithout)
{
    const RecordTie *standard = declaredTie(QStringLiteral("fee_row_standard"));
    ASSERT_NE(standard, nullptr);
    ASSERT_EQ(parent(*standard, QStringLiteral("B1")), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_fybzmc, fdb_scbs) values (?, ?, 0)"),
                           {QStringLiteral("B2  "), QStringLiteral("标准 ")}),
              0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_fybzmc from tb_zl_fybzb where fds_fybzbm = 'B2'")).toString(),
              QStringLiteral("标准 "));
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_fybzbm) values (?, ?, ?)"),
                           {QStringLiteral("R1 "), QVariant(), QStringLiteral("B1 ")}),
              0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_fybzbm from tb_zl_fcfyb where fds_dybm = 'R1'")).toString(), QStringLiteral("B1"));
    ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fcfyb set fds_fybzbm = ? where fds_dybm = 'R1'"), {QStringLiteral("B2 ")}), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_fybzbm from tb_zl_fcfyb where fds_dybm = 'R1'")).toString(), QStringLiteral("B2"));
}

// The save's check reads the parent's trimmed key by an index, and a guarded delete's count the
// trimmed dependant column, on both backends.
TEST_F(TiesDb, ATiesReadsOfTrimmedCodesAreIndexReads)
{
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    const auto plan = [&](const QString &sql) {
        QStringList out;
        if (pg) {
            // Told to avoid a scan where an index serves, as a large table would have it chosen.
            EXPECT_EQ(db().execute(QStringLiteral("set enable_seqscan = off")), 0);
            auto c = db().open(QStringLiteral("explain ") + sql, {QStringLiteral("X")});
            while (c->fetch() == 0)
                out << c->value(0).toString();
            EXPECT_EQ(db().execute(QStringLiteral("reset enable_seqscan")), 0);
        } else {
            auto c = db().open(QStringLiteral("explain query plan ") + sql, {QStringLiteral("X")});
            while (c->fetch() == 0)
                out << c->value(3).toString();
        }
        return out.join(u'\n');
    };
    for (const RecordTie &tie : declaredTies()) {
        SCOPED_TRACE(tie.id.toStdString());
        // Every dependant column too: the program's deletes, counts and joins compare it trimmed.
        const QVector<QPair<QString, QString>> reads{{tie.parent, tie.key}, {tie.dependant, tie.column}};
        for (const auto &[table, column] : reads) {
            const QString read = plan(QStringLiteral("select 1 from %1 where trim(%2) = trim(?)").arg(table, column));
            // The tie's own trimmed index, or another that leads with the same trimmed column (a
            // covering one the planner may prefer).
            static const QRegularExpression byTrimmedIndex(QStringLiteral("SEARCH \\S+ USING (COVERING )?INDEX \\S+ \\(<expr>=\\?"));
            const bool indexed = read.contains(QStringLiteral("tie_trim_%1_%2").arg(table, column))
                || (pg ? read.contains(QStringLiteral("Index Cond: (TRIM(BOTH FROM %1) =").arg(column)) : read.contains(byTrimmedIndex));
            EXPECT_TRUE(indexed) << table.toStdString() << ": " << read.toStdString();
        }
    }
}

// The failure boxes of the program's saves: every text saying "失败" in a source file that saves
// through saveRetrying, with the first file it was found in.
QMap<QString, QString> failureBoxesOfRetryingSaves()
{
    static const QRegularExpression literal(QStringLiteral("\"([^\"\\n]*失败[^\"\\n]*)\""));
    static const QRegularExpression saves(QStringLiteral("\\bsaveRetrying\\("));
    QMap<QString, QString> boxes;
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        if (!text.contains(saves) || path.endsWith(u"/numbering.cpp"))
            continue;
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            // The literal as the window shows it: its escapes read.
            QString box = m.next().captured(1);
            box.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\r"), QStringLiteral("\r"));
            if (!boxes.contains(box))
                boxes.insert(box, path.mid(qsizetype(sizeof(VQ_SOURCE_DIR))));
        }
    }
    return boxes;
}

// A tie's refusal told in its text once, and every failure box a window would show after it
// silent until the operator's next command: a question, the next retrying save, the event loop.
TEST_F(TiesDb, AfterATiesRefusalTheWindowsFailureBoxesStaySilent)
{
    Responder responder;
    const RecordTie &tie = declaredTies().first();
    const auto refuse = [&] {
        responder.answer(1, tie.saveText);
        EXPECT_EQ(saveRetrying(db(), [&] { return dependant(tie, QStringLiteral("GONE")) == 0; }), -1);
        expectRefused(db(), tie, false, "under a missing parent");
        EXPECT_EQ(responder.messageTexts(), QStringList{tie.saveText});
        responder.clear();
    };
    const QMap<QString, QString> boxes = failureBoxesOfRetryingSaves();
    ASSERT_GT(boxes.size(), 10) << "the walk found no window's failure box";
    refuse();
    for (auto b = boxes.cbegin(); b != boxes.cend(); ++b) {
        ui::messageBox(gs_ts, b.key(), ui::Icon::Exclamation);
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << b.value().toStdString() << ": " << b.key().toStdString();
        responder.clear();
    }
    // The driver's text told raw, and the database-error box.
    ui::messageBox(gs_ts, QStringLiteral("保存出错：") + db().SQLErrText);
    ui::tellDatabaseError(QStringLiteral("保存数据"), db().SQLErrText);
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    // What is not that failure is still told.
    responder.answer(1);
    ui::messageBox(gs_ts, QStringLiteral("请输入房间编码！"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请输入房间编码！")});
    responder.clear();

    const QString failed = boxes.firstKey();
    struct Next {
        const char *name;
        std::function<void()> command;
    };
    const Next nexts[] = {
        {"a question", [&] {
             responder.answer(2);
             ui::messageBox(gs_ts, QStringLiteral("是否继续？"), ui::Icon::Question, ui::Buttons::YesNo);
         }},
        {"the next retrying save", [&] { EXPECT_EQ(saveRetrying(db(), [] { return true; }), 0); }},
        {"the event loop's turn", [] { QCoreApplication::processEvents(); }},
    };
    for (const Next &next : nexts) {
        SCOPED_TRACE(next.name);
        refuse();
        next.command();
        responder.clear();
        responder.answer(1);
        ui::messageBox(gs_ts, failed, ui::Icon::Exclamation);
        EXPECT_EQ(responder.messageTexts(), QStringList{failed});
        responder.clear();
    }
}

// The dependant's save and the parent's delete on two workstations, both run as the program runs
// its saves: never an orphan, and the refusal on the first click in every order.
TEST_F(TiesDb, TwoWorkstationsCrossingOnATieLeaveNoOrphan)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite's one writer serialises the two";
    Responder responder;
    std::unique_ptr<Transaction> other = secondConnection(false);
    ASSERT_TRUE(other);
    for (const RecordTie &tie : declaredTies()) {
        if (!tie.guarded)
            continue;
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(tie.id.toStdString() + ": " + tieOrderName(order));
            const QString code = freshCode();
            ASSERT_EQ(parent(tie, code), 0) << db().SQLErrText.toStdString();
            auto save = [&, code](Transaction &t) { return dependant(tie, code, nullptr, &t) == 0; };
            auto remove = [&, code](Transaction &t) { return deleteParent(tie, code, tie.softDeleted, &t) == 0; };
            const bool saveWins = tieSaveWins(order);
            responder.answer(1, saveWins ? tie.deleteText : tie.saveText);
            const TieSide saveSide{[&] { EXPECT_EQ(saveRetrying(db(), [&] { return save(db()); }), -1); }, save};
            const TieSide deleteSide{[&] { EXPECT_EQ(saveRetrying(db(), [&] { return remove(db()); }), -1); }, remove};
            EXPECT_EQ(runTie(order, *other, saveSide, deleteSide), 0) << other->SQLErrText.toStdString();
            expectRefused(db(), tie, saveWins, "this workstation");
            EXPECT_EQ(under(tie, code), saveWins ? 1 : 0);
            EXPECT_EQ(parents(tie, code), saveWins ? 1 : 0);
            EXPECT_EQ(responder.messageTexts(), QStringList{saveWins ? tie.deleteText : tie.saveText});
            responder.clear();
        }
    }
}

// Every delete that takes its dependants with it, as the declaration gives it, against a dependant
// saved on another workstation in the three orders, both run as the program runs its saves: never a
// dependant under a deleted parent. Saved first, the dependant is taken with its parent; saved after,
// it is refused with its tie's text.
TEST_F(TiesDb, ADeleteTakingItsDependantsLeavesNoneInAnyOrder)
{
    Responder responder;
    std::unique_ptr<Transaction> other = secondConnection(false);
    ASSERT_TRUE(other);
    int taken = 0;
    for (const RecordTie &tie : declaredTies()) {
        if (!tie.taken)
            continue;
        ++taken;
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(tie.id.toStdString() + ": " + tieOrderName(order));
            const QString code = freshCode();
            ASSERT_EQ(parent(tie, code), 0) << db().SQLErrText.toStdString();
            auto save = [&, code](Transaction &t) { return dependant(tie, code, nullptr, &t) == 0; };
            auto remove = [&, code](Transaction &t) {
                const ParentRow held{tie.parent, tie.key + QStringLiteral(" = ?"), {code}, tie.softDeleted};
                if (lockParent(t, held) == Parent::Failed)
                    return false;
                for (const QString &taken : takenWith(tie.parent))
                    if (t.execute(taken, tie.key2.isEmpty() ? QVariantList{code} : QVariantList{code, kWithin}) != 0)
                        return false;
                return deleteParent(tie, code, tie.softDeleted, &t) == 0;
            };
            const bool saveWins = tieSaveWins(order);
            if (!saveWins)
                responder.answer(1, tie.saveText);
            const TieSide saveSide{[&] { EXPECT_EQ(saveRetrying(db(), [&] { return save(db()); }), -1); }, save};
            const TieSide deleteSide{[&] { EXPECT_EQ(saveRetrying(db(), [&] { return remove(db()); }), 0) << db().SQLErrText.toStdString(); },
                                     remove};
            EXPECT_EQ(runTie(order, *other, saveSide, deleteSide), 0) << other->SQLErrText.toStdString();
            if (!saveWins)
                expectRefused(db(), tie, false, "this workstation");
            EXPECT_EQ(under(tie, code), 0);
            EXPECT_EQ(parents(tie, code), 0);
            EXPECT_EQ(responder.pending(), 0);
            responder.clear();
        }
    }
    EXPECT_GT(taken, 0) << "the declaration takes no dependant with its parent";
}

} // namespace
} // namespace vq::test
