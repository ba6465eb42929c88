// The batch room entry at size: 20,000 rooms of one project, two periodic fees each by the gross
// area. batch_save: 建筑面积 filled into every room through the fill dialog (the other areas
// derived), then saved with three facility lines per room and the fees computed again, against
// plain prepared statements doing the same in one transaction: per room the areas updated, then per
// room the type's facility flag read, the facilities deleted and three inserted, then the rooms'
// periodic fee rows read and per fee its amount from the new area updated.
// The rounds alternate the sides (ours, plain, ours, plain), both writing the same gross area in a
// round; after each side's round the rooms' areas, their facility lines and their fee amounts are
// read back untimed and compared (areas at their scale, amounts to the fen): a difference stops
// the bench non-zero. Each round rewrites every room, so every round starts from the same shape.
// Prints "ms batch_save_<side> <v>" and "ratio batch_save <ours / plain>"; the best of each side's
// rounds counts. Goal: <= 2.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "reclib/batchrooms/w_zl_lrdgz.h"
#include "fun/conditions/str_room_range.h"
#include "reclib/rooms/w_zl_fcwh_pllr.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Rooms = bench::sized(20000, 1000);
const int Runs = bench::sized(3, 1);

QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs) values ('009001', '住宅', 0, 0)");
    exec(db, "insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('T01', '周期类', 2), ('T02', '周期类', 2)");
    exec(db, "insert into tb_zl_fybzb (fds_fybzbm, fdb_sffs, fdn_qfje, fds_qfgs) values "
             "('SA', 1, 0, '金额 = 建筑面积*1.5'), ('SB', 1, 0, '金额 = 建筑面积*2')");
    sqlite3_stmt *b = nullptr, *r = nullptr, *f = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values (?, '001001', ?, ?, 0)", -1, &b,
                       nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                           "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, '1', ?, ?, '009001', 90, 72, 0)",
                       -1, &r, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values (?, ?, ?, ?, 0, 'ZH1')",
                       -1, &f, nullptr);
    for (int d = 1; d <= Rooms / 1000; ++d) {
        bindText(b, 1, QStringLiteral("001001%1").arg(d, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(b, 2, QByteArray::number(d));
        bindText(b, 3, QByteArray::number(d) + "号楼");
        step(db, b);
    }
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i);
        bindText(r, 1, fc);
        bindText(r, 2, QByteArray::number(i));
        bindText(r, 3, fc.left(9));
        bindText(r, 4, QByteArray::number(1 + (i % 1000) / 100));
        bindText(r, 5, QByteArray::number(i % 100));
        step(db, r);
        for (const char *fee : {"A", "B"}) {
            bindText(f, 1, fee + fc);
            bindText(f, 2, fc);
            bindText(f, 3, QByteArray(fee) == "A" ? "T01" : "T02");
            bindText(f, 4, QByteArray(fee) == "A" ? "SA" : "SB");
            step(db, f);
        }
    }
    for (sqlite3_stmt *s : {b, r, f})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}

// The window's boxes: its success message is expected, any other stops the bench. The fill dialog
// is answered with the value of the run; the batch window runs the timed work.
class Driver : public bench::StopOnMessage {
public:
    QString value;
    std::function<void(ui::Window *)> onBatch;
    int saved = 0;
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("保存成功!")) {
            ++saved;
            return 1;
        }
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
    void responseWindowOpened(ui::Window *w) override
    {
        if (auto *d = dynamic_cast<w_zl_lrdgz *>(w)) {
            d->sle_1->setText(value);
            d->cb_2->click();
        } else if (onBatch) {
            onBatch(w);
        }
    }
};

