// The plan forms of both fund pages: their state when the page becomes current, edit mode, the
// list's refresh and query, a new plan and its save, the item checks and the delete.
#include "carelib/funds/w_gz_fcdzx.h"

#include "carelib/common/care_checks.h"
#include "carelib/common/care_ties.h"
#include "carelib/common/stamp_new_row.h"
#include "fun/amounts/typed_amount.h"
#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// The space between two columns of the expenditure grid.
constexpr int kColumnSpace = 9;

// The project scope of the query as a filter on the list's rows.
QString scopeFilter()
{
    QStringList codes;
    for (const QString &c : sqxmCodes(gs_sqxm))
        codes << dw::Expression::literal(c);
    return codes.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("fds_xmbm in (%1)").arg(codes.join(QStringLiteral(", ")));
}

// Hides grid columns with their headings, and moves the columns right of each to the left by its
// width and the space after it, so that no gap stands where it was.
void hideGridColumns(ui::DwControl *grid, const QStringList &columns)
{
    for (const QString &c : columns) {
        const int x = grid->describe(c + QStringLiteral(".x")).toInt();
        const int shift = grid->describe(c + QStringLiteral(".width")).toInt() + kColumnSpace;
        QStringList statements = {c + QStringLiteral(".visible=0"), c + QStringLiteral("_t.visible=0")};
        for (const QString &o : grid->describe(QStringLiteral("datawindow.objects")).split(QLatin1Char('\t'))) {
            const int ox = grid->describe(o + QStringLiteral(".x")).toInt();
            if (o != c && o != c + QStringLiteral("_t") && ox > x)
                statements << QStringLiteral("%1.x=%2").arg(o).arg(ox - shift);
        }
        grid->modify(statements.join(QLatin1Char(' ')));
    }
}

} // namespace

