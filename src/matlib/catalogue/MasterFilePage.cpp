#include "matlib/catalogue/MasterFilePage.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/dictionary_button.h"
#include "matlib/catalogue/follow_first_row.h"
#include "main/kit/save_question.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/pfc_sort.h"
#include "runtime/ui/str_result_column.h"

namespace vq {

MasterFilePage::MasterFilePage(w_wl_wlgl *sheet, uo_datawindow *form, ui::DwControl *list, MasterFileRules rules)
    : m_sheet(sheet), m_form(form), m_list(list), m_rules(std::move(rules))
{
    if (m_rules.sortOnHeading)
        m_sort = new ui::pfc_sort(m_list);
    m_form->on(QStringLiteral("ue_ztjc"), [this] { check(); });
    m_form->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { loaded(a.value(0).toInt()); });
    m_form->on(QStringLiteral("ue_action_new"), [this] { startNew(); });
    m_form->on(QStringLiteral("ue_action_save"), [this] { save(); });
    m_form->on(QStringLiteral("ue_action_del"), [this] { remove(); });
    m_form->on(QStringLiteral("ue_action_refresh"), [this] { refresh(); });
    m_form->on(QStringLiteral("ue_action_query"), [this] { query(); });
    for (const char *e : {"itemchanged", "editchanged"})
        m_form->on(QString::fromLatin1(e), [this] {
            m_sheet->enable("m_operation_save", true);
            return 0;
        });
    // A value the column refuses is dropped without a message and the focus moves on.
    m_form->replace(QStringLiteral("itemerror"), [] { return 3; });
    // A refused attempt is not shown while the save may run again; the save tells its own message.
    m_form->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    m_form->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (!m_rules.dictionaryColumn.isEmpty() && a.value(2).toString() == QLatin1String("b_") + m_rules.dictionaryColumn)
            openDictionaryButton(m_sheet, m_form, a.value(0).toInt(), a.value(2).toString());
        return 0;
    });

    m_list->on(QStringLiteral("rowfocuschanging"), [this] { return leaveRow(); });
    m_list->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { chooseRow(a.value(0).toInt()); });
    m_list->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row == 0 && m_sort)
            m_sort->pfc_clicked_sort(m_list, a.value(0).toInt(), a.value(1).toInt(), row, a.value(3).toString());
        // A row change refused (the question's Cancel) is not tried again by the press.
        if (row > 0 && m_list->setRow(row) != 1)
            return 1;
        return 0;
    });
    followFirstRow(m_list, [this](int row) { chooseRow(row); });
}

MasterFilePage::~MasterFilePage() = default;

void MasterFilePage::check()
{
    dw::DataStore *ds = m_form->dataStore();
    if (ds->rowCount() == 0) {
        m_form->setTransObject(&sqlca());
        m_list->setTransObject(&sqlca());
        m_form->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            m_sheet->enable(n, false);
        m_form->setReadOnly(true);
        m_list->setReadOnly(true);
        return;
    }
    const int row = std::max(1, m_form->getRow());
    const bool stored = !ds->getItemString(row, m_rules.key).trimmed().isEmpty();
    m_sheet->enable("m_operation_modify", stored);
    m_sheet->enable("m_operation_del", stored);
    m_sheet->enable("m_operation_save", ds->modifiedCount() > 0);
}

void MasterFilePage::loaded(int rows)
{
    m_form->setReadOnly(true);
    m_sheet->enable("m_operation_save", false);
    m_sheet->enable("m_operation_modify", rows != 0);
    m_sheet->enable("m_operation_del", rows != 0);
}

void MasterFilePage::startNew()
{
    m_form->acceptText();
    if (m_form->dataStore()->modifiedCount() > 0) {
        if (!saveChangesFirst(m_form))
            return;
    }
    m_form->reset();
    const int row = m_form->insertRow(0);
    m_form->scrollToRow(row);
    m_form->setRow(row);
    m_form->setReadOnly(false);
    m_form->setFocus();
    m_form->setColumn(m_rules.number);
    m_sheet->enable("m_operation_modify", false);
    m_sheet->enable("m_operation_del", false);
}

int MasterFilePage::leaveRow()
{
    // The list's row change, or the list read again, reads another row over what was typed: asked
    // first. The save Yes starts makes its own row current: that change asks nothing.
    if (m_leaving)
        return 0;
    TypedWork work;
    work.forms = {m_form};
    work.question = QStringLiteral("数据已更改,是否保存?");
    work.save = [this] {
        setSaveResult(0);
        save();
        return !saveFailed();
    };
    m_leaving = true;
    const bool go = typedWorkFirst(work);
    m_leaving = false;
    return go ? 0 : 1;
}

void MasterFilePage::refuse(const QString &text, const QString &column)
{
    ui::messageBox(gs_ts, text);
    m_form->setFocus();
    m_form->setColumn(column);
    setSaveResult(3);
}

