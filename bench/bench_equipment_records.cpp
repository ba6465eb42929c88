// The equipment register's readings and patrols at size, on SQLite, 1,000 pieces of equipment:
// - reading_save: a reading of 10 parameters for a piece with 900 reading rows among 1,000,000,
//   from 保存(&S) of the reading dialog to its commit, against plain prepared inserts of the ten
//   rows after the highest row code and reading number read by key range, in one transaction.
// - patrol_month: choosing a piece on the patrol page over 999,000 patrol rows, to the first paint
//   of list and form, against the list's DISTINCT SELECT and the current patrol's rows prepared and
//   read in a plain loop that paints their shown columns as text.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of rounds that
// alternate the sides (ours, plain, ours, plain...) counts, so both meet the disk at the same pace,
// and events left pending by a round (a repaint posted by its row change) are flushed between
// rounds, outside the timed spans. The patrol's span ends with the paint the event loop would make
// of what the choice left to paint (tree, list and form, each once), not with a repaint of each
// control's frame, which painted the form a second time and the pages beneath both frames.
// The piece is chosen as the operator chooses it: a click on its row, seen in the tree beside the
// piece chosen before it. Scrolling the tree to it is an action of its own, made once before the
// rounds; a programmatic choice of a piece far away scrolled the tree and repainted all its rows
// inside the span. The tree's repaint of the rows the click deselects and selects stays inside:
// the bench stops unless tree, list and form were each painted once in it.
// Goal: <= 2 each.
#include "bench_support.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Units.h"
#include "tasklib/equipment/w_gz_sbwh.h"
#include "tasklib/equipment/w_sb_cswh.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Pieces = bench::sized(1000, 600);   // the measured piece is the 500th
const int ReadingRows = bench::sized(1000000, 6000);
const int MeasuredReadings = bench::sized(900, 90);
constexpr int Parameters = 10;
const int PatrolRowsPerPiece = bench::sized(999, 99);   // a month of patrols at least
constexpr int ItemsPerPatrol = 3;

QByteArray pieceCode(int i)
{
    return "001" + QByteArray::number(i).rightJustified(3, '0');
}

const QByteArray kMeasured = "001500";