// What a save leaves, read back untimed: every room's areas, facility lines and fee amounts.
bench::RowLines saved(sqlite3 *db)
{
    bench::RowLines lines;
    const auto read = [&](const char *sql, std::initializer_list<int> texts, std::initializer_list<std::pair<int, int>> numbers) {
        bench::PlainRows q(db, sql, {});
        q.read();
        const bench::RowLines l = bench::plainLines(q.rows, texts, numbers);
        lines.insert(lines.end(), l.begin(), l.end());
    };
    read("select fds_fcbm, fdn_jzmj, fdn_tnmj, fdn_gtmj, fdn_gtxs from tb_zl_fczlb order by fds_fcbm", {0}, {{1, 3}, {2, 3}, {3, 3}, {4, 6}});
    read("select fds_fcbm, trim(fds_ssmc), fdn_ssmj, fdn_ssdj, fdn_sszj from tb_zl_fsssb order by fds_fcbm, fds_ssmc", {0, 1},
         {{2, 3}, {3, 3}, {4, 3}});
    read("select fds_dybm, fdn_je from tb_zl_fcfyb order by fds_dybm", {0}, {{1, 2}});
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("batch.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    // The operator holds the batch entry's right, which its save reads at the write.
    if (t.execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, '01_02_09', '01_02')"), {gs_czybm}) != 0) {
        std::fprintf(stderr, "grant: %s\n", qPrintable(t.SQLErrText));
        return 1;
    }

    sqlite3_stmt *flag = nullptr, *area = nullptr, *del = nullptr, *ins = nullptr, *fees = nullptr, *fee = nullptr;
    sqlite3_prepare_v2(db, "select fdb_fdgm from tb_zl_wylxb where fds_lxbm = ? and fdb_scbs = 0", -1, &flag, nullptr);
    sqlite3_prepare_v2(db, "update tb_zl_fczlb set fdn_jzmj = ?, fdn_tnmj = ?, fdn_gtmj = ?, fdn_gtxs = ? where fds_fcbm = ?", -1, &area,
                       nullptr);
    sqlite3_prepare_v2(db, "delete from tb_zl_fsssb where fds_fsbm >= ?1 and fds_fsbm <= ?1 || '999999' and substr(fds_fsbm, 1, 12) = ?1",
                       -1, &del, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdn_ssmj, fdn_ssdj, fdn_sszj, fds_ywdbm) "
                           "values (?, ?, ?, ?, ?, ?, '001')",
                       -1, &ins, nullptr);
    // The periodic fee rows of the rooms, read once as the recomputation reads them.
    sqlite3_prepare_v2(db, "select fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm from tb_zl_fcfyb "
                           "where fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = '周期类') "
                           "and fds_fcbm in (select fds_fcbm from tb_zl_fczlb where fds_xmbm = '001001' and fdb_scbs = 0)",
                       -1, &fees, nullptr);
    sqlite3_prepare_v2(db, "update tb_zl_fcfyb set fdn_je = ? where fds_dybm = ?", -1, &fee, nullptr);
    double gross = 0;
    const auto plainSave = [&] {
        const double inner = 72;
        exec(db, "begin immediate");
        for (int i = 0; i < Rooms; ++i) {
            const QByteArray fc = room(i);
            sqlite3_bind_double(area, 1, gross);
            sqlite3_bind_double(area, 2, inner);
            sqlite3_bind_double(area, 3, gross - inner);
            sqlite3_bind_double(area, 4, (gross - inner) / gross);
            bindText(area, 5, fc);
            step(db, area);
        }
        for (int i = 0; i < Rooms; ++i) {
            const QByteArray fc = room(i);
            bindText(flag, 1, "009001");
            if (sqlite3_step(flag) == SQLITE_ROW && sqlite3_column_int(flag, 0) == 1) {
                sqlite3_reset(flag);
                continue;
            }
            sqlite3_reset(flag);
            bindText(del, 1, fc);
            step(db, del);
            for (int l = 1; l <= 3; ++l) {
                bindText(ins, 1, fc + QByteArray::number(l));
                bindText(ins, 2, fc);
                bindText(ins, 3, "设施" + QByteArray::number(l));
                sqlite3_bind_int(ins, 4, l);
                sqlite3_bind_int(ins, 5, 10);
                sqlite3_bind_int(ins, 6, 10 * l);
                step(db, ins);
            }
        }
        // Each fee row's amount from its standard's rate and the room's new gross area.
        QVector<std::pair<QByteArray, double>> amounts;
        while (sqlite3_step(fees) == SQLITE_ROW) {
            const QByteArray code(reinterpret_cast<const char *>(sqlite3_column_text(fees, 0)));
            const QByteArray standard(reinterpret_cast<const char *>(sqlite3_column_text(fees, 3)));
            amounts.append({code, gross * (standard == "SA" ? 1.5 : 2.0)});
        }
        sqlite3_reset(fees);
        for (const auto &[code, amount] : amounts) {
            sqlite3_bind_double(fee, 1, amount);
            bindText(fee, 2, code);
            step(db, fee);
        }
        exec(db, "commit");
    };
    Driver driver;
    ui::setDialogs(&driver);
    double ours = 1e300, plain = 1e300;
    int rows = 0;
    driver.onBatch = [&](ui::Window *w) {
        auto *b = dynamic_cast<w_zl_fcwh_pllr *>(w);
        if (!b)
            return;
        rows = b->dw_1->rowCount();
        b->il_fssl = 3;
        b->is_fsxx = QVector<gs_fsxx>(4);
        for (int i = 1; i <= 3; ++i)
            b->is_fsxx[i] = {QString::number(i), QStringLiteral("设施%1").arg(i), Decimal(i), Decimal(10), Decimal(10 * i)};
        // Both sides write the same area in a round, each over what the other left.
        for (int run = 0; run < Runs; ++run) {
            driver.value = QString::number(100 + run);
            ours = std::min(ours, bench::best(1, [] {}, [&] {
                b->dw_1->trigger(QStringLiteral("doubleclicked"), {0, 0, 1, QStringLiteral("fdn_jzmj")});
                b->cb_2->click();
            }));
            const bench::RowLines oursSaved = saved(db);
            app.processEvents();
            gross = 100 + run;
            plain = std::min(plain, bench::best(1, [] {}, plainSave));
            bench::sameRows("batch_save", oursSaved, saved(db), true);
            app.processEvents();
        }
        b->forceClose();
    };
    str_room_range range;
    range.project = QStringLiteral("001001");
    ui::openWindow(QStringLiteral("w_zl_fcwh_pllr"), QVariant::fromValue(range));
    if (rows != Rooms || driver.saved != Runs) {
        std::fprintf(stderr, "batch_save: %d rooms, %d saves\n", rows, driver.saved);
        return 1;
    }

    for (sqlite3_stmt *s : {flag, area, del, ins, fees, fee})
        sqlite3_finalize(s);
    bench::report("batch_save", "ours", ours, plain);
    return 0;
}
