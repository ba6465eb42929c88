// A move-out at size: 50,000 rooms, each with a customer, a payer account, three metered fee items
// and a live registration; 1,000,000 readings, 1,000,000 receivables and 1,000,000 receipt lines.
// - moveout: the move-out dialog opened for a tenant with three meters, a lease with two deposits
//   and a fee paid at the desk that holds nothing (no period paid ahead), and its move-out confirmed (the registration ended, three final
//   readings stored effective with their receivables), against plain prepared statements doing the
//   same reads and writes by hand: the registration, account, meters and their last readings, the
//   lease's deposits with what was paid on them (the receipt records not voided and the receipt
//   lines of receipts not voided, as the deposit list sums them), the money held paid ahead read
//   over the prepaid months and receipt lines (where ours reads the prepaid view), and in one
//   transaction the same holds asked again (prepaid, and deposits taken on receipts not undone),
//   the registration ended, the room and its fee items found still live, and the readings and
//   receivables written.
// The plain side opens a window of the same kind in plain Qt inside its timed span: a dialog with
// the registration's fields (line edits, a combo box, a date edit) and three pages of four tables,
// each over a plain model filled from its prepared read; the reason is typed into its field before
// the save.
// Prints "ms moveout_<side> <v>" and "ratio moveout <ours / plain>", and the same for the opening
// alone (moveout_open) and the save alone (moveout_save); the sides take turns (ours, plain, ours,
// plain), each round on another room set up alike, and the best of each counts; the deposits each
// side found, with what was paid on them, are compared. Goal: <= 2.
#include "bench_support.h"
#include "owing_by_hand.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::prepare;
using bench::step;

namespace {

const int Rooms = bench::sized(50000, 5000);
const int Runs = bench::sized(5, 1);
const char *const Items[] = {"001002001", "001002002", "001002003"};

QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}
QByteArray customer(int i) { return "KH" + QByteArray::number(100000000 + i).right(8); }
QByteArray account(int i) { return QByteArray::number(10000000 + i); }
QByteArray lease(int i) { return "L" + QByteArray::number(100000000000000LL + i).right(14); }

void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000009', '李四')");
    exec(db, "update tb_zl_fybzb set fdn_ysyf = 1, fdn_ysrq = 10, fdn_qfje = 2.5, fdn_dbbl = 1, fdn_shl = 0.05 where fds_ejfybm like '001002%'");
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values (?, ?, '001001', ?, 0)");
    sqlite3_stmt *k = prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)");
    sqlite3_stmt *z = prepare(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)");
    sqlite3_stmt *d = prepare(db, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) "
                                  "values (?, ?, ?, '1', 1, 1, 0, ?)");
    sqlite3_stmt *f = prepare(db, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, ?, ?, ?)");
    sqlite3_stmt *m = prepare(db, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdb_sxbs) "
                                  "values (?, ?, ?, ?, ?, ?, ?, 1)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm, fds_zlbm) "
                                  "values (?, ?, ?, ?, ?, 30, ?, ?)");
    sqlite3_stmt *h = prepare(db, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values (?, ?, ?, ?, '0')");
    sqlite3_stmt *l = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, ?, 30, ?)");
    sqlite3_stmt *s = prepare(db, "insert into tb_cw_srjlb (fds_srbm, fds_ejfybm, fds_zhbm, fdn_srje, fds_ysbm) values (?, ?, ?, 30, ?)");
    long codes = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i), kh = customer(i), zh = account(i), zl = lease(i);
        bindText(r, 1, fc);
        bindText(r, 2, QByteArray::number(i));
        bindText(r, 3, fc.left(9));
        step(db, r);
        bindText(k, 1, kh);
        bindText(k, 2, "客户" + QByteArray::number(i));
        step(db, k);
        bindText(z, 1, zh);
        bindText(z, 2, kh);
        step(db, z);
        bindText(d, 1, "R" + QByteArray::number(100000000000000LL + i).right(14));
        bindText(d, 2, kh);
        bindText(d, 3, fc);
        bindText(d, 4, zl);
        step(db, d);
        for (const char *item : Items) {
            bindText(f, 1, fc + item);
            bindText(f, 2, fc);
            bindText(f, 3, item);
            bindText(f, 4, QByteArray(item) + "01");
            bindText(f, 5, zh);
            step(db, f);
        }
        // Twenty readings, receivables and receipt lines a room: the metered months paid in full.
        const QByteArray sklsh = "S" + QByteArray::number(100000000000000LL + i).right(14);
        bindText(h, 1, sklsh);
        bindText(h, 2, "N" + QByteArray::number(i));
        bindText(h, 3, zh);
        bindText(h, 4, fc);
        step(db, h);
        for (int n = 0; n < 20; ++n, ++codes) {
            const char *item = Items[n % 3];
            const QByteArray month = QByteArray::number(202201 + (n / 3) / 12 * 100 + (n / 3) % 12);
            const QByteArray cb = "M" + QByteArray::number(100000000000000LL + codes).right(15);
            const QByteArray ys = "Y" + QByteArray::number(100000000000000LL + codes).right(15);
            bindText(m, 1, cb);
            bindText(m, 2, zh);
            bindText(m, 3, fc);
            bindText(m, 4, item);
            bindText(m, 5, month);
            sqlite3_bind_int(m, 6, n * 10);
            sqlite3_bind_int(m, 7, n * 10 + 10);
            step(db, m);
            bindText(y, 1, ys);
            bindText(y, 2, zh);
            bindText(y, 3, fc);
            bindText(y, 4, month);
            bindText(y, 5, item);
            bindText(y, 6, cb);
            sqlite3_bind_null(y, 7);
            step(db, y);
            bindText(l, 1, "X" + QByteArray::number(100000000000000LL + codes).right(15));
            bindText(l, 2, sklsh);
            bindText(l, 3, item);
            bindText(l, 4, ys);
            step(db, l);
            bindText(s, 1, "I" + QByteArray::number(100000000000000LL + codes).right(15));
            bindText(s, 2, item);
            bindText(s, 3, zh);
            bindText(s, 4, ys);
            step(db, s);
        }
    }
    for (sqlite3_stmt *x : {r, k, z, d, f, m, y, h, l, s})
        sqlite3_finalize(x);
    bench::tiesOn(db);
    exec(db, "commit");
}

