#include "uo_dw.h"

#include "pfc_dwsrv.h"
#include "Window.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <memory>
#include <utility>

namespace vq::ui {

const QStringList &uo_dw::events()
{
    static const QStringList e = {
        QStringLiteral("ue_enter"), QStringLiteral("ue_key"), QStringLiteral("ue_action_new"),
        QStringLiteral("ue_action_save"), QStringLiteral("ue_action_openedit"), QStringLiteral("ue_action_closeedit"),
        QStringLiteral("ue_action_refresh"), QStringLiteral("ue_action_del"), QStringLiteral("ue_action_reselectrow"),
        QStringLiteral("ue_action_query"), QStringLiteral("ue_move_first"), QStringLiteral("ue_move_prior"),
        QStringLiteral("ue_move_next"), QStringLiteral("ue_move_last"), QStringLiteral("ue_action_newcopy")};
    return e;
}

uo_dw::uo_dw(QWidget *parent, const QString &name) : DwControl(parent), inv_dw(new pfc_dwsrv(this))
{
    setObjectName(name);
    for (const QString &e : events())
        declare(e);
    setTransObject(&sqlca());

    on(QStringLiteral("enter"), [this] { return trigger(QStringLiteral("ue_enter")).toInt() == 1 ? 1 : 0; });
    on(QStringLiteral("ue_enter"), [this] { return int(inv_dw->pfc_enter(this)); });
    // Answers of their own: a handler without one would answer message().ReturnValue, which a
    // refused save leaves at 1, and so swallow keys and reject typed values.
    on(QStringLiteral("key"), [this](const QVariantList &a) { return trigger(QStringLiteral("ue_key"), a).toInt() == 1 ? 1 : 0; });
    // Typing raises the flag; a refused text the operator takes back with Escape, nothing of the
    // field taken meanwhile, leaves it as the typing found it.
    struct Typing {
        bool on = false;
        bool neededBefore = false;
    };
    auto typing = std::make_shared<Typing>();
    on(QStringLiteral("editchanged"), [this, typing] {
        if (!typing->on)
            *typing = {true, ib_need_save};
        ib_need_save = true;
        return 0;
    });
    on(QStringLiteral("typingtakenback"), [this, typing] {
        if (std::exchange(typing->on, false))
            ib_need_save = typing->neededBefore;
    });
    // A value offered to the rows ends the typing, whether the window then takes it or not.
    on(QStringLiteral("itemchanged"), [this, typing] {
        typing->on = false;
        ib_need_save = true;
        return 0;
    });
    on(QStringLiteral("retrieveend"), [this, typing] {
        typing->on = false;
        ib_need_save = false;
    });
    // No item-error handling of its own: a form that answers the event decides whether a refusal
    // is told, and one that does not leaves it to the control's own box.

    on(QStringLiteral("ue_action_new"), [this] {
        reset();
        const int row = insertRow(0);
        setRow(row);
        scrollToRow(row);
        ib_need_save = true;
    });
    on(QStringLiteral("ue_action_newcopy"), [this] {
        const int current = getRow();
        if (current < 1)
            return;
        dataStore()->rowsCopy(current, current, dw::Buffer::Primary, dataStore(), current + 1, dw::Buffer::Primary);
        setRow(current + 1);
        scrollToRow(current + 1);
        ib_need_save = true;
    });
    on(QStringLiteral("ue_action_del"), [this] {
        if (getRow() < 1)
            return;
        deleteRow(0);
        ib_need_save = true;
    });
    on(QStringLiteral("ue_action_save"), [this] { message().ReturnValue = save() == 1 ? 0 : 1; });
    on(QStringLiteral("ue_action_openedit"), [this] { setEditMode(true); });
    on(QStringLiteral("ue_action_closeedit"), [this] {
        acceptText();
        setEditMode(false);
    });
    on(QStringLiteral("ue_action_refresh"), [this] { retrieve(); });
    on(QStringLiteral("ue_action_reselectrow"), [this] {
        if (getRow() >= 1)
            reselectRow(getRow());
    });
    on(QStringLiteral("ue_action_query"), [this] {
        str_result_column parm = istr_1;
        if (!parm.adw_result)
            parm.adw_result = this;
        if (!parm.adw_column)
            parm.adw_column = this;
        openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), windowOf(this));
    });
    auto move = [this](int row) {
        if (row >= 1 && row <= rowCount()) {
            setRow(row);
            scrollToRow(row);
        }
    };
    on(QStringLiteral("ue_move_first"), [move] { move(1); });
    on(QStringLiteral("ue_move_prior"), [this, move] { move(getRow() - 1); });
    on(QStringLiteral("ue_move_next"), [this, move] { move(getRow() + 1); });
    on(QStringLiteral("ue_move_last"), [this, move] { move(rowCount()); });
}

void uo_dw::setEditMode(bool on)
{
    ib_allow_edit = on;
    dw::DataStore *s = dataStore();
    if (!s)
        return;
    // Only shown columns take a protect value: one statement for a column without a field would
    // make the whole modify fail, and the form stay as it was.
    QStringList statements;
    for (int c = 1; c <= s->columnCount(); ++c)
        if (s->layout().columnObject(c))
            statements << QStringLiteral("%1.Protect='%2'").arg(s->columnName(c), on ? QStringLiteral("0") : QStringLiteral("1"));
    if (!statements.isEmpty())
        modify(statements.join(QLatin1Char(' ')));
}

void uo_dw::discardChanges()
{
    cancelEdit();
    dw::DataStore *s = dataStore();
    bool dropped = false;
    for (int row = s->rowCount(); row >= 1; --row) {
        const dw::ItemStatus status = s->getItemStatus(row, 0);
        if (status == dw::ItemStatus::New || status == dw::ItemStatus::NewModified) {
            s->rowsDiscard(row, row, dw::Buffer::Primary);
            dropped = true;
        } else if (status == dw::ItemStatus::DataModified) {
            reselectRow(row);
        }
    }
    if (dropped && s->rowCount() == 0)
        setRow(insertRow(0));
    ib_need_save = false;
}

void uo_dw::keepChangesShown()
{
    if (dw::DataStore *s = dataStore())
        s->resetUpdate();
    ib_need_save = false;
}

// A required field left empty is told before anything reaches the database, in the words of the
// forms' own check, with the cursor put there.
bool uo_dw::requiredFilled()
{
    int row = 1;
    int column = 0;
    QString name;
    dataStore()->findRequired(dw::Buffer::Primary, row, column, name, true);
    if (row <= 0)
        return true;
    QString label = describe(name + QLatin1String("_t.text")).trimmed();
    if (label.isEmpty() || label == QLatin1String("!") || label == QLatin1String("?"))
        label = name;
    scrollToRow(row);
    setRow(row);
    setColumn(column);
    setFocus();
    showItemError(label + QStringLiteral(" 为空值, 请输入数据"));
    return false;
}

int uo_dw::save()
{
    Transaction &t = sqlca();
    if (t.inTransaction()) {
        int row = 1;
        int column = 0;
        QString name;
        dataStore()->findRequired(dw::Buffer::Primary, row, column, name, true);
        if (row > 0)
            return SaveRequiredEmpty;
        return update(false, false) == 1 ? 1 : SaveWriteFailed;
    }
    if (acceptText() != 1 || !requiredFilled())
        return -1;
    if (update() == 1) {
        if (t.commit() == 0) {
            ib_need_save = false;
            return 1;
        }
    }
    t.rollback();
    return -1;
}

} // namespace vq::ui
