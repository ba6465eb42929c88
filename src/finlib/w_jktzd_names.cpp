// Object names and lists, tags and captions, expression display, the sample row.
#include "finlib/w_jktzd.h"

namespace vq {

void w_jktzd::wireNames()
{
    declare(QStringLiteral("ue_title"));
    on(QStringLiteral("ue_title"), [this] { ue_title(); });
}
void w_jktzd::wf_dwzd() {}
void w_jktzd::wf_delxz(const QString &as_zd, QStringList &as_sx)
{
    const qsizetype i = as_sx.indexOf(as_zd);
    if (i >= 0)
        as_sx.removeAt(i);
}
QString w_jktzd::wf_getnum(const QString &) { return {}; }
int w_jktzd::wf_getnum(const QString &, const QString &) { return 0; }
QString w_jktzd::wf_getcs(ui::DwControl *, const QString &, const QString &) { return {}; }
bool w_jktzd::wf_setname(const QString &, const QString &, const QString &) { return false; }
void w_jktzd::wf_resetvalue() {}
void w_jktzd::wf_zdjx(ui::DwControl *, const QString &) {}
QString w_jktzd::wf_getcol(const QString &) { return {}; }
QString w_jktzd::wf_bdsjx(const QString &) { return {}; }
void w_jktzd::ue_title() {}

} // namespace vq
