#include "syslib/salesimport/w_sltowy_interface.h"

#include "main/kit/control_right.h"
#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/ties.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/SyntaxFromSql.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>

namespace vq {

namespace {

const QString kTooMany = QStringLiteral("导入编号超出范围，导入中止！");

// The rows a page's save writes, by its table's key: its new rows and those it changes.
struct Written {
    QString table, key;
    QStringList keys;
};

Written writtenBy(ui::DwControl *dw)
{
    Written w;
    w.table = dw->describe(QStringLiteral("datawindow.table.updatetable")).trimmed();
    dw::DataStore *rows = dw->dataStore();
    int keyColumn = 0;
    for (int c = 1; c <= rows->columnCount() && keyColumn == 0; ++c)
        if (dw->describe(rows->columnName(c) + QStringLiteral(".key")) == QLatin1String("yes")) {
            keyColumn = c;
            w.key = dw->describe(rows->columnName(c) + QStringLiteral(".dbname")).section(QLatin1Char('.'), -1).remove(QLatin1Char('"'));
        }
    if (w.table.isEmpty() || keyColumn == 0)
        return w;
    for (int r = 1; r <= rows->rowCount(); ++r) {
        const dw::ItemStatus status = rows->getItemStatus(r, 0);
        if (status == dw::ItemStatus::NewModified || status == dw::ItemStatus::DataModified)
            w.keys << rows->getItem(r, keyColumn).toString();
    }
    return w;
}

} // namespace

w_sltowy_interface::w_sltowy_interface() : ui::Window(QStringLiteral("w_sltowy_interface"), ui::WindowType::Response)
{
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::id(QStringLiteral("05_10_08")),
                       // Only 开始 stores: what is typed is where to read from, and what a failed run
                       // converted is no one's typing.
                       .closeDrops = "关闭 and the close box ask nothing: the fields only name the sales database"});
    setTitle(QStringLiteral("售楼系统接口"));
    setTag(QStringLiteral("售楼数据接口"));
    setSize(1700, 1160);
    setFont(QFont(QStringLiteral("宋体"), 9));

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 24, 1640, 700);
    auto *tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("售楼系统连接参数"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);
    auto field = [tabpage_1](const char *label, const char *caption, const char *name, int y) {
        auto *st = new ui::StaticText(tabpage_1, QString::fromLatin1(label), QString::fromUtf8(caption));
        st->setPosition(120, y + 10, 420, 64);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *e = new ui::SingleLineEdit(tabpage_1, QString::fromLatin1(name));
        e->setPosition(560, y, 880, 84);
        st->setBuddy(e);
        return e;
    };
    sle_server = field("st_1", "服务器名称：", "sle_server", 80);
    sle_db = field("st_2", "数据库名称：", "sle_db", 200);
    sle_sa = field("st_3", "登录身份：", "sle_sa", 320);
    sle_mm = field("st_4", "登录密码：", "sle_mm", 440);
    sle_mm->setPassword(true);

    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("接入客户资料"));
    cbx_1->setPosition(60, 770, 600, 72);
    cbx_1->setFocusPolicy(Qt::ClickFocus);
    st_5 = new ui::StaticText(this, QStringLiteral("st_5"), QStringLiteral("请输入要导入的售楼系统数据库相关参数..."));
    st_5->setPosition(60, 870, 1000, 64);
    st_5->setVisible(false);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("开始(&B)"));
    cb_1->setPosition(1000, 1000, 320, 96);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("关闭(&C)"));
    cb_3->setPosition(1350, 1000, 320, 96);
    setTabOrder(sle_server, sle_db);
    setTabOrder(sle_db, sle_sa);
    setTabOrder(sle_sa, sle_mm);
    setTabOrder(sle_mm, cb_1);
    setTabOrder(cb_1, cb_3);

    // The rows to be saved wait on pages the operator never sees.
    tab_2 = new ui::Tab(this, QStringLiteral("tab_2"));
    tab_2->setPosition(30, 24, 1640, 700);
    auto addPage = [this](const char *name, const char *caption) {
        auto *p = new ui::UserObject(tab_2, QString::fromLatin1(name));
        p->setObjectName(QString::fromLatin1(name));
        p->setText(QString::fromUtf8(caption));
        tab_2->openTab(p);
        return p;
    };
    QWidget *tabpage_2 = addPage("tabpage_2", "管理区域");
    QWidget *tabpage_3 = addPage("tabpage_3", "  大楼  ");
    QWidget *tabpage_4 = addPage("tabpage_4", "  房间  ");
    QWidget *tabpage_5 = addPage("tabpage_5", "开 发 商");
    QWidget *tabpage_6 = addPage("tabpage_6", "物业类型");
    QWidget *tabpage_7 = addPage("tabpage_7", "入住资料");
    QWidget *tabpage_8 = addPage("tabpage_8", "客户资料");
    dw_3 = pageControl(tabpage_2, "dw_3", "d_interface_xm");
    dw_4 = pageControl(tabpage_3, "dw_4", "d_interface_dl");
    dw_5 = pageControl(tabpage_4, "dw_5", "d_interface_fj");
    dw_6 = pageControl(tabpage_5, "dw_6", "d_interface_kfs");
    dw_8 = pageControl(tabpage_6, "dw_8", "d_zl_wylxwh");
    dw_10 = pageControl(tabpage_7, "dw_10", "d_zl_rzgl_cb");
    dw_7 = pageControl(tabpage_7, "dw_7", "d_interface_rz");
    dw_9 = pageControl(tabpage_8, "dw_9", "d_interface_kh");
    tab_2->setVisible(false);
    dw_1 = pageControl(this, "dw_1", "d_xtzdwh");
    dw_2 = pageControl(this, "dw_2", "d_interface_xmdzb");
    dw_1->setVisible(false);
    dw_2->setVisible(false);

    // Moving on once a field's change is confirmed.
    const std::pair<ui::SingleLineEdit *, QWidget *> next[] = {{sle_server, sle_db}, {sle_db, sle_sa}, {sle_sa, sle_mm}, {sle_mm, cb_1}};
    for (const auto &[from, to] : next)
        from->on(QStringLiteral("modified"), [to] { to->setFocus(); });

    cb_1->declare(QStringLiteral("ue_cleck"));
    cb_1->on(QStringLiteral("ue_cleck"), [this] { cleanUp(); });
    cb_1->on(QStringLiteral("clicked"), [this] { run(); });
    cb_3->on(QStringLiteral("clicked"), [this] { close(); });

    declare(QStringLiteral("ue_keydown"));
    declare(QStringLiteral("ue_help"));
    on(QStringLiteral("key"), [this](const QVariantList &args) { trigger(QStringLiteral("ue_keydown"), args); });
    on(QStringLiteral("ue_keydown"), [this](const QVariantList &args) {
        if (args.value(0).toInt() == Qt::Key_F1)
            trigger(QStringLiteral("ue_help"));
        return 0;
    });
    on(QStringLiteral("ue_help"), [this] {
        const QString file = QStringLiteral("help\\zomahelp.hlp");
        if (QFileInfo::exists(workPath(gs_workpath, file)))
            ui::showHelp(file, tag());
    });

    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        itrans_sl = std::make_unique<Transaction>();
        dw_8->setTransObject(&sqlca());
        if (gs_czybm != QLatin1String("00000000"))
            wf_power_set();
        f_center(this);
        sle_server->setFocus();
    });
    on(QStringLiteral("resize"), [this] { f_center(this); });
}

