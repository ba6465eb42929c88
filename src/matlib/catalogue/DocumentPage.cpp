// The document page's states, its answers to the sheet menu, the save, delete and confirm.
#include "matlib/catalogue/DocumentPage.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/dictionary_button.h"
#include "matlib/catalogue/follow_first_row.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"
#include "syslib/settings/gstru_cs.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace vq {

namespace {

const QString kSl = QStringLiteral("fdn_sl");
const QString kDj = QStringLiteral("fdn_dj");
const QString kJe = QStringLiteral("fdn_je");
const QString kFinal = QStringLiteral("单据已确定，不能修改或删除！");

bool isNewRow(dw::DataStore *ds, int row)
{
    return ds->getItemStatus(row, 0) == dw::ItemStatus::NewModified;
}

} // namespace

Decimal typedNumber(QString text)
{
    text.remove(QLatin1Char(','));
    return Decimal::parse(text).value_or(Decimal(0));
}

Decimal numberOr0(const dw::DataStore *ds, int row, const QString &column)
{
    return numberOr0(ds, row, ds->columnNumber(column));
}

Decimal numberOr0(const dw::DataStore *ds, int row, int column)
{
    const QVariant v = ds->getItem(row, column);
    return !v.isValid() || v.isNull() ? Decimal(0) : Decimal::fromVariant(v).value_or(Decimal());
}

DocumentPage::DocumentPage(w_wl_wlgl *sheet, uo_datawindow *header, ui::DwControl *lines, ui::DwControl *list,
                           QList<ui::CommandButton *> lineButtons, ui::CommandButton *confirmButton, DocumentRules rules)
    : m_sheet(sheet), m_header(header), m_lines(lines), m_list(list), m_lineButtons(std::move(lineButtons)),
      m_confirm(confirmButton), m_rules(std::move(rules))
{
    m_list->setDataObject(m_rules.listObject);
    m_header->setDataObject(m_rules.headerObject);
    m_lines->setDataObject(m_rules.linesObject);

    m_header->on(QStringLiteral("ue_ztjc"), [this] { ue_ztjc(); });
    m_header->on(QStringLiteral("ue_zt"), [this] { ue_zt(); });
    m_header->on(QStringLiteral("ue_action_new"), [this] { startNew(); });
    m_header->on(QStringLiteral("ue_action_openedit"), [this] { editing(true); });
    m_header->on(QStringLiteral("ue_action_closeedit"), [this] { editing(false); });
    m_header->on(QStringLiteral("ue_action_refresh"), [this] { refresh(); });
    m_header->on(QStringLiteral("ue_action_query"), [this] { query(); });
    m_header->on(QStringLiteral("ue_action_save"), [this] {
        if (m_sheet->saveRightHeld())
            save();
    });
    m_header->on(QStringLiteral("ue_action_del"), [this] { remove(); });
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_lines}) {
        dw->on(QStringLiteral("editchanged"), [this] {
            m_sheet->enable("m_operation_save", true);
            return 0;
        });
        // A refused attempt is not shown while the save may run again; the save tells its own message.
        dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    }
    m_header->on(QStringLiteral("itemchanged"), [this] {
        m_sheet->enable("m_operation_save", true);
        return 0;
    });
    // A value the column refuses is dropped without a message and the focus moves on.
    m_header->replace(QStringLiteral("itemerror"), [] { return 3; });
    m_header->on(QStringLiteral("itemfocuschanged"), [this](const QVariantList &a) {
        // Suppliers added meanwhile are offered.
        if (a.value(0).toInt() != 0 && a.value(1).toString() == QLatin1String("fds_gysbm"))
            f_dddwretrieve(m_header, QStringLiteral("fds_gysbm"));
        return 0;
    });
    m_header->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { headerLoaded(a.value(0).toInt()); });
    m_header->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        openDictionaryButton(m_sheet, m_header, a.value(0).toInt(), a.value(2).toString());
        return 0;
    });

    m_lines->setEnterMovesAsTab(true);
    m_lines->on(QStringLiteral("retrieveend"), [this] {
        materialsKnown();
        return 0;
    });
    m_lines->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return lineChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    // A value the grid refuses is refused without a word; the text stays in its cell to be corrected.
    m_lines->replace(QStringLiteral("itemerror"), [] { return 1; });

    if (m_confirm)
        m_confirm->on(QStringLiteral("clicked"), [this] { confirm(); });

    m_list->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        // A row change refused (the question's Cancel) is not tried again by the press.
        if (a.value(2).toInt() > 0 && m_list->setRow(a.value(2).toInt()) != 1)
            return 1;
        return 0;
    });
    m_list->on(QStringLiteral("rowfocuschanging"), [this] { return leaveRow(); });
    m_list->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { chooseRow(a.value(0).toInt()); });
    followFirstRow(m_list, [this](int row) { chooseRow(row); });
}

