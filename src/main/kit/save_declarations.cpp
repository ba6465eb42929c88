// What a window declares becomes of its typing (a save, a picker, a query input, nothing stored),
// and the right a declared save names.
#include "main/kit/save_question.h"
#include "main/kit/save_question_detail.h"

#include "runtime/ui/Window.h"
#include "runtime/ui/WindowHooks.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace kit_detail {

Declaration *declarationOf(const ui::Window *w)
{
    if (!w)
        return nullptr;
    return dynamic_cast<Declaration *>(w->findChild<QObject *>(QString::fromLatin1(kTypedWorkDeclaration), Qt::FindDirectChildrenOnly));
}

const Declaration *declaredSave(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    return d && d->kind == TypedWorkKind::Save ? d : nullptr;
}

} // namespace kit_detail

using kit_detail::Declaration;
using kit_detail::declarationOf;

namespace {

Declaration *declare(ui::Window *w, TypedWorkKind kind)
{
    Declaration *d = declarationOf(w);
    if (!d)
        d = new Declaration(w);
    d->kind = kind;
    return d;
}

} // namespace

SaveRight SaveRight::id(const QString &right)
{
    SaveRight r;
    r.m_kind = Kind::Id;
    r.m_id = right;
    return r;
}

SaveRight SaveRight::idForEveryOperator(const QString &right)
{
    SaveRight r = id(right);
    r.m_superUser = SuperUser::IsRead;
    return r;
}

SaveRight SaveRight::from(std::function<QString()> right)
{
    SaveRight r;
    r.m_kind = Kind::From;
    r.m_from = std::move(right);
    return r;
}

SaveRight SaveRight::openerOperation(const char *tag)
{
    SaveRight r;
    r.m_kind = Kind::OpenerOperation;
    r.m_id = QString::fromLatin1(tag);
    return r;
}

SaveRight SaveRight::openerAddOrChange(std::function<bool()> adding)
{
    SaveRight r;
    r.m_kind = Kind::OpenerOperation;
    r.m_adding = std::move(adding);
    return r;
}

SaveRight SaveRight::none(const char *reason)
{
    SaveRight r;
    r.m_kind = Kind::None;
    r.m_id = QString::fromUtf8(reason);
    return r;
}

SaveRight SaveRight::readBySave(const char *which)
{
    // To the kit it is no right to read first.
    return none(which);
}

void declareSave(ui::Window *w, DeclaredSave save)
{
    declare(w, TypedWorkKind::Save)->save = std::move(save);
}

void declareSaveRight(ui::Window *sheet, SaveRight right)
{
    Declaration *d = declarationOf(sheet);
    if (!d)
        d = new Declaration(sheet);
    d->save.right = std::move(right);
}

std::function<bool()> storedWhenNothingPending(ui::Window *w, std::function<void()> save)
{
    return [w, save = std::move(save)] {
        save();
        return !ui::sheet_parts::hasPendingChanges(w);
    };
}

void declarePicker(ui::Window *w, const char *reason)
{
    declare(w, TypedWorkKind::Picker)->reason = QString::fromUtf8(reason);
}

void declareQueryInput(ui::Window *w, const char *reason)
{
    // Where the runtime's own query windows say it too.
    w->setProperty(ui::kQueryInput, QString::fromUtf8(reason));
}

void typedWorkOptOut(QObject *windowOrForm, const char *reason)
{
    windowOrForm->setProperty(kTypedWorkOptOut, QString::fromUtf8(reason));
}

TypedWorkKind typedWorkKind(const ui::Window *w)
{
    if (!w->property(kTypedWorkOptOut).toString().isEmpty())
        return TypedWorkKind::NothingStored;
    if (!w->property(ui::kQueryInput).toString().isEmpty())
        return TypedWorkKind::QueryInput;
    const Declaration *d = declarationOf(w);
    return d ? d->kind : TypedWorkKind::Undeclared;
}

bool saveRightStated(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    if (d && d->save.right.stated())
        return true;
    return !d || d->kind != TypedWorkKind::Save;
}

bool declaredCloseDrops(const ui::Window *w)
{
    const Declaration *d = declarationOf(w);
    return d && d->kind == TypedWorkKind::Save && d->save.closeDrops;
}

} // namespace vq
