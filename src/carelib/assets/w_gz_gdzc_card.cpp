// The asset card: a new card, its state check, the lock of a sold or scrapped asset, the pages it
// opens, its retrieval and refresh, and its save with the numbering.
#include "carelib/assets/w_gz_gdzc.h"

#include "carelib/common/care_checks.h"
#include "carelib/common/care_ties.h"
#include "carelib/common/stamp_new_row.h"
#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/ties.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// The card's drop-downs, in the order the first save reads them again.
const char *const kDropDowns[] = {"fds_zclb", "fds_zjfs", "fds_zjff", "fds_syqk", "fds_sybm"};

} // namespace

void w_gz_gdzc::cardHandlers()
{
    dw_2->declare(QStringLiteral("ue_zt"));
    dw_2->declare(QStringLiteral("ue_cs"));
    dw_2->on(QStringLiteral("ue_zt"), [this](const QVariantList &a) { ue_zt(a.value(0).toBool()); });
    dw_2->on(QStringLiteral("ue_cs"), [this](const QVariantList &a) { ue_cs(a.value(0).value<ui::DwControl *>()); });
    dw_2->on(QStringLiteral("ue_action_new"), [this] { newCard(); });
    dw_2->on(QStringLiteral("ue_ztjc"), [this] { cardCheck(); });
    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { cardRetrieved(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("ue_action_save"), [this] { saveCard(); });
    dw_2->on(QStringLiteral("ue_action_refresh"), [this] { refreshCards(); });
    dw_2->on(QStringLiteral("ue_action_del"), [this] { deleteCard(); });
    dw_2->on(QStringLiteral("ue_action_query"), [this] { queryCards(); });
    editFeedback(dw_2);
    dw_2->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        dictionaryButton(a.value(0).toInt(), a.value(2).toString());
        return 0;
    });
}

void w_gz_gdzc::dictionaryButton(int row, const QString &button)
{
    // Only a new card or one in edit mode takes an entry.
    if (row == 0 || dw_2->readOnly())
        return;
    const QString type = dw_2->objectProperty(button, QStringLiteral("tag"));
    if (type.isEmpty() || button.size() <= 2)
        return;
    const QString column = button.mid(2);
    gstru_cs parm;
    parm.s[1] = type;
    parm.s[3] = column;
    parm.dw[1] = dw_2;
    parm.dwc[1] = service::childOf(dw_2, column.toLatin1().constData());
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
}

void w_gz_gdzc::newCard()
{
    // The text still in the field counts as typed; a refused one stops here, unasked.
    if (!acceptTyping({idw_tab}))
        return;
    // Rows typed on the record pages are the shown asset's: asked about with the card before it goes.
    if (recordPagesPending()) {
        if (askPending() != 0)
            return;
    } else if (dw_2->dataStore()->modifiedCount() != 0 && !saveChangesFirst(dw_2)) {
        return;
    }
    dw_2->reset();
    const int row = dw_2->insertRow(0);
    dw_2->scrollToRow(row);
    dw_2->setRow(row);
    dw_2->setReadOnly(false);
    dw_2->setFocus();
    dw_2->setColumn(QStringLiteral("fds_zckh"));
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
    ue_zt(false);
}

void w_gz_gdzc::cardCheck()
{
    dw::DataStore *ds = dw_2->dataStore();
    if (ds->rowCount() == 0) {
        dw_2->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        enable("m_operation_add", true);
        setModify(false);
        dw_2->setReadOnly(true);
        dw_1->setReadOnly(true);
        dw_dj->setReadOnly(true);
        return;
    }
    const int row = std::max(1, dw_2->getRow());
    if (ds->getItemString(row, QStringLiteral("fds_zcbm")).trimmed().isEmpty()) {
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        setModify(false);
        dw_2->setReadOnly(true);
    } else {
        enable("m_operation_modify", true);
        enable("m_operation_del", true);
        const bool changed = ds->modifiedCount() > 0;
        enable("m_operation_save", changed);
        setModify(changed);
        dw_2->setReadOnly(!changed);
    }
    enable("m_operation_add", true);
    ue_cs(dw_2);
}