bool DocumentPage::hasChanges()
{
    m_header->acceptText();
    m_lines->acceptText();
    dw::DataStore *lines = m_lines->dataStore();
    return m_header->dataStore()->modifiedCount() > 0 || lines->modifiedCount() > 0 || lines->deletedCount() > 0;
}

int DocumentPage::leaveRow()
{
    // The list's row change, or the list read again, reads another document over what was typed:
    // asked first. The save Yes starts makes its own row current: that change asks nothing.
    if (m_leaving)
        return 0;
    // A refused text stops it unasked, the text and the keyboard kept.
    if (!acceptTyping({m_header, m_lines}))
        return 1;
    TypedWork work;
    // The lines as changed; a stored header changed in any way; a new one only once typed into, not
    // while it holds just the number and date it was begun with.
    work.pending = [this] {
        const dw::DataStore *lines = m_lines->dataStore();
        const dw::DataStore *header = m_header->dataStore();
        const bool begun = header->rowCount() == 1 && m_header->getItemStatus(1, QString()) == dw::ItemStatus::NewModified;
        return lines->modifiedCount() > 0 || lines->deletedCount() > 0 || m_header->holdsTyping()
               || (header->modifiedCount() > 0 && !begun);
    };
    work.question = QStringLiteral("数据已更改,是否保存?");
    work.saver = m_header;
    m_leaving = true;
    const bool go = typedWorkFirst(work);
    m_leaving = false;
    return go ? 0 : 1;
}

DocumentPage::~DocumentPage() = default;

void DocumentPage::buttonsOn(bool on, bool confirm)
{
    for (ui::CommandButton *b : m_lineButtons)
        b->setEnabled(on);
    if (m_confirm)
        m_confirm->setEnabled(confirm);
}

void DocumentPage::ue_zt()
{
    dw::DataStore *header = m_header->dataStore();
    const int row = std::max(1, m_header->getRow());
    const bool any = header->rowCount() > 0;
    const bool confirmed = any && header->getItemNumber(row, QStringLiteral("fdb_sx")) == Decimal(1);
    ui::MenuItem *modify = m_sheet->item("m_operation_modify");
    const bool ticked = modify && modify->checked();
    m_sheet->enable("m_operation_save", false);
    buttonsOn(false, false);
    if (!confirmed && any) {
        const bool stored = !header->getItemString(row, m_rules.key).trimmed().isEmpty();
        m_sheet->enable("m_operation_modify", stored);
        m_sheet->enable("m_operation_del", stored);
        if (m_rules.stateAccepts && m_sheet->idw_tab)
            m_sheet->idw_tab->acceptText();
        if (header->modifiedCount() > 0 || m_lines->dataStore()->modifiedCount() > 0) {
            m_sheet->enable("m_operation_save", true);
            if (stored) {
                if (!ticked)
                    m_sheet->setModify(true);
                return;
            }
            // Never stored: typed on as it was begun, with 修改数据 neither ticked nor to be clicked,
            // and nothing to confirm yet.
            m_sheet->dropEditFlag();
            m_header->setReadOnly(false);
            m_lines->setReadOnly(false);
            buttonsOn(true, false);
            return;
        }
    } else {
        m_sheet->enable("m_operation_modify", false);
        m_sheet->enable("m_operation_del", false);
    }
    if (ticked)
        m_sheet->setModify(false);
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
}

