#pragma once
// What the files behind save_question.h share (the declarations, the rights of declared saves, a
// command's answers, the put-back); no part of the kit's interface.

#include "main/kit/save_question.h"
#include "runtime/ui/Window.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

namespace vq::kit_detail {

// What a window declared, kept as its child so that it goes with it.
class Declaration : public QObject {
public:
    explicit Declaration(ui::Window *w) : QObject(w) { setObjectName(QString::fromLatin1(kTypedWorkDeclaration)); }
    TypedWorkKind kind = TypedWorkKind::Undeclared;
    DeclaredSave save;
    QString reason;
};

Declaration *declarationOf(const ui::Window *w);
// The declaration of `w` when it declared a save; null otherwise.
const Declaration *declaredSave(const ui::Window *w);

// The right of `w`'s save read now (told when refused); true where none guards it.
bool rightHeldForSave(const ui::Window *w);
// The declared save, or the window's ue_action_save judged by what it leaves.
bool storeDeclared(ui::Window *w, const Declaration *d);

// What one command has asked so far, window by window: the boxes with a choice shown before it
// began there, and the answer a question of the sheet's own gave.
struct CommandAnswers {
    QHash<const ui::Window *, int> choicesBefore;
    QHash<const ui::Window *, int> answer;
    // The forms a No was given over: what the command has not read again by its end goes back as stored.
    QList<QPointer<ui::DwControl>> declined;
    // The rights whose refusal the command has told.
    QSet<QString> refused;
    // The right recorded on the button whose click is the command has been read.
    bool sourceRightRead = false;
};

// The answers of the command running (of the response window's loop running inside one).
CommandAnswers &thisCommand();

// The window's forms holding typing it keeps for a save.
QList<QPointer<ui::DwControl>> typedForms(const ui::Window *w);
// No drops all it was asked over, so that nothing declined stays pending.
void putBack(const QList<QPointer<ui::DwControl>> &forms);
// No to the window's own question: its drop, and what of its forms the command leaves typed is put
// back at the command's end (at once outside a command).
void declined(const TypedWork &work);

} // namespace vq::kit_detail