void w_gz_fcdzx::formHandlers(uo_datawindow *form)
{
    form->on(QStringLiteral("ue_ztjc"), [this, form] { formCheck(page(form)); });
    form->on(QStringLiteral("ue_action_refresh"), [this, form] { refresh(page(form)); });
    form->on(QStringLiteral("ue_action_OpenEdit"), [this, form] { editMode(page(form), true); });
    form->on(QStringLiteral("ue_action_CloseEdit"), [this, form] { editMode(page(form), false); });
    form->on(QStringLiteral("ue_action_new"), [this, form] { newPlan(page(form)); });
    form->on(QStringLiteral("ue_action_save"), [this, form] { savePlan(page(form)); });
    form->on(QStringLiteral("ue_action_del"), [this, form] { deletePlan(page(form)); });
    form->on(QStringLiteral("ue_action_query"), [this, form] { queryPlans(page(form)); });
    form->on(QStringLiteral("retrieveend"), [this, form](const QVariantList &a) { formRetrieved(page(form), a.value(0).toInt()); });
    form->on(QStringLiteral("itemchanged"), [this, form](const QVariantList &a) {
        return itemChanged(page(form), a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    form->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    form->replace(QStringLiteral("itemerror"), [] { return 1; });
    // While a save may run again, a refused attempt is not reported; the save tells its own message.
    form->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

// ---- states --------------------------------------------------------------------------------------

void w_gz_fcdzx::formCheck(const FundPage &p)
{
    dw::DataStore *ds = p.form->dataStore();
    if (ds->rowCount() == 0) {
        // The page is shown for the first time.
        p.form->setTransObject(&sqlca());
        p.form->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        setModify(false);
        p.list->setTransObject(&sqlca());
        p.grid->setTransObject(&sqlca());
        // The drop-downs are read here: a new plan typed before any plan was shown finds its choices.
        f_dddwretrieve(p.form, QStringLiteral("fds_xmbm"));
        f_dddwretrieve(p.form, QStringLiteral("fds_dlbm"));
        f_dddwretrieve(p.grid, QStringLiteral("fds_dlbm"));
        p.form->setReadOnly(true);
        p.list->setReadOnly(true);
        p.grid->setReadOnly(true);
        if (p.form == dw_2) {
            p.form->modify(QStringLiteral("fds_xmbm.width=1029"));
            p.form->setTabOrder(QStringLiteral("fds_dlbm"), 0);
            hideGridColumns(p.grid, {QStringLiteral("dldh"), QStringLiteral("fds_dlbm")});
        } else {
            hideGridColumns(p.grid, {QStringLiteral("fdn_bkje"), QStringLiteral("ye")});
        }
        return;
    }
    const int row = std::max(1, p.form->getRow());
    if (ds->getItemString(row, QStringLiteral("fds_jhbm")).trimmed().isEmpty()) {
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
        setModify(false);
        p.form->setReadOnly(true);
        return;
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    if (ds->modifiedCount() > 0) {
        enable("m_operation_save", true);
        setModify(true);
        p.form->setReadOnly(false);
    } else {
        enable("m_operation_save", false);
        setModify(false);
        p.form->setReadOnly(true);
    }
}

void w_gz_fcdzx::editMode(const FundPage &p, bool open)
{
    if (open && p.form == dw_2) {
        p.form->setReadOnly(false);
        p.grid->setReadOnly(false);
    } else {
        p.grid->setReadOnly(!open);
        p.form->setReadOnly(!open);
    }
}

void w_gz_fcdzx::refresh(const FundPage &p)
{
    // The list read again shows its first plan over the one being typed.
    if (leavePlan(p) != 0)
        return;
    const BoundCondition projects = oneOf(sqlca().dbms(), QStringLiteral("fds_xmbm"), sqxmCodes(gs_sqxm));
    p.list->setRedraw(false);
    // Asked once, above; changes dropped with No go even where the list's row does not move.
    m_refreshing = true;
    f_setwhere(p.list, QStringLiteral("fds_lx = ? and ") + projects.sql, QVariantList{p.type} + projects.values);
    m_refreshing = false;
    p.list->setRedraw(true);
    if (p.form->modifiedCount() != 0 || p.grid->modifiedCount() != 0 || p.grid->dataStore()->deletedCount() != 0)
        showCurrent(p);
}

void w_gz_fcdzx::formRetrieved(const FundPage &p, int rows)
{
    if (rows < 1) {
        p.form->reset();
        if (p.form == dw_1)
            p.grid->reset();
        p.form->insertRow(0);
        enable("m_operation_modify", false);
        enable("m_operation_del", false);
    } else {
        enable("m_operation_modify", true);
        enable("m_operation_del", true);
    }
    enable("m_operation_save", false);
    p.form->setReadOnly(true);
    p.grid->setReadOnly(true);
}

// ---- entry ---------------------------------------------------------------------------------------

int w_gz_fcdzx::itemChanged(const FundPage &p, int row, const QString &column, const QString &data)
{
    enable("m_operation_save", true);
    if (row == 0)
        return 0;
    dw::DataStore *ds = p.form->dataStore();
    const QString plan = ds->getItemString(row, QStringLiteral("fds_jhbm"));
    const QVariant stored = ds->getItem(row, QStringLiteral("fdn_jhje"));
    const std::optional<Decimal> amount = stored.isNull() ? std::nullopt : Decimal::fromVariant(stored);
    if (column == QLatin1String("fdn_jhje"))
        return wf_getye(p.fee, ds->getItemString(row, p.key), typedAtColumn(ds, column, data), plan) == -1 ? 1 : 0;
    if (column == p.key) {
        // The message may show; the new estate or building stays.
        wf_getye(p.fee, data, amount, plan);
        return 0;
    }
    if (p.form == dw_1 && column == QLatin1String("fds_xmbm")) {
        // The building follows the estate.
        dw::DataStore *buildings = nullptr;
        if (ds->getChild(QStringLiteral("fds_dlbm"), buildings) == 1 && buildings) {
            buildings->setTransObject(&sqlca());
            gf_setwhere(buildings, QStringLiteral("fds_xmbm = ?"), {data});
        }
        ds->setItem(row, QStringLiteral("fds_dlbm"), QStringLiteral(""));
    }
    return 0;
}

void w_gz_fcdzx::newPlan(const FundPage &p)
{
    // The expenditures typed go with the form: both are asked about.
    if (leavePlan(p) != 0)
        return;
    p.form->reset();
    p.grid->reset();
    const int row = p.form->insertRow(0);
    p.form->scrollToRow(row);
    p.form->setRow(row);
    p.form->setItem(row, QStringLiteral("fds_lx"), p.type);
    p.form->setReadOnly(false);
    p.form->setFocus();
    p.form->setColumn(QStringLiteral("fds_jhdh"));
    enable("m_operation_modify", false);
    enable("m_operation_del", false);
}

int w_gz_fcdzx::leavePlan(const FundPage &p)
{
    // The plan and its expenditures are one question, and the kit's: the sheet's save right is
    // read before either of them is stored. No leaves them to the way here, which reads or starts
    // a plan of its own (a new one keeps the fund type it was given), not to the kit's put-back.
    TypedWork work;
    work.saver = this;
    work.pending = [&p] {
        return p.form->modifiedCount() != 0 || p.grid->modifiedCount() != 0 || p.grid->dataStore()->deletedCount() != 0;
    };
    work.question = QStringLiteral("数据已更改,是否保存");
    work.save = [this, &p] {
        if (p.form->modifiedCount() != 0) {
            setSaveResult(0);
            p.form->trigger(QStringLiteral("ue_action_save"));
            if (saveFailed())
                return false;
        }
        if (p.grid->modifiedCount() != 0 || p.grid->dataStore()->deletedCount() != 0) {
            setSaveResult(0);
            cb_1->trigger(QStringLiteral("ue_save"));
            if (saveFailed())
                return false;
        }
        return true;
    };
    // A refused text keeps the plan, unasked.
    if (!acceptTyping({p.form, p.grid}))
        return 1;
    if (!typedWorkPending(work))
        return 0;
    if (!typedWorkFirst(work))
        return 1;
    // The next plan is read into a form that browses.
    setModify(false);
    return 0;
}

// ---- save ----------------------------------------------------------------------------------------

void w_gz_fcdzx::savePlan(const FundPage &p)
{
    dw::DataStore *ds = p.form->dataStore();
    p.form->acceptText();
    const int row = p.form->getRow();
    if (row < 1 || ds->modifiedCount() == 0)
        return;
    auto refuse = [&](const QString &text, const char *column) {
        say(text);
        p.form->setFocus();
        p.form->setColumn(QString::fromLatin1(column));
        setSaveResult(3);
    };
    if (!f_check_required(p.form)) {
        setSaveResult(3);
        return;
    }
    const bool isNew = ds->isRowNew(row);
    const QString number = ds->getItemString(row, QStringLiteral("fds_jhdh"));
    // A new plan has no code yet: every plan of the fund counts (never a null, which would count none).
    const QString own = isNew ? QStringLiteral("") : ds->getItemString(row, QStringLiteral("fds_jhbm"));
    // Other plans of this fund holding the number; nullopt when the count cannot be read.
    auto taken = [&]() -> std::optional<long long> {
        if (number.trimmed().isEmpty())
            return 0;
        return care::countOf(QStringLiteral("select count(*) from tb_zx_fcdzx where fds_lx = ? and fds_jhdh = ? and fds_jhbm <> ?"),
                     {p.type, number, own});
    };
    const std::optional<long long> before = taken();
    if (!before) {
        say(QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return;
    }
    if (*before > 0)
        return refuse(QStringLiteral("计划单号重复!"), "fds_jhdh");
    if (care::noDate(ds->getItem(row, QStringLiteral("fdd_jhrq"))))
        return refuse(QStringLiteral("请输入计划日期!"), "fdd_jhrq");
    if (ds->getItemString(row, QStringLiteral("fds_jhmc")).trimmed().isEmpty())
        return refuse(QStringLiteral("请输入计划名称!"), "fds_jhmc");
    if (ds->getItemString(row, QStringLiteral("fds_xmbm")).trimmed().isEmpty())
        return refuse(QStringLiteral("请输入管理区域!"), "fds_xmbm");
    const QVariant amount = ds->getItem(row, QStringLiteral("fdn_jhje"));
    if (amount.isNull() || Decimal::fromVariant(amount).value_or(Decimal(0)).isZero())
        return refuse(QStringLiteral("请输入计划金额!"), "fdn_jhje");

    // The amount as typed was checked against the fund; another workstation may have planned on
    // the same fund since, so the balance is read again where the plan is written.
    const QString fund = ds->getItemString(row, p.key).trimmed();
    const bool amountChecked = (isNew || ds->getItemStatus(row, QStringLiteral("fdn_jhje")) == dw::ItemStatus::DataModified
                                || ds->getItemStatus(row, p.key) == dw::ItemStatus::DataModified)
                               && !fund.isEmpty();
    const Decimal planned = Decimal::fromVariant(amount).value_or(Decimal(0));
    std::optional<Decimal> overdrawn;
    bool unreadable = false;

    CodesUsedUp usedUp;
    bool duplicate = false;
    auto save = [&]() -> bool {
        overdrawn.reset();
        unreadable = false;
        // Another workstation may have stored the number since the check above.
        const std::optional<long long> now = taken();
        if (!now)
            return false;
        if (*now > 0) {
            duplicate = true;
            return false;
        }
        if (amountChecked) {
            const std::optional<Decimal> balance = fundBalance(p.fee, fund, own);
            if (!balance) {
                unreadable = true;
                return false;
            }
            if (planned > *balance) {
                overdrawn = *balance;
                return false;
            }
        }
        if (isNew && !care::stampNewRow(ds, row, QStringLiteral("tb_zx_fcdzx"), QStringLiteral("fds_jhbm"), 3,
                                        QStringLiteral("编码已用完，不能再增加记录！"), usedUp))
            return false;
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        // Not stored: the plan has no code, and the next save draws one afresh.
        if (isNew)
            ds->setItem(row, QStringLiteral("fds_jhbm"), QVariant());
        if (duplicate)
            return refuse(QStringLiteral("计划单号重复!"), "fds_jhdh");
        if (overdrawn)
            return refuse(QStringLiteral("计划金额大于资金余额") + overdrawn->toString(2), "fdn_jhje");
        if (unreadable)
            return refuse(QStringLiteral("读取资金余额失败！"), "fdn_jhje");
        if (!usedUp.tell())
            say(QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return;
    }
    ds->resetUpdate();
    setSaveResult(0);
    ui::beep();
    dw::DataStore *list = p.list->dataStore();
    if (isNew) {
        ds->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        const int last = list->rowCount();
        p.list->scrollToRow(last);
        if (p.list->getRow() == last)
            showPlan(p, last);
        else
            p.list->setRow(last);
    } else if (p.list->getRow() > 0) {
        p.list->reselectRow(p.list->getRow());
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    p.form->setReadOnly(true);
}

// ---- delete and query ----------------------------------------------------------------------------

void w_gz_fcdzx::deletePlan(const FundPage &p)
{
    const int row = p.form->getRow();
    if (row < 1)
        return;
    const QString code = p.form->getItemString(row, QStringLiteral("fds_jhbm"));
    const QString countSql = QStringLiteral("select count(*) from tb_zx_zcjl where trim(fds_jhbm) = trim(?)");
    const std::optional<long long> spent = care::countOf(countSql, {code});
    if (!spent) {
        say(QStringLiteral("删除失败"));
        return;
    }
    if (*spent > 0) {
        say(QStringLiteral("该计划单有支出记录,不能删除!"));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (!code.trimmed().isEmpty()) {
        // Counted again with the delete, the plan locked first: an expenditure booked meanwhile
        // keeps the plan, one being booked now meets the lock.
        const auto refusal = [&]() -> QString {
            const std::optional<long long> now = care::countOf(countSql, {code});
            if (!now)
                return QStringLiteral("删除失败");
            return *now > 0 ? QStringLiteral("该计划单有支出记录,不能删除!") : QString();
        };
        QString refused;
        if (care::deleteGuarded(care::plans({code}), refusal, {QStringLiteral("delete from tb_zx_fcdzx where trim(fds_jhbm) = trim(?)")}, {code}, refused)
            != 0) {
            say(refused.isEmpty() ? QStringLiteral("删除失败") : refused);
            return;
        }
        ui::beep();
        dw::DataStore *list = p.list->dataStore();
        for (int r = list->rowCount(); r >= 1; --r)
            if (list->getItemString(r, QStringLiteral("fds_jhbm")) == code)
                list->rowsDiscard(r, r, dw::Buffer::Primary);
    }
    if (p.list == dw_4)
        dw_4->setProperty("tag", QString());
    showCurrent(p);
}

void w_gz_fcdzx::queryPlans(const FundPage &p)
{
    ui::str_result_column parm;
    parm.adw_result = p.list;
    parm.adw_column = p.form;
    // The query keeps to the estates the operator may see, as the refresh does.
    parm.as_filter = scopeFilter();
    message().DoubleParm = 0;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    if (int(message().DoubleParm) != 1)
        return;
    if (p.list == dw_4)
        dw_4->setProperty("tag", QString());
    showCurrent(p);
}

} // namespace vq