// The rooms moved out: two deposits under the lease (one paid) and a fee paid at the desk without a
// period, which is settled when paid: a tenant with money still held is not moved out.
void depositsAndPrepayment(sqlite3 *db, int i)
{
    const QByteArray fc = room(i), zh = account(i), zl = lease(i);
    const QByteArray sql = "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_zlbm) values "
                           "('D" + QByteArray::number(i) + "a', '" + zh + "', '" + fc + "', '202401', '001003001', 800, '" + zl + "'), "
                           "('D" + QByteArray::number(i) + "b', '" + zh + "', '" + fc + "', '202401', '001003001', 300, '" + zl + "');"
                           "insert into tb_cw_srjlb (fds_srbm, fds_ejfybm, fds_zhbm, fdn_srje) values ('J" + QByteArray::number(i) + "', '001003001', '" + zh + "', 800);"
                           "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values ('P" + QByteArray::number(i) + "', 'S"
                           + QByteArray::number(100000000000000LL + i).right(14) + "', '001001004', 200, null)";
    exec(db, sql.constData());
}

// Opens the dialog's answer on its own: the reason typed, the move-out confirmed.
class Clerk : public bench::StopOnMessage {
public:
    int readings = 0;
    int held = -1;   // rows of the prepayments still held
    int deposits = 0;
    QString paid;   // each deposit's item and amount paid, as the list shows them
    double saveMs = 0, openMs = 0;
    QElapsedTimer opening;
    void responseWindowOpened(ui::Window *w) override
    {
        openMs = double(opening.nsecsElapsed()) / 1e6;
        auto *form = w->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
        auto *meters = w->findChild<ui::DwControl *>(QStringLiteral("dw_4"));
        auto *held = w->findChild<ui::DwControl *>(QStringLiteral("dw_2"));
        auto *deposit = w->findChild<ui::DwControl *>(QStringLiteral("dw_3"));
        auto *ok = w->findChild<QAbstractButton *>(QStringLiteral("cb_1"));
        readings = meters ? meters->rowCount() : -1;
        this->held = held ? held->rowCount() : -1;
        deposits = deposit ? deposit->rowCount() : -1;
        paid.clear();
        for (int r = 1; deposit && r <= deposit->rowCount(); ++r)
            paid += deposit->dataStore()->getItemString(r, QStringLiteral("fds_ejfybm")) + QLatin1Char(' ')
                    + deposit->dataStore()->getItemNumber(r, QStringLiteral("fdn_yfje")).round(2).toString() + QLatin1Char(';');
        form->dataStore()->setItem(1, QStringLiteral("fds_qcyy"), QStringLiteral("退租"));
        QElapsedTimer timer;
        timer.start();
        ok->click();
        saveMs = double(timer.nsecsElapsed()) / 1e6;
    }
};

