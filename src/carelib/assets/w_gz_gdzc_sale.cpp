// The sale and scrapping pages: each a second form on the card's own row, showing only its
// columns; a save writes the whole row, card edits carried along included.
#include "carelib/assets/w_gz_gdzc.h"

#include "carelib/common/care_checks.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <QLineEdit>

#include <span>

namespace vq {

namespace {

enum class Need { Date, Text, Amount };

struct PageCheck {
    const char *column;
    Need need;
    const char *message;
};

const PageCheck kSaleChecks[] = {
    {"fdd_csrq", Need::Date, "请输入出售日期!"},
    {"fds_csfs", Need::Text, "请输入出售方式!"},
    {"fds_grdw", Need::Text, "请输入购入单位!"},
    {"fdn_csje", Need::Amount, "请输入出售金额!"},
};

const PageCheck kScrapChecks[] = {
    {"fdd_bfqlrq", Need::Date, "请输入报废清理日期!"},
};

bool missing(const QVariant &v, Need need)
{
    switch (need) {
    case Need::Date:
        return care::noDate(v);
    case Need::Text:
        // One blank is an entry: only nothing at all is refused.
        return v.isNull() || v.toString().isEmpty();
    case Need::Amount: {
        const std::optional<Decimal> d = Decimal::fromVariant(v);
        return v.isNull() || !d || d->isZero();
    }
    }
    return true;
}

// The card proper (columns 2 to 35): an edit there is a card edit, whichever form made it.
bool cardEdited(dw::DataStore *ds, int row)
{
    for (int c = 2; c <= 35; ++c)
        if (ds->getItemStatus(row, c) == dw::ItemStatus::DataModified)
            return true;
    return false;
}

} // namespace

void w_gz_gdzc::saleHandlers()
{
    for (uo_datawindow *form : {dw_cs, dw_bf}) {
        form->replace(QStringLiteral("ue_ztjc"), [this, form] { salePageCheck(form); });
        form->on(QStringLiteral("ue_action_save"), [this, form] { saveSale(form); });
        editFeedback(form);
    }
}

void w_gz_gdzc::salePageCheck(uo_datawindow *form)
{
    dw_2->dataStore()->shareData(form->dataStore());
    if (dw_2->getRow() > 0)
        form->setRow(dw_2->getRow());
    const bool changed = form->dataStore()->modifiedCount() > 0;
    enable("m_operation_save", changed);
    setModify(changed);
    form->setReadOnly(!changed);
    enable("m_operation_del", false);
    enable("m_operation_modify", true);
    enable("m_operation_add", false);
}

void w_gz_gdzc::saveSale(uo_datawindow *form)
{
    dw::DataStore *ds = form->dataStore();
    form->acceptText();
    if (ds->modifiedCount() == 0)
        return;
    const int row = std::max(1, form->getRow());
    // Card edits carried along are held to the card's own checks, before the page's.
    const bool withCard = cardEdited(ds, row);
    if (withCard && !checkCard(row))
        return;
    for (const PageCheck &c : form == dw_cs ? std::span<const PageCheck>(kSaleChecks) : std::span<const PageCheck>(kScrapChecks)) {
        if (missing(ds->getItem(row, QString::fromLatin1(c.column)), c.need)) {
            ui::messageBox(gs_ts, QString::fromUtf8(c.message));
            form->setFocus();
            form->setColumn(QString::fromLatin1(c.column));
            setSaveResult(3);
            return;
        }
    }
    bool duplicate = false;
    auto save = [&]() -> bool {
        // The card save's own check inside the transaction: one card number, one card.
        if (withCard && !cardNumberStillFree(row, duplicate))
            return false;
        return ds->update(true, false) == 1;
    };
    const int rc = storeRetrying(save);
    if (rc != 0) {
        if (duplicate)
            return refuseOnCard(QStringLiteral("资产卡号重复，请修改！"), "fds_zckh");
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return;
    }
    ds->resetUpdate();
    ui::beep();
    enable("m_operation_save", false);
    enable("m_operation_modify", true);
    setModify(false);
    form->setReadOnly(true);
    // The list and the grid show what the row now holds.
    if (withCard) {
        if (dw_1->getRow() > 0)
            dw_1->reselectRow(dw_1->getRow());
        if (dw_dj->getRow() > 0)
            dw_dj->reselectRow(dw_dj->getRow());
    }
}

void w_gz_gdzc::editFeedback(ui::DwControl *dw)
{
    for (const char *e : {"editchanged", "itemchanged"}) {
        dw->on(QString::fromLatin1(e), [this] {
            enable("m_operation_save", true);
            return 0;
        });
    }
    dw->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw->on(QStringLiteral("itemfocuschanged"), [dw] {
        if (auto *edit = qobject_cast<QLineEdit *>(dw->editor()))
            edit->setSelection(0, 100);
        return 0;
    });
    // While a save may run again, a refused attempt is not reported; the save tells its own message.
    dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

} // namespace vq
