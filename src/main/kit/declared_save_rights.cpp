// Which right a window's save checks (a sheet's menu right, or the one its declaration names), read
// at the write, and the declared save run under it.
#include "main/kit/save_question.h"
#include "main/kit/save_question_detail.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/save_right.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/WindowHooks.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

using kit_detail::Declaration;
using kit_detail::declarationOf;
using kit_detail::declaredSave;
using kit_detail::rightHeldForSave;
using kit_detail::storeDeclared;
using kit_detail::thisCommand;

namespace {

// The module chosen as a window opened, kept then (the frame's gs_mk_id moves on).
constexpr char kOpenedUnder[] = "vqOpenedUnder";

const bool openedUnderKept = [] {
    ui::setWindowOpening([](ui::Window *w) { w->setProperty(kOpenedUnder, gs_mk_id); });
    return true;
}();

QString menuModule(const ui::Window *w)
{
    const QString module = f_power_module(w->menu());
    return module.isEmpty() ? w->property(kOpenedUnder).toString() : module;
}

// A sheet menu whose rights were never set by a module guards its 数据存盘 with none.
QString sheetSaveRight(const ui::Window *w)
{
    ui::Menu *menu = w->menu();
    const QString module = f_power_module(menu);
    ui::MenuItem *save = menu ? menu->find(QStringLiteral("m_operation_save")) : nullptr;
    const QString tag = save ? save->tag().trimmed() : QString();
    return module.isEmpty() || tag.isEmpty() ? QString() : module + QLatin1Char('_') + tag;
}

// The window the dialog was opened over: its sheet where the frame was the active window.
const ui::Window *openerWindow(const ui::Window *w)
{
    const ui::Window *opener = w ? w->parentWindow() : nullptr;
    if (opener && opener->windowType() == ui::WindowType::Mdi)
        if (auto *frame = dynamic_cast<const ui::Frame *>(opener); frame && frame->activeSheet())
            return frame->activeSheet();
    return opener;
}

// The right the save of `w` checks now; empty: none.
QString saveRightOf(const ui::Window *w)
{
    if (!w)
        return QString();
    if (const Declaration *d = declarationOf(w); d && d->save.right.stated())
        return d->save.right.of(w);
    return sheetSaveRight(w);
}

SuperUser saveRightSuperUser(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    return d && d->save.right.stated() ? d->save.right.superUser() : SuperUser::Holds;
}

} // namespace

namespace kit_detail {

bool rightHeldForSave(const ui::Window *w)
{
    const QString right = saveRightOf(w);
    return right.isEmpty() || rightHeldAtWrite(right, saveRightSuperUser(w));
}

bool storeDeclared(ui::Window *w, const Declaration *d)
{
    if (d && d->save.store)
        return d->save.store();
    setSaveResult(0);
    (d && d->save.saver ? d->save.saver : w)->trigger(QStringLiteral("ue_action_save"));
    return !saveFailed() && !ui::sheet_parts::hasPendingChanges(w);
}

} // namespace kit_detail

QString SaveRight::of(const ui::Window *w) const
{
    switch (m_kind) {
    case Kind::Sheet:
        return sheetSaveRight(w);
    case Kind::Id:
        return m_id;
    case Kind::From:
        return m_from ? m_from() : QString();
    case Kind::OpenerOperation: {
        const ui::Window *opener = openerWindow(w);
        // Without an opener, the module chosen as the dialog opened.
        const QString module = menuModule(opener ? opener : w);
        // The sheet menu's tags: 增加记录 "03", 修改数据 "01".
        const QString tag = m_adding ? QString::fromLatin1(m_adding() ? "03" : "01") : m_id;
        return module.isEmpty() ? QString() : module + QLatin1Char('_') + tag;
    }
    case Kind::None:
        break;
    }
    return QString();
}

const ui::Window *openerOf(const ui::Window *w)
{
    return openerWindow(w);
}

bool saveRightHeld(const ui::Window *w)
{
    return rightHeldForSave(w);
}

bool runDeclaredSave(ui::Window *w)
{
    const Declaration *d = declaredSave(w);
    if (!rightHeldForSave(w) || !storeDeclared(w, d))
        return false;
    if (d && !d->save.answer.isNull())
        w->closeWithReturn(d->save.answer);
    return true;
}

bool firstRefusalInCommand(const QString &right)
{
    if (!ui::insideCommand())
        return true;
    QSet<QString> &refused = thisCommand().refused;
    if (refused.contains(right))
        return false;
    refused.insert(right);
    return true;
}

} // namespace vq