// The plain side's move-out window: the registration's fields above, the registrations, meters,
// deposits and money held paid ahead in tables on three pages below.
struct PlainDialog {
    QDialog dialog;
    QLineEdit *customer, *room, *registration, *reason;
    QComboBox *kind;
    QDateEdit *date;
    QTabWidget *tabs;
    QStandardItemModel registrations, meters, deposits, held;
    QTableView *views[4];
    PlainDialog()
    {
        dialog.setWindowTitle(QStringLiteral("客户迁出"));
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("客户"), customer = new QLineEdit);
        form->addRow(QStringLiteral("房间"), room = new QLineEdit);
        form->addRow(QStringLiteral("登记编号"), registration = new QLineEdit);
        form->addRow(QStringLiteral("入住类型"), kind = new QComboBox);
        kind->addItems({QStringLiteral("业主"), QStringLiteral("租户")});
        form->addRow(QStringLiteral("迁出日期"), date = new QDateEdit);
        date->setCalendarPopup(true);
        form->addRow(QStringLiteral("迁出原因"), reason = new QLineEdit);
        tabs = new QTabWidget;
        QStandardItemModel *models[] = {&meters, &registrations, &deposits, &held};
        const char *pages[] = {"抄表", "押金", "预收"};
        QWidget *page[3];
        for (int i = 0; i < 3; ++i) {
            page[i] = new QWidget;
            page[i]->setLayout(new QVBoxLayout);
            tabs->addTab(page[i], QString::fromUtf8(pages[i]));
        }
        for (int i = 0; i < 4; ++i) {
            views[i] = new QTableView;
            views[i]->setModel(models[i]);
            page[i == 0 ? 0 : i == 3 ? 2 : 1]->layout()->addWidget(views[i]);
        }
        meters.setHorizontalHeaderLabels({QStringLiteral("费用项目"), QStringLiteral("上次读数"), QStringLiteral("本次读数"), QStringLiteral("倍率")});
        registrations.setHorizontalHeaderLabels({QStringLiteral("登记编号")});
        deposits.setHorizontalHeaderLabels({QStringLiteral("押金项目"), QStringLiteral("应收"), QStringLiteral("已收")});
        held.setHorizontalHeaderLabels({QStringLiteral("房间"), QStringLiteral("帐户"), QStringLiteral("费用项目"), QStringLiteral("金额")});
        auto *ok = new QPushButton(QStringLiteral("确定"));
        auto *all = new QVBoxLayout(&dialog);
        all->addLayout(form);
        all->addWidget(tabs);
        all->addWidget(ok);
        dialog.resize(900, 600);
    }
    static void addRow(QStandardItemModel &m, const QStringList &cells)
    {
        QList<QStandardItem *> row;
        for (const QString &c : cells)
            row << new QStandardItem(c);
        m.appendRow(row);
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Clerk clerk;
    ui::setDialogs(&clerk);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("moveout.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    // Ours on rooms 1000, 3000, ...; the plain side on 2000, 4000, ..., so that each moves out a live tenant.
    for (int r = 0; r < 2 * (Runs + 1); ++r)
        depositsAndPrepayment(db, 1000 + 1000 * r);
    exec(db, "analyze");

    // VQ_BENCH_PLAN: the statements both sides run, with their times.
    bench::traceStatements(db);
    int load = 0;
    bool answered = true;
    const auto ours = [&] {
        const int i = 1000 + 2000 * load++;
        gstru_cs cs;
        cs.s[1] = QString::fromUtf8(customer(i));
        cs.s[2] = QString::fromUtf8(room(i));
        cs.s[3] = QString::fromUtf8(lease(i));
        message().StringParm.clear();
        clerk.opening.start();
        ui::openWindow(QStringLiteral("w_zl_khqc_lr"), QVariant::fromValue(cs));
        const bool ok = message().StringParm == QStringLiteral("确定") && clerk.readings == 3 && clerk.held == 0 && clerk.deposits == 2;
        if (!ok)
            std::fprintf(stderr, "run %d: answer '%s', %d readings, %d deposits, %d held\n", load, qPrintable(message().StringParm),
                         clerk.readings, clerk.deposits, clerk.held);
        answered = answered && ok;
        if (qEnvironmentVariableIsSet("VQ_BENCH_PLAN"))
            std::fprintf(stderr, "open %.2f ms, save %.2f ms\n", clerk.openMs, clerk.saveMs);
    };

    // The same reads and writes, prepared once.
    sqlite3_stmt *qReg = prepare(db, "select fds_djbh from tb_zl_rzdjb where fds_khbm = ? and fds_fcbm = ? order by fdb_scbs, fds_djbh desc");
    sqlite3_stmt *qForm = prepare(db, "select fds_khbm, fds_fcbm, fds_rzlx, fdd_qcrq, fds_qcyy, fdb_scbs, fds_djbh from tb_zl_rzdjb where fds_djbh = ?");
    sqlite3_stmt *qAccount = prepare(db, "select fds_zhbm from tb_zl_khzhb where fds_khbm = ? and fdb_scbs = 0");
    sqlite3_stmt *qProject = prepare(db, "select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?");
    sqlite3_stmt *qMonth = prepare(db, "select fds_yf from tb_cw_yjb where fds_xmbm = ?");
    sqlite3_stmt *qMeters = prepare(db, "select a.fds_fybzbm, a.fds_ejfybm from tb_zl_fcfyb a where a.fds_zhbm = ? and a.fds_fcbm = ? "
                                        "and a.fds_ejfybm in (select e.fds_ejfybm from tb_zl_ejfyb e where e.fds_fylx = '走表类')");
    // The meter's standard: its multiplier, loss rate, fixed charge, way of charging and due month and day.
    sqlite3_stmt *qStandard = prepare(db, "select fdn_dbbl, fdn_shl, fdn_qfje, fdb_sffs, fdn_ysyf, fdn_ysrq from tb_zl_fybzb where fds_fybzbm = ?");
    sqlite3_stmt *qWeight = prepare(db, "select fdn_qz from tb_zl_ejfyb where fds_ejfybm = ?");
    sqlite3_stmt *qLatest = prepare(db, "select r.fdn_byds from tb_cw_cbjlb r where r.fds_fcbm = ? and r.fds_ejfybm = ? and r.fds_yf = "
                                        "(select max(x.fds_yf) from tb_cw_cbjlb x where x.fds_fcbm = ? and x.fds_ejfybm = ?) "
                                        "order by r.fdd_srsj desc, r.fds_cbbm desc limit 1");
    sqlite3_stmt *qInitial = prepare(db, "select fdb_cbbs, fdn_csds from tb_zl_cbdsb where fds_fcbm = ? and fds_ejfybm = ? and fdb_scbs = 0 "
                                         "order by fds_cbbm desc limit 1");
    // The lease's deposits with what was paid on them, by hand as the deposit list sums it: the
    // receipt records whose receipt line is on no voided receipt, and the account's receipt lines
    // on receipts not voided (both when both are there).
    sqlite3_stmt *qDeposits = prepare(
        db, "select y.fds_ejfybm, y.fdn_ysje, "
            "(select sum(r.fdn_srje) from tb_cw_srjlb r where r.fds_ejfybm = y.fds_ejfybm and r.fds_zhbm = y.fds_zhbm "
            "  and not exists (select 1 from tb_cw_skmx vm join tb_cw_skzd vz on vz.fds_sklsh = vm.fds_sklsh "
            "                  where vm.fds_skmxbm = r.fds_skmxbm and vz.fds_sjzt = '2')), "
            "(select sum(m.fdn_mxje) from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
            "  where m.fds_ejfybm = y.fds_ejfybm and z.fds_zhbm = y.fds_zhbm and coalesce(z.fds_sjzt, '') <> '2'), "
            "(select abs(k.fdn_ysje) from tb_cw_ysmxb k where k.fds_ejfybm = y.fds_ejfybm and k.fds_zy = '扣除押金'), "
            "(select k.fds_ysbm from tb_cw_ysmxb k where k.fds_ejfybm = y.fds_ejfybm and k.fds_zy = '扣除押金'), "
            "(select k.fdn_ysje from tb_cw_ysmxb k where k.fds_ejfybm = y.fds_ejfybm and k.fds_zy = '退还押金'), "
            "(select k.fds_ysbm from tb_cw_ysmxb k where k.fds_ejfybm = y.fds_ejfybm and k.fds_zy = '退还押金') "
            "from tb_cw_ysmxb y where y.fds_zlbm = ? and y.fds_zhbm = ? and y.fds_ejfybm in "
            "(select fds_ejfybm from tb_zl_ejfyb where fds_yjfybm = '001003')");
    // The money the room and account still hold paid ahead, by hand (ours reads the prepaid view):
    // their live prepaid months less what their receivables take up, and what was paid ahead on a metered item
    // on a receipt not voided, by fee item.
    const QByteArray held =
        QByteArray("select fds_fcbm, fds_zhbm, fds_ejfybm, round(sum(amount), 2) from ("
            " select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm, p.fdn_ysje as amount from tb_cw_ysjlb p"
            " where p.fds_fcbm = ?1 and p.fds_zhbm = ?2 and p.fdb_scbs = 0"
            " union all"
            " select y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, -(") + bench::kPrepaidByHand + QByteArray(") from tb_cw_ysmxb y"
            " where y.fds_fcbm = ?1 and y.fds_zhbm = ?2"
            " union all"
            " select z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, m.fdn_mxje from tb_cw_skzd z"
            " join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh join tb_zl_ejfyb e on e.fds_ejfybm = m.fds_ejfybm"
            " where z.fds_fcbm = ?1 and z.fds_zhbm = ?2 and coalesce(trim(m.fds_ysbm), '') = '' and coalesce(z.fds_sjzt, '0') <> '2'"
            "  and trim(e.fds_fylx) = '走表类' and (m.fdd_ksrq is null or m.fdd_jsrq is null))"
            " group by fds_fcbm, fds_zhbm, fds_ejfybm having round(sum(amount), 2) ");
    sqlite3_stmt *qHeld = prepare(db, (held + "> 0").constData());
    // What keeps a tenant in, asked again inside the save: any money still held paid ahead, and a
    // deposit taken on a receipt no later receipt of its number undoes.
    sqlite3_stmt *qHoldPrepaid = prepare(db, ("select count(*) from (" + held + "<> 0)").constData());
    sqlite3_stmt *qHoldDeposits = prepare(
        db, "select count(m.fds_sklsh) from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
            "where substr(m.fds_ejfybm, 1, 6) = '001003' and z.fds_fcbm = ? and z.fds_zhbm = ? "
            "and not exists (select 1 from tb_cw_skzd u where u.fds_sjh = z.fds_sjh "
            "                and coalesce(u.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, u.fds_ywdbm, '') and u.fds_sjzt = '1')");
    sqlite3_stmt *wReg = prepare(db, "update tb_zl_rzdjb set fdd_qcrq = ?, fds_qcyy = ?, fdb_scbs = 1 where fds_djbh = ? and fdb_scbs = 0");
    sqlite3_stmt *qCode = prepare(db, "select max(fds_cbbm) from tb_cw_cbjlb where fds_cbbm >= ? and fds_cbbm <= ?");
    sqlite3_stmt *wReading = prepare(db, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, "
                                         "fdn_shl, fdn_sjyl, fdn_ysje, fdd_cbrq, fdd_ysrq, fdd_srsj, fdb_sxbs, fds_czybm, fds_ywdbm) "
                                         "values (?, ?, ?, ?, '202401', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '00000009', '001')");
    sqlite3_stmt *wEffective = prepare(db, "update tb_cw_cbjlb set fdb_sxbs = 1, fdd_sxrq = ? where fds_cbbm = ? and fdb_sxbs = 0");
    // The receivables' room and fee items still live, asked inside the save before they are written.
    sqlite3_stmt *qParents = prepare(db, "select (select count(*) from tb_zl_ejfyb where fds_ejfybm in (?1, ?2, ?3) and fdb_scbs = 0), "
                                         "(select count(*) from tb_zl_fczlb where fds_fcbm = ?4 and fdb_scbs = 0)");
    sqlite3_stmt *qYs = prepare(db, "select max(fds_ysbm) from tb_cw_ysmxb where fds_ysbm >= ? and fds_ysbm <= ?");
    sqlite3_stmt *wYs = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, "
                                    "fds_cbbm, fds_czybm, fds_ywdbm) select ?, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, "
                                    "fdd_ysrq, fds_cbbm, '00000009', '001' from tb_cw_cbjlb where fds_cbbm = ?");
    sqlite3_stmt *wInitial = prepare(db, "update tb_zl_cbdsb set fdb_cbbs = 1 where fds_fcbm = ? and fds_ejfybm = ? and fdb_scbs = 0 and fdb_cbbs = 0");
    if (qEnvironmentVariableIsSet("VQ_BENCH_PLAN")) {
        for (sqlite3_stmt *q : {qHeld, qHoldPrepaid, qHoldDeposits, qDeposits, qLatest, qCode, qYs, qMeters, qStandard}) {
            const QByteArray sql = "explain query plan " + QByteArray(sqlite3_sql(q));
            sqlite3_stmt *e = prepare(db, sql.constData());
            std::fprintf(stderr, "%s\n", sqlite3_sql(q));
            while (sqlite3_step(e) == SQLITE_ROW)
                std::fprintf(stderr, "  %s\n", reinterpret_cast<const char *>(sqlite3_column_text(e, 3)));
            sqlite3_finalize(e);
        }
    }
    const auto drain = [](sqlite3_stmt *s) {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(s);
        return rows;
    };
    int plainLoad = 0;
    bool plainDone = true;
    QString plainPaid;
    double plainOpenMs = 0, plainSaveMs = 0;
    const auto plain = [&] {
        const int i = 2000 + 2000 * plainLoad++;
        QElapsedTimer opening;
        opening.start();
        auto dlg = std::make_unique<PlainDialog>();
        const QDate day = QDate::currentDate();
        const QByteArray today = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        const QByteArray prefix = "001" + day.toString(QStringLiteral("yyyyMMdd")).toUtf8();
        const QByteArray fc = room(i), kh = customer(i), zl = lease(i);
        bindText(qReg, 1, kh);
        bindText(qReg, 2, fc);
        QByteArray djbh;
        while (sqlite3_step(qReg) == SQLITE_ROW) {
            PlainDialog::addRow(dlg->registrations, {bench::text(qReg, 0)});
            if (djbh.isEmpty())
                djbh = bench::text(qReg, 0).toUtf8();
        }
        sqlite3_reset(qReg);
        bindText(qForm, 1, djbh);
        if (sqlite3_step(qForm) == SQLITE_ROW) {
            dlg->customer->setText(bench::text(qForm, 0));
            dlg->room->setText(bench::text(qForm, 1));
            dlg->kind->setCurrentIndex(bench::text(qForm, 2) == u"1" ? 1 : 0);
            dlg->date->setDate(day);
            dlg->reason->setText(bench::text(qForm, 4));
            dlg->registration->setText(bench::text(qForm, 6));
        }
        sqlite3_reset(qForm);
        bindText(qAccount, 1, kh);
        QByteArray zh;
        if (sqlite3_step(qAccount) == SQLITE_ROW)
            zh = bench::text(qAccount, 0).toUtf8();
        sqlite3_reset(qAccount);
        bindText(qProject, 1, fc);
        drain(qProject);
        bindText(qMonth, 1, "001001");
        drain(qMonth);
        bindText(qMeters, 1, zh);
        bindText(qMeters, 2, fc);
        std::vector<std::pair<QByteArray, QByteArray>> meters;
        while (sqlite3_step(qMeters) == SQLITE_ROW)
            meters.emplace_back(bench::text(qMeters, 0).toUtf8(), bench::text(qMeters, 1).toUtf8());
        sqlite3_reset(qMeters);
        std::vector<double> previous, multipliers;
        std::vector<QByteArray> dues;
        for (const auto &[standard, item] : meters) {
            bindText(qStandard, 1, standard);
            double multiplier = 1;
            QByteArray due;
            if (sqlite3_step(qStandard) == SQLITE_ROW) {
                if (sqlite3_column_double(qStandard, 0) > 0)
                    multiplier = sqlite3_column_double(qStandard, 0);
                // Due the given day of the month so many months on from today's.
                if (sqlite3_column_type(qStandard, 4) != SQLITE_NULL && sqlite3_column_type(qStandard, 5) != SQLITE_NULL) {
                    const QDate month = day.addMonths(sqlite3_column_int(qStandard, 4));
                    due = QDate(month.year(), month.month(), std::min(sqlite3_column_int(qStandard, 5), month.daysInMonth()))
                              .toString(QStringLiteral("yyyy-MM-dd 00:00:00"))
                              .toUtf8();
                }
            }
            sqlite3_reset(qStandard);
            multipliers.push_back(multiplier);
            dues.push_back(due);
            bindText(qWeight, 1, item);
            drain(qWeight);
            bindText(qInitial, 1, fc);
            bindText(qInitial, 2, item);
            drain(qInitial);
            for (int p : {1, 3})
                bindText(qLatest, p, fc);
            for (int p : {2, 4})
                bindText(qLatest, p, item);
            double v = 0;
            if (sqlite3_step(qLatest) == SQLITE_ROW)
                v = sqlite3_column_double(qLatest, 0);
            sqlite3_reset(qLatest);
            previous.push_back(v);
            PlainDialog::addRow(dlg->meters, {QString::fromUtf8(item), QString::number(v), QString::number(v), QString::number(multiplier)});
        }
        bindText(qDeposits, 1, zl);
        bindText(qDeposits, 2, zh);
        int deposits = 0;
        plainPaid.clear();
        while (sqlite3_step(qDeposits) == SQLITE_ROW) {
            ++deposits;
            const bool byRecord = sqlite3_column_type(qDeposits, 2) != SQLITE_NULL, byLine = sqlite3_column_type(qDeposits, 3) != SQLITE_NULL;
            // Amounts in fen: a receipt's figures carry two places.
            const long long fen = (byRecord ? std::llround(sqlite3_column_double(qDeposits, 2) * 100) : 0)
                                  + (byLine ? std::llround(sqlite3_column_double(qDeposits, 3) * 100) : 0);
            const QString amount = byRecord || byLine ? QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0')) : QStringLiteral("0.00");
            plainPaid += bench::text(qDeposits, 0) + QLatin1Char(' ') + amount + QLatin1Char(';');
            PlainDialog::addRow(dlg->deposits, {bench::text(qDeposits, 0), bench::text(qDeposits, 1), amount});
        }
        sqlite3_reset(qDeposits);
        bindText(qHeld, 1, fc);
        bindText(qHeld, 2, zh);
        int held = 0;
        for (; sqlite3_step(qHeld) == SQLITE_ROW; ++held)
            PlainDialog::addRow(dlg->held, {bench::text(qHeld, 0), bench::text(qHeld, 1), bench::text(qHeld, 2), bench::text(qHeld, 3)});
        sqlite3_reset(qHeld);
        dlg->dialog.show();
        plainOpenMs = double(opening.nsecsElapsed()) / 1e6;
        // As ours finds them: the lease's two deposits and nothing held paid ahead.
        if (held != 0 || deposits != 2) {
            std::fprintf(stderr, "moveout plain: %d deposits, %d held\n", deposits, held);
            std::exit(1);
        }
        dlg->reason->setText(QStringLiteral("退租"));
        QElapsedTimer saving;
        saving.start();
        exec(db, "begin immediate");
        bindText(qAccount, 1, kh);
        drain(qAccount);
        bindText(qHoldPrepaid, 1, fc);
        bindText(qHoldPrepaid, 2, zh);
        const QByteArray prepaidHeld = bench::readFirst(db, qHoldPrepaid);
        bindText(qHoldDeposits, 1, fc);
        bindText(qHoldDeposits, 2, zh);
        const QByteArray depositsHeld = bench::readFirst(db, qHoldDeposits);
        if (prepaidHeld != "0" || depositsHeld != "0") {
            std::fprintf(stderr, "moveout plain: held %s prepaid, %s deposits\n", prepaidHeld.constData(), depositsHeld.constData());
            std::exit(1);
        }
        bindText(wReg, 1, today);
        bindText(wReg, 2, dlg->reason->text().toUtf8());
        bindText(wReg, 3, djbh);
        step(db, wReg);
        // The next numbers after the day's highest.
        const auto next = [&](sqlite3_stmt *q) {
            bindText(q, 1, prefix);
            bindText(q, 2, prefix + "99999");
            const QByteArray top = bench::readFirst(db, q);
            return top.isEmpty() ? 0 : top.right(5).toInt();
        };
        int number = next(qCode);
        std::vector<QByteArray> codes;
        for (size_t m = 0; m < meters.size(); ++m) {
            codes.push_back(prefix + QByteArray::number(100000 + ++number).right(5));
            // The final reading is the last one: nothing used, so no loss and nothing to pay.
            const double billed = (previous[m] - previous[m]) * multipliers[m];
            bindText(wReading, 1, codes.back());
            bindText(wReading, 2, zh);
            bindText(wReading, 3, fc);
            bindText(wReading, 4, meters[m].second);
            sqlite3_bind_double(wReading, 5, previous[m]);
            sqlite3_bind_double(wReading, 6, previous[m]);
            sqlite3_bind_double(wReading, 7, multipliers[m]);
            sqlite3_bind_int(wReading, 8, 0);
            sqlite3_bind_double(wReading, 9, billed);
            sqlite3_bind_int(wReading, 10, 0);
            bindText(wReading, 11, today);
            if (dues[m].isEmpty())
                sqlite3_bind_null(wReading, 12);
            else
                bindText(wReading, 12, dues[m]);
            bindText(wReading, 13, today);
            step(db, wReading);
        }
        for (const QByteArray &c : codes) {
            bindText(wEffective, 1, today);
            bindText(wEffective, 2, c);
            step(db, wEffective);
        }
        for (size_t m = 0; m < meters.size() && m < 3; ++m)
            bindText(qParents, int(m) + 1, meters[m].second);
        bindText(qParents, 4, fc);
        const bool parentsLive = sqlite3_step(qParents) == SQLITE_ROW && sqlite3_column_int(qParents, 0) == int(meters.size())
                                 && sqlite3_column_int(qParents, 1) == 1;
        sqlite3_reset(qParents);
        if (!parentsLive) {
            std::fprintf(stderr, "moveout plain: the room or a fee item is gone\n");
            std::exit(1);
        }
        int receivable = next(qYs);
        for (size_t m = 0; m < codes.size(); ++m) {
            bindText(wYs, 1, prefix + QByteArray::number(100000 + ++receivable).right(5));
            bindText(wYs, 2, codes[m]);
            step(db, wYs);
            bindText(wInitial, 1, fc);
            bindText(wInitial, 2, meters[m].second);
            step(db, wInitial);
        }
        exec(db, "commit");
        plainSaveMs = double(saving.nsecsElapsed()) / 1e6;
        plainDone = plainDone && meters.size() == 3 && deposits == 2 && held == 0;
        dlg->dialog.close();
    };
    double oursMs = 1e300, plainMs = 1e300, oursOpen = 1e300, oursSave = 1e300, plainOpen = 1e300, plainSave = 1e300;
    for (int r = 0; r < Runs; ++r) {
        oursMs = std::min(oursMs, bench::best(1, [] { }, ours));
        oursOpen = std::min(oursOpen, clerk.openMs);
        oursSave = std::min(oursSave, clerk.saveMs);
        QApplication::processEvents();
        plainMs = std::min(plainMs, bench::best(1, [] { }, plain));
        plainOpen = std::min(plainOpen, plainOpenMs);
        plainSave = std::min(plainSave, plainSaveMs);
        QApplication::processEvents();
        // Each side's final readings and their receivables, as stored.
        const auto stored = [&](int i) {
            sqlite3_stmt *q = prepare(db, "select r.fds_ejfybm, r.fdn_syds, r.fdn_byds, r.fdb_sxbs, y.fdn_ysje, r.fdn_ysje, r.fdn_bb, r.fdn_shl, r.fdn_sjyl, "
                                          "y.fdd_ysrq, y.fdd_clrq, r.fdd_ysrq, y.fds_yf, r.fdd_srsj, r.fdd_sxrq from tb_cw_cbjlb r "
                                          "left join tb_cw_ysmxb y on y.fds_cbbm = r.fds_cbbm where r.fds_fcbm = ? and r.fds_yf = '202401' "
                                          "order by r.fds_ejfybm");
            bindText(q, 1, room(i));
            QString out;
            while (sqlite3_step(q) == SQLITE_ROW)
                for (int c = 0; c < 15; ++c)
                    out += (sqlite3_column_type(q, c) == SQLITE_NULL ? QStringLiteral("null") : bench::text(q, c)) + QLatin1Char(c == 14 ? ';' : ' ');
            sqlite3_finalize(q);
            return out;
        };
        const QString oursStored = stored(1000 + 2000 * (load - 1)), plainStored = stored(2000 + 2000 * (plainLoad - 1));
        if (oursStored != plainStored || oursStored.count(QLatin1Char(';')) != 3) {
            std::fprintf(stderr, "moveout: the final readings stored differ:\n dialog %s\n plain  %s\n", qPrintable(oursStored), qPrintable(plainStored));
            return 1;
        }
        if (clerk.paid != plainPaid) {
            std::fprintf(stderr, "moveout: the deposits paid differ: dialog '%s', plain '%s'\n", qPrintable(clerk.paid), qPrintable(plainPaid));
            return 1;
        }
    }
    bench::stopTracing(db);
    if (!answered) {
        std::fprintf(stderr, "moveout: the dialog did not move the tenant out (answer '%s', %d readings, %d deposits, %d held): %s\n",
                     qPrintable(message().StringParm), clerk.readings, clerk.deposits, clerk.held, qPrintable(t.SQLErrText));
        return 1;
    }
    if (!plainDone) {
        std::fprintf(stderr, "moveout: the plain side did not find what the dialog finds\n");
        return 1;
    }
    bench::report("moveout", "ours", oursMs, plainMs);
    bench::report("moveout_open", "ours", oursOpen, plainOpen);
    bench::report("moveout_save", "ours", oursSave, plainSave);
    return 0;
}
