// The upload of a site's finance data to an empty central database, one site's 1,000,000
// receivables, pressed in the transfer window ("财务数据", "全部上传"):
// - upload: the window's upload against plain statements doing what the upload must: the site's
//   file attached to the centre and one transaction there that, for each finance table of the
//   transfer's list, deletes the site's rows and copies the site's over with one INSERT ... SELECT,
//   each number rounded to its column's scale, after one pass that looks for a value a bound write
//   refuses (a number beyond its column, a blank or invalid date-time).
// Each round empties the centre untimed and times the window's upload, then empties it again and
// times the plain side's; the best of each side counts. After each side's upload the centre must
// hold every one of the site's rows, its key, account, room, month and amount to the fen the
// site's; else the bench stops non-zero.
// With --pg the centre is a PostgreSQL database on a private cluster of the bench's own
// (bench_pg.h), the window's upload reaching it as its settings say, and the plain side sends each
// table's rows with COPY; the line is named pg_upload.
// Prints "ms upload_window <v>", "ms upload_plain <v>" and "ratio upload <ours / plain>". Goal: <= 2.
#include "bench_pg.h"
#include "bench_support.h"
#include "plain_db.h"
#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "synclib/transfer/w_xt_sjsc.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <QList>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vq;
using bench::exec;
using bench::step;

namespace {

const int Receivables = bench::sized(1000000, 1000);
const int Runs = bench::sized(2, 1);

// The site's receivables: the shapes money code breaks on, spread over rooms and months.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    sqlite3_stmt *s = bench::prepare(db,
        "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm, fds_zy, "
        "fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, '001001001', ?, '2026-03-31 00:00:00.000', null, '', "
        "'物业费', '', '', '2026-03-01 08:00:00.000', '00000001', '001')");
    const double amounts[] = {0.01, -500.0, 9999999999999.99, 12345.67, 88.8};
    for (int i = 0; i < Receivables; ++i) {
        const QByteArray code = QStringLiteral("0012026030%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray account = QStringLiteral("%1").arg(i % 20000 + 1, 8, 10, QLatin1Char('0')).toUtf8();
        const QByteArray room = QStringLiteral("001001%1").arg(i % 20000 + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray month = QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).toUtf8();
        bench::bindText(s, 1, code);
        bench::bindText(s, 2, account);
        bench::bindText(s, 3, room);
        bench::bindText(s, 4, month);
        sqlite3_bind_double(s, 5, amounts[i % 5]);
        step(db, s);
    }
    sqlite3_finalize(s);
    bench::tiesOn(db);
    exec(db, "commit");
}

// The message that ends a completed upload is the one box the bench accepts.
class UploadDone : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("数据上传完成!"))
            return 1;
        return bench::StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

// The site's rows as the check compares them: key, account, room, month and the amount in fen.
QByteArray rowLine(const bench::PlainStatement &q)
{
    return q.bytes(0).trimmed() + '|' + q.bytes(1).trimmed() + '|' + q.bytes(2).trimmed() + '|' + q.bytes(3).trimmed() + '|'
           + QByteArray::number(q.fen(4));
}
const char *const kSent = "select fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fdn_ysje from tb_cw_ysmxb where fds_ywdbm = '001'";

