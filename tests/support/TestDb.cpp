#include "TestDb.h"

#include "runtime/core/Ini.h"
#include "runtime/db/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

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

QString randomSuffix()
{
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// The template is named by what it holds, so a changed schema never meets an old one.
QString schemaKey(Dbms dbms)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const Migration &m : Schema::registered())
        h.addData(QStringLiteral("%1 %2\n%3\n").arg(m.lib).arg(m.version).arg(Schema::translate(m.text(dbms), dbms)).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(16));
}

// Applies the schema to a new database on `s`; empty, or why not.
QString applySchema(const ConnectSettings &s)
{
    Transaction t;
    t.settings = s;
    if (t.connect() != 0)
        return t.SQLErrText;
    t.disconnect();
    return QString();
}

// A database with the whole schema that every test's database is cloned from: its name, or why not.
struct Template {
    QString name;
    QString error;
};

// One SQLite file, copied for every test.
Template makeSqliteTemplate()
{
    const QDir dir(QStringLiteral(VQ_BINARY_DIR "/test-templates"));
    const QString file = dir.filePath(QStringLiteral("sqlite-%1.db").arg(schemaKey(Dbms::SQLite)));
    if (QFile::exists(file))
        return {file, {}};
    // One test builds it while the others starting beside it wait; built aside and renamed into
    // place, so that a test broken off halfway leaves no half template.
    dir.mkpath(QStringLiteral("."));
    QLockFile lock(dir.filePath(QStringLiteral("sqlite.lock")));
    lock.lock();
    if (QFile::exists(file))
        return {file, {}};
    const QString building = dir.filePath(QStringLiteral("building-%1.db").arg(randomSuffix()));
    ConnectSettings s;
    s.DBMS = QStringLiteral("SQLite");
    s.Database = building;
    s.AutoCommit = true;
    Transaction maker;
    maker.settings = s;
    const QString error = maker.createDatabase() != 0 ? maker.SQLErrText : applySchema(s);
    if (!error.isEmpty() || !QFile::rename(building, file))
        QFile::remove(building);
    if (!error.isEmpty())
        return {{}, error};
    // Templates of an earlier schema are not needed again.
    for (const QString &old : dir.entryList({QStringLiteral("sqlite-*.db")}, QDir::Files))
        if (dir.filePath(old) != file)
            QFile::remove(dir.filePath(old));
    return {file, {}};
}

// One database per cluster, the template of CREATE DATABASE.
Template makePgTemplate()
{
    const QString name = QStringLiteral("vq_tpl_%1").arg(schemaKey(Dbms::PostgreSQL));
    Transaction admin;
    admin.settings = pgServer(QStringLiteral("postgres"));
    if (admin.connect(false) != 0)
        return {{}, QStringLiteral("cannot reach the PostgreSQL cluster: ") + admin.SQLErrText};
    // Held until `admin` disconnects: one test builds the template, the others wait for it.
    if (admin.execute(QStringLiteral("select pg_advisory_lock(?)"), {qlonglong(0x76715f74706c)}) != 0)
        return {{}, admin.SQLErrText};
    if (admin.selectValue(QStringLiteral("select count(*) from pg_database where datname = ?"), {name}).toInt() > 0)
        return {name, {}};
    const QString building = QStringLiteral("vq_tpl_building_%1").arg(randomSuffix());
    if (admin.execute(QStringLiteral("create database %1").arg(building)) != 0)
        return {{}, admin.SQLErrText};
    const QString error = applySchema(pgServer(building));
    if (!error.isEmpty() || admin.execute(QStringLiteral("alter database %1 rename to %2").arg(building, name)) != 0)
        admin.execute(QStringLiteral("drop database if exists %1 with (force)").arg(building));
    return {error.isEmpty() ? name : QString(), error};
}

const Template &databaseTemplate(Dbms dbms)
{
    if (dbms == Dbms::PostgreSQL) {
        static const Template pg = makePgTemplate();
        return pg;
    }
    static const Template sqlite = makeSqliteTemplate();
    return sqlite;
}

} // namespace

Dbms testDbms()
{
    return qEnvironmentVariable("VQ_TEST_DBMS").compare(u"PostgreSQL", Qt::CaseInsensitive) == 0 ? Dbms::PostgreSQL
                                                                                                   : Dbms::SQLite;
}

FreshDatabase::FreshDatabase() : FreshDatabase(testDbms()) {}

FreshDatabase::FreshDatabase(Dbms dbms) : m_dbms(dbms)
{
    const Template &tpl = databaseTemplate(dbms);
    m_error = tpl.error;
    if (!ok())
        return;
    if (dbms == Dbms::PostgreSQL) {
        const QString name = QStringLiteral("t_") + randomSuffix();
        m_error = onCluster(QStringLiteral("create database %1 template %2").arg(name, tpl.name));
        m_base = pgServer(name);
        return;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    m_base.DBMS = QStringLiteral("SQLite");
    m_base.Database = m_dir->filePath(QStringLiteral("test.db"));
    if (!m_dir->isValid() || !QFile::copy(tpl.name, m_base.Database))
        m_error = QStringLiteral("cannot copy the template database into a temporary folder");
}

FreshDatabase::~FreshDatabase()
{
    if (m_dbms == Dbms::PostgreSQL && ok())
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

void writeSettings(const QString &iniFile, const ConnectSettings &s)
{
    const QString section = QStringLiteral("Database");
    setProfileString(iniFile, section, QStringLiteral("DBMS"), s.DBMS);
    setProfileString(iniFile, section, QStringLiteral("Database"), s.Database);
    setProfileString(iniFile, section, QStringLiteral("ServerName"), s.ServerName);
    setProfileString(iniFile, section, QStringLiteral("LogId"), s.LogId);
    setProfileString(iniFile, section, QStringLiteral("LogPass"), s.LogPass);
    setProfileString(iniFile, section, QStringLiteral("DBParm"), s.DBParm);
    setProfileString(iniFile, section, QStringLiteral("AutoCommit"), s.AutoCommit ? QStringLiteral("true") : QStringLiteral("false"));
}

void DbTest::SetUp()
{
    m_fresh = std::make_unique<FreshDatabase>();
    ASSERT_TRUE(m_fresh->ok()) << m_fresh->error().toStdString();
    ASSERT_EQ(m_fresh->connect(sqlca()), 0) << sqlca().SQLErrText.toStdString();
}

Transaction &DbTest::reader()
{
    if (!m_reader)
        m_reader = m_fresh->open();
    return *m_reader;
}

void DbTest::TearDown()
{
    m_reader.reset();
    sqlca().disconnect();
    m_fresh.reset();
}

int seedAsStored(Transaction &t, const QString &sql, const QVariantList &params)
{
    // On a serializable session a seed can meet a window's reads still open on the other
    // connection; like any save it is run again then, so that the fixture, not the timing, decides.
    for (int attempt = 1;; ++attempt) {
        if (t.begin() == 0 && t.tiesOff() == 0 && t.execute(sql, params) == 0 && t.commit() == 0)
            return 0;
        const long code = t.SQLCode;
        const QString text = t.SQLErrText, state = t.SQLState;
        t.rollback();
        if (state == QLatin1String("40001") && attempt < 5) {
            QThread::msleep(20 * attempt);
            continue;
        }
        t.SQLCode = code;
        t.SQLErrText = text;
        return -1;
    }
}

} // namespace vq::test
