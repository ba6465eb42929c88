#include "invlib/inquiries/w_kcgl_kcb.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "stocklib/common/f_dwprint_new.h"
#include "stocklib/common/f_setdw.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/registers/uo_wlfj.h"
#include "syslib/settings/uo_cmd_help.h"

#include <QLineEdit>

#include <optional>

namespace vq {

namespace {

const QString kReport = QStringLiteral("000110");
const QString kShelf = QStringLiteral("tb_kcgl_kcb_fds_hw");
const QString kUpper = QStringLiteral("tb_kcgl_kcb_fdn_kcsx");
const QString kLower = QStringLiteral("tb_kcgl_kcb_fdn_kcxx");
const QString kPart = QStringLiteral("tb_kcgl_kcb_fds_wlbm");

// A limit as a whole number; false for a null.
bool wholeNumber(const QVariant &v, long long &out)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    out = d ? d->toLongLong() : 0;
    return d.has_value();
}

} // namespace

w_kcgl_kcb::w_kcgl_kcb() : inquiry_sheet(QStringLiteral("w_kcgl_kcb"), QStringLiteral("物料库存"), true)
{
    setSize(3600, 1900);
    st_3->setPosition(760, 60, 250, 60);
    sle_1->setPosition(1010, 48, 500, 84);
    pb_2->setPosition(1530, 34, 300, 110);
    uo_1->setPosition(1830, 0, 880, 152);
    pb_1->setPosition(3030, 170, 300, 110);
    pb_6->setPosition(3030, 300, 300, 110);
    pb_4->setPosition(3030, 1500, 300, 110);
    pb_5->setPosition(3030, 1630, 300, 110);
    tv_1 = new uo_wlfj(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 16, 720, 1850);
    pb_3 = new uo_cmd_pic(this, QStringLiteral("pb_3"), QStringLiteral("清除零库存"));
    pb_3->setPosition(2730, 34, 300, 110);
    dw_1->setPosition(760, 170, 2250, 1570);
    dw_1->setDataObject(QStringLiteral("d_kcgl_kcb"));
    dw_1->setTransObject(&sqlca());
    // Enter goes on to the next editable cell as Tab does.
    dw_1->setEnterMovesAsTab(true);

    ue_editchanged = [this](const QString &) { setEditable(); };
    pb_1->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_action_print")); });
    on(QStringLiteral("ue_action_print"), [this] { ue_action_print(); });
    pb_3->on(QStringLiteral("clicked"), [this] { clearZeroStock(); });
    // The cell being edited is accepted, and so stored, before the sheet goes.
    pb_5->replace(QStringLiteral("clicked"), [this] {
        dw_1->acceptText();
        close();
    });
    on(QStringLiteral("close"), [this] { dw_1->acceptText(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int handled = listClicked(a);
        // Only an editable column takes the focus on a click.
        bool column = false;
        const int tab = dw_1->describe(a.value(3).toString() + QStringLiteral(".TabSequence")).toInt(&column);
        return handled && column && tab > 0 ? 0 : handled;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return itemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    on(QStringLiteral("open"), [this] {
        f_setdw(dw_1, kReport);
        setEditable();
    });
}

void w_kcgl_kcb::setEditable()
{
    const QString all = QString::fromLatin1(uo_ckxz::AllWarehouses);
    dw_1->setReadOnly(uo_1->is_fds_ckbm == all || is_read_ckbm == all);
}

void w_kcgl_kcb::wf_setwhere(const QString &as_text)
{
    if (!warehouseChosen())
        return;
    const BoundCondition category = categoryCondition(QStringLiteral("v_tb_zl_wlml.fds_fjbm"), tv_1->is_fds_fjbm);
    const QString ckbm = uo_1->is_fds_ckbm;
    retrieveWith(allOf({searchCondition(as_text, QStringLiteral("v_tb_zl_wlml.fds_wlmc"), QStringLiteral("v_tb_zl_wlml.fds_wlbh"),
                                        QStringLiteral("v_tb_zl_wlml.fds_zjm")),
                        warehouseCondition(QStringLiteral("v_tb_kcgl_kcbjb.fds_ckbm"), ckbm), category}));
    is_read_ckbm = ckbm;
    setEditable();
}

int w_kcgl_kcb::refuse(const QString &text)
{
    ui::messageBox(gs_ts, text);
    if (auto *edit = qobject_cast<QLineEdit *>(dw_1->editor()))
        edit->selectAll();
    return 1;
}

int w_kcgl_kcb::itemChanged(int row, const QString &column, const QString &data)
{
    const QString all = QString::fromLatin1(uo_ckxz::AllWarehouses);
    if (is_read_ckbm.isEmpty() || is_read_ckbm == all)
        return 2;
    const QString part = dw_1->getItemString(row, kPart).trimmed();
    QVariantList key;
    sqlca().selectInto(QStringLiteral("select fds_kcbm from tb_kcgl_kcb where trim(fds_wlbm) = trim(?) and trim(fds_ckbm) = trim(?)"), {part, is_read_ckbm}, key);
    const QString kcbm = key.value(0).toString();

    QString sql;
    QVariant value;
    if (column == kShelf) {
        sql = QStringLiteral("update tb_kcgl_kcb set fds_hw = ? where fds_kcbm = ?");
        value = data.trimmed();
    } else if (column == kUpper || column == kLower) {
        const std::optional<Decimal> typed = Decimal::parse(data.trimmed());
        const bool hasGiven = typed.has_value();
        const long long given = hasGiven ? typed->toLongLong() : 0;
        long long other = 0;
        if (column == kUpper) {
            // An upper limit of 0 is no limit, whatever the lower one.
            if (hasGiven && wholeNumber(dw_1->getItem(row, kLower), other) && given != 0 && other >= given)
                return refuse(QStringLiteral("库存上限不能小于等于库存下限，请检查！"));
            sql = QStringLiteral("update tb_kcgl_kcb set fdn_kcsx = ? where fds_kcbm = ?");
        } else {
            if (hasGiven && wholeNumber(dw_1->getItem(row, kUpper), other) && other != 0 && other < given)
                return refuse(QStringLiteral("库存下限不能大于库存上限，请检查！"));
            sql = QStringLiteral("update tb_kcgl_kcb set fdn_kcxx = ? where fds_kcbm = ?");
        }
        value = hasGiven ? QVariant(given) : QVariant(QMetaType(QMetaType::LongLong));
    } else {
        return 0;
    }
    Transaction &t = sqlca();
    if (t.execute(sql, {value, kcbm}) == 0 && t.SQLNRows > 0) {
        t.commit();
        return 0;
    }
    const QString reason = t.SQLCode == -1 ? t.SQLErrText : QString();
    t.rollback();
    ui::messageBox(gs_ts, reason.isEmpty() ? QStringLiteral("保存失败！") : QStringLiteral("保存失败！\n") + reason);
    dw_1->cancelEdit();
    return 2;
}

void w_kcgl_kcb::clearZeroStock()
{
    if (is_read_ckbm.isEmpty())
        return;
    const bool all = is_read_ckbm == QLatin1String(uo_ckxz::AllWarehouses);
    Transaction &t = sqlca();
    for (int row = dw_1->rowCount(); row >= 1; --row) {
        const std::optional<Decimal> quantity = Decimal::fromVariant(dw_1->getItem(row, QStringLiteral("tb_kcgl_kcb_fdn_kcsl")));
        if (!quantity || *quantity != Decimal(0))
            continue;
        const QString part = dw_1->getItemString(row, kPart).trimmed();
        // The row's own quantity decides: stock posted since the list was read stays.
        const int rc = all ? t.execute(QStringLiteral("delete from tb_kcgl_kcb where trim(fds_wlbm) = trim(?) and fdn_kcsl = 0"), {part})
                           : t.execute(QStringLiteral("delete from tb_kcgl_kcb where trim(fds_wlbm) = trim(?) and trim(fds_ckbm) = trim(?) and fdn_kcsl = 0"),
                                       {part, is_read_ckbm});
        if (rc == 0 && t.SQLNRows > 0) {
            t.commit();
            dw_1->deleteRow(row);
        } else if (rc != 0) {
            t.rollback();
        }
    }
}

void w_kcgl_kcb::ue_action_print()
{
    if (dw_1->rowCount() < 1)
        return;
    QVariantList name;
    if (!tv_1->is_fds_flbm.isEmpty())
        sqlca().selectInto(QStringLiteral("select fds_flmc from tb_zl_pzflb where fds_flbm = ?"), {tv_1->is_fds_flbm}, name);
    const QString remark = QStringLiteral("仓库：") + uo_1->is_fds_ckmc + QStringLiteral("  配件品种：") + name.value(0).toString().trimmed()
                           + QStringLiteral("  管理员：") + gs_czyxm + QStringLiteral("  打印时间：")
                           + get_datetime().toString(QStringLiteral("yyyy-MM-dd"));
    f_dwprint_new(dw_1, kReport, remark);
}

VQ_REGISTER_WINDOW(w_kcgl_kcb);

} // namespace vq
