#pragma once
// Schema and migrations. Each library registers numbered migrations of portable DDL and shipped
// initial data for the tables it owns; apply() brings a database up to date, one transaction per
// migration, recording each in sys_schema (lib, version).
//
// Portable DDL: varchar(n), char(n) (kept as varchar, no blank padding), text, int, bigint, smallint,
// numeric(p,s), decimal(p,s), datetime, date, blob, identity (a key the database numbers), "default 0", "default getdate()" (the latter in
// create table only: SQLite cannot add a column with it later).
// Statements of one migration are separated by ';'.

#include "runtime/db/Transaction.h"

namespace vq {

struct Migration {
    QString lib;      // "main", "finlib", ...
    int version = 0;  // 1, 2, ... within the library
    QString sql;
};

class Schema {
public:
    // From static initialisers (VQ_MIGRATION). The same lib and version twice with the same text is
    // harmless; with different texts it is a programming error.
    static void add(const Migration &m);
    // Every registered migration in the order apply() runs them: library order, then version.
    static QVector<Migration> registered();

    // Applies what is missing; 0, or -1 with the failing migration named in SQLErrText.
    static int apply(Transaction &t);
    static int apply(Transaction &t, QVector<Migration> migrations);

    // The backend's form of portable DDL.
    static QString translate(const QString &sql, Dbms dbms);
    // Statements of a script, split at ';' outside quotes and comments.
    static QStringList split(const QString &sql);
    // Position of a library in the order of the layout; libraries not named there come after, by name.
    static int libraryRank(const QString &lib);
};

} // namespace vq

#define VQ_MIGRATION_CAT2(a, b) a##b
#define VQ_MIGRATION_CAT(a, b) VQ_MIGRATION_CAT2(a, b)
// At namespace scope in a library's schema/ file: VQ_MIGRATION("main", 1, R"(create table ...)");
#define VQ_MIGRATION(lib, version, sql)                                                                           \
    static const bool VQ_MIGRATION_CAT(vq_migration_, __COUNTER__) =                                             \
        (::vq::Schema::add({QStringLiteral(lib), version, QStringLiteral(sql)}), true)
