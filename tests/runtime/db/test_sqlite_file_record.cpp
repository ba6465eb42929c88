// A journal is folded only into the file it belongs to, whichever process opens the path next: each
// workstation is a process of its own connecting as the program does, and another database is put at
// the live file's path (a copy of the same database, or one of another layout) in the ways an
// operator or a crash leaves it.
#include "runtime/db/Backup.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/SqliteFile.h"
#include "runtime/db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vq;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ConnectSettings settingsFor(const QString &path)
{
    ConnectSettings s;
    s.DBMS = QStringLiteral("SQLite");
    s.Database = path;
    s.AutoCommit = true;
    return s;
}

// A workstation: a child process with the program's connection, told what to do line by line. Each
// answer is the outcome followed by the boxes the connection showed meanwhile.
class Workstation {
public:
    explicit Workstation(const QString &database)
    {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            serve(database, down[0], up[1]);
            ::_exit(0);
        }
        ::close(down[0]);
        ::close(up[1]);
        m_to = down[1];
        m_from = ::fdopen(up[0], "r");
    }
    ~Workstation()
    {
        if (m_pid > 0) {
            ::close(m_to);
            ::fclose(m_from);
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    // "ok", a failure's text or a value, then "\t" and the boxes joined by "|".
    QString ask(const QString &line)
    {
        const QByteArray out = line.toUtf8() + '\n';
        if (::write(m_to, out.constData(), size_t(out.size())) != out.size())
            return QStringLiteral("no workstation");
        char *got = nullptr;
        size_t n = 0;
        const ssize_t len = ::getline(&got, &n, m_from);
        QString answer = len > 0 ? QString::fromUtf8(got, len - 1) : QStringLiteral("no answer");
        std::free(got);
        return answer.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    QString outcome(const QString &line) { return ask(line).section(u'\t', 0, 0); }
    // Killed as a crash or a power cut ends the program: nothing of its close runs.
    void kill()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        ::close(m_to);
        ::fclose(m_from);
    }
    // Ended as the program ends: its connection closed.
    void close()
    {
        ask(QStringLiteral("close"));
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        ::close(m_to);
        ::fclose(m_from);
    }

private:
    static void serve(const QString &database, int in, int out)
    {
        QStringList boxes;
        Transaction::setLinkNotice([&boxes](const QString &text) { boxes << text; });
        Transaction t;
        t.settings = settingsFor(database);
        FILE *from = ::fdopen(in, "r");
        char *got = nullptr;
        size_t n = 0;
        ssize_t len;
        while ((len = ::getline(&got, &n, from)) > 0) {
            const QString line = QString::fromUtf8(got, len - 1);
            const QString verb = line.section(u' ', 0, 0), rest = line.section(u' ', 1);
            QString answer;
            const auto status = [&](int rc) { return rc == 0 ? QStringLiteral("ok") : t.SQLErrText; };
            if (verb == u"connect")
                answer = status(t.connect(false));
            else if (verb == u"exec")
                answer = status(t.execute(rest));
            else if (verb == u"value")
                answer = t.selectValue(rest).toString() + (t.SQLCode != 0 ? u'!' + t.SQLErrText : QString());
            else if (verb == u"backup") {
                const BackupOutcome b = backupDatabase(t, rest);
                answer = b.result == BackupResult::Done ? QStringLiteral("ok") : QStringLiteral("failed: ") + b.detail;
            } else if (verb == u"close") {
                t.disconnect();
                answer = QStringLiteral("ok");
            }
            QString reply = answer + u'\t' + boxes.join(u'|');
            const QByteArray text = reply.replace(u'\n', QStringLiteral("\\n")).toUtf8() + '\n';
            boxes.clear();
            if (::write(out, text.constData(), size_t(text.size())) != text.size() || verb == u"close")
                break;
        }
        std::free(got);
    }

    pid_t m_pid = -1;
    int m_to = -1;
    FILE *m_from = nullptr;
};

// A database of the program's kind made at `path` by statements: `tables` is run, then it is left
// whole in its file with no journal beside it.
void makeDatabase(const QString &path, const QStringList &statements)
{
    ASSERT_TRUE(SqliteBackend::create(path).ok());
    Transaction t;
    t.settings = settingsFor(path);
    ASSERT_EQ(t.connect(false), 0) << t.SQLErrText.toStdString();
    for (const QString &s : statements)
        ASSERT_EQ(t.execute(s), 0) << s.toStdString() << ": " << t.SQLErrText.toStdString();
    ASSERT_EQ(t.disconnect(), 0);
    ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

enum class Layout { Copy, Other };

class FileRecord : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The live file alone in the folder, with one row.
    void start()
    {
        QDir folder(dir.path());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
        live = dir.filePath(QStringLiteral("vq.db"));
        makeDatabase(live, {QStringLiteral("create table t_rows (v varchar(20))"),
                            QStringLiteral("insert into t_rows values ('base')")});
    }
    // The replacement, made beside the live file and put over it later: a copy of the live file
    // (the usual restore of a copy) with a row of its own, or a database of another layout.
    QString replacement(Layout layout)
    {
        const QString other = dir.filePath(QStringLiteral("other.db"));
        QFile::remove(other);
        if (layout == Layout::Copy) {
            EXPECT_TRUE(QFile::copy(live, other));
            Transaction t;
            t.settings = settingsFor(other);
            EXPECT_EQ(t.connect(false), 0);
            EXPECT_EQ(t.execute(QStringLiteral("insert into t_rows values ('its own')")), 0);
            t.disconnect();
        } else {
            makeDatabase(other, {QStringLiteral("create table t_theirs (a integer primary key, b varchar(40))"),
                                 QStringLiteral("create index i_theirs on t_theirs (b)"),
                                 QStringLiteral("insert into t_theirs values (1, 'theirs')")});
        }
        put = bytesOf(other);
        return other;
    }
    void putOver(const QString &other) { ASSERT_EQ(::rename(other.toUtf8().constData(), live.toUtf8().constData()), 0); }
    QString aside(const char *suffix) const
    {
        return live + QStringLiteral(".replaced-%1").arg(oldIno) + QLatin1String(suffix);
    }
    void noteOldFile()
    {
        oldIno = sqliteFileAt(live)->ino;
        oldWal = bytesOf(live + QStringLiteral("-wal"));
        ASSERT_GT(oldWal.size(), 0) << "the old file's rows lie in its journal";
    }
    // The text a workstation that finds the old journals is told.
    QString setAsideText() const
    {
        return QStringLiteral("数据库文件“%1”旁的日志文件属于原先在此位置的另一个数据库文件，没有并入“%1”，已移到“%2”和“%3”")
            .arg(live, aside("-wal"), aside("-shm"));
    }
    // What a workstation reads of the file now at the path.
    QString content(Workstation &w)
    {
        const QString tables = w.outcome(QStringLiteral("value select group_concat(name, ',') from (select name from "
                                                        "sqlite_master where type = 'table' order by name)"));
        return tables + u'/' + w.outcome(QStringLiteral("value select group_concat(v, ',') from (select v from t_rows order by v)"));
    }
    QString expected(Layout layout) const
    {
        return layout == Layout::Copy ? QStringLiteral("t_rows/base,its own")
                                      : QStringLiteral("t_theirs/");
    }

    QTemporaryDir dir;
    QString live;
    QByteArray put, oldWal;
    quint64 oldIno = 0;
};

const char *layoutName(Layout l) { return l == Layout::Copy ? "a copy of the same database" : "another layout"; }

// The three ways the old file's journals are left at the path with another database there, each
// with both layouts; with the record taken out before the next start each is the fault again.
TEST_F(FileRecord, TheOldFilesJournalsGoAsideAndNeverIntoTheReplacement)
{
    enum class Way { KilledAfterReplacement, SecondWorkstationWhileFirstConnected, MovedAwayClosedAndAnotherPut };
    const struct {
        const char *name;
        Way way;
    } ways[] = {
        {"replaced, then killed, then the next start", Way::KilledAfterReplacement},
        {"replaced while connected, then a second workstation starts", Way::SecondWorkstationWhileFirstConnected},
        {"moved away, the program closed, another put there, the next start", Way::MovedAwayClosedAndAnotherPut},
    };
    for (const auto &w : ways)
        for (Layout layout : {Layout::Copy, Layout::Other})
            for (bool recordKept : {true, false}) {
                SCOPED_TRACE(std::string(w.name) + ", " + layoutName(layout) + (recordKept ? "" : ", the record taken out"));
                start();
                const QString other = replacement(layout);
                auto first = std::make_unique<Workstation>(live);
                ASSERT_EQ(first->outcome(QStringLiteral("connect")), QStringLiteral("ok"));
                for (int i = 0; i < 50; ++i)
                    ASSERT_EQ(first->outcome(QStringLiteral("exec insert into t_rows values ('in the journal')")),
                              QStringLiteral("ok"));
                noteOldFile();
                switch (w.way) {
                case Way::KilledAfterReplacement:
                    putOver(other);
                    first->kill();
                    break;
                case Way::SecondWorkstationWhileFirstConnected:
                    putOver(other);
                    break;
                case Way::MovedAwayClosedAndAnotherPut:
                    ASSERT_EQ(::rename(live.toUtf8().constData(), dir.filePath(QStringLiteral("away.db")).toUtf8().constData()), 0);
                    first->close();
                    putOver(other);
                    break;
                }
                ASSERT_EQ(bytesOf(live + QStringLiteral("-wal")), oldWal) << "the old journal is at the path";
                if (!recordKept) {
                    ASSERT_TRUE(QFile::remove(sqliteRecordOf(live)));
                }
                Workstation next(live);
                const QString connected = next.ask(QStringLiteral("connect"));
                const QString read = content(next);
                next.close();
                if (!recordKept) {
                    EXPECT_FALSE(QFileInfo::exists(aside("-wal")));
                    EXPECT_TRUE(bytesOf(live) != put || read != expected(layout) || !connected.startsWith(u"ok"))
                        << "without the record the old journal meets the replacement";
                    continue;
                }
                EXPECT_EQ(connected, QStringLiteral("ok\t") + setAsideText());
                EXPECT_EQ(read, expected(layout));
                EXPECT_TRUE(bytesOf(live) == put) << "the replacement is as it was put";
                EXPECT_EQ(bytesOf(aside("-wal")), oldWal) << "the old journal lies aside whole";
                EXPECT_TRUE(QFileInfo::exists(aside("-shm")));
                if (w.way == Way::SecondWorkstationWhileFirstConnected) {
                    const QString told = first->outcome(QStringLiteral("exec insert into t_rows values ('after')"));
                    EXPECT_TRUE(told.endsWith(QStringLiteral("已被另一个数据库文件替换，程序不再读写它：请关闭程序，然后用“数据恢复”恢复数据")))
                        << told.toStdString();
                }
                first.reset();
                EXPECT_TRUE(bytesOf(live) == put) << "still as it was put after every close";
            }
}

// After the second workstation took the replacement, the first is refused and closed: the second's
// journals stay at the path, and its rows are in the file after its close and a third start.
TEST_F(FileRecord, TheSecondWorkstationKeepsItsJournalsWhenTheRefusedFirstCloses)
{
    const QString other = replacement(Layout::Copy);
    Workstation first(live);
    ASSERT_EQ(first.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
    ASSERT_EQ(first.outcome(QStringLiteral("exec insert into t_rows values ('first')")), QStringLiteral("ok"));
    putOver(other);
    Workstation second(live);
    ASSERT_TRUE(second.outcome(QStringLiteral("connect")) == u"ok");
    ASSERT_EQ(second.outcome(QStringLiteral("exec insert into t_rows values ('second')")), QStringLiteral("ok"));
    const auto journals = [&] { return std::pair{sqliteFileAt(live + "-wal"), sqliteFileAt(live + "-shm")}; };
    const auto seconds = journals();
    ASSERT_TRUE(seconds.first && seconds.second);
    EXPECT_NE(first.outcome(QStringLiteral("exec insert into t_rows values ('refused')")), QStringLiteral("ok"));
    first.close();
    EXPECT_EQ(journals(), seconds) << "the second's journals are still at the path";
    ASSERT_EQ(second.outcome(QStringLiteral("exec insert into t_rows values ('second again')")), QStringLiteral("ok"));
    second.close();
    Workstation third(live);
    ASSERT_EQ(third.ask(QStringLiteral("connect")), QStringLiteral("ok\t"));
    EXPECT_EQ(third.outcome(QStringLiteral("value select group_concat(v, ',') from (select v from t_rows order by v)")),
              QStringLiteral("base,its own,second,second again"));
}

// Journals the record does not name are SQLite's as before, and a start on the file the record names
// sets nothing aside.
TEST_F(FileRecord, JournalsTheRecordDoesNotNameAreLeftToSqlite)
{
    SCOPED_TRACE("a folder copied whole with rows in its -wal opens with them");
    {
        Workstation w(live);
        ASSERT_EQ(w.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
        ASSERT_EQ(w.outcome(QStringLiteral("exec insert into t_rows values ('in the journal')")), QStringLiteral("ok"));
        QTemporaryDir copy;
        for (const char *suffix : {"", "-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(live + QLatin1String(suffix), copy.filePath(QStringLiteral("vq.db")) + QLatin1String(suffix)));
        w.kill();
        const QString copied = copy.filePath(QStringLiteral("vq.db"));
        Workstation there(copied);
        EXPECT_EQ(there.ask(QStringLiteral("connect")), QStringLiteral("ok\t"));
        EXPECT_EQ(there.outcome(QStringLiteral("value select group_concat(v, ',') from (select v from t_rows order by v)")),
                  QStringLiteral("base,in the journal"));
        EXPECT_EQ(QDir(copy.path()).entryList({QStringLiteral("*.replaced-*")}, QDir::Files | QDir::Hidden), QStringList());
        there.close();
    }
    SCOPED_TRACE("a normal close and start, then a replacement put while closed");
    for (const char *step : {"closed and started", "replaced while closed"}) {
        SCOPED_TRACE(step);
        if (QByteArray(step).startsWith("replaced"))
            putOver(replacement(Layout::Other));
        Workstation w(live);
        EXPECT_EQ(w.ask(QStringLiteral("connect")), QStringLiteral("ok\t"));
        w.close();
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.replaced-*")}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// The file moved away and back while the program runs: its journals stayed as its own, and saves go
// on with every earlier row.
TEST_F(FileRecord, AFileMovedAwayAndBackWorksOnWithEveryRow)
{
    Workstation w(live);
    ASSERT_EQ(w.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
    ASSERT_EQ(w.outcome(QStringLiteral("exec insert into t_rows values ('before')")), QStringLiteral("ok"));
    const QString away = dir.filePath(QStringLiteral("away.db"));
    ASSERT_EQ(::rename(live.toUtf8().constData(), away.toUtf8().constData()), 0);
    EXPECT_NE(w.outcome(QStringLiteral("exec insert into t_rows values ('while away')")), QStringLiteral("ok"));
    {
        Workstation other(live);
        EXPECT_NE(other.outcome(QStringLiteral("connect")), QStringLiteral("ok")) << "nothing at the path";
    }
    ASSERT_EQ(::rename(away.toUtf8().constData(), live.toUtf8().constData()), 0);
    EXPECT_EQ(w.outcome(QStringLiteral("exec insert into t_rows values ('after')")), QStringLiteral("ok"));
    Workstation second(live);
    EXPECT_EQ(second.ask(QStringLiteral("connect")), QStringLiteral("ok\t"));
    EXPECT_EQ(second.outcome(QStringLiteral("value select group_concat(v, ',') from (select v from t_rows order by v)")),
              QStringLiteral("after,base,before"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.replaced-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A record that says nothing usable, or a folder where none can be written, leaves the connect as it
// was before records were kept: never refused, nothing set aside.
TEST_F(FileRecord, ARecordThatCannotServeLeavesTheConnectAsBefore)
{
    const struct {
        const char *name;
        QByteArray record;
        bool readOnlyFolder;
    } cases[] = {
        {"an empty record", QByteArray(), false},
        {"a garbage record", QByteArray("\x01\x02 not a record\nfile x y\n"), false},
        {"a record of another machine", QByteArray("machine elsewhere\nfile 1 2\nwal 1 3\nshm 1 4\n"), false},
        {"a folder that cannot be written, with its journals there", QByteArray(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Workstation first(live);
        ASSERT_EQ(first.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
        ASSERT_EQ(first.outcome(QStringLiteral("exec insert into t_rows values ('in the journal')")), QStringLiteral("ok"));
        first.kill();
        QFile record(sqliteRecordOf(live));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
        record.write(c.record);
        record.close();
        const QByteArray folder = QFileInfo(live).absolutePath().toUtf8();
        if (c.readOnlyFolder) {
            QFile::remove(sqliteRecordOf(live));
            QFile::remove(sqliteRecordLockOf(live));
            ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        }
        // As an ordinary user, for whom a folder of mode 0555 cannot be written.
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            if (c.readOnlyFolder && ::geteuid() == 0) {
                for (const char *suffix : {"", "-wal", "-shm"})
                    if (::chown((live.toUtf8() + suffix).constData(), 65534, 65534) != 0)
                        ::_exit(2);
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(2);
            }
            Transaction t;
            t.settings = settingsFor(live);
            QByteArray text = t.connect(false) == 0 ? t.selectValue(QStringLiteral("select count(*) from t_rows")).toString().toUtf8()
                                                    : t.SQLErrText.toUtf8();
            [[maybe_unused]] const auto n = ::write(out[1], text.constData(), size_t(text.size()));
            ::_exit(0);
        }
        ::close(out[1]);
        char buf[512];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        ::close(out[0]);
        ::waitpid(child, nullptr, 0);
        ::chmod(folder.constData(), 0755);
        EXPECT_EQ(QString::fromUtf8(buf, int(std::max<ssize_t>(n, 0))), QStringLiteral("2")) << "opened with its journal's row";
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.replaced-*")}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// Two workstations starting at the same moment after a replacement: the one that finds the old
// journals sets them aside under the lock, and neither takes the other's new journal for an old one.
TEST_F(FileRecord, TwoWorkstationsStartingAtOnceSetAsideOnlyTheOldJournals)
{
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        start();
        const QString other = replacement(Layout::Other);
        {
            Workstation first(live);
            ASSERT_EQ(first.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
            ASSERT_EQ(first.outcome(QStringLiteral("exec insert into t_rows values ('in the journal')")), QStringLiteral("ok"));
            noteOldFile();
            putOver(other);
            first.kill();
        }
        Workstation a(live), b(live);
        // Both asked before either answers.
        const QString told[] = {a.ask(QStringLiteral("connect")), b.ask(QStringLiteral("connect"))};
        int notes = 0;
        for (const QString &t : told) {
            EXPECT_TRUE(t.startsWith(u"ok\t")) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("已损坏")));
            notes += t.contains(QStringLiteral("已移到")) ? 1 : 0;
        }
        EXPECT_EQ(notes, 1);
        EXPECT_EQ(a.outcome(QStringLiteral("exec insert into t_theirs (b) values ('a')")), QStringLiteral("ok"));
        EXPECT_EQ(b.outcome(QStringLiteral("exec insert into t_theirs (b) values ('b')")), QStringLiteral("ok"));
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.replaced-*")}, QDir::Files | QDir::Hidden),
                  (QStringList{QFileInfo(aside("-shm")).fileName(), QFileInfo(aside("-wal")).fileName()}));
        EXPECT_EQ(bytesOf(aside("-wal")), oldWal);
        EXPECT_EQ(a.outcome(QStringLiteral("value select count(*) from t_theirs")), QStringLiteral("3"));
        if (HasFailure())
            return;
    }
}

// 数据备份 right after a replacement, before any statement: the replacement is told, no backup and no
// piece is left, and the old journals lie aside, in a workstation that has worked and in one just
// started.
TEST_F(FileRecord, ABackupAfterAReplacementCopiesNothing)
{
    for (Layout layout : {Layout::Copy, Layout::Other})
        for (bool fresh : {false, true}) {
            SCOPED_TRACE(std::string(layoutName(layout)) + (fresh ? ", just started" : ", after its work"));
            start();
            const QString other = replacement(layout);
            Workstation worked(live);
            ASSERT_EQ(worked.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
            for (int i = 0; i < 50; ++i)
                ASSERT_EQ(worked.outcome(QStringLiteral("exec insert into t_rows values ('in the journal')")), QStringLiteral("ok"));
            Workstation started(live);
            ASSERT_EQ(started.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
            noteOldFile();
            putOver(other);
            QTemporaryDir backups;
            const QString target = backups.filePath(QStringLiteral("b.DMP"));
            const QString told = (fresh ? started : worked).ask(QStringLiteral("backup ") + target);
            const QString replaced =
                QStringLiteral("数据库文件“%1”已被另一个数据库文件替换，程序不再读写它：请关闭程序，然后用“数据恢复”恢复数据").arg(live);
            EXPECT_TRUE(told.startsWith(u"failed: ")) << told.toStdString();
            EXPECT_TRUE(told.endsWith(u'\t' + replaced)) << told.toStdString();
            EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
            EXPECT_EQ(bytesOf(aside("-wal")), oldWal);
            EXPECT_TRUE(bytesOf(live) == put);
        }
}

} // namespace

namespace {

// A sound file whose -wal was deleted under a running workstation: a second one is refused with the
// journal named as the fault, never told the file is damaged.
TEST_F(FileRecord, AJournalDeletedUnderARunningWorkstationIsToldAsTheJournals)
{
    Workstation first(live);
    ASSERT_EQ(first.outcome(QStringLiteral("connect")), QStringLiteral("ok"));
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(first.outcome(QStringLiteral("exec insert into t_rows values ('in the journal')")), QStringLiteral("ok"));
    ASSERT_TRUE(QFile::remove(live + QStringLiteral("-wal")));
    Workstation second(live);
    const QString told = second.outcome(QStringLiteral("connect"));
    EXPECT_FALSE(told.contains(QStringLiteral("已损坏"))) << told.toStdString();
    EXPECT_EQ(told, QStringLiteral("数据库文件“%1”的日志文件“%1-wal”比其索引“%1-shm”所记的短（可能在其他工作站运行时被删除），"
                                   "没有打开：请关闭所有工作站后再试")
                        .arg(live))
        << told.toStdString();
}

} // namespace

namespace {

// Every open of an SQLite file in the program either is the record's step or says, on the lines just
// above it, why the file is no database path a connection works on; a new opener is found here.
TEST(FileRecordDoor, EveryOpenOfADatabasePathComparesTheRecord)
{
    static const QRegularExpression open(QStringLiteral("\\bsqlite3_open(_v2)?\\s*\\("));
    static const QLatin1String reason("Not a database path a connection works on");
    QStringList found;
    int read = 0, opens = 0;
    QDirIterator it(QStringLiteral(VQ_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        const bool step = path.endsWith(QLatin1String("/runtime/db/SqliteFile.cpp"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString code = lines[i].section(QLatin1String("//"), 0, 0);
            if (!open.match(code).hasMatch())
                continue;
            ++opens;
            bool said = false;
            for (qsizetype j = std::max<qsizetype>(0, i - 3); j < i; ++j)
                said = said || lines[j].contains(reason);
            if (!step && !said)
                found << QStringLiteral("%1:%2: %3").arg(path.mid(int(qstrlen(VQ_SOURCE_DIR)) + 1)).arg(i + 1).arg(lines[i].trimmed());
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_GE(opens, 2);
    EXPECT_TRUE(found.isEmpty()) << "opens of an SQLite file around openSqliteDatabase:\n" << found.join(u'\n').toStdString();
}

} // namespace
