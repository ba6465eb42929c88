#include "TestDb.h"

#include <QRandomGenerator>

// Every database test has the operators table, as the program's own schema gives it.
#include "main/schema/tb_gy_czyb.cpp"

namespace vq::test {

namespace {

ConnectSettings pgServer(const QString &database)
{
    ConnectSettings s;
    s.DBMS = QStringLiteral("PostgreSQL");
    s.ServerName = qEnvironmentVariable("VQ_TEST_PGHOST", QStringLiteral(VQ_TEST_PGHOST_DEFAULT));
    s.DBParm = QStringLiteral("port=") + qEnvironmentVariable("VQ_TEST_PGPORT", QStringLiteral(VQ_TEST_PGPORT_DEFAULT));
    s.LogId = QStringLiteral("postgres");
    s.Database = database;
    s.AutoCommit = true;
    return s;
}

// Creating and dropping databases runs on the cluster's maintenance database.
QString onCluster(const QString &sql)
{
    Transaction admin;
    admin.settings = pgServer(QStringLiteral("postgres"));
    if (admin.connect(false) != 0 || admin.execute(sql) != 0)
        return admin.SQLErrText.isEmpty() ? QStringLiteral("cannot reach the PostgreSQL cluster") : admin.SQLErrText;
    return QString();
}

} // namespace

Dbms testDbms()
{
    return qEnvironmentVariable("VQ_TEST_DBMS").compare(u"PostgreSQL", Qt::CaseInsensitive) == 0 ? Dbms::PostgreSQL
                                                                                                   : Dbms::SQLite;
}

FreshDatabase::FreshDatabase()
{
    if (testDbms() == Dbms::PostgreSQL) {
        const QString name =
            QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        m_error = onCluster(QStringLiteral("create database %1").arg(name));
        m_base = pgServer(name);
        return;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        m_error = QStringLiteral("no temporary folder");
    m_base.DBMS = QStringLiteral("SQLite");
    m_base.Database = m_dir->filePath(QStringLiteral("test.db"));
    // Connecting never makes the file: the set-up does, as preparing a work folder would.
    Transaction maker;
    maker.settings = m_base;
    if (m_error.isEmpty() && maker.createDatabase() != 0)
        m_error = maker.SQLErrText;
}

FreshDatabase::~FreshDatabase()
{
    if (testDbms() == Dbms::PostgreSQL && ok())
        onCluster(QStringLiteral("drop database if exists %1 with (force)").arg(m_base.Database));
}

ConnectSettings FreshDatabase::settings(bool autoCommit) const
{
    ConnectSettings s = m_base;
    s.AutoCommit = autoCommit;
    return s;
}

int FreshDatabase::connect(Transaction &t, bool autoCommit) const
{
    t.settings = settings(autoCommit);
    return t.connect();
}

std::unique_ptr<Transaction> FreshDatabase::open(bool autoCommit) const
{
    auto t = std::make_unique<Transaction>();
    connect(*t, autoCommit);
    return t;
}

void DbTest::SetUp()
{
    m_fresh = std::make_unique<FreshDatabase>();
    ASSERT_TRUE(m_fresh->ok()) << m_fresh->error().toStdString();
    ASSERT_EQ(m_fresh->connect(sqlca()), 0) << sqlca().SQLErrText.toStdString();
}

void DbTest::TearDown()
{
    sqlca().disconnect();
    m_fresh.reset();
}

} // namespace vq::test