void MasterFilePage::save()
{
    dw::DataStore *ds = m_form->dataStore();
    m_form->acceptText();
    const int row = m_form->getRow();
    if (row < 1 || !m_sheet->saveRightHeld())
        return;
    if (!f_check_required(m_form)) {
        setSaveResult(3);
        return;
    }
    if (ds->getItemString(row, m_rules.name).trimmed().isEmpty())
        return refuse(m_rules.nameMissing, m_rules.name);
    const QString ownKey = ds->getItemString(row, m_rules.key);
    const bool isNew = ds->getItemStatus(row, 0) == dw::ItemStatus::NewModified;
    const QString number = ds->getItemString(row, m_rules.number).trimmed();
    if (number.isEmpty())
        return refuse(m_rules.numberMissing, m_rules.number);

    // The table and columns are this page's own names; the typed number travels bound.
    QString countSql = QStringLiteral("select count(%1) from %2 where %3 = ?")
                           .arg(m_rules.key, m_rules.table, m_rules.number);
    QVariantList countArgs{number};
    if (!isNew) {
        countSql += QStringLiteral(" and %1 <> ?").arg(m_rules.key);
        countArgs << ownKey;
    }
    bool duplicate = false;
    CodesUsedUp usedUp;
    auto attempt = [&]() -> bool {
        duplicate = false;
        const QVariant n = sqlca().selectValue(countSql, countArgs);
        if (sqlca().SQLCode != 0)
            return false;
        if (Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0) {
            duplicate = true;
            return false;
        }
        if (isNew) {
            const QString code = nextCode(sqlca(),
                                          prefixedSequence(m_rules.table, m_rules.key, gs_ywdbm, m_rules.width, m_rules.usedUp),
                                          usedUp);
            if (code.isNull())
                return false;
            ds->setItem(row, m_rules.key, code);
            ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
            ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        if (isNew)
            ds->setItem(row, m_rules.key, QVariant());
        if (duplicate)
            return refuse(m_rules.duplicate, m_rules.number);
        if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败"));
        setSaveResult(3);
        return;
    }
    ui::beep();
    setSaveResult(0);
    if (isNew) {
        ds->resetUpdate();
        dw::DataStore *list = m_list->dataStore();
        ds->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        m_list->scrollToRow(list->rowCount());
        if (m_list->getRow() == list->rowCount())
            chooseRow(list->rowCount());
        else
            m_list->setRow(list->rowCount());
    } else {
        ds->resetUpdate();
        if (m_list->getRow() > 0)
            m_list->reselectRow(m_list->getRow());
    }
    m_sheet->enable("m_operation_modify", true);
    m_sheet->enable("m_operation_del", true);
    m_sheet->enable("m_operation_save", false);
    m_sheet->setModify(false);
    m_form->setReadOnly(true);
}

void MasterFilePage::remove()
{
    dw::DataStore *ds = m_form->dataStore();
    const int row = m_form->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, m_rules.key);
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    sqlca().execute(QStringLiteral("update %1 set fdb_scbs = 1 where %2 = ?").arg(m_rules.table, m_rules.key), {code});
    if (sqlca().SQLCode != 0) {
        sqlca().rollback();
        ui::messageBox(gs_ts, QStringLiteral("删除失败"));
        return;
    }
    sqlca().commit();
    m_form->reselectRow(row);
    ds->resetUpdate();
    dw::DataStore *list = m_list->dataStore();
    for (int r = 1; r <= list->rowCount(); ++r) {
        if (list->getItemString(r, m_rules.key) != code)
            continue;
        list->rowsDiscard(r, r, dw::Buffer::Primary);
        if (list->rowCount() > 0) {
            m_list->setRow(1);
            chooseRow(1);
        } else {
            m_form->insertRow(0);
        }
        break;
    }
    ui::beep();
}

void MasterFilePage::refresh()
{
    if (leaveRow() != 0)
        return;
    m_list->setRedraw(false);
    m_list->retrieve();
    m_list->setRedraw(true);
    // Nothing listed: the form follows no row, and what was typed there goes with the refresh.
    if (m_list->rowCount() == 0) {
        m_form->reset();
        m_form->insertRow(0);
        loaded(0);
    }
}

void MasterFilePage::query()
{
    ui::str_result_column parm;
    parm.adw_result = m_list;
    parm.adw_column = m_form;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), m_sheet);
}

void MasterFilePage::chooseRow(int row)
{
    if (row == 0)
        return;
    // The row shown by the program itself (a retrieval, a save, a delete): nothing to ask.
    if (m_list->getRow() != row) {
        const bool leaving = m_leaving;
        m_leaving = true;
        m_list->setRow(row);
        m_leaving = leaving;
    }
    // The row shown is only looked at: the edit flag clears with the tick, so the next 修改数据 opens it.
    m_sheet->dropEditFlag();
    f_setwhere(m_form, m_rules.key + QStringLiteral(" = ?"), {m_list->dataStore()->getItemString(row, m_rules.key)});
}

} // namespace vq
