// The transfer, suspension, value-change and attached-equipment pages: one family of pages, each
// listing the current asset's records of its own table, numbering new ones under the asset's code
// and storing them; none of them touches the card. The pages differ only in the values of their
// variant below.
#include "carelib/assets/w_gz_gdzc.h"

#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"

#include <span>

namespace vq {

namespace {

// A row the save refuses while any row of the page matches `expression`, stored rows included.
struct ChangeCheck {
    const char *expression;
    const char *column;
    const char *message;
};

const ChangeCheck kTransferChecks[] = {
    {"fds_cfdd = '' OR isNull(fds_cfdd) ", "fds_cfdd", "请输入存放地点!"},
};
const ChangeCheck kSuspensionChecks[] = {
    {"fds_tyyy = '' OR isNull(fds_tyyy) ", "fds_tyyy", "请输入停用原因!"},
};
// The amounts are compared as stored: an empty one matches neither and passes.
const ChangeCheck kValueChecks[] = {
    {"fds_bdfs = '' OR isNull(fds_bdfs) ", "fds_bdfs", "请输入变动方式!"},
    {"fdn_bdje = 0", "fdn_bdje", "请输入变动金额!"},
    {"fdn_bdhje <= 0 ", "fdn_bdhje", "请输入变动后金额!"},
};
const ChangeCheck kEquipmentChecks[] = {
    {"fds_sbmc = '' OR isNull(fds_sbmc) ", "fds_sbmc", "请输入设备名称!"},
    {"fdn_sl <= 0 or isnull(fdn_sl)", "fdn_sl", "请输入数量!"},
    {"fdn_je <= 0 or isnull(fdn_je)", "fdn_je", "请输入金额!"},
};

} // namespace

struct w_gz_gdzc::ChangeVariant {
    const char *table;
    const char *key;           // the record code: the asset code and two digits
    const char *first;         // the column a new row starts in
    const char *dated;         // takes the server's date on a new row; null: a new row stays untouched
    bool required;             // the layout's required columns are checked first
    std::span<const ChangeCheck> checks;
    const char *fullMessage;   // the asset's 99 codes are taken
    bool raiseModifyOnRead;    // a retrieval with rows raises 修改数据's toolbar button
    bool editOffOnRead;        // a retrieval leaves edit mode
    bool addOnCheck;           // the page's check turns 增加记录 on first
    bool blankRowsUnsaved;     // rows never typed into keep the page in edit mode
    bool checkOpensForEdit;    // with unsaved rows the check makes the page editable itself
};

namespace {

const w_gz_gdzc::ChangeVariant kTransfer{"tb_zl_zczyjl", "fds_zybm", "fdd_zyrq", "fdd_zyrq", true, kTransferChecks,
                                         "该资产的内部转移记录已满，不能再增加！", true, true, false, false, true};
const w_gz_gdzc::ChangeVariant kSuspension{"tb_zl_zctyjlb", "fds_tybm", "fds_tyyy", "fdd_tyrq", true, kSuspensionChecks,
                                           "该资产的停用记录已满，不能再增加！", true, true, true, false, false};
const w_gz_gdzc::ChangeVariant kValueChange{"tb_zl_zcyjbd", "fds_bdbm", "fdd_bdrq", "fdd_bdrq", true, kValueChecks,
                                            "该资产的原价变动记录已满，不能再增加！", false, true, true, false, false};
const w_gz_gdzc::ChangeVariant kEquipment{"tb_zl_zcfssb", "fds_sbbm", "fds_sbmc", nullptr, false, kEquipmentChecks,
                                          "该资产的附属设备已满，不能再增加！", true, false, false, true, false};

} // namespace

void w_gz_gdzc::changeHandlers()
{
    const std::pair<uo_datawindow *, const ChangeVariant *> pages[] = {
        {dw_zy, &kTransfer}, {dw_ty, &kSuspension}, {dw_bd, &kValueChange}, {dw_fs, &kEquipment}};
    for (auto [page, variant] : pages) {
        const ChangeVariant &v = *variant;
        page->replace(QStringLiteral("ue_ztjc"), [this, page, &v] { changeCheck(page, v); });
        page->on(QStringLiteral("retrieveend"), [this, page, &v](const QVariantList &a) { changesRetrieved(page, v, a.value(0).toInt()); });
        page->on(QStringLiteral("ue_action_new"), [this, page, &v] { newChange(page, v); });
        page->on(QStringLiteral("ue_action_save"), [this, page, &v] { saveChanges(page, v); });
        page->on(QStringLiteral("ue_action_del"), [this, page, &v] { deleteChange(page, v); });
        page->on(QStringLiteral("ue_action_refresh"), [this, page] {
            if (typedWorkFirst({page}, QStringLiteral("数据已更改,是否保存?")))
                readChanges(page);
        });
        page->on(QStringLiteral("clicked"), [page](const QVariantList &a) {
            if (a.value(2).toInt() != 0)
                page->setRow(a.value(2).toInt());
            return 0;
        });
        editFeedback(page);
    }
}

void w_gz_gdzc::readChanges(uo_datawindow *page)
{
    const QString asset = assetOnCard();
    m_changesOf[page] = asset;
    f_setwhere(page, QStringLiteral("fds_zcbm = ?"), {asset});
}

void w_gz_gdzc::changeCheck(uo_datawindow *page, const ChangeVariant &v)
{
    if (v.addOnCheck)
        enable("m_operation_add", true);
    dw::DataStore *ds = page->dataStore();
    const QString asset = assetOnCard();
    bool own = false, other = false;
    rowsHeld(page, asset, own, other);
    // Rows added and not saved belong to the asset they were added for: on another asset's card
    // the page reads that asset's records, as it does over another asset's stored rows, so that
    // it never shows them as this asset's nor a save stores them under it.
    const bool addedForAnother = m_changesOf.value(page) != asset;
    if (ds->rowCount() < 1 || (!own && other) || addedForAnother) {
        readChanges(page);
        return;
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    const bool unsaved = ds->modifiedCount() > 0 || (v.blankRowsUnsaved && !own && !other);
    if (!unsaved) {
        enable("m_operation_save", false);
        setModify(false);
        page->setReadOnly(true);
    } else if (v.checkOpensForEdit) {
        setModify(true);
        enable("m_operation_save", true);
        page->setReadOnly(false);
    } else {
        enable("m_operation_save", true);
        setModify(true);
    }
    ue_cs(page);
}

void w_gz_gdzc::changesRetrieved(uo_datawindow *page, const ChangeVariant &v, int rows)
{
    // 增加记录 is the card's to set (ue_cs), which turns it on for every asset it does not lock.
    enable("m_operation_save", false);
    enable("m_operation_modify", rows > 0);
    enable("m_operation_del", rows > 0);
    if (rows > 0 && v.raiseModifyOnRead)
        if (ui::MenuItem *modify = item("m_operation_modify"))
            modify->setToolbarItemDown(false);
    if (v.editOffOnRead)
        setModify(false);
    page->setReadOnly(true);
    ue_cs(page);
}

void w_gz_gdzc::newChange(uo_datawindow *page, const ChangeVariant &v)
{
    // A record belongs to a saved asset: without one on the card there is nothing to add to.
    if (assetOnCard().isEmpty())
        return;
    const int row = page->insertRow(0);
    page->scrollToRow(row);
    page->setRow(row);
    page->setFocus();
    page->setColumn(QString::fromLatin1(v.first));
    if (v.dated)
        page->dataStore()->setItem(row, QString::fromLatin1(v.dated), f_getsysdate());
    page->setReadOnly(false);
    enable("m_operation_del", true);
}

void w_gz_gdzc::saveChanges(uo_datawindow *page, const ChangeVariant &v)
{
    dw::DataStore *ds = page->dataStore();
    page->acceptText();
    if (ds->modifiedCount() == 0)
        return;
    const QString asset = assetOnCard();
    if (asset.isEmpty())
        return;
    if (v.required && !f_check_required(page)) {
        setSaveResult(3);
        return;
    }
    for (const ChangeCheck &c : v.checks) {
        const int found = ds->find(QString::fromLatin1(c.expression), 1, ds->rowCount());
        if (found < 1)
            continue;
        return refuseAt(page, found, c.column, QString::fromUtf8(c.message));
    }
    const QString key = QString::fromLatin1(v.key);
    CodesUsedUp usedUp;
    bool gone = false;
    auto save = [&]() -> bool {
        if (!holdCard(asset, gone))
            return false;
        // Drawn afresh on every attempt: a code another workstation took meanwhile is drawn again.
        service::CodeRun codes(prefixedSequence(QString::fromLatin1(v.table), key, asset, 2, QString::fromUtf8(v.fullMessage)));
        for (int r = 1; r <= ds->rowCount(); ++r) {
            const dw::ItemStatus st = ds->getItemStatus(r, 0);
            if (st == dw::ItemStatus::NewModified) {
                const QString code = codes.next(usedUp);
                if (code.isNull())
                    return false;
                ds->setItem(r, key, code);
                ds->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                ds->setItem(r, QStringLiteral("fds_zcbm"), asset);
            } else if (st == dw::ItemStatus::DataModified) {
                ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            }
        }
        return ds->update(true, false) == 1;
    };
    if (storeRetrying(save) != 0) {
        // Rows not stored carry no code: the next save draws theirs afresh.
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (ds->getItemStatus(r, 0) == dw::ItemStatus::NewModified) {
                ds->setItem(r, key, QVariant());
                ds->setItem(r, QStringLiteral("fds_zcbm"), QVariant());
            }
        }
        return tellSaveFailed(usedUp, gone);
    }
    m_changesOf[page] = asset;
    pageStored(page);
}

void w_gz_gdzc::deleteChange(uo_datawindow *page, const ChangeVariant &v)
{
    dw::DataStore *ds = page->dataStore();
    const int row = page->getRow();
    if (row < 1)
        return;
    if (!deleteConfirmed())
        return;
    if (!ds->isRowNew(row)) {
        const QString code = ds->getItemString(row, QString::fromLatin1(v.key)).trimmed();
        if (!deleteAtOnce({{QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(v.table), QLatin1String(v.key)), {code}}}))
            return;
    }
    dropRow(page, row);
}

} // namespace vq