w_sltowy_interface::~w_sltowy_interface()
{
    closeSales();
}

ui::DwControl *w_sltowy_interface::pageControl(QWidget *parent, const char *name, const char *dataObject)
{
    auto *dw = new ui::DwControl(parent);
    dw->setObjectName(QString::fromLatin1(name));
    dw->setDataObject(QString::fromLatin1(dataObject));
    dw->setPosition(10, 10, 1600, 560);
    dw->setTransObject(&sqlca());
    // A failed save is told by the run, after its rollback, with the database's reason.
    dw->on(QStringLiteral("dberror"), [] { return 1; });
    return dw;
}

void w_sltowy_interface::wf_power_set()
{
    bindRight(cb_1, QStringLiteral("05_10_08"));
}

int w_sltowy_interface::wf_create(const QString &as_syntax, dw::DataStore &ads_1, Transaction &atrans_1, bool numbersAsText)
{
    QString error;
    QString syntax = dw::syntaxFromSql(atrans_1, as_syntax, QStringLiteral("style(type=grid)"), &error);
    if (numbersAsText) {
        static const QRegularExpression number(QStringLiteral("column=\\(type=(?:decimal\\(\\d+\\)|number|long|ulong|real)(?=[ )])"));
        syntax.replace(number, QStringLiteral("column=(type=char(4000)"));
    }
    if (error.isEmpty() && !syntax.isEmpty())
        ads_1.create(syntax, &error);
    else if (error.isEmpty())
        error = atrans_1.SQLErrText;
    ads_1.setTransObject(itrans_sl.get());
    if (!error.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("导入管理区域资料时出错... \r\n") + error);
        return -1;
    }
    return 1;
}

