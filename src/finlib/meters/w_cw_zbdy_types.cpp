#include "finlib/meters/w_cw_zbdy.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

// A type's entry: its name, thirty blanks and its code, which the program reads back.
QString entry(const QString &name, const QString &code)
{
    return name.trimmed() + QString(30, QLatin1Char(' ')) + code.trimmed();
}

// The code of an entry's text: everything after the first blank, trimmed; null without a blank.
QString codeOf(const QString &text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1).trimmed();
}

} // namespace

void w_cw_zbdy::fillTypes()
{
    const QString chosen = ddlb_2->currentIndex() >= 0 ? ddlb_2->text() : QString();
    QStringList entries;
    auto c = sqlca().open(QStringLiteral("select fds_zdbm, fds_sjmc from tb_gy_xtzdwh where fds_bm = '058' and fdb_scbs = 0"));
    while (c && c->fetch() == 0)
        entries << entry(c->value(1).toString(), c->value(0).toString());
    ddlb_2->setItems(entries);
    if (ddlb_3)
        ddlb_3->setItems(entries);
    // The type shown stays chosen while it is still in the dictionary, so a refresh finds it again.
    if (!chosen.isEmpty()) {
        const int at = ddlb_2->findText(chosen, Qt::MatchExactly);
        ddlb_2->setCurrentIndex(at);
        ii_m = at + 1;
    }
}

void w_cw_zbdy::openTypes()
{
    gstru_cs parm;
    parm.s[1] = QStringLiteral("058");
    parm.s[3] = QStringLiteral("fds_zblx");
    parm.dw[1] = dw_1;
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
    cb_1->trigger(QStringLiteral("ue_clicked"));
}

QString w_cw_zbdy::typeCode() const
{
    const QString text = ddlb_2->text();
    return text.contains(QLatin1Char(' ')) ? codeOf(text) : text.trimmed();
}

void w_cw_zbdy::typeChosen(int index)
{
    if (is_xmbm.isEmpty()) {
        dw_1->reset();
        return;
    }
    const QString text = ddlb_2->text();
    if (text.isEmpty()) {
        dw_1->reset();
        ii_m = 0;
        return;
    }
    if (!text.contains(QLatin1Char(' '))) {
        ii_m = 0;
        return;
    }
    // The type is taken once its meters are read: a read the operator stops over typing leaves the
    // list on the type before, and the index with it.
    f_setwhere(dw_1, QStringLiteral("fds_xmbm = ? and fds_zblx = ?"), {is_xmbm, codeOf(text)});
    ii_m = index;
    ddlb_2->trigger(QStringLiteral("ue_select"));
}

} // namespace vq