void DocumentPage::finalState()
{
    m_sheet->enable("m_operation_modify", false);
    m_sheet->enable("m_operation_del", false);
    m_sheet->enable("m_operation_save", m_header->dataStore()->modifiedCount() > 0 && shownKey().isEmpty());
}

int DocumentPage::finalSaveRow(const QString &noLines)
{
    m_header->acceptText();
    m_lines->acceptText();
    dw::DataStore *header = m_header->dataStore();
    dw::DataStore *lines = m_lines->dataStore();
    if (header->modifiedCount() == 0 && lines->modifiedCount() == 0 && lines->deletedCount() == 0)
        return 0;
    if (!noLines.isEmpty() && lines->rowCount() == 0) {
        refuse(noLines, nullptr, 0, QString());
        return 0;
    }
    if (!f_check_required(m_header)) {
        setSaveResult(3);
        return 0;
    }
    const int row = m_header->getRow();
    if (row < 1)
        return 0;
    // Once stored it is in stock: a second save would post it again.
    if (!isNewRow(header, row) || !shownKey().isEmpty()) {
        refuse(QStringLiteral("单据已入库，不能再修改！"), nullptr, 0, QString());
        return 0;
    }
    return row;
}

void DocumentPage::storedFinal(int row)
{
    m_header->dataStore()->resetUpdate();
    m_lines->dataStore()->resetUpdate();
    ui::beep();
    setSaveResult(0);
    buttonsOn(false, false);
    dw::DataStore *list = m_list->dataStore();
    m_header->dataStore()->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
    list->resetUpdate();
    m_list->scrollToRow(list->rowCount());
    // The list's row change shows the document again as stored.
    if (m_list->getRow() == list->rowCount())
        chooseRow(list->rowCount());
    else
        m_list->setRow(list->rowCount());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        m_sheet->enable(n, false);
    m_sheet->setModify(false);
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
}

void DocumentPage::ue_ztjc()
{
    if (m_header->rowCount() == 0) {
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_lines})
            dw->setTransObject(&sqlca());
        m_header->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            m_sheet->enable(n, false);
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_lines})
            dw->setReadOnly(true);
    }
    ue_zt();
}

void DocumentPage::startNew()
{
    // Lines typed under an unchanged header are changes too.
    if (hasChanges() && !saveChangesFirst(m_header))
        return;
    m_header->reset();
    m_lines->reset();
    const int row = m_header->insertRow(0);
    m_header->scrollToRow(row);
    m_header->setRow(row);
    m_header->setReadOnly(false);
    m_lines->setReadOnly(false);
    buttonsOn(true, false);
    m_header->setFocus();
    m_header->setColumn(m_rules.number);
    if (m_rules.proposesNumber)
        m_header->setItem(row, m_rules.date, f_getsysdate());
    m_sheet->enable("m_operation_modify", false);
    m_sheet->enable("m_operation_del", false);
    if (m_rules.proposesNumber)
        m_header->setItem(row, m_rules.number, proposeNumber());
    started();
}