int w_sltowy_interface::readAll(dw::DataStore &ds, const QString &table)
{
    if (ds.retrieve() >= 0)
        return 1;
    return refuseRead(table, ds.dbError().text);
}

int w_sltowy_interface::refuseRead(const QString &table, const QString &reason)
{
    ui::messageBox(gs_ts, QStringLiteral("读取表“%1”时出错，转换已停止，没有保存任何数据！\r\n").arg(table) + reason);
    return -1;
}

int w_sltowy_interface::refuseValue(const QString &table, const QString &why)
{
    ui::messageBox(gs_ts, QStringLiteral("表“%1”%2，转换已停止，没有保存任何数据！").arg(table, why));
    return -1;
}

void w_sltowy_interface::wf_getzhzd(QStringList &as_col, const dw::DataStore &ads_wy, QStringList &as_coltype, const dw::DataStore &ads_1)
{
    as_col.clear();
    as_coltype.clear();
    const QString select = ads_wy.getSQLSelect();
    const int count = ads_1.describe(QStringLiteral("Datawindow.Column.Count")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString name = ads_1.describe(QStringLiteral("#%1.Name").arg(i));
        if (name.isEmpty() || !select.contains(name))
            continue;
        const QString type = ads_1.describe(name + QStringLiteral(".ColType"));
        as_col << name;
        as_coltype << type.section(QLatin1Char('('), 0, 0);
    }
}

int w_sltowy_interface::tooMany()
{
    ui::messageBox(gs_ts, kTooMany);
    return -1;
}

void w_sltowy_interface::fillPage(ui::DwControl *page, dw::DataStore &target)
{
    target.acceptText();
    page->setTransObject(&sqlca());
    page->reset();
    if (target.rowCount() > 0)
        target.rowsCopy(1, target.rowCount(), dw::Buffer::Primary, page->dataStore(), 1, dw::Buffer::Primary);
}

void w_sltowy_interface::shake(int row)
{
    // Odd rows to the left and down, even rows back: the text shakes while the rows are converted.
    const int d = row % 2 == 1 ? 1 : -1;
    st_5->move(st_5->x() - d * ui::units::toPixelsX(5), st_5->y() + d * ui::units::toPixelsY(5));
}

