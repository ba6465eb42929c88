// Receipts at size. month_close: a project of 10,000 rooms holding 200,000 receivables over 20
// months and 50,000 receipts (one line each paying a receivable, every tenth a prepayment or a
// deposit instead), and its month closed from "月结" in w_cw_yjcl: from the confirmation to the
// new month's summary shown (the row read again and written in one transaction, the row and the
// summary retrieved again), against the summary's plain aggregate statement and the month row's
// write in one transaction, prepared once on the same connection.
// Prints "ms month_close_<side> <v>" and "ratio month_close <ours / plain>"; the best of a few
// closings of the same month counts. Goal: <= 2.
#include "bench_support.h"
#include "finlib/usp_tb_cw_yjcx.h"
#include "finlib/w_cw_yjcl.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/uo_xmxz.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

constexpr int Rooms = 10000;
constexpr int Months = 20;          // 202411 to 202606
constexpr int Receipts = 50000;
constexpr int Runs = 5;

QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(i / 1000 + 1, 3, 10, QLatin1Char('0')).arg(i % 1000 + 1, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray month(int k)
{
    return QDate(2024, 11, 1).addMonths(k).toString(QStringLiteral("yyyyMM")).toUtf8();
}

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', '01', '东区', 0, '001')");
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000009', '会计甲')");
    exec(db, "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values (?, ?, '001001', ?, 0)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i);
        bindText(r, 1, fc);
        bindText(r, 2, QByteArray::number(i + 1));
        bindText(r, 3, fc.left(9));
        step(db, r);
        for (int k = 0; k < Months; ++k) {
            bindText(y, 1, QStringLiteral("001%1").arg(long(i) * Months + k + 1, 13, 10, QLatin1Char('0')).toUtf8());
            bindText(y, 2, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')).toUtf8());
            bindText(y, 3, fc);
            bindText(y, 4, month(k));
            bindText(y, 5, k % 4 == 0 ? "001002001" : "001001004");
            bindText(y, 6, QByteArray::number(50 + (i + k) % 97) + ".35");
            step(db, y);
        }
    }
    sqlite3_stmt *z = prepare(db, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_yf, fds_sjzt, fds_xmbm, fdn_ssje) "
                                  "values (?, ?, ?, ?, ?, '001001', ?)");
    sqlite3_stmt *m = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, ?, ?, ?)");
    for (int j = 0; j < Receipts; ++j) {
        const int i = (j * 7) % Rooms, k = j % Months;
        const QByteArray lsh = QStringLiteral("001%1").arg(j + 1, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray amount = QByteArray::number(20 + j % 30) + ".10";
        bindText(z, 1, lsh);
        bindText(z, 2, QByteArray::number(j + 1));
        bindText(z, 3, room(i));
        bindText(z, 4, month(std::min(Months - 1, k + 1)));   // paid in the month after the one it pays
        bindText(z, 5, j % 50 == 0 ? "2" : "0");
        bindText(z, 6, amount);
        step(db, z);
        bindText(m, 1, lsh + "01");
        bindText(m, 2, lsh);
        const bool other = j % 10 == 0;
        bindText(m, 3, other ? (j % 20 == 0 ? "001003001" : "001004001") : (k % 4 == 0 ? "001002001" : "001001004"));
        bindText(m, 4, amount);
        if (other)
            sqlite3_bind_null(m, 5);
        else
            bindText(m, 5, QStringLiteral("001%1").arg(long(i) * Months + k + 1, 13, 10, QLatin1Char('0')).toUtf8());
        step(db, m);
    }
    for (sqlite3_stmt *x : {r, y, z, m})
        sqlite3_finalize(x);
    exec(db, "commit");
    exec(db, "analyze");
}

// The closing's own two boxes are answered; any other stops the bench with its text.
class AnswerTheClosing : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("你是否将决定进行月结处理？") || text == QStringLiteral("月结处理成功！"))
            return 1;
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

const QByteArray kClosed = "202605";
const QByteArray kNext = "202606";

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    AnswerTheClosing answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("receipts.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    gs_ts = QStringLiteral("提示信息");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf, fds_ywdbm) values ('001001', '202605', '001')");

    auto *w = new w_cw_yjcl;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    auto reopen = [&] {
        exec(db, "update tb_cw_yjb set fds_yf = '202605', fdd_yjrq = null where fds_xmbm = '001001'");
        w->uo_1->trigger(QStringLiteral("ue_editchanged"), {QStringLiteral("001001")});
    };
    const double ours = bench::best(Runs, reopen, [&] { w->cb_1->trigger(QStringLiteral("clicked")); });
    const QString shown = w->dw_2->getItemString(1, QStringLiteral("fds_yf"));
    const QString owed = w->dw_2->getItemNumber(1, QStringLiteral("fdn_syqk")).toString(2);
    if (shown != QString::fromLatin1(kNext) || w->dw_1->getItemString(1, QStringLiteral("fds_yf")) != QString::fromLatin1(kNext)) {
        std::fprintf(stderr, "closing: summary of '%s', row '%s'\n", qPrintable(shown),
                     qPrintable(w->dw_1->getItemString(1, QStringLiteral("fds_yf"))));
        return 1;
    }

    // The plain side: the month row's write in one transaction, then the summary's statement.
    sqlite3_stmt *write = prepare(db, "update tb_cw_yjb set fds_yf = ?, fdd_yjrq = getdate(), fds_czybm = ? where fds_xmbm = ?");
    sqlite3_stmt *sums = prepare(db, yjcxStatement().toUtf8());
    const QVariantList params = yjcxParams(QString::fromLatin1(kNext), QStringLiteral("001001"));
    QString plainOwed;
    const double plain = bench::best(Runs, [&] {
        exec(db, "update tb_cw_yjb set fds_yf = '202605', fdd_yjrq = null where fds_xmbm = '001001'");
    }, [&] {
        exec(db, "begin immediate");
        bindText(write, 1, kNext);
        bindText(write, 2, "00000009");
        bindText(write, 3, "001001");
        step(db, write);
        exec(db, "commit");
        for (int i = 0; i < params.size(); ++i)
            bindText(sums, i + 1, params.at(i).toString().toUtf8());
        if (sqlite3_step(sums) == SQLITE_ROW)
            plainOwed = bench::text(sums, 0) + QLatin1Char('-') + bench::text(sums, 2);
        sqlite3_reset(sums);
    });
    sqlite3_finalize(write);
    sqlite3_finalize(sums);
    if (owed == QStringLiteral("0.00"))
        std::fprintf(stderr, "closing: nothing owed before %s (plain %s)\n", kNext.constData(), qPrintable(plainOwed));
    bench::report("month_close", "ours", ours, plain);

    w->close();
    t.disconnect();
    return 0;
}
