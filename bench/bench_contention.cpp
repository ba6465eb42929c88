// Numbered saves under contention on PostgreSQL: two processes each saving 500 new customers at
// once, every save drawing its code inside its transaction (saveRetrying with its usual attempts,
// next_khbm), against the same 1,000 saved by one process. The two runs take turns (two, one, two,
// one: three rounds), each from an empty customer table and with its processes started and
// connected before the clock starts; the best of each counts. After each run every save not
// refused must be stored once under a code of its own; else the bench stops non-zero (after one
// process none may be refused). Prints "ms contention_one <v>", "ms contention_two <v>",
// "ratio contention_refused <saves refused per 1,000, over all rounds of two>" (goal 0) and
// "ratio contention_throughput <two / one>" (goal <= 2).
//
// It starts a private cluster of its own on a unix socket, as the tests do
// (tests/support/pg_cluster.sh), and stops it at the end. Each process is this program again,
// started with --worker.
#include "bench_support.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "runtime/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace vq;

namespace {

const int Saves = bench::sized(1000, 100);
constexpr int Port = 5441;
const char *const Database = "vq_bench_contention";

ConnectSettings server(const QString &socketDir, const QString &database)
{
    ConnectSettings s;
    s.DBMS = QStringLiteral("PostgreSQL");
    s.Database = database;
    s.ServerName = socketDir;
    s.DBParm = QStringLiteral("port=%1").arg(Port);
    s.LogId = QStringLiteral("postgres");
    s.AutoCommit = true;
    return s;
}

// A worker: connects, says "ready", waits for a line, saves `count` customers and says how many
// saves were refused.
int worker(const QString &socketDir, int count)
{
    Transaction t;
    t.settings = server(socketDir, QString::fromLatin1(Database));
    if (t.connect(false) != 0) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(t.SQLErrText));
        return 1;
    }
    gs_ywdbm = QStringLiteral("001");
    std::printf("ready\n");
    std::fflush(stdout);
    QTextStream(stdin).readLine();
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        CodesUsedUp usedUp;
        const int rc = saveRetrying(t, [&] {
            const QString code = next_khbm(t, usedUp);
            return !code.isNull()
                   && t.execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_ywdbm) values (?, '客户', '001')"),
                                {code}) == 0;
        });
        if (rc != 0)
            ++refused;
    }
    std::printf("refused %d\n", refused);
    std::fflush(stdout);
    return 0;
}

struct Run {
    double ms = 0;
    int refused = 0;
};

// `processes` workers sharing the saves, started together once each has connected.
Run together(const QString &socketDir, int processes)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), socketDir, QString::number(Saves / processes)});
        if (!p->waitForReadyRead(60000) || !p->readLine().startsWith("ready")) {
            std::fprintf(stderr, "a worker did not start\n");
            std::exit(1);
        }
        workers.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    for (auto &p : workers)
        p->write("go\n");
    Run run;
    for (auto &p : workers) {
        if (!p->waitForFinished(600000) || p->exitCode() != 0) {
            std::fprintf(stderr, "a worker failed\n");
            std::exit(1);
        }
        const QByteArray out = p->readAll().trimmed();
        run.refused += out.mid(out.lastIndexOf(' ') + 1).toInt();
    }
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    return run;
}

bool exec(Transaction &t, const QString &sql)
{
    if (t.execute(sql) == 0)
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(t.SQLErrText));
    return false;
}

int cluster(const char *command, const QString &dir)
{
    return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(VQ_SOURCE_DIR "/tests/support/pg_cluster.sh"),
                                                     QString::fromLatin1(command), dir, QString::number(Port)});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--worker"))
        return worker(args[2], args[3].toInt());

    const QString dir = QDir::temp().filePath(QStringLiteral("vq-bench-contention-%1").arg(QCoreApplication::applicationPid()));
    if (cluster("start", dir) != 0) {
        std::fprintf(stderr, "the PostgreSQL cluster did not start\n");
        return 1;
    }
    const QString socketDir = dir + QStringLiteral("/sock");
    int rc = 1;
    {
        Transaction admin, t;
        admin.settings = server(socketDir, QStringLiteral("postgres"));
        t.settings = server(socketDir, QString::fromLatin1(Database));
        if (admin.connect(false) == 0 && exec(admin, QStringLiteral("create database %1").arg(QString::fromLatin1(Database)))
            && t.connect() == 0) {
            const int Rounds = bench::sized(3, 1);
            double oneMs = 1e300, twoMs = 1e300;
            int refused = 0;
            // A run from an empty table, its saves checked: each one not refused stored once, codes apart.
            // A failed check stops the rounds, and the cluster is stopped before the bench ends non-zero.
            const auto round = [&](int processes) -> std::optional<Run> {
                if (!exec(t, QStringLiteral("delete from tb_zl_khdab")))
                    return std::nullopt;
                const Run run = together(socketDir, processes);
                QVariantList counts;
                t.selectInto(QStringLiteral("select count(*), count(distinct fds_khbm) from tb_zl_khdab"), {}, counts);
                const int rows = counts.value(0).toInt(), codes = counts.value(1).toInt();
                if (rows != Saves - run.refused || codes != rows || (processes == 1 && run.refused != 0)) {
                    std::fprintf(stderr, "%d processes: %d customers stored under %d codes, %d saves refused of %d\n", processes, rows,
                                 codes, run.refused, Saves);
                    return std::nullopt;
                }
                return run;
            };
            bool checked = true;
            for (int r = 0; r < Rounds && checked; ++r) {
                const std::optional<Run> two = round(2);
                const std::optional<Run> one = two ? round(1) : std::nullopt;
                checked = two && one;
                if (checked) {
                    twoMs = std::min(twoMs, two->ms);
                    refused += two->refused;
                    oneMs = std::min(oneMs, one->ms);
                }
            }
            if (checked)
                std::printf("ms contention_one %.1f\nms contention_two %.1f\nratio contention_refused %.2f\n"
                            "ratio contention_throughput %.2f\n",
                            oneMs, twoMs, double(refused) * 1000.0 / (double(Saves) * Rounds), twoMs / oneMs);
            rc = checked ? 0 : 1;
        } else {
            std::fprintf(stderr, "connect: %s%s\n", qPrintable(admin.SQLErrText), qPrintable(t.SQLErrText));
        }
        t.disconnect();
        admin.disconnect();
    }
    cluster("stop", dir);
    return rc;
}
