#include "main/start/login_window.h"

#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/vqhome.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <QKeyEvent>

namespace vq {

namespace {

// The background colour as the system's long: red + green * 256 + blue * 65536.
long colorLong(const QColor &c)
{
    return long(c.red()) + long(c.green()) * 256 + long(c.blue()) * 65536;
}

void showDbError(const dw::DbError &e)
{
    ui::messageBox(ui::app().dataWindowMessageTitle(),
                   QStringLiteral("数据库错误 (%1)：%2").arg(e.dbcode).arg(e.text), ui::Icon::StopSign);
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<const QKeyEvent *>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

QString storedPassword(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const QString s = v.toString();
    return s.isNull() ? QStringLiteral("") : s;
}

QDateTime workstationNow()
{
    const QDateTime now = clock::now();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void setLoginLogRow(dw::DataStore &log, int row, const QString &czybm, const QString &czyxm,
                    const QString &appName, const QDateTime &enter, const QString &memo)
{
    log.setItem(row, QStringLiteral("fdsczybh"), czybm);
    log.setItem(row, QStringLiteral("fdsczyxm"), text::left(czyxm, 8));
    log.setItem(row, QStringLiteral("fdsapp_name"), appName);
    log.setItem(row, QStringLiteral("fddenter"), enter);
    log.setItem(row, QStringLiteral("fdsmemo"), memo);
}

LoginWindow::LoginWindow(const QString &className, ui::WindowType type, int fieldWidth)
    : ui::Window(className, type), dw_2(QStringLiteral("d_tb_czy_usesys_log"))
{
    setTitle(QStringLiteral("系统登录框"));
    const QFont song(QStringLiteral("宋体"), 9);

    p_1 = new ui::Picture(this, QStringLiteral("p_1"), QStringLiteral("\\bmp\\login.jpg"));
    p_1->setUnitPosition(0, 0);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("操作员登录号："));
    st_1->setPosition(1290, 940, 440, 56);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(1733, 924, fieldWidth, 72);
    sle_1->setLimit(8);
    sle_1->setAutoSelect(true);

    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("密码："));
    st_2->setPosition(1290, 1016, 440, 56);
    sle_pwd = new ui::SingleLineEdit(this, QStringLiteral("sle_pwd"));
    sle_pwd->setPosition(1733, 1008, fieldWidth, 72);
    sle_pwd->setPassword(true);
    sle_pwd->setUpperCase(true);
    sle_pwd->setLimit(PasswordLimit);
    sle_pwd->setAutoSelect(true);

    for (ui::StaticText *st : {st_1, st_2}) {
        st->setFont(song);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        st->setAutoFillBackground(true);
        QPalette pal = st->palette();
        pal.setColor(QPalette::Window, Qt::white);
        st->setPalette(pal);
    }
    sle_1->setFont(song);
    sle_pwd->setFont(song);

    cb_ok = new ui::CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确认(&O)"));
    cb_cancel = new ui::CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消(&C)"));
    cb_ok->hide();
    cb_cancel->hide();
    cb_ok->on(QStringLiteral("clicked"), [this] { loginSequence(); });
    cb_cancel->on(QStringLiteral("clicked"), [this] { cancelAction(); });

    dw_2.setTransObject(&sqlca());
    dw_2.onDbError = showDbError;

    sle_1->installEventFilter(this);
    sle_pwd->installEventFilter(this);
    setTabOrder(sle_1, sle_pwd);

    on(QStringLiteral("open"), [this] {
        sle_1->setText(profileString(sinifile, QStringLiteral("Application"), QStringLiteral("UserID"), QString()));
        gs_czybm.clear();
        gs_czybh.clear();
        gs_czyxm.clear();
        gl_backcolor = colorLong(palette().color(QPalette::Window));
        // The launcher goes out of sight while the login is up: its picture would frame the login.
        if (ui::Window *logo = findOpenWindow(QStringLiteral("w_logo"))) {
            logo->setEnabled(false);
            logo->hide();
        }
        sle_1->setFocus();
    });
    on(QStringLiteral("closequery"), [] {
        // It comes back unless a frame now stands in front of it.
        if (ui::Window *logo = findOpenWindow(QStringLiteral("w_logo"))) {
            logo->setEnabled(true);
            if (!ui::isValid(mainwindow))
                logo->show();
        }
        return 0;
    });
}

bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnterKey(event)) {
        if (watched == sle_1) {
            sle_pwd->setFocus();
            return true;
        }
        if (watched == sle_pwd) {
            cb_ok->trigger(QStringLiteral("clicked"));
            return true;
        }
    }
    return ui::Window::eventFilter(watched, event);
}

