// A first import of 20,000 rooms and 9,000 buyers from a sales database (an SQLite copy) to the
// commit, against a prepared read of the same sales rows, the lookups the import makes per room and
// per buyer, and plain inserts of the results in one transaction (the estate, its buildings, its
// developer and its property type, a hundred rows, are ours alone). The rounds alternate the sides
// (ours, plain, ours, plain), each starting from no imported rows (cleared untimed before it);
// after each round the rooms with their areas, the customers, the move-ins and the start readings
// it wrote are read back and compared with the other side's; a difference stops the bench
// non-zero. Prints "ms sales_import_<side> <v>" and "ratio sales_import <ours / plain>"; the best
// of each side's rounds counts. Goal: <= 2.
#include "bench_support.h"
#include "same_rows.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Ini.h"
#include "runtime/ui/Controls.h"
#include "syslib/salesimport/w_sltowy_interface.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vq;

namespace {

const int Rooms = bench::sized(20000, 1000);
const int Buildings = bench::sized(100, 5);
// A day's registrations and start readings are numbered to 9999 per business point: the buyers of one run stay below.
const int Buyers = bench::sized(9000, 200);

class Answers : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text.startsWith(QStringLiteral("导出完毕")))
            return 1;
        return bench::StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

QByteArray num(int n, int width)
{
    return QByteArray::number(n).rightJustified(width, '0');
}

void fillSales(sqlite3 *s)
{
    bench::exec(s, "alter table tb_zl_fczlb add fds_hxbm char(10)");
    bench::exec(s, "alter table tb_zl_hxb add fds_hxmc char(50)");
    bench::exec(s, "create table tb_xs_khb (fds_khbm char(10) primary key, fds_khmc char(50), fdb_khxb smallint, fds_zjbm char(6), "
                   "fds_zjbh char(30), fds_lxdh char(30), fds_sjhm char(30), fdb_scbs smallint default 0 not null)");
    bench::exec(s, "create table tb_kh_khzlb (fds_khbm char(10) primary key, fdd_csrq datetime, fds_xlbm char(6), fds_gzdw char(50))");
    bench::exec(s, "create table tb_xs_xsdjb (fds_djbh char(30) primary key, fds_khbm char(10), fds_fcbm char(12), fds_xszt char(1))");
    bench::exec(s, "create view v_tb_xs_xsdjb as select fds_khbm, fds_fcbm, fds_xszt from tb_xs_xsdjb");
    bench::exec(s, "begin");
    bench::exec(s, "insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fdb_scbs) values ('K01', '开发', 0)");
    bench::exec(s, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fds_kfsbm, fdn_zdmj, fdb_scbs) values ('900001', '900001', '一区', '', 'K01', 100.5, 0)");
    bench::exec(s, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_csbs, fdb_scbs) values ('900001', '住宅', 0, 0, 0)");
    bench::exec(s, "insert into tb_zl_hxb (fds_hxbm, fds_hxmc, fds_txbm, fdn_xsmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj) values ('H1', '甲', 'TX0001', 89.5, 70.25, 19.25, 0.215, 68)");
    sqlite3_stmt *b = bench::prepare(s, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdn_jzmj, fdb_scbs) values (?, '900001', ?, ?, 9876.54, 0)");
    for (int i = 1; i <= Buildings; ++i) {
        const QByteArray code = "900001" + num(i, 3);
        bench::bindText(b, 1, code);
        bench::bindText(b, 2, num(i, 3));
        bench::bindText(b, 3, "楼" + num(i, 3));
        bench::step(s, b);
    }
    sqlite3_finalize(b);
    sqlite3_stmt *r = bench::prepare(s, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_hxbm, fds_fczt, fdb_scbs) "
                                        "values (?, ?, '900001', ?, '900001', ?, '2', 0)");
    sqlite3_stmt *k = bench::prepare(s, "insert into tb_xs_khb (fds_khbm, fds_khmc, fdb_khxb, fds_zjbm, fds_zjbh, fds_lxdh, fds_sjhm, fdb_scbs) "
                                        "values (?, ?, 0, '01', '110101199001011234', '6543210', '13900000000', 0)");
    sqlite3_stmt *z = bench::prepare(s, "insert into tb_kh_khzlb (fds_khbm, fdd_csrq, fds_xlbm, fds_gzdw) values (?, '1990-01-01T00:00:00', '03', '某公司')");
    sqlite3_stmt *x = bench::prepare(s, "insert into tb_xs_xsdjb (fds_djbh, fds_khbm, fds_fcbm, fds_xszt) values (?, ?, ?, '0')");
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray building = "900001" + num(i / (Rooms / Buildings) + 1, 3);
        const QByteArray room = building + num(i % (Rooms / Buildings) + 1, 3);
        bench::bindText(r, 1, room);
        bench::bindText(r, 2, room.right(3));
        bench::bindText(r, 3, building);
        bench::bindText(r, 4, i % 2 ? QByteArray("H1") : QByteArray());
        bench::step(s, r);
        if (i >= Buyers)
            continue;
        const QByteArray buyer = num(i + 1, 10);
        bench::bindText(k, 1, buyer);
        bench::bindText(k, 2, "客户" + buyer);
        bench::step(s, k);
        bench::bindText(z, 1, buyer);
        bench::step(s, z);
        bench::bindText(x, 1, buyer + room);
        bench::bindText(x, 2, buyer);
        bench::bindText(x, 3, room);
        bench::step(s, x);
    }
    for (sqlite3_stmt *st : {r, k, z, x})
        sqlite3_finalize(st);
    bench::exec(s, "commit");
}

