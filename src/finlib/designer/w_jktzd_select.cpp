// Selection by kind, the design marks, the object list and the arrange commands.
#include "finlib/designer/w_jktzd.h"

#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

namespace vq {

void w_jktzd::wireSelection()
{
    for (const char *e : {"ue_xz", "ue_qc", "ue_dq"})
        declare(QString::fromLatin1(e));
    on(QStringLiteral("ue_xz"), [this] { ue_xz(); });
    on(QStringLiteral("ue_qc"), [this] { ue_qc(); });
    on(QStringLiteral("ue_dq"), [this] { ue_dq(); });
}

void w_jktzd::ue_xz()
{
    const QString code = message().StringParm;
    if (code.isEmpty())
        return;
    QStringList chosen;
    for (const QString &name : std::as_const(is_dwo)) {
        const bool take = code == u"all" || dw_1->describe(name + QStringLiteral(".Type")) == code;
        ue_color(name, take);
        if (take)
            chosen.append(name);
    }
    is_xzdwo = chosen;
    is_addobj.clear();
}

void w_jktzd::ue_qc()
{
    if (cbx_1->isChecked()) {
        cbx_1->setChecked(false);
        cbx_1->trigger(QStringLiteral("clicked"));
    }
    cbx_1->setEnabled(false);
    sle_bds->setText(QString());
    sle_4->setText(QString());
}

void w_jktzd::wf_boder(ui::DwControl *adw, int ai_bz)
{
    const bool design = ai_bz == 1;
    const QString on = design ? QStringLiteral("'2'") : QStringLiteral("'0'");
    const QString flag = design ? QStringLiteral("'1'") : QStringLiteral("'0'");
    for (const QString &name : std::as_const(is_dwo)) {
        adw->modify(name + QStringLiteral(".border = ") + on);
        adw->modify(name + QStringLiteral(".moveable = ") + flag);
        adw->modify(name + QStringLiteral(".resizeable = ") + flag);
        // Objects not printed are hidden only in the stored layout; the designer shows them.
        if (design && wf_getcs(adw, name, QStringLiteral("&v")) == u"1")
            adw->modify(name + QStringLiteral(".visible = '1'"));
    }
}

void w_jktzd::wf_zd()
{
    QStringList listed;
    const QStringList names = dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t');
    for (const QString &name : names) {
        if (name.isEmpty() || name == u"r_1")
            continue;
        // Lines have no width of their own; anything else of width 0 cannot be reached on the canvas.
        if (dw_1->describe(name + QStringLiteral(".Type")) == u"line"
            || dw_1->describe(name + QStringLiteral(".width")).toInt() > 0)
            listed.append(name);
    }
    is_dwo = listed;
}

void w_jktzd::ue_dq()
{
    // The main menu's align and size items only reach here; the popup menu does that work.
    const QString code = message().StringParm;
    if (code != u"zqm" && code != u"zhm")
        return;
    if (is_zd.isEmpty())
        return;
    ue_color(is_zd, code == u"zqm");
}

} // namespace vq
