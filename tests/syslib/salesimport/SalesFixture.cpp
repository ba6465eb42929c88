#include "syslib/salesimport/SalesFixture.h"

#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Units.h"

#include "runtime/core/Decimal.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QFileInfo>
#include <QMouseEvent>

namespace vq::test {

void SalesImportDb::SetUp()
{
    SessionDb::SetUp();
    m_sales = std::make_unique<FreshDatabase>();
    ASSERT_TRUE(m_sales->ok()) << m_sales->error().toStdString();
    m_salesConn = m_sales->open();
    ASSERT_TRUE(m_salesConn);
    // What the sales system has beyond this system's tables.
    onSales(QStringLiteral("alter table tb_zl_fczlb add fds_hxbm char(10)"));
    onSales(QStringLiteral("alter table tb_zl_hxb add fds_hxmc char(50)"));
    onSales(QStringLiteral("create table tb_xs_khb (fds_khbm char(10) primary key, fds_khmc char(50), fdb_khxb smallint, fds_zjbm char(6), "
                           "fds_zjbh char(30), fds_lxdh char(30), fds_sjhm char(30), fdb_scbs smallint default 0 not null)"));
    onSales(QStringLiteral("create table tb_kh_khzlb (fds_khbm char(10) primary key, fdd_csrq timestamp, fds_xlbm char(6), fds_gzdw char(50))"));
    onSales(QStringLiteral("create table tb_xs_xsdjb (fds_djbh char(30) primary key, fds_khbm char(10), fds_fcbm char(12), fds_xszt char(1))"));
    onSales(QStringLiteral("create view v_tb_xs_xsdjb as select fds_khbm, fds_fcbm, fds_xszt from tb_xs_xsdjb"));
    if (m_sales->settings().DBMS == u"SQLite")
        setProfileString(sinifile, QStringLiteral("SalesDatabase"), QStringLiteral("DBMS"), QStringLiteral("SQLite"));
    today = QStringLiteral("001") + db().serverNow().toString(QStringLiteral("yyyyMMdd"));
}

void SalesImportDb::TearDown()
{
    closeAllWindows();
    m_salesConn.reset();
    m_sales.reset();
    SessionDb::TearDown();
}

void SalesImportDb::onSales(const QString &sql, const QVariantList &args)
{
    // The sales database is another program's: its rows keep no ties of this one.
    ASSERT_EQ(vq::test::seedAsStored(*m_salesConn, sql, args), 0) << m_salesConn->SQLErrText.toStdString() << "\n" << sql.toStdString();
}

void SalesImportDb::here(const QString &sql, const QVariantList &args)
{
    ASSERT_EQ(vq::test::seedAsStored(db(), sql, args), 0) << db().SQLErrText.toStdString() << "\n" << sql.toStdString();
}

void SalesImportDb::salesProject(const QString &code, const QString &name, const QString &parent, const QString &developer, int scbs)
{
    onSales(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fds_kfsbm, fdn_zdmj, fdn_hsmj, fdn_cwsl, fdb_scbs, "
                           "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, 1234.56, 0.01, 40, ?, 'SALES', '900')"),
            {code, code, name, parent, developer, scbs});
}

void SalesImportDb::salesDeveloper(const QString &code, const QString &name, int scbs)
{
    onSales(QStringLiteral("insert into tb_zl_kfsb (fds_kfsbm, fds_kfsmc, fds_frdb, fdb_scbs, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, 'SALES', '900')"),
            {code, name, QStringLiteral("王五"), scbs});
}

void SalesImportDb::salesType(const QString &code, const QString &name, int fdgm)
{
    onSales(QStringLiteral("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_csbs, fdb_scbs) values (?, ?, ?, 0, 0)"), {code, name, fdgm});
}