void clearImported(sqlite3 *db)
{
    // Dependants before their parents, as the ties ask.
    for (const char *sql : {"delete from tb_zl_rzdjb", "delete from tb_zl_cbdsb", "delete from tb_zl_fczlb", "delete from tb_zl_dlb",
                            "delete from tb_zl_xmb", "delete from tb_zl_kfsb", "delete from tb_zl_wylxb where fds_ywdbm = '001'",
                            "delete from tb_zl_khdab", "delete from tb_gy_xtzdwh where fds_bm = '037'"})
        bench::exec(db, sql);
}

// What an import wrote, read back untimed: the rooms with their areas, the customers, the
// move-ins and the start readings.
bench::RowLines imported(sqlite3 *db)
{
    bench::RowLines lines;
    const auto read = [&](const char *tag, const char *sql, std::initializer_list<int> texts, std::initializer_list<std::pair<int, int>> numbers) {
        bench::PlainRows q(db, sql, {});
        q.read();
        for (const QString &l : bench::plainLines(q.rows, texts, numbers))
            lines.push_back(QLatin1String(tag) + u'|' + l);
    };
    read("room", "select fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_hxmc, fds_txmc, fds_fczt, fds_czybm, fds_ywdbm, "
                 "fdn_jzmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj from tb_zl_fczlb order by fds_fcbm",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{10, 3}, {11, 3}, {12, 3}, {13, 6}, {14, 3}});
    read("customer", "select fds_khbm, fds_khmc, fds_khlx, fds_zjbm, fds_zjbh, fdd_csrq, fds_whcd, fds_gzdw, fds_lxdh, fds_yhzgx, "
                     "fds_czybm, fds_ywdbm from tb_zl_khdab order by fds_khbm",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {});
    read("movein", "select fds_djbh, fds_khbm, fds_fcbm, fds_jdr, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_czybm, fds_ywdbm from tb_zl_rzdjb "
                   "order by fds_djbh",
         {0, 1, 2, 3, 4, 5, 6, 7, 8}, {});
    read("reading", "select fds_cbbm, fds_fcbm, fds_khbm, fds_ejfybm, fdb_cbbs, fds_czybm, fds_ywdbm from tb_zl_cbdsb order by fds_cbbm",
         {0, 1, 2, 3, 4, 5, 6}, {});
    return lines;
}

