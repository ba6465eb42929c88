#pragma once
// Schema and migrations. The schema is data: each library's folder schema/ holds numbered migration
// files, all built into the program as one resource, so every database gets the whole schema
// whatever is linked. apply() brings a database up to date, one transaction per migration,
// recording each in sys_schema (lib, version, name, checksum); a migration that was changed after
// it was applied is refused.
//
// Files: schema/NNN_name.sql, portable text; or the pair NNN_name.sqlite.sql and NNN_name.pg.sql
// where the two backends must differ (a text of comments alone changes nothing on its backend). NNN
// is the version within the library. A migration whose name begins with "v_" makes views: all tables
// of every library are created before any view.
//
// Portable DDL: varchar(n), char(n) (kept as varchar, no blank padding), text, int, bigint, smallint,
// numeric(p,s), decimal(p,s), datetime, date, blob, "default 0", "default getdate()" (the latter in
// create table only: SQLite cannot add a column with it later), and "identity": a whole number the
// database gives each new row, the table's primary key.
// Statements of one migration are separated by ';'.

#include "runtime/db/Transaction.h"

namespace vq {

struct Migration {
    QString lib;      // "main", "finlib", ...
    int version = 0;  // 1, 2, ... within the library
    QString name;     // "tb_gy_czyb", "v_cw_qkmxb"
    QString sql;      // portable text, or empty when each backend has its own
    QString sqlite;
    QString pg;

    bool makesViews() const { return name.startsWith(u"v_", Qt::CaseInsensitive); }
    // The text for a backend, before translate().
    QString text(Dbms dbms) const;
    // What an applied migration is compared by: SHA-256 of its text for the backend, line ends aside.
    QString checksum(Dbms dbms) const;
};

class Schema {
public:
    // Every migration of the schema in the order apply() runs them: tables before views, then library
    // order, then version.
    static QVector<Migration> registered();
    // The migrations of the files under root/<library>/, for each library of the one order.
    static QVector<Migration> load(const QString &root);

    // Applies what is missing; 0, or -1 with the failing or changed migration named in SQLErrText.
    static int apply(Transaction &t);
    static int apply(Transaction &t, QVector<Migration> migrations);

    // The backend's form of portable DDL.
    static QString translate(const QString &sql, Dbms dbms);
    // Statements of a script, split at ';' outside quotes and comments; a trigger's body stays whole.
    static QStringList split(const QString &sql);
    // Position of a library in the one order of the libraries; libraries not named there come after, by name.
    static int libraryRank(const QString &lib);
    // The order apply() runs migrations in.
    static bool before(const Migration &a, const Migration &b);
};

} // namespace vq
