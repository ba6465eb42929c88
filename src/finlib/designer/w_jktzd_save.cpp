// Saving the layout into its library entry, the unsaved-changes question, the overlay switch.
#include "finlib/designer/w_jktzd.h"

#include "fun/globals.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

const QString kAskSave = QStringLiteral("是否保存当前修改?");

} // namespace

void w_jktzd::wireSaving()
{
    for (const char *e : {"ue_save", "ue_opentd", "ue_closetd", "ue_rechoose"})
        declare(QString::fromLatin1(e));
    on(QStringLiteral("ue_save"), [this] { return ue_save(); });
    on(QStringLiteral("ue_opentd"), [this] { return ue_opentd(); });
    on(QStringLiteral("ue_closetd"), [this] { return ue_closetd(); });
    on(QStringLiteral("ue_rechoose"), [this] { return ue_rechoose(); });
    on(QStringLiteral("closequery"), [this] { return closeQuery(); });
}

bool w_jktzd::unsavedChanges() const
{
    const QString now = dw_1->describe(QStringLiteral("datawindow.syntax"));
    return !is_syntax.isEmpty() && !now.isEmpty() && now != is_syntax;
}

bool w_jktzd::ue_save()
{
    // The stored layout carries no selection colours, no design marks, and hides what is not printed.
    for (const QString &name : std::as_const(is_dwo)) {
        ue_color(name, false);
        const QString type = dw_1->describe(name + QStringLiteral(".Type"));
        if ((type == u"column" || type == u"compute") && wf_getcs(dw_1, name, QStringLiteral("&v")) == u"1")
            dw_1->modify(name + QStringLiteral(".visible = '0'"));
    }
    wf_boder(dw_1, 0);
    // An object shrunk to no width has left the object list at the last rebuild, its marks kept:
    // the stored layout carries none, or the border would print as a stroke on every notice.
    for (const QString &name : dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t', Qt::SkipEmptyParts)) {
        if (name == u"r_1" || is_dwo.contains(name) || dw_1->describe(name + QStringLiteral(".Type")) == u"line")
            continue;
        dw_1->modify(name + QStringLiteral(".border = '0'"));
        dw_1->modify(name + QStringLiteral(".moveable = '0'"));
        dw_1->modify(name + QStringLiteral(".resizeable = '0'"));
    }
    dw_1->setObjectProperty(QStringLiteral("r_1"), QStringLiteral("visible"), QStringLiteral("0"));
    // The preview is the designer's view, not the layout's: stored, it would open the next design
    // session in preview with the canvas deaf to the mouse.
    const bool preview = dw_1->describe(QStringLiteral("DataWindow.Print.Preview")) == u"yes";
    if (preview)
        dw_1->setObjectProperty(QStringLiteral("DataWindow"), QStringLiteral("Print.Preview"), QStringLiteral("no"));
    const QString syntax = dw_1->describe(QStringLiteral("DataWindow.Syntax"));
    if (preview)
        dw_1->setObjectProperty(QStringLiteral("DataWindow"), QStringLiteral("Print.Preview"), QStringLiteral("yes"));
    QString error;
    if (dw::libraryImport(is_pbl, is_dwoname, syntax, QString(), &error) != 1) {
        ui::messageBox(gs_ts, QStringLiteral("保存失败!,请检查") + is_pbl + QStringLiteral("是否具有只读属性"));
        // Nothing is lost: the operator goes on editing what he had, marks and hidden objects back.
        wf_boder(dw_1, 1);
        return false;
    }
    ui::beep();
    if (ib_quit)
        return true;
    wf_boder(dw_1, 1);
    ue_qc();
    is_zd.clear();
    trigger(QStringLiteral("ue_title"));
    is_syntax = dw_1->describe(QStringLiteral("datawindow.syntax"));
    return true;
}

namespace {

// Replaces the canvas by the layout of `mode`, after offering to save; nothing happens when the
// operator chose to save and it failed. A switch takes a new snapshot; starting the overlay again
// from the full notice does not, so that the full notice counts as a change of the overlay.
bool replaceLayout(w_jktzd *w, const QString &mode, bool snapshot)
{
    if (w->unsavedChanges()
        && ui::messageBox(gs_ts, kAskSave, ui::Icon::Question, ui::Buttons::YesNo) == 1 && !w->ue_save())
        return false;
    w->wf_create(mode);
    if (snapshot)
        w->is_syntax = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    return true;
}

} // namespace

bool w_jktzd::ue_opentd() { return replaceLayout(this, QStringLiteral("2"), true); }
bool w_jktzd::ue_closetd() { return replaceLayout(this, QStringLiteral("1"), true); }
bool w_jktzd::ue_rechoose() { return replaceLayout(this, QStringLiteral("3"), false); }

int w_jktzd::closeQuery()
{
    if (!unsavedChanges())
        return 0;
    switch (ui::messageBox(gs_ts, kAskSave, ui::Icon::Question, ui::Buttons::YesNoCancel)) {
    case 1:
        ib_quit = true;
        if (ue_save())
            return 0;
        // The save failed: the window stays with the work, and later saves restore the editing state.
        ib_quit = false;
        return 1;
    case 2:
        return 0;
    default:
        return 1;
    }
}

} // namespace vq