int w_sltowy_interface::connectSales(const QString &server, const QString &database)
{
    closeSales();
    ConnectSettings s;
    // The sales database is a PostgreSQL database unless the work folder names an SQLite file.
    const QString dbms = profileString(sinifile, QStringLiteral("SalesDatabase"), QStringLiteral("DBMS"), QStringLiteral("PostgreSQL"));
    if (dbms.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        s.DBMS = QStringLiteral("SQLite");
        s.Database = QDir(server).filePath(database);
    } else {
        s.DBMS = QStringLiteral("PostgreSQL");
        s.ServerName = server;
        s.Database = database;
    }
    const QString login = text::trim(sle_sa->text());
    s.LogId = login.isEmpty() ? QStringLiteral("sa") : login;
    s.LogPass = text::trim(sle_mm->text());
    s.AutoCommit = false;
    itrans_sl->settings = s;
    // Only read: this system's schema never goes into the sales database.
    return itrans_sl->connect(false);
}

void w_sltowy_interface::closeSales()
{
    if (itrans_sl && itrans_sl->isConnected()) {
        itrans_sl->rollback();
        itrans_sl->disconnect();
    }
}

void w_sltowy_interface::cleanUp()
{
    st_5->setVisible(false);
    closeSales();
}

void w_sltowy_interface::run()
{
    // The hidden button is the right's face; the run writes only while the right is held.
    if (!saveRightHeld(this))
        return;
    const QString server = text::trim(sle_server->text());
    if (server.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入服务器名称"));
        sle_server->setFocus();
        return;
    }
    const QString database = text::trim(sle_db->text());
    if (database.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入数据库名称"));
        sle_db->setFocus();
        return;
    }
    if (connectSales(server, database) != 0) {
        closeSales();
        ui::messageBox(gs_ts, QStringLiteral("连接到售楼系统'") + server + QLatin1Char('.') + database
                                  + QStringLiteral("'出错\r\n请检查输入参数是否正确...!"));
        return;
    }
    const ui::WaitCursor busy;
    dw_2->reset();
    dw_1->setTransObject(&sqlca());
    if (dw_1->retrieve({QStringLiteral("037")}) < 0) {
        closeSales();
        refuseRead(QStringLiteral("tb_gy_xtzdwh"), dw_1->dataStore()->dbError().text);
        return;
    }
    m_revivals.clear();

    struct Step {
        const char *text;
        int (w_sltowy_interface::*conversion)();
    };
    std::vector<Step> steps = {{"系统正在转换管理区域资料...", &w_sltowy_interface::wf_xm},
                               {"系统正在转换大楼资料...", &w_sltowy_interface::wf_dl},
                               {"系统正在转换房间资料...", &w_sltowy_interface::wf_fc},
                               {"系统正在转换开发商信息...", &w_sltowy_interface::wf_kfs},
                               {"系统正在转换物业类型...", &w_sltowy_interface::wf_wylx}};
    if (cbx_1->isChecked())
        steps.push_back({"系统正在转换客户资料...", &w_sltowy_interface::wf_kh});
    st_5->setVisible(true);
    for (const Step &step : steps) {
        st_5->setText(QString::fromUtf8(step.text));
        st_5->repaint();
        if ((this->*step.conversion)() == -1) {
            cb_1->trigger(QStringLiteral("ue_cleck"));
            return;
        }
    }
    st_5->setText(QStringLiteral("系统正在保存数据..."));
    st_5->repaint();
    if (!save())
        return;
    ui::beep();
    cb_1->trigger(QStringLiteral("ue_cleck"));
    ui::messageBox(gs_ts, QStringLiteral("导出完毕，请超级用户重新登录授权即可使用...!"));
    close();
}