QString DocumentPage::proposeNumber() const
{
    const QDateTime today = f_getsysdate();
    if (today.isNull())
        return QString();
    const QString prefix = m_rules.numberPrefix + today.toString(QStringLiteral("yyyyMM"));
    // The numbers are text the operator may have changed: the last three characters of each count.
    const QVariant highest = sqlca().selectValue(
        QStringLiteral("select max(substr(rtrim(%1), length(rtrim(%1)) - 2, 3)) from %2 where substr(%1, 1, 8) = ?")
            .arg(m_rules.number, m_rules.headerTable),
        {prefix});
    if (sqlca().SQLCode != 0)
        return QString();
    const QString tail = highest.isNull() ? QString() : highest.toString().trimmed();
    if (tail.isEmpty())
        return prefix + QStringLiteral("001");
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const int last = digits.match(tail).hasMatch() ? tail.right(3).toInt() : 0;
    return prefix + QString::number(last + 1).rightJustified(3, QLatin1Char('0'));
}

void DocumentPage::editing(bool on)
{
    m_lines->setReadOnly(!on);
    buttonsOn(on, on || (m_rules.confirmKeptOnEditOff && m_confirm && m_confirm->isEnabled()));
}

void DocumentPage::refresh()
{
    if (leaveRow() != 0)
        return;
    m_list->setRedraw(false);
    if (m_rules.listCondition.isEmpty())
        m_list->retrieve();
    else
        f_setwhere(m_list, m_rules.listCondition);
    m_list->setRedraw(true);
    // A header that lost its row shows the list's first document; with nothing listed the header
    // follows no row, and a document typed there goes with the refresh.
    if (m_list->rowCount() == 0) {
        m_header->reset();
        m_lines->reset();
        m_header->insertRow(0);
        ue_zt();
    } else if (m_header->rowCount() == 0) {
        chooseRow(1);
    }
}

void DocumentPage::query()
{
    ui::str_result_column parm;
    parm.adw_result = m_list;
    parm.adw_column = m_header;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), m_sheet);
}

void DocumentPage::headerLoaded(int rows)
{
    // The lines follow first, so the state is that of the receipt now shown.
    if (rows > 0) {
        f_setwhere(m_lines, m_rules.key + QStringLiteral(" = ?"),
                   {m_header->dataStore()->getItemString(std::max(1, m_header->getRow()), m_rules.key)});
    } else {
        m_lines->reset();
    }
    ue_zt();
    if (rows > 0)
        shown();
}


int DocumentPage::storedConfirmation(const QString &key) const
{
    const QVariant v = sqlca().selectValue(QStringLiteral("select fdb_sx from %1 where %2 = ?").arg(m_rules.headerTable, m_rules.key), {key});
    if (sqlca().SQLCode != 0 && sqlca().SQLCode != 100)
        return -1;
    return Decimal::fromVariant(v).value_or(Decimal(0)) == Decimal(1) ? 1 : 0;
}

void DocumentPage::refuse(const QString &text, ui::DwControl *where, int row, const QString &column)
{
    ui::messageBox(gs_ts, text);
    if (where) {
        where->setFocus();
        if (row > 0) {
            where->scrollToRow(row);
            where->setRow(row);
        }
        where->setColumn(column);
    }
    setSaveResult(3);
}