void w_gz_gdzc::ue_cs(ui::DwControl *adw)
{
    const int row = dw_2->getRow();
    if (row < 1 || !adw)
        return;
    const QString code = dw_2->dataStore()->getItemString(row, QStringLiteral("fds_zcbm"));
    enable("m_operation_add", true);
    // The stored dates decide, not the row: a sale typed and not yet saved locks nothing.
    const QVariant sold = sqlca().selectValue(QStringLiteral("select fdd_csrq from tb_zl_gdzcb where fds_zcbm = ?"), {code});
    const QVariant scrapped = sold.isNull()
        ? sqlca().selectValue(QStringLiteral("select fdd_bfqlrq from tb_zl_gdzcb where fds_zcbm = ?"), {code})
        : QVariant();
    if (sold.isNull() && scrapped.isNull())
        return;
    if (ii_tab != 1)
        enable("m_operation_add", false);
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
    setModify(false);
    adw->setReadOnly(true);
}

void w_gz_gdzc::cardRetrieved(int rows)
{
    dw::DataStore *ds = dw_2->dataStore();
    if (rows > 0) {
        ue_zt(true);
        const int row = std::max(1, dw_2->getRow());
        const bool locked = !ds->getItem(row, QStringLiteral("fdd_csrq")).isNull()
            || !ds->getItem(row, QStringLiteral("fdd_bfqlrq")).isNull();
        enable("m_operation_modify", !locked);
        enable("m_operation_del", !locked);
    } else {
        dw_2->insertRow(0);
        ue_zt(false);
        enable("m_operation_modify", false);
        enable("m_operation_del", false);
    }
    enable("m_operation_save", false);
    dw_2->setReadOnly(true);
}

void w_gz_gdzc::refreshCards()
{
    // The first card read shows another asset: the card's and the record pages' typing is asked about.
    if (askPending() != 0)
        return;
    // The grid keeps a query's condition; the list follows it, and its first row loads the card.
    dw_dj->retrieve();
    // The list is filled, not retrieved: its category names are read here.
    f_dddwretrieve(dw_1, QStringLiteral("fds_zclb"));
    mirrorList();
    // Nothing listed: a card typed goes with the refresh.
    if (dw_1->rowCount() == 0) {
        dw_2->reset();
        cardRetrieved(0);
    }
}

std::optional<bool> w_gz_gdzc::cardNumberTaken(int row)
{
    dw::DataStore *ds = dw_2->dataStore();
    const QVariant n = sqlca().selectValue(
        QStringLiteral("select count(*) from tb_zl_gdzcb where fds_zckh = ? and fds_zcbm <> ?"),
        {ds->getItemString(row, QStringLiteral("fds_zckh")).trimmed(), ds->getItemString(row, QStringLiteral("fds_zcbm"))});
    if (sqlca().SQLCode == -1)
        return std::nullopt;
    return n.toLongLong() > 0;
}

bool w_gz_gdzc::cardNumberStillFree(int row, bool &duplicate)
{
    const std::optional<bool> taken = cardNumberTaken(row);
    duplicate = taken.value_or(false);
    return taken && !*taken;
}

void w_gz_gdzc::refuseOnCard(const QString &text, const char *column)
{
    say(text);
    dw_2->setFocus();
    dw_2->setColumn(QString::fromLatin1(column));
    setSaveResult(3);
}

bool w_gz_gdzc::checkCard(int row)
{
    dw::DataStore *ds = dw_2->dataStore();
    if (!f_check_required(dw_2)) {
        setSaveResult(3);
        return false;
    }
    if (ds->getItemString(row, QStringLiteral("fds_zckh")).trimmed().isEmpty()) {
        refuseOnCard(QStringLiteral("请输入资产卡号!"), "fds_zckh");
        return false;
    }
    if (cardNumberTaken(row).value_or(false)) {
        refuseOnCard(QStringLiteral("资产卡号重复，请修改！"), "fds_zckh");
        return false;
    }
    if (ds->getItemString(row, QStringLiteral("fds_zcmc")).trimmed().isEmpty()) {
        refuseOnCard(QStringLiteral("请输入资产名称!"), "fds_zcmc");
        return false;
    }
    return true;
}