bool w_sltowy_interface::save()
{
    Transaction &t = sqlca();
    QString failure;
    // The reason by value: the rollback clears the status it may be read from.
    auto failed = [&](const QString &text, QString reason) {
        rollback_trans();
        cb_1->trigger(QStringLiteral("ue_cleck"));
        ui::messageBox(gs_ts, reason.isEmpty() ? text : text + QStringLiteral("\r\n") + reason);
        return false;
    };

    begin_trans();
    // The sales database's rows come in its own order, a dependant before its parent: the ties are
    // off for this transaction.
    if (t.SQLCode == 0)
        t.tiesOff();
    if (t.SQLCode != 0)
        return failed(QStringLiteral("转换失败...!"), t.SQLErrText);
    // Read inside the transaction, so that no other workstation takes the same numbers meanwhile.
    int serial = 0;
    const QVariant highest = t.selectValue(QStringLiteral("select max(substr(fds_zdbm, length(fds_zdbm) - 2, 3)) from tb_gy_xtzdwh "
                                                          "where fds_bm = ?"),
                                           {QStringLiteral("037")});
    if (t.SQLCode == -1)
        return failed(QStringLiteral("转换失败...!4"), t.SQLErrText);
    if (!highest.isNull())
        serial = text::trim(highest.toString()).toInt();
    dw::DataStore *pairs = dw_1->dataStore();
    for (int r = 1; r <= pairs->rowCount(); ++r) {
        const dw::ItemStatus status = pairs->getItemStatus(r, 0);
        if (status != dw::ItemStatus::New && status != dw::ItemStatus::NewModified)
            continue;
        if (++serial > 999) {
            rollback_trans();
            cb_1->trigger(QStringLiteral("ue_cleck"));
            tooMany();
            return false;
        }
        pairs->setItem(r, QStringLiteral("fds_bm"), QStringLiteral("037"));
        pairs->setItem(r, QStringLiteral("fds_zdbm"), QStringLiteral("037") + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0')));
    }

    const bool customers = cbx_1->isChecked();
    struct Save {
        ui::DwControl *dw;
        const char *failure;
        bool always;
    };
    const Save saves[] = {{dw_6, "转换失败...!6", true},  {dw_3, "转换失败...!1", true},  {dw_4, "转换失败...!2", true},
                          {dw_8, "转换失败...!5", true},  {dw_5, "转换失败...!3", true},  {dw_7, "转换失败...!5", false},
                          {dw_10, "转换失败...!6", false}, {dw_9, "转换失败...!7", false}, {dw_1, "转换失败...!4", true}};
    std::vector<Written> written;
    for (const Save &s : saves) {
        if (!s.always && !customers)
            continue;
        written.push_back(writtenBy(s.dw));
        if (s.dw->update(true, false) != 1)
            return failed(QString::fromUtf8(s.failure), s.dw->dataStore()->dbError().text);
        if (s.dw == dw_8) {
            for (const Revival &r : m_revivals) {
                t.execute(QStringLiteral("update tb_zl_wylxb set fdb_scbs = 0, fds_lxmc = ?, fdb_fdgm = ?, fds_czybm = ?, fds_ywdbm = ? "
                                         "where fds_lxbm = ? and fdb_scbs <> 0"),
                          {r.name, r.fdgm, gs_czybm, gs_ywdbm, r.code});
                if (t.SQLCode != 0)
                    return failed(QString::fromUtf8(s.failure), t.SQLErrText);
            }
        }
    }
    // The ties were off only for the order of the rows: now that every row is in, each must stand
    // under a live parent as the ties would have it, a parent deleted here since an earlier run too.
    size_t saved = 0;
    for (const Save &s : saves) {
        if (!s.always && !customers)
            continue;
        const Written &w = written[saved++];
        const TieRefusal orphan = orphanWritten(t, w.table, w.key, w.keys);
        if (t.SQLCode == -1)
            return failed(QString::fromUtf8(s.failure), t.SQLErrText);
        if (orphan)
            return failed(QString::fromUtf8(s.failure), orphan.text());
    }
    commit_trans();
    if (t.SQLCode != 0)
        return failed(QStringLiteral("转换失败...!"), t.SQLErrText);
    closeSales();
    return true;
}

VQ_REGISTER_WINDOW(w_sltowy_interface);

} // namespace vq