void DocumentPage::save()
{
    m_header->acceptText();
    m_lines->acceptText();
    dw::DataStore *header = m_header->dataStore();
    dw::DataStore *lines = m_lines->dataStore();
    if (header->modifiedCount() == 0 && lines->modifiedCount() == 0 && lines->deletedCount() == 0)
        return;
    const int row = m_header->getRow();
    if (row < 1)
        return;
    if (lines->rowCount() == 0)
        return refuse(m_rules.noLines, nullptr, 0, QString());
    if (!f_check_required(m_header))
        return setSaveResult(3);
    const bool isNew = isNewRow(header, row);
    const QString number = header->getItemString(row, m_rules.number).trimmed();
    if (number.isEmpty())
        return refuse(m_rules.noNumber, m_header, 0, m_rules.number);

    // What refused the save, told once its transaction has ended.
    struct Refusal { QString text; ui::DwControl *where = nullptr; int row = 0; QString column; };
    Refusal refusal;
    CodesUsedUp usedUp;
    const QString storedKey = header->getItemString(row, m_rules.key);
    auto attempt = [&]() -> bool {
        refusal = Refusal();
        if (!isNew) {
            const int confirmed = storedConfirmation(storedKey);
            if (confirmed != 0) {
                if (confirmed == 1)
                    refusal.text = kFinal;
                return false;
            }
        }
        QString countSql = QStringLiteral("select count(%1) from %2 where %3 = ? and %4 = ?")
                               .arg(m_rules.key, m_rules.headerTable, m_rules.number, m_rules.kindColumn);
        QVariantList countArgs{number, m_rules.kind};
        if (!isNew) {
            countSql += QStringLiteral(" and %1 <> ?").arg(m_rules.key);
            countArgs << storedKey;
        }
        const QVariant n = sqlca().selectValue(countSql, countArgs);
        if (sqlca().SQLCode != 0)
            return false;
        if (Decimal::fromVariant(n).value_or(Decimal(0)) > Decimal(0)) {
            refusal = {m_rules.duplicateNumber, m_header, 0, m_rules.number};
            return false;
        }
        const int noMaterial = lines->find(QStringLiteral("IsNull(fds_clbh) OR fds_clbh = ''"), 1, lines->rowCount());
        if (noMaterial > 0) {
            refusal = {QStringLiteral("请选择材料！"), m_lines, noMaterial, QStringLiteral("fds_clbh")};
            return false;
        }
        const int noQuantity = lines->find(m_rules.noQuantity, 1, lines->rowCount());
        if (noQuantity > 0) {
            refusal = {QStringLiteral("请输入数量！"), m_lines, noQuantity, QStringLiteral("fdn_sl")};
            return false;
        }
        QString key = storedKey;
        if (isNew) {
            key = nextCode(sqlca(),
                           prefixedSequence(m_rules.headerTable, m_rules.key, m_rules.kind + gs_ywdbm, 5,
                                            QStringLiteral("单据编码已用完，不能再增加单据！")),
                           usedUp);
            if (key.isNull())
                return false;
            header->setItem(row, m_rules.key, key);
            header->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        header->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        refusal.text = refusedInSave();
        if (!refusal.text.isEmpty())
            return false;
        QList<int> added;
        for (int r = 1; r <= lines->rowCount(); ++r) {
            if (isNewRow(lines, r))
                added << r;
            else if (lines->getItemStatus(r, 0) == dw::ItemStatus::DataModified)
                lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        }
        // New lines continue after the highest line code stored, deleted lines included.
        if (!added.isEmpty()) {
            const QStringList codes = next_codes(sqlca(),
                                                 prefixedSequence(m_rules.linesTable, QStringLiteral("fds_mxbm"), key, 3,
                                                                  QStringLiteral("一张单据不能超过999行！")),
                                                 int(added.size()), usedUp);
            if (codes.isEmpty())
                return false;
            for (int i = 0; i < added.size(); ++i) {
                const int r = added[i];
                lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                lines->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                lines->setItem(r, m_rules.key, key);
                lines->setItem(r, m_rules.kindColumn, m_rules.kind);
                lines->setItem(r, QStringLiteral("fds_mxbm"), codes[i]);
            }
        }
        return header->update(true, false) == 1 && lines->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        // A new receipt stays a receipt never stored: the next save draws its key again.
        if (isNew)
            header->setItem(row, m_rules.key, QVariant());
        if (!refusal.text.isEmpty())
            return refuse(refusal.text, refusal.where, refusal.row, refusal.column);
        if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败"));
        return setSaveResult(3);
    }
    header->resetUpdate();
    lines->resetUpdate();
    ui::beep();
    setSaveResult(0);
    dw::DataStore *list = m_list->dataStore();
    if (isNew) {
        header->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        dw::DataStore *suppliers = nullptr;
        if (list->getChild(QStringLiteral("fds_gysbm"), suppliers) == 1 && suppliers) {
            suppliers->setTransObject(&sqlca());
            suppliers->retrieve();
        }
        m_list->scrollToRow(list->rowCount());
        // The list's row change loads the receipt again as stored.
        if (m_list->getRow() == list->rowCount())
            chooseRow(list->rowCount());
        else
            m_list->setRow(list->rowCount());
    } else if (m_list->getRow() > 0) {
        m_list->reselectRow(m_list->getRow());
    }
    m_sheet->enable("m_operation_modify", true);
    m_sheet->enable("m_operation_del", true);
    m_sheet->enable("m_operation_save", false);
    m_sheet->setModify(false);
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
    // Stored and open: it may be confirmed now.
    buttonsOn(false, true);
}

QString DocumentPage::shownKey() const
{
    const int row = m_header->getRow();
    return row < 1 ? QString() : m_header->dataStore()->getItemString(row, m_rules.key).trimmed();
}

void DocumentPage::remove()
{
    // A receipt never stored has nothing to delete.
    const QString key = shownKey();
    if (key.isEmpty())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    bool final = false;
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        final = false;
        const int confirmed = storedConfirmation(key);
        if (confirmed != 0) {
            final = confirmed == 1;
            return false;
        }
        return sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(m_rules.headerTable, m_rules.key), {key}) == 0
               && sqlca().execute(QStringLiteral("delete from %1 where %2 = ?").arg(m_rules.linesTable, m_rules.key), {key}) == 0;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, final ? kFinal : QStringLiteral("删除失败"));
        return;
    }
    // The receipt is gone: the header shows none of it.
    m_header->reset();
    m_lines->reset();
    dw::DataStore *list = m_list->dataStore();
    for (int r = 1; r <= list->rowCount(); ++r) {
        if (list->getItemString(r, m_rules.key) != key)
            continue;
        list->rowsDiscard(r, r, dw::Buffer::Primary);
        break;
    }
    if (list->rowCount() > 0) {
        m_list->setRow(1);
        chooseRow(1);
    } else {
        m_header->insertRow(0);
        ue_zt();
    }
    ui::beep();
}

