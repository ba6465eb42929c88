// The desk's fee reduction (cb_6) and account carry-over (cb_7): the amounts typed on the
// receivables page booked as income records, the carry-over's total taken off the payer
// account's balance in the same transaction.
#include "finlib/desk/w_cw_skgl.h"

#include "finlib/common/money_right.h"
#include "finlib/desk/desk_income.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

void tell(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

std::optional<Decimal> amountOf(ui::DwControl *dw, int row)
{
    if (dw->isItemNull(row, QStringLiteral("bcfkje")))
        return std::nullopt;
    return dw->getItemNumber(row, QStringLiteral("bcfkje"));
}

// "More than owed", the same for both: a row whose amount is booked (above 0) and exceeds what it
// still owes. A row left at 0 books nothing, so a deposit return owing below 0 beside it does not count.
bool bookedBeyondOwed(ui::DwControl *dw)
{
    for (int r = 1; r <= dw->rowCount(); ++r) {
        const std::optional<Decimal> a = amountOf(dw, r);
        if (a && *a > Decimal(0) && *a > dw->getItemNumber(r, QStringLiteral("fdn_sqje")))
            return true;
    }
    return false;
}

} // namespace

void w_cw_skgl::connectIncome()
{
    cb_6->on(QStringLiteral("clicked"), [this] { reduce(); });
    cb_7->on(QStringLiteral("clicked"), [this] { carryOver(); });
}

// The checks both share, in their order: the page, the room, the month, the payer, the grid.
// False when the operation ends here (told, or silently as the checks say).
bool w_cw_skgl::incomeChecks(QString &month, QString &account)
{
    if (ii_tab != 1)
        return false;
    if (is_fds_fcbm.isEmpty()) {
        tell(QStringLiteral("请先选择房间！"));
        return false;
    }
    month = wf_getyf(is_fds_fcbm);
    if (month.isEmpty()) {
        tell(QStringLiteral("请先进行初始月结后再进行收款！"));
        return false;
    }
    dw_5->acceptText();
    account = dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    if (account.isEmpty()) {
        tell(QStringLiteral("请先维护房间收费人！"));
        return false;
    }
    idw_dw->acceptText();
    return idw_dw->rowCount() > 0;
}

// Books the rows with a positive amount; the page is read again when stored.
void w_cw_skgl::bookTyped(const QString &type, const QString &month, const QString &account, const QString &failure)
{
    finlib::IncomeBooking b;
    b.type = type;
    b.month = month;
    b.account = account;
    b.room = is_fds_fcbm;
    b.operatorCode = gs_czybm;
    b.businessPoint = gs_ywdbm;
    b.debitsBalance = type == u"帐户结转";
    for (int r = 1; r <= idw_dw->rowCount(); ++r) {
        const std::optional<Decimal> a = amountOf(idw_dw, r);
        if (!a || *a <= Decimal(0))
            continue;
        b.lines << finlib::IncomeLine{idw_dw->getItemString(r, QStringLiteral("fds_ysbm")).trimmed(),
                                      idw_dw->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed(),
                                      idw_dw->getItemString(r, QStringLiteral("fds_yf")).trimmed(), *a};
    }
    finlib::IncomeOutcome out;
    CodesUsedUp usedUp;
    if (saveRetrying(sqlca(), [&] { return finlib::bookIncome(sqlca(), b, out, usedUp); }) == 0) {
        reloadPage();
        return;
    }
    if (usedUp.tell())
        return;
    if (out.refusal == finlib::IncomeRefusal::Settled)
        tell(QStringLiteral("应收款已被其他操作员处理，请重新提取！"));
    else if (out.refusal == finlib::IncomeRefusal::Balance)
        tell(QStringLiteral("结转金额不能大于帐户余额") + out.balance.toString(2));
    else
        tell(failure);
}

void w_cw_skgl::reduce()
{
    if (!moneyRight(QStringLiteral("02_07_14")))
        return;
    QString month, account;
    if (!incomeChecks(month, account))
        return;
    bool some = false;
    for (int r = 1; r <= idw_dw->rowCount(); ++r) {
        const std::optional<Decimal> a = amountOf(idw_dw, r);
        if (a && *a > Decimal(0))
            some = true;
    }
    if (!some) {
        tell(QStringLiteral("请输入本次减免金额！"));
        return;
    }
    if (bookedBeyondOwed(idw_dw)) {
        tell(QStringLiteral("减免金额不能大于尚欠金额，请检查！"));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确定要将以上费用减免吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    bookTyped(QStringLiteral("减免"), month, account, QStringLiteral("费用减免失败！"));
}

void w_cw_skgl::carryOver()
{
    QString month, account;
    if (!incomeChecks(month, account))
        return;
    const std::optional<Decimal> balance =
        Decimal::fromVariant(sqlca().selectValue(QStringLiteral("select fdn_zhye from tb_zl_khzhb where fds_zhbm = ?"), {account}));
    if (!balance || balance->isZero()) {
        tell(QStringLiteral("该住户帐户上金额为0 !"));
        return;
    }
    bool some = false, negative = false;
    Decimal total(0);
    for (int r = 1; r <= idw_dw->rowCount(); ++r) {
        const std::optional<Decimal> a = amountOf(idw_dw, r);
        if (!a)
            continue;
        total = total + *a;
        if (*a > Decimal(0))
            some = true;
        if (*a < Decimal(0))
            negative = true;
    }
    if (!some) {
        tell(QStringLiteral("请输入本次结转金额！"));
        return;
    }
    if (negative) {
        tell(QStringLiteral("结转金额必须大于0，请检查！"));
        return;
    }
    if (bookedBeyondOwed(idw_dw)) {
        tell(QStringLiteral("结转金额不能大于尚欠金额，请检查！"));
        return;
    }
    if (total > *balance) {
        tell(QStringLiteral("结转金额不能大于帐户余额") + balance->toString(2));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确定要将以上费用结转吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    bookTyped(QStringLiteral("帐户结转"), month, account, QStringLiteral("结转费用失败!"));
}

} // namespace vq