void SalesImportDb::salesBuilding(const QString &code, const QString &project, const QString &name, int scbs)
{
    onSales(QStringLiteral("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdn_dlcs, fdn_jzmj, fds_kfsbm, fdb_scbs, fds_czybm, "
                           "fds_ywdbm, fds_kgqdrq) values (?, ?, ?, ?, 18, 9876.54, 'K01', ?, 'SALES', '900', ?)"),
            {code, project, code.right(3), name, scbs, QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
}

void SalesImportDb::salesRoom(const QString &code, const QString &building, const QString &project, const QString &type,
                              const QString &houseType, int scbs)
{
    onSales(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_hxbm, fds_fczt, fdb_scbs, fds_czybm, "
                           "fds_ywdbm) values (?, ?, ?, ?, ?, ?, '2', ?, 'SALES', '900')"),
            {code, code.right(3), project, building, type, houseType, scbs});
}

void SalesImportDb::salesHouseType(const QString &code, const QString &suite, const QVariantList &areas)
{
    onSales(QStringLiteral("insert into tb_zl_hxb (fds_hxbm, fds_hxmc, fds_txbm, fdn_xsmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{code, code + QStringLiteral("户型"), suite} + areas);
}

void SalesImportDb::salesBuyer(const QString &code, const QString &name, const QVariant &sex, const QStringList &rooms, const QString &status,
                               int scbs, bool details)
{
    onSales(QStringLiteral("insert into tb_xs_khb (fds_khbm, fds_khmc, fdb_khxb, fds_zjbm, fds_zjbh, fds_lxdh, fds_sjhm, fdb_scbs) "
                           "values (?, ?, ?, '01', '110101199001011234', '6543210', '13900000000', ?)"),
            {code, name, sex, scbs});
    if (details)
        onSales(QStringLiteral("insert into tb_kh_khzlb (fds_khbm, fdd_csrq, fds_xlbm, fds_gzdw) values (?, ?, '03', ?)"),
                {code, QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QStringLiteral("某公司")});
    for (const QString &room : rooms)
        onSales(QStringLiteral("insert into tb_xs_xsdjb (fds_djbh, fds_khbm, fds_fcbm, fds_xszt) values (?, ?, ?, ?)"),
                {code + room, code, room, status});
}

QString SalesImportDb::serverField() const
{
    const ConnectSettings s = m_sales->settings();
    if (s.DBMS == u"SQLite")
        return QFileInfo(s.Database).absolutePath();
    return s.ServerName + QLatin1Char(':') + s.DBParm.section(QLatin1Char('='), 1);
}

QString SalesImportDb::databaseField() const
{
    const ConnectSettings s = m_sales->settings();
    return s.DBMS == u"SQLite" ? QFileInfo(s.Database).fileName() : s.Database;
}

void SalesImportDb::openImport(const std::function<void(ui::Window *)> &script, const QString &number, const QString &password)
{
    // The operator stays logged in between runs; the first run logs in.
    auto *frame = qobject_cast<ui::Frame *>(ui::findOpenWindow(QStringLiteral("w_frame")));
    if (!frame) {
        if (number == u"GUEST" && db().selectValue(QStringLiteral("select count(*) from tb_gy_czyb where fds_czybm = '00000000'")).toLongLong() == 0)
            addSuperUser(password.toUpper());
        frame = loginAs(number, password);
    }
    ASSERT_TRUE(frame);
    auto *bar = qobject_cast<ui::DwControl *>(control(frame, QStringLiteral("dw_1")));
    ASSERT_TRUE(bar);
    int row = 0;
    for (int r = 1; r <= bar->rowCount(); ++r)
        if (bar->dataStore()->getItem(r, QStringLiteral("mk_id")).toString().trimmed() == u"05_10")
            row = r;
    ASSERT_GT(row, 0) << "售楼数据接口 is not on the module bar";
    bool ran = false;
    responder.onWindow(QStringLiteral("w_sltowy_interface"), [&](ui::Window *w) {
        ran = true;
        script(w);
        if (w->isVisible())
            w->close();
    });
    // The operator's click on the bar's row.
    const int h = ui::units::toPixelsY(88);
    bar->scrollToRow(row);
    processEvents();
    const QPointF at(20, (row - 1) * h + h / 2 - bar->verticalScrollBar()->value());
    QWidget *v = bar->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, v->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &release);
    processEvents();
    EXPECT_TRUE(ran) << "the module bar did not open the import";
}

void SalesImportDb::start(ui::Window *w, bool customers)
{
    type(w, QStringLiteral("sle_server"), serverField());
    type(w, QStringLiteral("sle_db"), databaseField());
    type(w, QStringLiteral("sle_sa"), m_sales->settings().LogId);
    auto *box = control<QCheckBox>(w, QStringLiteral("cbx_1"));
    if (box->isChecked() != customers)
        click(w, QStringLiteral("cbx_1"));
    click(w, QStringLiteral("cb_1"));
}

QStringList SalesImportDb::rows(const QString &table, const QString &columns, const QString &where, const QVariantList &args)
{
    QStringList out;
    auto c = reader().open(QStringLiteral("select %1 from %2 %3").arg(columns, table, where.isEmpty() ? QString() : QStringLiteral("where ") + where),
                           args);
    while (c->fetch() == 0) {
        QStringList cells;
        for (int i = 0; i < c->columnCount(); ++i) {
            const QVariant v = c->value(i);
            // Numbers as stored, without the zeros a backend pads to the column's scale.
            const bool number = v.metaType() == QMetaType::fromType<Decimal>() || v.metaType().id() == QMetaType::Double;
            cells << (v.isNull() ? QStringLiteral("null") : number ? Decimal::fromVariant(v)->normalized().toString() : v.toString().trimmed());
        }
        out << cells.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

long SalesImportDb::count(const QString &table)
{
    return reader().selectValue(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
}

QStringList SalesImportDb::counts()
{
    QStringList out;
    for (const char *t : {"tb_zl_kfsb", "tb_zl_xmb", "tb_zl_dlb", "tb_zl_wylxb", "tb_zl_fczlb", "tb_zl_rzdjb", "tb_zl_cbdsb", "tb_zl_khdab",
                          "tb_gy_xtzdwh"})
        out << QString::fromLatin1(t) + QLatin1Char('=') + QString::number(count(QString::fromLatin1(t)));
    return out;
}

} // namespace vq::test