void w_gz_gdzc::saveCard()
{
    dw::DataStore *ds = dw_2->dataStore();
    dw_2->acceptText();
    const int row = dw_2->getRow();
    if (row < 1 || ds->modifiedCount() == 0)
        return;
    if (!checkCard(row))
        return;

    const bool isNew = ds->isRowNew(row);
    CodesUsedUp usedUp;
    bool duplicate = false;
    auto save = [&]() -> bool {
        // Again inside the transaction: another workstation may have stored the number meanwhile.
        if (!cardNumberStillFree(row, duplicate))
            return false;
        if (isNew && !care::stampNewRow(ds, row, QStringLiteral("tb_zl_gdzcb"), QStringLiteral("fds_zcbm"), 5,
                                        QStringLiteral("资产编码已用完，不能再增加资产！"), usedUp))
            return false;
        return ds->update(true, false) == 1;
    };
    const int rc = storeRetrying(save);
    if (rc != 0) {
        if (isNew)
            ds->setItem(row, QStringLiteral("fds_zcbm"), QVariant());
        if (duplicate)
            return refuseOnCard(QStringLiteral("资产卡号重复，请修改！"), "fds_zckh");
        if (!usedUp.tell())
            say(QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return;
    }
    setSaveResult(0);
    ui::beep();
    if (isNew) {
        dw::DataStore *list = dw_1->dataStore();
        const int at = list->insertRow(0);
        for (const char *c : {"fds_zcbh", "fds_zcmc", "fds_zclb", "fds_zckh", "fds_zcbm"})
            list->setItem(at, QString::fromLatin1(c), ds->getItem(row, QString::fromLatin1(c)));
        list->resetUpdate();
        ds->rowsCopy(row, row, dw::Buffer::Primary, dw_dj->dataStore(), dw_dj->rowCount() + 1, dw::Buffer::Primary);
        dw_dj->dataStore()->resetUpdate();
        for (const char *c : kDropDowns)
            f_dddwretrieve(dw_2, QString::fromLatin1(c));
        ds->resetUpdate();
        // The list's row change finds nothing pending and loads the card just saved.
        dw_1->scrollToRow(at);
        dw_1->setRow(at);
        ue_zt(true);
    } else {
        ds->resetUpdate();
        if (dw_1->getRow() > 0)
            dw_1->reselectRow(dw_1->getRow());
        if (dw_dj->getRow() > 0)
            dw_dj->reselectRow(dw_dj->getRow());
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    dw_2->setReadOnly(true);
}

void w_gz_gdzc::deleteCard()
{
    dw::DataStore *ds = dw_2->dataStore();
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, QStringLiteral("fds_zcbm"));
    // Counted before the question and again inside the delete's transaction, so that an overhaul
    // saved meanwhile at another workstation is never deleted with the asset.
    // The refusal's text, empty when nothing stands in the way.
    auto blocked = [&code]() -> QString {
        const auto overhauls = care::countOf(QStringLiteral("select count(*) from tb_zl_zcdxjl where trim(fds_zcbm) = trim(?)"), {code});
        if (!overhauls)
            return QStringLiteral("删除失败");
        if (*overhauls > 0)
            return QStringLiteral("该资产有大修记录,不能删除!");
        return {};
    };
    const bool stored = !ds->isRowNew(row) && !code.trimmed().isEmpty();
    if (stored) {
        const QString refusal = blocked();
        if (!refusal.isEmpty())
            return say(refusal);
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (stored) {
        // The card locked before the recount: a record being saved under it meets the lock, and of
        // the two one runs again and sees the other. Told once the transaction has ended: a box
        // must not stand while it holds its locks.
        // The transfer records outlive the card; an overhaul keeps it.
        const QStringList deletes = takenWith(QStringLiteral("tb_zl_gdzcb")) << QStringLiteral("delete from tb_zl_gdzcb where fds_zcbm = ?");
        QString refusal;
        if (care::deleteGuarded(care::assetCard(code), blocked, deletes, {code}, refusal) != 0)
            return say(refusal.isEmpty() ? QStringLiteral("删除失败") : refusal);
    }
    ds->resetUpdate();
    for (ui::DwControl *page : {static_cast<ui::DwControl *>(dw_dx), static_cast<ui::DwControl *>(dw_zy),
                                static_cast<ui::DwControl *>(dw_ty), static_cast<ui::DwControl *>(dw_bd),
                                static_cast<ui::DwControl *>(dw_fs)})
        page->reset();
    int at = 0;
    for (int r = 1; stored && r <= dw_1->rowCount() && at == 0; ++r)
        if (dw_1->dataStore()->getItemString(r, QStringLiteral("fds_zcbm")) == code)
            at = r;
    if (at > 0) {
        // Row n of the grid is row n of the list; neither is saved, they only mirror the cards.
        dw_dj->deleteRow(at);
        dw_dj->dataStore()->resetUpdate();
        dw_1->deleteRow(at);
        dw_1->dataStore()->resetUpdate();
    }
    if (dw_1->rowCount() == 0) {
        dw_2->reset();
        dw_2->insertRow(0);
        ue_zt(false);
        cardCheck();
    } else if (!stored) {
        // A card never saved leaves the list as it was: the list's asset comes back.
        loadAsset(std::max(1, dw_1->getRow()));
    }
    ui::beep();
}

} // namespace vq