QByteArray stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    // The server's date is read over the operators table.
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_ywdbm, fdb_scbs) values ('00000000', '0000', '超级用户', '001', 0)");
    sqlite3_stmt *e = bench::prepare(db, "insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm) "
                                         "values (?, ?, ?, ?, '大楼', '001')");
    for (int i = 0; i < Pieces; ++i) {
        const QByteArray code = pieceCode(i);
        bindText(e, 1, code);
        bindText(e, 2, code);
        bindText(e, 3, "N" + code);
        bindText(e, 4, QStringLiteral("设备%1").arg(i).toUtf8());
        step(db, e);
    }
    sqlite3_finalize(e);
    // The measured piece's running parameters and patrol items.
    sqlite3_stmt *z = bench::prepare(db, "insert into tb_sb_sbzdb (fds_zdbm, fds_sbbm, fds_zdlx, fds_zdmc, fdb_scbs, fds_ywdbm) "
                                         "values (?, ?, ?, ?, 0, '001')");
    for (int i = 1; i <= Parameters + ItemsPerPatrol; ++i) {
        bindText(z, 1, kMeasured + QByteArray::number(i).rightJustified(3, '0'));
        bindText(z, 2, kMeasured);
        bindText(z, 3, i <= Parameters ? "2" : "1");
        bindText(z, 4, QStringLiteral("项目%1").arg(i).toUtf8());
        step(db, z);
    }
    sqlite3_finalize(z);

    // Readings of ten rows each, one a day back from today; the measured piece holds 900 rows.
    const QDateTime today(QDate::currentDate(), QTime(9, 0));
    sqlite3_stmt *r = bench::prepare(db, "insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm, fds_jlr, fdd_jlrq, fds_csmc, fds_csz, "
                                         "fds_ywdbm, fds_czybm) values (?, ?, ?, '李四', ?, ?, '1', '001', '00000000')");
    const int others = (ReadingRows - MeasuredReadings) / (Pieces - 1);
    for (int p = 0; p < Pieces; ++p) {
        const QByteArray code = pieceCode(p);
        const int rows = code == kMeasured ? MeasuredReadings : others;
        for (int i = 0; i < rows; ++i) {
            bindText(r, 1, code + QByteArray::number(i + 1).rightJustified(4, '0'));
            bindText(r, 2, QByteArray::number(i / Parameters + 1).rightJustified(6, '0'));
            bindText(r, 3, code);
            bindText(r, 4, stamp(today.addDays(-(i / Parameters))));
            bindText(r, 5, code + QByteArray::number(i % Parameters + 1).rightJustified(3, '0'));
            step(db, r);
        }
    }
    sqlite3_finalize(r);

    // Patrols of three items each, one a day back from the month's last day: 999 rows for every
    // piece, and every day of the month holds one, whatever day of it the bench runs on.
    const QDate month = QDate::currentDate();
    const QDateTime monthEnd(QDate(month.year(), month.month(), month.daysInMonth()), QTime(9, 0));
    sqlite3_stmt *x = bench::prepare(db, "insert into tb_sb_sbxcjlb (fds_xcbm, fds_xcbh, fds_sbbm, fds_fzr, fds_xcr, fdd_xcrq, fds_xcxm, "
                                         "fds_xcqk, fds_ywdbm, fds_czybm) values (?, ?, ?, '赵六', '王五', ?, ?, '正常', '001', '00000000')");
    for (int p = 0; p < Pieces; ++p) {
        const QByteArray code = pieceCode(p);
        for (int i = 0; i < PatrolRowsPerPiece; ++i) {
            bindText(x, 1, code + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(x, 2, QByteArray::number(i / ItemsPerPatrol + 1).rightJustified(10, '0'));
            bindText(x, 3, code);
            bindText(x, 4, stamp(monthEnd.addDays(-(i / ItemsPerPatrol))));
            bindText(x, 5, code + QByteArray::number(Parameters + i % ItemsPerPatrol + 1).rightJustified(3, '0'));
            step(db, x);
        }
    }
    sqlite3_finalize(x);
    exec(db, "commit");
}

double msSince(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

// The reading dialog filled and saved as the operator does, the time from 保存 to its return.
class Driver : public bench::StopOnMessage {
public:
    double savedMs = 0;
    void responseWindowOpened(ui::Window *w) override
    {
        auto *d = dynamic_cast<w_sb_cswh *>(w);
        if (!d)
            return;
        for (int r = 1; r <= d->dw_1->rowCount(); ++r)
            d->dw_1->setItem(r, QStringLiteral("fds_csz"), QStringLiteral("12.5"));
        d->dw_1->ii_edit = 1;
        const auto a = std::chrono::steady_clock::now();
        d->cb_1->click();
        savedMs = msSince(a);
    }
};

// Counts the paints a widget gets.
class Paints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

long long count(Transaction &t, const char *table)
{
    return t.selectValue(QStringLiteral("select count(*) from %1 where fds_sbbm = ?").arg(QString::fromLatin1(table)),
                         {QString::fromLatin1(kMeasured)})
        .toLongLong();
}

long pieceItem(w_gz_sbwh *w, const QByteArray &code)
{
    const long category = bench::treeChild(*w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem),
                                           [](const ui::TreeViewItem &i) { return i.label == QStringLiteral("大楼"); });
    return bench::treeChild(*w->tv_1, category, [&](const ui::TreeViewItem &i) { return i.data.toString() == QLatin1String(code); });
}

// Where a visible row of the tree shows `item` (in its viewport), or a null point when none does.
QPoint rowPoint(const ui::TreeView &tv, long item)
{
    const int x = tv.viewport()->width() / 2;
    int top = -1, bottom = -1;
    for (int y = 0; y < tv.viewport()->height(); ++y)
        if (tv.itemAt(QPoint(x, y)) == item) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return top < 0 ? QPoint() : QPoint(x, (top + bottom) / 2);
}

