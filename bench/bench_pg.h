#pragma once
// A bench's private PostgreSQL cluster: started on a unix socket in a folder of its own as the tests
// start theirs (tests/support/pg_cluster.sh), stopped when the bench ends. Our side connects with
// the settings below; a database made on it with the program's schema is the PostgreSQL form of
// bench::schemaDatabase (the connect brings the registered schema up, as on SQLite). The bench
// needs VQ_SOURCE_DIR to find the script.

#include "bench_support.h"
#include "plain_db.h"
#include "runtime/db/Transaction.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vq::bench {

class PgCluster {
public:
    // `name` tells the folder apart from other benches' clusters; `port` is the cluster's own.
    PgCluster(const char *name, int port)
        : m_dir(QDir::temp().filePath(QStringLiteral("vq-bench-%1-%2").arg(QString::fromLatin1(name)).arg(QCoreApplication::applicationPid()))),
          m_port(port)
    {
    }
    ~PgCluster()
    {
        stop();
        if (running() == this)
            running() = nullptr;
    }
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    bool start()
    {
        m_started = script("start") == 0;
        if (m_started) {
            // A bench that stops on a fault leaves by std::exit, past every destructor: the cluster
            // is stopped then too, not left running.
            static const bool hooked = std::atexit([] {
                if (PgCluster *c = running())
                    c->stop();
            }) == 0;
            (void)hooked;
            running() = this;
        }
        return m_started;
    }
    void stop()
    {
        if (m_started)
            script("stop");
        m_started = false;
    }

    QString socketDir() const { return m_dir + QStringLiteral("/sock"); }

    // What our side connects with: the socket, the port, the cluster's own user, AutoCommit on as the
    // program runs.
    ConnectSettings settings(const QString &database) const
    {
        ConnectSettings s;
        s.DBMS = QStringLiteral("PostgreSQL");
        s.Database = database;
        s.ServerName = socketDir();
        s.DBParm = QStringLiteral("port=%1").arg(m_port);
        s.LogId = QStringLiteral("postgres");
        s.AutoCommit = true;
        return s;
    }

    // The same place for raw libpq.
    QByteArray conninfo(const QString &database) const
    {
        return QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres client_encoding=UTF8")
            .arg(socketDir())
            .arg(m_port)
            .arg(database)
            .toUtf8();
    }

    // A new empty database `name` (a fixed name of the bench's, never outside input); false with
    // the reason printed as "database: <why>".
    bool createDatabase(const QString &name) const
    {
        Transaction admin;
        admin.settings = settings(QStringLiteral("postgres"));
        if (admin.connect(false) != 0 || admin.execute(QStringLiteral("create database %1").arg(name)) != 0) {
            std::fprintf(stderr, "database: %s\n", qPrintable(admin.SQLErrText));
            return false;
        }
        return true;
    }

private:
    static PgCluster *&running()
    {
        static PgCluster *cluster = nullptr;
        return cluster;
    }
    int script(const char *command) const
    {
        return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(VQ_SOURCE_DIR "/tests/support/pg_cluster.sh"),
                                                         QString::fromLatin1(command), m_dir, QString::number(m_port)});
    }

    QString m_dir;
    int m_port;
    bool m_started = false;
};

// A new database `name` on `cluster` with the program's schema, `t` connected to it.
inline bool schemaDatabase(Transaction &t, const PgCluster &cluster, const QString &name)
{
    if (!cluster.createDatabase(name))
        return false;
    t.settings = cluster.settings(name);
    if (t.connect() != 0) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(t.SQLErrText));
        return false;
    }
    return true;
}

// The bench's databases on the backend its command line names: SQLite by default, files in a
// folder; with "--pg" databases on a private cluster of the bench's own, started at the first. Our
// side's `t` is connected to the one opened last, with the program's schema; the plain side works on
// the same database (on SQLite on the same handle, on PostgreSQL on a connection of its own). Lines
// are printed with "pg_" before their names on PostgreSQL.
class BenchDatabase {
public:
    // `name` names the cluster's folder; `port` is the cluster's.
    BenchDatabase(const QStringList &arguments, const char *name, int port)
        : m_pg(arguments.contains(QStringLiteral("--pg"))), m_name(name), m_port(port)
    {
    }

    // A new database `name` (the file `name`.db in `dir` on SQLite): `t` connected to it, and the
    // plain side's connection with it.
    bool open(Transaction &t, const QString &dir, const QString &name)
    {
        m_plain.reset();
        if (!m_pg) {
            return schemaDatabase(t, dir + QLatin1Char('/') + name + QStringLiteral(".db")) && plainOnSqlite(t);
        }
        if (!m_cluster) {
            m_cluster = std::make_unique<PgCluster>(m_name, m_port);
            if (!m_cluster->start()) {
                std::fprintf(stderr, "the PostgreSQL cluster did not start\n");
                return false;
            }
        }
        const QString database = QStringLiteral("vq_bench_") + name;
        if (!schemaDatabase(t, *m_cluster, database))
            return false;
        m_plain = std::make_unique<PlainDb>(m_cluster->conninfo(database));
        return true;
    }

    bool isPg() const { return m_pg; }
    PlainDb &plain() { return *m_plain; }

    // SQLite: a copy of the database as it stands into the new file `file` (a path of the bench's
    // own), made on the plain side's connection.
    void copyTo(const QString &file)
    {
        m_plain->exec(("vacuum into '" + file + "'").toUtf8().constData());
    }
    // SQLite: `t` and the plain side moved to the database file `file` (such a copy).
    bool reopen(Transaction &t, const QString &file)
    {
        m_plain.reset();
        t.disconnect();
        t.settings.Database = file;
        if (t.connect() != 0) {
            std::fprintf(stderr, "reopen: %s\n", qPrintable(t.SQLErrText));
            return false;
        }
        return plainOnSqlite(t);
    }

    // The line's name as printed on this backend.
    QByteArray line(const char *name) const { return m_pg ? QByteArray("pg_") + name : QByteArray(name); }

    // The plain connection goes first, then the cluster.
    void close()
    {
        m_plain.reset();
        m_cluster.reset();
    }
    ~BenchDatabase() { close(); }

private:
    // The plain side on the handle under `t`.
    bool plainOnSqlite(Transaction &t)
    {
        sqlite3 *db = sqliteHandle(t);
        if (!db)
            return false;
        m_plain = std::make_unique<PlainDb>(db);
        return true;
    }

    bool m_pg;
    const char *m_name;
    int m_port;
    std::unique_ptr<PgCluster> m_cluster;
    std::unique_ptr<PlainDb> m_plain;
};

} // namespace vq::bench