void DocumentPage::confirm()
{
    const QString key = shownKey();
    if (key.isEmpty())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("确定后将不能再修改数据，你确认吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    QString refusal;
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        refusal.clear();
        if (!confirmAllowed(key, refusal))
            return false;
        // A receipt deleted meanwhile is not confirmed.
        if (sqlca().execute(QStringLiteral("update %1 set fdb_sx = 1 where %2 = ?").arg(m_rules.headerTable, m_rules.key), {key}) != 0)
            return false;
        if (sqlca().SQLNRows == 0) {
            sqlca().SQLCode = -1;
            return false;
        }
        return sqlca().execute(QStringLiteral("update %1 set fdb_sx = 1 where %2 = ?").arg(m_rules.linesTable, m_rules.key), {key}) == 0;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, refusal.isEmpty() ? m_rules.confirmFailed : refusal);
        return;
    }
    // The header and lines as stored now; the state follows them.
    load(key);
    if (m_list->getRow() > 0)
        m_list->reselectRow(m_list->getRow());
    ui::beep();
}


std::optional<gstru_cs> DocumentPage::pickMaterial(const gstru_cs &parm) const
{
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_wl_clxz"), QVariant::fromValue(parm), m_sheet);
    if (message().StringParm == QLatin1String("ggg") || !message().PowerObjectParm.canConvert<gstru_cs>())
        return std::nullopt;
    gstru_cs picked = message().PowerObjectParm.value<gstru_cs>();
    message().PowerObjectParm = QVariant();
    return picked;
}

