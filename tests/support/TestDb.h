#pragma once
// A fresh database for each database test, on the backend chosen by VQ_TEST_DBMS:
// SQLite (default) in a temporary file, or PostgreSQL as a new database t_<random> on the
// private cluster at VQ_TEST_PGHOST (socket folder) / VQ_TEST_PGPORT, dropped afterwards.
// Each is a clone of one template that holds the whole schema, made the first time a test needs it
// (a file copy on SQLite, CREATE DATABASE ... TEMPLATE on PostgreSQL), so a test stays cheap however
// large the schema grows.

#include "runtime/db/Transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vq::test {

Dbms testDbms();

class FreshDatabase {
public:
    FreshDatabase();
    // Of the backend `dbms` whatever the run's (a SQLite site beside a PostgreSQL centre).
    explicit FreshDatabase(Dbms dbms);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase &) = delete;
    FreshDatabase &operator=(const FreshDatabase &) = delete;

    // Empty when the database could not be made; error() says why.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    ConnectSettings settings(bool autoCommit = true) const;

    // Connects `t` (sqlca by default) to this database; SQLCode 0 or -1 as Transaction::connect.
    int connect(Transaction &t, bool autoCommit = true) const;
    // A further connection to the same database, for work side by side.
    std::unique_ptr<Transaction> open(bool autoCommit = true) const;

private:
    ConnectSettings m_base;
    Dbms m_dbms;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
};

// Writes `sql` on `t` as a stored database may hold its rows, past the ties the program's own writes
// meet (rows under a record deleted since, parents that come later); SQLCode of the write, or of the
// commit.
int seedAsStored(Transaction &t, const QString &sql, const QVariantList &params = {});

// Writes the connection settings into the [Database] section of a zoma.ini, as the program reads them.
void writeSettings(const QString &iniFile, const ConnectSettings &s);

// Fixture: a fresh database per test with sqlca() connected to it (AutoCommit on, as the program runs).
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Transaction &db() { return sqlca(); }
    std::unique_ptr<Transaction> secondConnection(bool autoCommit = true) { return m_fresh->open(autoCommit); }
    const FreshDatabase &fresh() const { return *m_fresh; }
    // What another workstation sees: a second connection kept for the test, so that a save which
    // never committed is not read back.
    Transaction &reader();

private:
    std::unique_ptr<FreshDatabase> m_fresh;
    std::unique_ptr<Transaction> m_reader;
};

} // namespace vq::test