// The plain side: the same sales rows read with prepared statements, the same lookups, the results
// inserted with prepared statements in one transaction.
void plainImport(sqlite3 *sales, sqlite3 *db, const QByteArray &today, const QList<QByteArray> &items)
{
    bench::exec(db, "begin immediate");
    // As the import itself: the sales rows come in their own order.
    bench::tiesOff(db);
    // The room query of the import, its 25 columns, and the 30 columns of the room stored.
    sqlite3_stmt *rooms = bench::prepare(sales, "select fds_fjh, fds_xmbm, fds_dlbm, fds_fcbm, fds_dyhm, fds_fchm, fds_fclc, fds_fcjg, fds_wylx, "
                                                "fds_fjjg, fds_fjcx, fds_fjwz, fds_qtys1, fds_qtys2, fds_qtys3, fds_qslx, fds_fczt, fds_ffzt, fds_ppss, "
                                                "fds_zxzk, fds_bz, fds_czybm, fds_ywdbm, (select h.fds_hxmc from tb_zl_hxb h where h.fds_hxbm = "
                                                "tb_zl_fczlb.fds_hxbm), (select d.fds_sjmc from tb_gy_xtzdwh d where d.fds_zdbm = (select h.fds_txbm "
                                                "from tb_zl_hxb h where h.fds_hxbm = tb_zl_fczlb.fds_hxbm)) from tb_zl_fczlb where fdb_scbs = 0");
    sqlite3_stmt *hx = bench::prepare(sales, "select fds_hxbm from tb_zl_fczlb where fds_fcbm = ?");
    sqlite3_stmt *area = bench::prepare(sales, "select fdn_xsmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj from tb_zl_hxb where fds_hxbm = ?");
    sqlite3_stmt *ins = bench::prepare(db, "insert into tb_zl_fczlb (fds_fjh, fds_xmbm, fds_dlbm, fds_fcbm, fds_dyhm, fds_fchm, fds_fclc, fds_fcjg, "
                                           "fds_wylx, fds_fjjg, fds_fjcx, fds_fjwz, fds_qtys1, fds_qtys2, fds_qtys3, fds_qslx, fds_fczt, fds_ffzt, "
                                           "fds_ppss, fds_zxzk, fds_bz, fds_czybm, fds_ywdbm, fds_hxmc, fds_txmc, fdn_jzmj, fdn_tnmj, fdn_gtmj, "
                                           "fdn_gtxs, fdn_symj) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?)");
    while (sqlite3_step(rooms) == SQLITE_ROW) {
        const QByteArray building = bench::text(rooms, 2).toUtf8();
        const QByteArray room = bench::text(rooms, 3).toUtf8();
        sqlite3_bind_text(hx, 1, room.constData(), int(room.size()), SQLITE_TRANSIENT);
        double a[5] = {0, 0, 0, 0, 0};
        if (sqlite3_step(hx) == SQLITE_ROW && sqlite3_column_bytes(hx, 0) > 0) {
            const QByteArray type = bench::text(hx, 0).toUtf8();
            sqlite3_bind_text(area, 1, type.constData(), int(type.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(area) == SQLITE_ROW)
                for (int i = 0; i < 5; ++i)
                    a[i] = sqlite3_column_double(area, i);
            sqlite3_reset(area);
        }
        sqlite3_reset(hx);
        for (int i = 0; i < 25; ++i) {
            if (sqlite3_column_type(rooms, i) == SQLITE_NULL)
                sqlite3_bind_null(ins, i + 1);
            else
                bench::bindText(ins, i + 1, bench::text(rooms, i).toUtf8());
        }
        bench::bindText(ins, 4, building + room.right(3));
        bench::bindText(ins, 9, "001" + bench::text(rooms, 8).toUtf8().right(3));
        bench::bindText(ins, 22, "00000000");
        bench::bindText(ins, 23, "001");
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_double(ins, 26 + i, a[i]);
        bench::step(db, ins);
    }
    sqlite3_stmt *buyers = bench::prepare(sales, "select v.fds_fcbm, k.fds_khbm, k.fds_khmc, k.fds_zjbm, k.fds_zjbh, z.fdd_csrq, z.fds_xlbm, z.fds_gzdw, "
                                                 "k.fds_lxdh, r.fds_dlbm from tb_kh_khzlb z join tb_xs_khb k on z.fds_khbm = k.fds_khbm "
                                                 "join v_tb_xs_xsdjb v on v.fds_khbm = k.fds_khbm join tb_zl_fczlb r on v.fds_fcbm = r.fds_fcbm "
                                                 "where k.fdb_scbs = 0 and v.fds_xszt <> '1'");
    sqlite3_stmt *held = bench::prepare(db, "select count(*) from tb_zl_rzdjb where fds_fcbm = ? and fdb_scbs = 0");
    sqlite3_stmt *kh = bench::prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_zjbm, fds_zjbh, fdd_csrq, fds_whcd, fds_gzdw, fds_lxdh, "
                                          "fdb_scbs, fds_czybm, fds_ywdbm, fds_yhzgx) values (?, ?, '0', ?, ?, ?, ?, ?, ?, 0, '00000000', '001', '户主')");
    sqlite3_stmt *rz = bench::prepare(db, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdd_rzrq, fds_jdr, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, "
                                          "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, '超级用户', '0', 1, 1, 0, '00000000', '001')");
    sqlite3_stmt *cb = bench::prepare(db, "insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_khbm, fds_ejfybm, fdb_cbbs, fdb_scbs, fds_czybm, fds_ywdbm) "
                                          "values (?, ?, ?, ?, 0, 0, '00000000', '001')");
    int n = 0, m = 0;
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    while (sqlite3_step(buyers) == SQLITE_ROW) {
        const QByteArray room = bench::text(buyers, 9).toUtf8() + bench::text(buyers, 0).toUtf8().right(3);
        bench::bindText(held, 1, room);
        sqlite3_step(held);
        const bool skip = sqlite3_column_int(held, 0) > 0;
        sqlite3_reset(held);
        if (skip)
            continue;
        const QByteArray code = "KH001" + bench::text(buyers, 1).toUtf8().right(5);
        bench::bindText(kh, 1, code);
        for (int i = 2; i <= 8; ++i)
            bench::bindText(kh, i, bench::text(buyers, i).toUtf8());
        // The birth date in the stored date-time form.
        bench::bindText(kh, 5, bench::text(buyers, 5).toUtf8().replace('T', ' '));
        bench::step(db, kh);
        bench::bindText(rz, 1, today + num(++n, 4));
        bench::bindText(rz, 2, code);
        bench::bindText(rz, 3, room);
        bench::bindText(rz, 4, now);
        bench::step(db, rz);
        for (const QByteArray &item : items) {
            bench::bindText(cb, 1, today + num(++m, 4));
            bench::bindText(cb, 2, room);
            bench::bindText(cb, 3, code);
            bench::bindText(cb, 4, item);
            bench::step(db, cb);
        }
    }
    for (sqlite3_stmt *st : {rooms, hx, area, ins, buyers, held, kh, rz, cb})
        sqlite3_finalize(st);
    bench::tiesOn(db);
    bench::exec(db, "commit");
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Answers answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("ours.db"))))
        return 1;
    Transaction salesConn;
    if (!bench::schemaDatabase(salesConn, dir.filePath(QStringLiteral("sales.db"))))
        return 1;
    fillSales(bench::sqliteHandle(salesConn));
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000000");
    gs_czyxm = QStringLiteral("超级用户");
    gs_ts = QStringLiteral("信息提示");
    gs_workpath = dir.path() + QLatin1Char('/');
    sinifile = dir.filePath(QStringLiteral("zoma.ini"));
    setProfileString(sinifile, QStringLiteral("SalesDatabase"), QStringLiteral("DBMS"), QStringLiteral("SQLite"));
    sqlite3 *db = bench::sqliteHandle(t);
    // The server's clock is read through an operator's row: the import stamps its dates with it.
    bench::exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs, fdb_gzz) values ('00000000', 'GUEST', '超级用户', 0, 0)");
    // One metered fee item: a start reading per move-in.
    QList<QByteArray> items;
    {
        sqlite3_stmt *s = bench::prepare(db, "select fds_ejfybm from tb_zl_ejfyb where fds_fylx = '走表类' order by 1 limit 1");
        while (sqlite3_step(s) == SQLITE_ROW)
            items << bench::text(s, 0).toUtf8();
        sqlite3_finalize(s);
        bench::exec(db, "update tb_zl_ejfyb set fds_fylx = '周期类' where fds_fylx = '走表类' and fds_ejfybm not in (select min(fds_ejfybm) from tb_zl_ejfyb where fds_fylx = '走表类')");
    }
    const QByteArray today = "001" + f_getsysdate().toString(QStringLiteral("yyyyMMdd")).toUtf8();

    const auto oursImport = [&] {
        auto *w = new w_sltowy_interface;
        w->trigger(QStringLiteral("open"));
        w->findChild<ui::SingleLineEdit *>(QStringLiteral("sle_server"))->setText(dir.path());
        w->findChild<ui::SingleLineEdit *>(QStringLiteral("sle_db"))->setText(QStringLiteral("sales.db"));
        w->findChild<QCheckBox *>(QStringLiteral("cbx_1"))->setChecked(true);
        w->findChild<ui::CommandButton *>(QStringLiteral("cb_1"))->trigger(QStringLiteral("clicked"));
        delete w;
    };
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < 3; ++r) {
        ours = std::min(ours, bench::best(1, [&] { clearImported(db); }, oursImport));
        const long imported = t.selectValue(QStringLiteral("select count(*) from tb_zl_rzdjb")).toLongLong();
        if (imported != Buyers) {
            std::fprintf(stderr, "imported %ld move-ins\n", imported);
            return 1;
        }
        const bench::RowLines oursRows = ::imported(db);
        app.processEvents();
        plain = std::min(plain, bench::best(1, [&] { clearImported(db); }, [&] { plainImport(bench::sqliteHandle(salesConn), db, today, items); }));
        bench::sameRows("sales_import", oursRows, ::imported(db), true);
        app.processEvents();
    }
    bench::report("sales_import", "window", ours, plain);
    return 0;
}