namespace {

// Enter on the button it watches acts as a click; other keys go on as they would.
class EnterClicks : public QObject {
public:
    explicit EnterClicks(ui::CommandButton *button) : QObject(button), m_button(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ui::CommandButton *m_button;
};

} // namespace

void DocumentPage::clickOnEnter(ui::CommandButton *add)
{
    new EnterClicks(add);
}

std::optional<gstru_cs> DocumentPage::pickOntoLine(const QString &mode, bool addLine)
{
    if (!addLine && m_lines->getRow() < 1)
        return std::nullopt;
    gstru_cs parm;
    parm.s[1] = mode;
    parm.s[2] = QString();
    std::optional<gstru_cs> picked = pickMaterial(parm);
    if (picked && addLine)
        appendLine();
    return picked;
}

void DocumentPage::setMaterial(int row, const gstru_cs &picked)
{
    const char *columns[] = {"fds_clbh", "fds_clmc", "fds_gg", "fds_xh", "fds_dw"};
    for (int i = 0; i < 5; ++i)
        m_lines->dataStore()->setItem(row, QString::fromLatin1(columns[i]), picked.s.value(i + 1));
    materialsKnown();
}

void DocumentPage::materialsKnown()
{
    // The lines show a material's number through the catalogue's list, read once: a material added
    // since would show its internal code.
    dw::DataStore *lines = m_lines->dataStore();
    dw::DataStore *catalogue = nullptr;
    if (lines->getChild(QStringLiteral("fds_clbh"), catalogue) != 1 || !catalogue)
        return;
    // Each line's material as the list shows it, by the list's own table of its codes; only a code
    // not found so has the whole list gone through, codes compared trimmed.
    const int code = catalogue->columnNumber(QStringLiteral("fds_clbm"));
    std::optional<QSet<QString>> known;
    for (int r = 1; r <= lines->rowCount(); ++r) {
        const QString material = lines->getItemString(r, QStringLiteral("fds_clbh")).trimmed();
        if (material.isEmpty() || catalogue->firstRowOf(code, material) > 0)
            continue;
        if (!known) {
            known.emplace();
            for (int c = 1; c <= catalogue->rowCount(); ++c)
                known->insert(catalogue->getItemString(c, code).trimmed());
        }
        if (!known->contains(material)) {
            f_dddwretrieve(m_lines, QStringLiteral("fds_clbh"));
            m_lines->viewport()->update();
            return;
        }
    }
}

int DocumentPage::appendLine()
{
    const int row = m_lines->insertRow(0);
    m_lines->scrollToRow(row);
    m_lines->setRow(row);
    m_lines->setFocus();
    return row;
}

void DocumentPage::deleteLine()
{
    if (m_lines->getRow() < 1)
        return;
    m_lines->deleteRow(m_lines->getRow());
    recompute(0);
    m_sheet->enable("m_operation_save", true);
}

void DocumentPage::recompute(int row)
{
    dw::DataStore *lines = m_lines->dataStore();
    if (row > 0)
        lines->setItem(row, kJe, (lines->getItemNumber(row, kSl) * lines->getItemNumber(row, kDj)).round(2));
    Decimal quantity(0), amount(0);
    QStringList names;
    for (int r = 1; r <= lines->rowCount(); ++r) {
        quantity += lines->getItemNumber(r, kSl);
        amount += lines->getItemNumber(r, kJe);
        names << lines->getItemString(r, QStringLiteral("fds_clmc"));
    }
    const int at = m_header->getRow();
    if (at < 1 || !m_rules.headerTotals)
        return;
    dw::DataStore *header = m_header->dataStore();
    header->setItem(at, kSl, quantity);
    header->setItem(at, kJe, amount);
    if (!m_rules.namesColumn.isEmpty())
        header->setItem(at, m_rules.namesColumn, names.join(QLatin1Char(',')).left(255));
}

void DocumentPage::chooseRow(int row)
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
    // The document shown is only looked at: the edit flag clears with the tick, so the next 修改数据 opens it.
    m_sheet->dropEditFlag();
    load(m_list->dataStore()->getItemString(row, m_rules.key));
}

void DocumentPage::load(const QString &key)
{
    f_setwhere(m_header, m_rules.key + QStringLiteral(" = ?"), {key});
}

} // namespace vq