// A left click, press and release, as the operator's mouse sends it.
void click(QWidget *widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Driver driver;
    ui::setDialogs(&driver);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("equipment.db"))))
        return 1;
    gs_czybm = SuperUserCode;
    gs_ywdbm = QStringLiteral("001");
    gs_czyxm = QStringLiteral("张三");
    gs_ts = QStringLiteral("提示信息");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    exec(db, "analyze");
    auto *w = dynamic_cast<w_gz_sbwh *>(ui::openWindow(QStringLiteral("w_gz_sbwh")));
    if (!w)
        return 1;
    w->resize(1400, 900);
    w->show();
    app.processEvents();

    // reading_save
    w->tv_1->selectItem(pieceItem(w, kMeasured));
    app.processEvents();
    w->tab_1->selectTab(3);
    app.processEvents();
    w->rb_5->click();
    app.processEvents();
    const auto plainReading = [&] {
        exec(db, "begin immediate");
        sqlite3_stmt *hi = bench::prepare(db, "select max(fds_jlbm) from tb_sb_sbyxcsb where fds_jlbm >= ? and fds_jlbm <= ?");
        bindText(hi, 1, kMeasured + "0000");
        bindText(hi, 2, kMeasured + "9999");
        sqlite3_step(hi);
        const int last = bench::text(hi, 0).right(4).toInt();
        sqlite3_finalize(hi);
        sqlite3_stmt *xh = bench::prepare(db, "select max(fds_xh) from tb_sb_sbyxcsb where fds_sbbm = ?");
        bindText(xh, 1, kMeasured);
        sqlite3_step(xh);
        const QByteArray group = QByteArray::number(bench::text(xh, 0).toInt() + 1).rightJustified(6, '0');
        sqlite3_finalize(xh);
        sqlite3_stmt *ins = bench::prepare(db, "insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm, fds_jlr, fdd_jlrq, fds_csmc, fds_csz, "
                                               "fds_ywdbm, fds_czybm) values (?, ?, ?, '张三', ?, ?, '12.5', '001', ?)");
        for (int i = 1; i <= Parameters; ++i) {
            bindText(ins, 1, kMeasured + QByteArray::number(last + i).rightJustified(4, '0'));
            bindText(ins, 2, group);
            bindText(ins, 3, kMeasured);
            bindText(ins, 4, stamp(QDateTime(QDate::currentDate(), QTime(0, 0))));
            bindText(ins, 5, kMeasured + QByteArray::number(i).rightJustified(3, '0'));
            bindText(ins, 6, "00000000");
            step(db, ins);
        }
        sqlite3_finalize(ins);
        exec(db, "commit");
    };
    double ours = 1e300;
    double plain = 1e300;
    for (int run = 0; run < 20; ++run) {
        app.processEvents();
        const long long before = count(t, "tb_sb_sbyxcsb");
        w->trigger(QStringLiteral("ue_action_new"));
        ours = std::min(ours, driver.savedMs);
        if (count(t, "tb_sb_sbyxcsb") != before + Parameters
            || t.selectValue(QStringLiteral("select count(*) from tb_sb_sbyxcsb where fds_sbbm = ? and fdd_jlrq is null"),
                             {QString::fromLatin1(kMeasured)}).toInt() != 0) {
            std::fprintf(stderr, "the reading was not stored\n");
            return 1;
        }
        app.processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainReading));
    }
    bench::report("reading_save", "dialog", ours, plain);

    // patrol_month
    w->tab_1->selectTab(5);
    app.processEvents();
    // The operator scrolls to the piece before he clicks it; it and the piece above it stay in view.
    const long measured = pieceItem(w, kMeasured), other = pieceItem(w, pieceCode(499));
    w->tv_1->selectItem(other);
    app.processEvents();
    const QPoint measuredAt = rowPoint(*w->tv_1, measured), otherAt = rowPoint(*w->tv_1, other);
    if (measuredAt.isNull() || otherAt.isNull()) {
        std::fprintf(stderr, "the two pieces are not both in view\n");
        return 1;
    }
    const int scrolled = w->tv_1->verticalScrollBar()->value();
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // The plain side reads both and paints their shown columns as text, the size of the two controls.
    QImage listImage(w->dw_xcjlg->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage formImage(w->dw_xcjlf->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const int rowPx = ui::units::toPixelsY(76);
    const auto plainPatrolRound = [&] {
        sqlite3_stmt *s = bench::prepare(db, "select distinct fds_sbbm, fds_xcbh, fds_fzr, fds_xcr, fdd_xcrq from tb_sb_sbxcjlb "
                                             "where fds_sbbm = ? and fdd_xcrq >= ? and fdd_xcrq < ?");
        bindText(s, 1, kMeasured);
        bindText(s, 2, stamp(QDateTime(first, QTime(0, 0))));
        bindText(s, 3, stamp(QDateTime(first.addMonths(1), QTime(0, 0))));
        QPainter p(&listImage);
        p.fillRect(listImage.rect(), Qt::white);
        p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        QByteArray group;
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (rows == 0)
                group = bench::text(s, 1).toLatin1();
            const int y = 16 + rows++ * rowPx;
            if (y > listImage.height())
                continue;
            p.drawText(QRect(2, y, 16, rowPx), Qt::AlignVCenter, rows == 1 ? QStringLiteral("▼") : QString());
            p.drawText(QRect(20, y, 80, rowPx), Qt::AlignVCenter, bench::text(s, 2));
            p.drawText(QRect(100, y, 80, rowPx), Qt::AlignVCenter, bench::text(s, 3));
            p.drawText(QRect(180, y, 80, rowPx), Qt::AlignVCenter, bench::text(s, 4).left(16));
        }
        sqlite3_finalize(s);
        p.end();
        sqlite3_stmt *f = bench::prepare(db, "select fds_xcbm, fds_xcbh, fds_sbbm, fds_fzr, fds_xcr, fdd_xcrq, fds_xcxm, fds_xcqk, fds_bz, "
                                             "fds_ywdbm, fds_czybm from tb_sb_sbxcjlb where fds_sbbm = ? and fds_xcbh = ?");
        bindText(f, 1, kMeasured);
        bindText(f, 2, group);
        QPainter q(&formImage);
        q.fillRect(formImage.rect(), Qt::white);
        q.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        int items = 0;
        while (sqlite3_step(f) == SQLITE_ROW) {
            const int y = 16 + items++ * rowPx;
            q.drawText(QRect(20, y, 50, rowPx), Qt::AlignVCenter, bench::text(f, 6));
            q.drawText(QRect(70, y, 150, rowPx), Qt::AlignVCenter, bench::text(f, 7));
            q.drawText(QRect(220, y, 140, rowPx), Qt::AlignVCenter, bench::text(f, 8));
        }
        sqlite3_finalize(f);
    };
    Paints treePaints, listPaints, formPaints;
    w->tv_1->viewport()->installEventFilter(&treePaints);
    w->dw_xcjlg->viewport()->installEventFilter(&listPaints);
    w->dw_xcjlf->viewport()->installEventFilter(&formPaints);
    double patrol = 1e300;
    double plainPatrol = 1e300;
    for (int run = 0; run < 5; ++run) {
        click(w->tv_1->viewport(), otherAt);
        app.processEvents();
        treePaints.count = listPaints.count = formPaints.count = 0;
        const auto a = std::chrono::steady_clock::now();
        click(w->tv_1->viewport(), measuredAt);
        // The first paint, as the event loop makes it: what the choice left to paint, once.
        QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
        patrol = std::min(patrol, msSince(a));
        if (w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem) != measured || w->is_sbbm != QLatin1String(kMeasured)
            || w->tv_1->verticalScrollBar()->value() != scrolled || w->dw_xcjlg->rowCount() < 28
            || w->dw_xcjlf->rowCount() != ItemsPerPatrol || treePaints.count != 1 || listPaints.count != 1
            || formPaints.count != 1) {
            std::fprintf(stderr, "the month's patrols are not shown (%d, %d, %d paints)\n", treePaints.count, listPaints.count,
                         formPaints.count);
            return 1;
        }
        app.processEvents();
        plainPatrol = std::min(plainPatrol, bench::best(1, [] {}, plainPatrolRound));
    }
    bench::report("patrol_month", "page", patrol, plainPatrol);
    return 0;
}