// A value as COPY's text form takes it: \N for null, backslash, tab and line ends escaped.
void copyValue(QByteArray &out, sqlite3_stmt *s, int i)
{
    if (sqlite3_column_type(s, i) == SQLITE_NULL) {
        out += "\\N";
        return;
    }
    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
    const int n = sqlite3_column_bytes(s, i);
    for (int k = 0; k < n; ++k) {
        switch (t[k]) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += t[k];
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    UploadDone quiet;
    ui::setDialogs(&quiet);
    QTemporaryDir dir;
    Transaction &site = sqlca();
    Transaction centre;
    // The centre on SQLite, or with --pg on a private PostgreSQL cluster of the bench's own.
    const bool pg = app.arguments().contains(QStringLiteral("--pg"));
    std::unique_ptr<bench::PgCluster> cluster;
    const QString centreName = QStringLiteral("vq_bench_centre");
    if (!bench::schemaDatabase(site, dir.filePath(QStringLiteral("site.db"))))
        return 1;
    if (pg) {
        cluster = std::make_unique<bench::PgCluster>("transfer", 5457);
        if (!cluster->start() || !bench::schemaDatabase(centre, *cluster, centreName))
            return 1;
    } else if (!bench::schemaDatabase(centre, dir.filePath(QStringLiteral("centre.db")))) {
        return 1;
    }
    sqlite3 *siteDb = bench::sqliteHandle(site);
    sqlite3 *centreDb = bench::sqliteHandle(centre);
    if (!siteDb || (!pg && !centreDb))
        return 1;
    exec(siteDb, "insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc) values ('1', '001', 'site')");
    fill(siteDb);

    gs_workpath = dir.path() + QStringLiteral("/");
    ui::app().setWorkPath(gs_workpath);
    gs_ts = QStringLiteral("信息提示");
    sappname = QStringLiteral("bench");
    const QString ini = gs_workpath + QStringLiteral("sjsc.ini");
    if (pg) {
        const ConnectSettings to = cluster->settings(centreName);
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("DBMS"), to.DBMS);
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("Database"), to.Database);
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("ServerName"), to.ServerName);
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("DBParm"), to.DBParm);
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("LogId"), to.LogId);
    } else {
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("DBMS"), QStringLiteral("SQLite"));
        setProfileString(ini, QStringLiteral("dest"), QStringLiteral("Database"), QStringLiteral("centre.db"));
    }

    auto *w = new w_xt_sjsc;
    if (w->open() != 1)
        return 1;
    w->rb_23->click();
    // The centre empty, and a completed upload of all kinds by another site, so that the order
    // check lets a first finance upload through.
    const auto empty = [&] {
        for (const char *sql : {"delete from tb_cw_ysmxb", "delete from tb_gy_synclib",
                                "insert into tb_gy_synclib (fds_ywdbm, fdn_lx, fdd_cssj) values ('002', 0, '2026-01-01 00:00:00.000')"})
            if (centre.execute(QString::fromLatin1(sql)) != 0) {
                std::fprintf(stderr, "%s: %s\n", sql, qPrintable(centre.SQLErrText));
                std::exit(1);
            }
    };
    // The centre's rows against the site's, row by row, on a connection of the check's own.
    std::vector<QByteArray> atSite;
    {
        bench::PlainDb siteCheck(siteDb);
        bench::PlainStatement q(siteCheck, kSent);
        while (q.next())
            atSite.push_back(rowLine(q));
        std::sort(atSite.begin(), atSite.end());
    }
    sqlite3 *check = nullptr;
    if (!pg && sqlite3_open(dir.filePath(QStringLiteral("centre.db")).toUtf8().constData(), &check) != SQLITE_OK)
        return 1;
    std::unique_ptr<bench::PlainDb> checkDb = pg ? std::make_unique<bench::PlainDb>(cluster->conninfo(centreName))
                                                 : std::make_unique<bench::PlainDb>(check);
    const auto sent = [&](const char *side) {
        std::vector<QByteArray> atCentre;
        {
            bench::PlainStatement q(*checkDb, "select fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fdn_ysje from tb_cw_ysmxb");
            while (q.next())
                atCentre.push_back(rowLine(q));
        }
        std::sort(atCentre.begin(), atCentre.end());
        if (atCentre.size() != size_t(Receivables) || atCentre != atSite) {
            size_t i = 0;
            while (i < atCentre.size() && i < atSite.size() && atCentre[i] == atSite[i])
                ++i;
            std::fprintf(stderr, "upload: the %s side stored %d rows of the site's %d; first apart: %s against %s\n", side,
                         int(atCentre.size()), int(atSite.size()), i < atCentre.size() ? atCentre[i].constData() : "-",
                         i < atSite.size() ? atSite[i].constData() : "-");
            std::exit(1);
        }
    };
    // The finance tables of the transfer's list, in its order, with the columns both ends hold.
    std::vector<QByteArray> tables;
    {
        sqlite3_stmt *q = bench::prepare(siteDb, "select fds_table from tb_gy_systable where fdn_lx = 3 order by fdn_sx");
        while (sqlite3_step(q) == SQLITE_ROW)
            tables.push_back(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))).trimmed());
        sqlite3_finalize(q);
    }
    if (tables.empty())
        return 1;
    const auto siteColumns = [&](const QByteArray &table) {
        QList<QByteArray> out;
        sqlite3_stmt *q = bench::prepare(siteDb, ("pragma main.table_info(" + table + ")").constData());
        while (sqlite3_step(q) == SQLITE_ROW)
            out << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 1))).toLower();
        sqlite3_finalize(q);
        return out;
    };

    // The plain side on a SQLite centre: the site's file attached to the centre, and for each
    // table the site's rows deleted at the centre and copied over with one INSERT ... SELECT, all
    // in one transaction. On a PostgreSQL centre: in one transaction, for each table the site's
    // rows deleted and the site's rows sent with COPY, read with one select at the site.
    std::vector<sqlite3_stmt *> copies;
    // The checks a bound write makes, over the site's rows before they go: a number within its
    // column's whole places, a date-time neither blank nor invalid.
    struct Probe {
        sqlite3_stmt *statement = nullptr;
        QList<double> largest;
    };
    std::vector<Probe> probes;
    std::unique_ptr<bench::PlainDb> centrePlain;
    struct PgCopy {
        QByteArray remove, copy;
        sqlite3_stmt *read;
        int columns;
    };
    std::vector<PgCopy> pgCopies;
    if (!pg) {
        sqlite3_stmt *attachSite = bench::prepare(centreDb, "attach database ? as site");
        bench::bindText(attachSite, 1, dir.filePath(QStringLiteral("site.db")).toUtf8());
        step(centreDb, attachSite);
        sqlite3_finalize(attachSite);
        static const QRegularExpression numeric(QStringLiteral("^\\s*(?:numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression dateTime(QStringLiteral("^\\s*(?:datetime|timestamp|date)\\b"), QRegularExpression::CaseInsensitiveOption);
        for (const QByteArray &table : tables) {
            QList<QByteArray> here;
            QHash<QByteArray, QByteArray> types;
            sqlite3_stmt *q = bench::prepare(centreDb, ("pragma main.table_info(" + table + ")").constData());
            while (sqlite3_step(q) == SQLITE_ROW) {
                const QByteArray name = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 1))).toLower();
                here << name;
                types.insert(name, reinterpret_cast<const char *>(sqlite3_column_text(q, 2)));
            }
            sqlite3_finalize(q);
            QList<QByteArray> both, read, probe;
            Probe p;
            for (const QByteArray &c : siteColumns(table)) {
                if (!here.contains(c))
                    continue;
                both << c;
                const QString type = QString::fromUtf8(types.value(c));
                const QRegularExpressionMatch m = numeric.match(type);
                if (m.hasMatch()) {
                    // Rounded to the column's scale; held to its whole places.
                    const int precision = std::min(m.captured(1).toInt(), 15), scale = m.captured(2).toInt();
                    read << "round(" + c + ", " + QByteArray::number(scale) + ")";
                    probe << "max(abs(" + c + "))";
                    p.largest << std::pow(10.0, precision - scale);
                } else {
                    read << c;
                    if (dateTime.match(type).hasMatch()) {
                        probe << "count(case when typeof(" + c + ") = 'text' and (trim(" + c + ") = '' or julianday(" + c + ") is null) then 1 end)";
                        p.largest << 0.5;
                    }
                }
            }
            const QByteArray list = both.join(", ");
            if (!probe.isEmpty()) {
                p.statement = bench::prepare(centreDb, ("select " + probe.join(", ") + " from site." + table + " where fds_ywdbm = '001'").constData());
                probes.push_back(p);
            }
            copies.push_back(bench::prepare(centreDb, ("delete from main." + table + " where fds_ywdbm = '001'").constData()));
            copies.push_back(bench::prepare(centreDb, ("insert into main." + table + " (" + list + ") select " + read.join(", ") + " from site." + table
                                                       + " where fds_ywdbm = '001'").constData()));
        }
    } else {
        centrePlain = std::make_unique<bench::PlainDb>(cluster->conninfo(centreName));
        for (const QByteArray &table : tables) {
            QList<QByteArray> here;
            {
                bench::PlainStatement q(*centrePlain, "select column_name from information_schema.columns where table_schema = current_schema() "
                                                      "and table_name = ?");
                q.bind(1, table.toLower());
                while (q.next())
                    here << q.bytes(0).toLower();
            }
            QList<QByteArray> both;
            for (const QByteArray &c : siteColumns(table))
                if (here.contains(c))
                    both << c;
            const QByteArray list = both.join(", ");
            pgCopies.push_back({"delete from " + table + " where fds_ywdbm = '001'", "copy " + table + " (" + list + ") from stdin",
                                bench::prepare(siteDb, ("select " + list + " from " + table + " where fds_ywdbm = '001'").constData()),
                                int(both.size())});
        }
    }
    const auto plainUpload = [&] {
        if (!pg) {
            exec(centreDb, "begin immediate");
            // As the upload does: the tie triggers off for the copy's transaction only.
            bench::tiesOff(centreDb);
            for (const Probe &p : probes) {
                if (sqlite3_step(p.statement) != SQLITE_ROW)
                    bench::plainFailed("probe", sqlite3_errmsg(centreDb), sqlite3_sql(p.statement));
                for (int i = 0; i < p.largest.size(); ++i)
                    if (sqlite3_column_double(p.statement, i) >= p.largest.at(i))
                        bench::plainFailed("probe", "a value the centre refuses", sqlite3_sql(p.statement));
                sqlite3_reset(p.statement);
            }
            for (sqlite3_stmt *c : copies)
                step(centreDb, c);
            bench::tiesOn(centreDb);
            exec(centreDb, "commit");
            return;
        }
        PGconn *conn = centrePlain->pg();
        centrePlain->exec("begin");
        centrePlain->tiesOff();
        QByteArray buffer;
        buffer.reserve(1 << 17);
        for (const PgCopy &c : pgCopies) {
            centrePlain->exec(c.remove.constData());
            PGresult *started = PQexec(conn, c.copy.constData());
            if (PQresultStatus(started) != PGRES_COPY_IN)
                bench::plainFailed("copy", PQerrorMessage(conn), c.copy);
            PQclear(started);
            int rc;
            while ((rc = sqlite3_step(c.read)) == SQLITE_ROW) {
                for (int i = 0; i < c.columns; ++i) {
                    if (i)
                        buffer += '\t';
                    copyValue(buffer, c.read, i);
                }
                buffer += '\n';
                if (buffer.size() >= (1 << 16)) {
                    if (PQputCopyData(conn, buffer.constData(), int(buffer.size())) != 1)
                        bench::plainFailed("copy", PQerrorMessage(conn), c.copy);
                    buffer.clear();
                }
            }
            if (rc != SQLITE_DONE)
                bench::plainFailed("site read", sqlite3_errmsg(siteDb));
            sqlite3_reset(c.read);
            if ((!buffer.isEmpty() && PQputCopyData(conn, buffer.constData(), int(buffer.size())) != 1) || PQputCopyEnd(conn, nullptr) != 1)
                bench::plainFailed("copy", PQerrorMessage(conn), c.copy);
            buffer.clear();
            while (PGresult *r = PQgetResult(conn)) {
                if (PQresultStatus(r) != PGRES_COMMAND_OK)
                    bench::plainFailed("copy", PQerrorMessage(conn), c.copy);
                PQclear(r);
            }
        }
        centrePlain->exec("commit");
    };
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, empty, [&] { w->cb_1->click(); }));
        sent("window");
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, empty, plainUpload));
        sent("plain");
    }
    for (sqlite3_stmt *c : copies)
        sqlite3_finalize(c);
    for (const Probe &p : probes)
        sqlite3_finalize(p.statement);
    for (const PgCopy &c : pgCopies)
        sqlite3_finalize(c.read);
    w->close();
    checkDb.reset();
    if (check)
        sqlite3_close(check);
    bench::report(pg ? "pg_upload" : "upload", "window", ours, plain, 0);
    centrePlain.reset();
    centre.disconnect();
    return 0;
}
