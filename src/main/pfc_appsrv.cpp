#include "main/pfc_appsrv.h"

#include "fun/f_passhash.h"
#include "fun/globals.h"
#include "main/halt.h"
#include "runtime/core/Paths.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace vq {

namespace {

// The layout f_passhash writes; any other value is a plain password from before.
bool isHashedForm(const QString &stored)
{
    static const QRegularExpression form(
        QStringLiteral("^pbkdf2-sha256\\$[0-9]+\\$[0-9a-f]{32}\\$[0-9a-f]{64}\\z"));
    return form.match(stored).hasMatch();
}

QPointer<ui::Window> &idleScreen()
{
    static QPointer<ui::Window> w;
    return w;
}

void pfcOpen(const QString &iniName)
{
    gs_workpath = ui::app().workPath();
    sinifile = workPath(gs_workpath, iniName);
    sappname = QStringLiteral("蓝桥物业管理系统");

    if (!QFileInfo::exists(sinifile)) {
        ui::messageBox(sappname, QStringLiteral("找不到配置文件 %1，系统将关闭！").arg(QDir::toNativeSeparators(sinifile)),
                       ui::Icon::StopSign);
        halt();
        return;
    }
    Transaction &t = sqlca();
    if (t.isConnected())
        t.disconnect();
    t.loadSettings(sinifile);
    if (t.connect() != 0) {
        // SQLErrText never carries the password.
        ui::messageBox(sappname, QStringLiteral("数据库连接失败，系统将关闭！\n%1").arg(t.SQLErrText), ui::Icon::StopSign);
        halt();
        return;
    }
    upgradeLegacyPasswords();
}

} // namespace

int upgradeLegacyPasswords()
{
    Transaction &t = sqlca();
    QVector<QPair<QString, QString>> plain;
    {
        auto c = t.open(QStringLiteral("select fds_czybm, fds_pass from tb_gy_czyb where fds_pass is not null"));
        while (c->fetch() == 0) {
            const QString stored = c->value(1).toString();
            if (!isHashedForm(stored))
                plain.append({c->value(0).toString(), stored});
        }
    }
    int changed = 0;
    for (const auto &[code, stored] : plain) {
        if (t.execute(QStringLiteral("update tb_gy_czyb set fds_pass = ? where fds_czybm = ?"),
                      {f_passhash(stored), code}) != 0) {
            t.rollback();
            return -1;
        }
        ++changed;
    }
    t.commit();
    return changed;
}

pfc_appsrv::pfc_appsrv()
{
    for (const char *e : {"pfc_open", "pfc_appinit", "pfc_close", "pfc_idle", "pfc_systemerror"})
        declare(QString::fromLatin1(e));
    on(QStringLiteral("pfc_open"), [this](const QVariantList &args) {
        pfcOpen(args.value(0).toString());
        if (halted())
            return;
        trigger(QStringLiteral("pfc_appinit"));
        if (halted())
            return;
        ui::openWindow(QStringLiteral("w_logo"));
        ui::app().idle(IdleSeconds);
    });
    on(QStringLiteral("pfc_idle"), [] {
        if (!ui::isValid(idleScreen()))
            idleScreen() = ui::openWindow(QStringLiteral("w_idle"));
    });
    on(QStringLiteral("pfc_systemerror"), [] { ui::openWindow(QStringLiteral("w_system_error")); });
    on(QStringLiteral("pfc_close"), [] {
        ui::app().idle(0);
        sqlca().disconnect();
    });
}

pfc_appsrv::~pfc_appsrv() = default;

} // namespace vq