void LoginWindow::loginSequence()
{
    Transaction &t = sqlca();

    // Operator lookup: "GUEST" is the super user by its code, whatever login number its row carries.
    const QString number = text::trim(sle_1->text());
    const QString columns = QStringLiteral("select fds_czybm, fds_czybh, fds_czyxm, fds_pass from tb_gy_czyb where ");
    const QString live = QStringLiteral(" and fdb_gzz = 0 and fdb_scbs = 0");
    QVariantList row;
    if (number == QLatin1String("GUEST"))
        t.selectInto(columns + QStringLiteral("fds_czybm = ?") + live, {SuperUserCode}, row);
    else
        t.selectInto(columns + QStringLiteral("fds_czybh = ?") + live, {number}, row);
    const QString czybm = row.value(0).toString();
    if (czybm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("没有你输入的操作员，请检查！"));
        sle_1->setFocus();
        return;
    }

    const QString typed = sle_pwd->text();
    const int check = f_passcheck(typed, storedPassword(row.value(3)));
    if (check == 0) {
        ui::messageBox(gs_ts, QStringLiteral("该操作员的口令输入有误！"));
        sle_pwd->setFocus();
        sle_pwd->selectAll();
        if (++ii_aa >= 3) {
            ui::messageBox(gs_ts, QStringLiteral("操作员口令三次输入有误,系统将关闭！"));
            gs_czybh.clear();
            cancelAction();
            halt();
        }
        return;
    }
    if (check == 2) {
        // A plain stored password is replaced by its hashed form; a failure waits for a later login.
        if (t.execute(QStringLiteral("update tb_gy_czyb set fds_pass = ? where fds_czybm = ?"),
                      {f_passhash(typed), czybm}) == 0)
            t.commit();
        else
            t.rollback();
    }

    const QString czybh = row.value(1).toString();
    const QString czyxm = row.value(2).toString();
    QVariantList point;
    const bool hasPoint = readsBusinessPoint()
        && t.selectInto(QStringLiteral("select fds_ywdmc, fds_ywdbm from tb_gy_xtcsb"), {}, point) == 0;
    const QString sqxm = projectList(czybm);

    // The log row first: a session is set up only once its login is on record.
    dw_2.reset();
    const int logRow = dw_2.insertRow(0);
    dw_2.setRow(logRow);
    setLoginLogRow(dw_2, logRow, czybm, czyxm, QString(),
                   workstationNow(), QStringLiteral("登录系统"));
    if (dw_2.update() != 1) {
        t.rollback();
        dw_2.reset();
        return;
    }
    t.commit();

    gs_czybm = czybm;
    gs_czybh = czybh;
    gs_czyxm = czyxm;
    if (hasPoint) {
        gs_ywdmc = point.value(0).toString();
        gs_ywdbm = point.value(1).toString();
    }
    gs_sqxm = sqxm;
    setProfileString(sinifile, QStringLiteral("Application"), QStringLiteral("UserID"), gs_czybh);
    complete();
}

QString LoginWindow::wf_czxm()
{
    return projectList(gs_czybm);
}

QString LoginWindow::projectList(const QString &czybm)
{
    Transaction &t = sqlca();
    QStringList codes;
    {
        auto xm_cur = t.open(QStringLiteral("select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?"), {czybm});
        // The list is spliced into other statements: a quote in a code must stay inside its literal.
        while (xm_cur->fetch() == 0)
            codes << QLatin1Char('\'') + xm_cur->value(0).toString().replace(QLatin1Char('\''), QLatin1String("''"))
                    + QLatin1Char('\'');
    }
    if (codes.isEmpty()) {
        codes << QStringLiteral("'999999'");
        const long li_count = t.selectValue(QStringLiteral("select count(*) from tb_zl_xmb where fdb_scbs = 0")).toLongLong();
        if (t.SQLCode == 0 && li_count > 0 && czybm != SuperUserCode)
            ui::messageBox(gs_ts, QStringLiteral("未进行项目授权,你将无法查询出某些数据！"));
    }
    return QStringLiteral(" in (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

void LoginWindow::wf_setmenuenable_for_sys(ui::MenuItem *mname, const QString &userid)
{
    if (!mname)
        return;
    if (mname->items().isEmpty()) {
        mname->setEnabled(true);
        return;
    }
    for (ui::MenuItem *item : mname->items())
        wf_setmenuenable_for_sys(item, userid);
}

void LoginWindow::wf_setmenuenable(ui::MenuItem *mname, const QString &userid)
{
    if (!mname)
        return;
    if (!mname->items().isEmpty()) {
        for (ui::MenuItem *item : mname->items())
            wf_setmenuenable(item, userid);
        return;
    }
    const QString blockid = text::trim(mname->tag());
    if (blockid.isEmpty())
        return;
    Transaction &t = sqlca();
    const long cnt = t.selectValue(QStringLiteral("select count(*) from czqxb where czybh = ? and qx_id = ?"),
                                   {userid, blockid}).toLongLong();
    if (t.SQLCode != 0)
        return;
    if (cnt >= 1) {
        mname->setEnabled(true);
        return;
    }
    // The right held through a group the operator belongs to.
    const long viaGroup = t.selectValue(QStringLiteral("select count(*) from czqxb users, czqxb groups "
                                                       "where groups.czybh = ? and groups.isgroup = '1' "
                                                       "and groups.qx_id = users.czybh and users.qx_id = ?"),
                                        {userid, blockid}).toLongLong();
    if (t.SQLCode != 0)
        return;
    mname->setEnabled(viaGroup >= 1);
}

} // namespace vq
