#include "main/start/n_pfc_appsrv.h"

#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/w_admsin.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

int upgradeLegacyPasswords()
{
    Transaction &t = sqlca();
    QVector<QPair<QString, QString>> plain;
    {
        auto c = t.open(QStringLiteral("select fds_czybm, fds_pass from tb_gy_czyb where fds_pass is not null"));
        while (c->fetch() == 0) {
            const QString stored = c->value(1).toString();
            if (!isPasswordHash(stored))
                plain.append({c->value(0).toString(), stored});
        }
    }
    if (plain.isEmpty())
        return 0;
    // All operators' passwords change together or not at all.
    if (t.begin() != 0)
        return -1;
    for (const auto &[code, stored] : plain)
        if (t.execute(QStringLiteral("update tb_gy_czyb set fds_pass = ? where fds_czybm = ?"), {f_passhash(stored), code}) != 0) {
            t.rollback();
            return -1;
        }
    t.commit();
    return int(plain.size());
}

n_pfc_appsrv::n_pfc_appsrv()
{
    on(QStringLiteral("pfc_appinit"), [this] {
        sinifile = iniFile;
        sappname = appName;
        ui::wroot_sheet::questionTitle() = sappname;
        gs_workpath = workPath;
        upgradeLegacyPasswords();
        // A failed read counts as a missing super user: w_admsin then ends the program itself.
        if (!w_admsin::superUserExists())
            ui::openWindow(QStringLiteral("w_admsin"));
        if (halted())
            return -1;   // no splash: the program is ending
        ui::app().idle(IdleSeconds);
        return 1;
    });
}

} // namespace vq
