// The lines of a stock document: the grid's set-up by the type's direction, the Enter walk through a
// line, the part search from the code column and the line it fills and prices, the arrows that add
// and drop the last line, and the checks and recomputation of a typed quantity or price.
#include "stocklib/documents/w_rck_root.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "stocklib/common/unit_cost.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "syslib/settings/gstru_cs.h"

#include <QLineEdit>
#include <QScrollBar>

namespace vq {

namespace {

const QString kNotProvided = QStringLiteral("该功能暂未提供！");

std::optional<Decimal> decimalOf(const QVariant &v)
{
    return Decimal::fromVariant(v);
}

QVariant valueOf(const std::optional<Decimal> &d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

// A product of two values that may be null: null when either is.
std::optional<Decimal> times(const std::optional<Decimal> &a, const std::optional<Decimal> &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a * *b;
}

} // namespace


void w_rck_root::constructLines(LinePrices prices)
{
    dw_2->setRedraw(false);
    // A receipt shows the purchase price and takes shelf and batch; an issue shows the issue price.
    if (prices == LinePrices::Both) {
        dw_2->setPosition(30, 380, 2679, 1028);
        dw_2->modify(QStringLiteral("fdn_wljj_t.Text='入库单价' fdn_ckdj_t.Text='退货单价'"));
    } else if (ii_rcbz == 0) {
        dw_2->modify(QStringLiteral("fdn_ckdj.Width=0 fdn_ckdj.Visible=0"));
    } else {
        dw_2->modify(QStringLiteral("fdn_wljj.Width=0 fdn_wljj.Visible=0"));
        dw_2->setTabOrder(QStringLiteral("fds_hw"), 0);
        dw_2->setTabOrder(QStringLiteral("fds_ph"), 0);
    }
    dw_2->setRedraw(true);

    dw_2->on(QStringLiteral("enter"), [this] { return dw_2->trigger(QStringLiteral("ue_enter")).toInt() == 1 ? 1 : 0; });
    dw_2->on(QStringLiteral("ue_enter"), [this] { return ue_enter(); });
    dw_2->on(QStringLiteral("ue_setitem"), [this](const QVariantList &a) { ue_setitem(a.value(0).toString()); });
    dw_2->on(QStringLiteral("ue_sethj"), [this] { ue_sethj(); });
    dw_2->on(QStringLiteral("key"), [this](const QVariantList &a) {
        linesKey(a.value(0).toInt());
        return 0;
    });
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) { return linesClicked(a.value(2).toInt(), a.value(3).toString()); });
    dw_2->on(QStringLiteral("rbuttondown"), [this] {
        pb_9->click();
        return 0;
    });
    dw_2->on(QStringLiteral("itemfocuschanged"), [this] {
        if (auto *edit = qobject_cast<QLineEdit *>(dw_2->editor()))
            edit->selectAll();
    });
    dw_2->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return linesItemChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
}

void w_rck_root::appendLine()
{
    const int row = dw_2->insertRow(0);
    dw_2->scrollToRow(row);
    dw_2->setRow(row);
    dw_2->setFocus();
    dw_2->setColumn(QStringLiteral("fds_cz"));
}

int w_rck_root::ue_enter()
{
    const QString column = dw_2->getColumnName();
    if (column == QLatin1String("fds_cz"))
        return partEntry();
    if (column == QLatin1String("fdn_ckdj")) {
        // Where the shelf takes entry the walk goes on to it.
        if (dw_2->describe(QStringLiteral("fds_hw.TabSequence")) != QLatin1String("0")) {
            dw_2->pressKey(Qt::Key_Tab);
            return 1;
        }
        appendLine();
        dw_2->setRedraw(true);
        return 0;
    }
    if (column == QLatin1String("fds_ph")) {
        appendLine();
        dw_2->horizontalScrollBar()->setValue(0);
        dw_2->setRedraw(true);
        return 0;
    }
    dw_2->pressKey(Qt::Key_Tab);
    return 1;
}

int w_rck_root::partEntry()
{
    QString warehouse;
    if (ii_rcbz == 1) {
        warehouse = dw_1->rowCount() > 0 ? dw_1->getItemString(1, QStringLiteral("fds_ckbm")).trimmed() : QString();
        if (warehouse.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请先选择仓库！"));
            dw_1->setFocus();
            dw_1->setColumn(QStringLiteral("fds_ckbm"));
            return 1;
        }
    }
    if (!ui::isWindowRegistered(QStringLiteral("w_rck_wlmlcz"))) {
        ui::messageBox(gs_ts, kNotProvided);
        return 1;
    }
    gstru_cs parm;
    parm.s[1] = warehouse;
    parm.s[2] = dw_2->getText().trimmed();
    parm.s[3] = is_fds_rcklx;
    parm.d[1] = ii_rcbz;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_rck_wlmlcz"), QVariant::fromValue(parm), this);
    const QString part = message().StringParm;
    dw_2->setFocus();
    if (part.isEmpty())
        return 0;
    const int current = dw_2->getRow();
    for (int r = 1; r <= dw_2->rowCount(); ++r) {
        if (dw_2->getItemString(r, QStringLiteral("fds_wlbm")) != part)
            continue;
        if (r == current)
            break;
        ui::messageBox(gs_ts, QStringLiteral("该单中已经存在该种物料，请检查！"));
        if (auto *edit = qobject_cast<QLineEdit *>(dw_2->editor()))
            edit->selectAll();
        return 0;
    }
    ue_setitem(part);
    dw_2->pressKey(Qt::Key_Tab);
    return 1;
}

void w_rck_root::ue_setitem(const QString &as_wlbm)
{
    auto row = [this] { return dw_2->getRow(); };
    auto put = [&](const char *column, const QVariant &value) { dw_2->setItem(row(), QString::fromLatin1(column), value); };
    const QString warehouse = dw_1->getRow() > 0 ? dw_1->getItemString(dw_1->getRow(), QStringLiteral("fds_ckbm")) : QString();

    // Working values: empty texts and zeros until a row is found; a found row brings its nulls.
    QVariantList part{QString(), QString(), QString(), QString(), 0, 0, 0, 0, 0, QString(), QString(), QString()};
    QVariantList found;
    if (sqlca().selectInto(QStringLiteral("select fds_wlmc, fds_wlgg, fds_rkdw, fds_ckdw, fdn_dwsl, fdn_wddj, fdn_pfdj, fdn_lsdj, "
                                          "fdn_lldj, fds_wlbh, fds_cdbm, fds_cx from tb_zl_wlml where fds_wlbm = ?"),
                           {as_wlbm}, found) == 0)
        part = found;
    const std::optional<Decimal> plan = decimalOf(part.value(5));
    put("fds_wlbm", as_wlbm);
    put("fds_wlmc", part.value(0));
    put("fds_wlgg", part.value(1));
    put("fds_rkdw", part.value(2));
    put("fds_ckdw", part.value(3));
    put("fds_cxmc", part.value(11));
    // The pack quantity is a whole number: a fraction in the catalogue is cut off.
    const std::optional<Decimal> pack = decimalOf(part.value(4));
    put("fdn_dwsl", pack ? QVariant(pack->toLongLong()) : QVariant());
    put("fdn_wddj", valueOf(plan));
    put("fds_ywdbm", gs_ywdbm);

    QVariantList shelf;
    QString hw;
    if (sqlca().selectInto(QStringLiteral("select fds_hw from tb_kcgl_kcb where fds_ckbm = ? and fds_wlbm = ?"), {warehouse, as_wlbm}, shelf) == 0)
        hw = shelf.value(0).toString();
    put("fds_hw", hw);
    QString origin = part.value(10).toString();
    if (!origin.trimmed().isEmpty()) {
        QVariantList name;
        if (sqlca().selectInto(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_zdbm = ?"), {origin}, name) == 0)
            origin = name.value(0).toString();
    }
    put("fds_cdbm", origin);
    put("fds_cz", part.value(9));
    if (dw_2->getColumnName() == QLatin1String("fds_cz"))
        dw_2->setText(part.value(9).toString().trimmed());

    QString rule;
    QVariantList parameters;
    if (sqlca().selectInto(QStringLiteral("select fds_ckdj from tb_gy_xtcsb"), {}, parameters) == 0)
        rule = parameters.value(0).toString().trimmed();
    const std::optional<Decimal> qty = decimalOf(dw_2->getItem(row(), QStringLiteral("fdn_rcsl")));
    auto markups = [&](QVariantList &m) {
        m = {0, 0, 0};
        QVariantList r;
        if (sqlca().selectInto(QStringLiteral("select fdn_pfjjl, fdn_lsjjl, fdn_lljjl from tb_zl_ckb where fds_ckbm = ?"), {warehouse}, r) == 0)
            m = r;
    };

    if (ii_rcbz == 0) {
        put("fdn_wljj", valueOf(plan));
        put("fdn_sgdj", valueOf(plan));
        // A return from customers is taken back at the price it enters at, until one is typed.
        if (m_prices == LinePrices::Both)
            put("fdn_ckdj", valueOf(plan));
        put("fdn_je", valueOf(times(qty, plan)));
        if (rule == QLatin1String("0")) {
            put("fdn_pfdj", part.value(6));
            put("fdn_lsdj", part.value(7));
            put("fdn_lldj", part.value(8));
        } else if (rule == QLatin1String("1")) {
            QVariantList m;
            markups(m);
            put("fdn_pfdj", valueOf(times(plan, decimalOf(m.value(0)))));
            put("fdn_lsdj", valueOf(times(plan, decimalOf(m.value(1)))));
            put("fdn_lldj", valueOf(times(plan, decimalOf(m.value(2)))));
        }
    } else if (ii_rcbz == 1) {
        const std::optional<Decimal> cost =
            unitCost(sqlca(), costingMethod(sqlca()), warehouse, as_wlbm, plan, {QStringLiteral("3")});
        put("fdn_wljj", valueOf(cost));
        const bool requisition = is_fds_rcklx == QLatin1String("04");
        const bool sale = is_fds_rcklx == QLatin1String("06");
        std::optional<std::optional<Decimal>> price;
        if (!requisition && !sale) {
            price = cost;
        } else if (rule == QLatin1String("0")) {
            price = decimalOf(part.value(requisition ? 8 : 7));
        } else if (rule == QLatin1String("1")) {
            QVariantList m;
            markups(m);
            price = times(cost, decimalOf(m.value(requisition ? 2 : 1)));
        }
        if (price) {
            put("fdn_ckdj", valueOf(*price));
            put("fdn_sgdj", valueOf(*price));
            put("fdn_je", valueOf(times(qty, *price)));
        }
    }
    dw_2->post(QStringLiteral("ue_sethj"));
}

void w_rck_root::linesKey(int key)
{
    const int row = dw_2->getRow();
    if (row < 1 || row != dw_2->rowCount())
        return;
    const bool hasPart = !dw_2->getItemString(row, QStringLiteral("fds_wlbm")).trimmed().isEmpty();
    if (key == Qt::Key_Down && hasPart)
        appendLine();
    else if (key == Qt::Key_Up && !hasPart)
        dw_2->deleteRow(row);
}

int w_rck_root::linesClicked(int row, const QString &object)
{
    if (row <= 0)
        return 0;
    dw_2->setRow(row);
    return dw_2->describe(object + QStringLiteral(".TabSequence")) == QLatin1String("0") ? 1 : 0;
}

int w_rck_root::refuseEdit(const QString &text)
{
    ui::messageBox(gs_ts, text);
    if (auto *edit = qobject_cast<QLineEdit *>(dw_2->editor()))
        edit->selectAll();
    return 1;
}

int w_rck_root::linesItemChanged(int row, const QString &column, const QString &data)
{
    ib_need_save = true;
    const bool isQuantity = column == QLatin1String("fdn_rcsl");
    const bool isCost = column == QLatin1String("fdn_wljj");
    const bool isPrice = column == QLatin1String("fdn_ckdj");
    if (!isQuantity && !isCost && !isPrice)
        return 0;
    // The checks see what was typed; the arithmetic the value at the column's scale, as it is stored.
    const std::optional<Decimal> raw = Decimal::parse(data.trimmed());
    std::optional<Decimal> typed;
    if (raw) {
        dw::DataStore *l = dw_2->dataStore();
        bool ok = false;
        const QVariant stored = dw::DataStore::convert(QVariant::fromValue(*raw), l->columnType(l->columnNumber(column)), &ok);
        typed = ok ? Decimal::fromVariant(stored) : std::nullopt;
    }
    const int current = dw_2->getRow();
    auto line = [&](const char *c) { return decimalOf(dw_2->getItem(current, QString::fromLatin1(c))); };
    auto put = [&](const char *c, const std::optional<Decimal> &v) { dw_2->setItem(row, QString::fromLatin1(c), valueOf(v)); };

    if (isQuantity) {
        if (!raw || *raw <= Decimal(0))
            return refuseEdit(QStringLiteral("数量必须大于零，请检查！"));
        // The stock keeps two places: a finer quantity would leave the stock and the lines apart.
        if (raw->round(2) != *raw)
            return refuseEdit(QStringLiteral("数量最多保留两位小数！"));
        if (ii_rcbz == 0) {
            put("fdn_je", times(typed, line("fdn_wljj")));
            put("fdn_sysl", typed);
        } else {
            put("fdn_je", times(typed, line("fdn_ckdj")));
        }
        dw_2->post(QStringLiteral("ue_sethj"));
        return 0;
    }
    if (isCost) {
        if (raw && *raw < Decimal(0))
            return refuseEdit(QStringLiteral("配件进价必须大于零，请检查！"));
        const std::optional<Decimal> kl = line("fdn_kl");
        const std::optional<Decimal> actual = kl && typed ? std::optional<Decimal>(*kl / Decimal(100) * *typed) : std::nullopt;
        put("fdn_sgdj", actual);
        put("fdn_je", times(actual, line("fdn_rcsl")));
        dw_2->post(QStringLiteral("ue_sethj"));
        return 0;
    }
    if (raw && *raw < Decimal(0))
        return refuseEdit(QStringLiteral("出库单价必须大于零，请检查！"));
    if (is_fds_rcklx == QLatin1String("04") || is_fds_rcklx == QLatin1String("06")) {
        const QString part = dw_2->getItemString(current, QStringLiteral("fds_wlbm"));
        const QString warehouse = dw_1->getRow() > 0 ? dw_1->getItemString(dw_1->getRow(), QStringLiteral("fds_ckbm")) : QString();
        std::optional<Decimal> cost = Decimal(0);
        QVariantList r;
        if (costingMethod(sqlca()) == QLatin1String("0")) {
            if (sqlca().selectInto(QStringLiteral("select fdn_wddj from tb_zl_wlml where fds_wlbm = ?"), {part}, r) == 0)
                cost = decimalOf(r.value(0));
        } else if (sqlca().selectInto(QStringLiteral("select fdn_cbdj from tb_kcgl_kcb where fds_wlbm = ? and fds_ckbm = ?"), {part, warehouse}, r) == 0) {
            cost = decimalOf(r.value(0));
        }
        if (cost && typed && *cost > Decimal(0) && *typed < *cost
            && ui::messageBox(gs_ts, QStringLiteral("出库单价小于成本单价，是否继续？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1) {
            if (auto *edit = qobject_cast<QLineEdit *>(dw_2->editor()))
                edit->selectAll();
            return 1;
        }
    }
    if (dw_2->describe(QStringLiteral("fdn_wljj.Visible")) == QLatin1String("0")) {
        put("fdn_sgdj", typed);
        put("fdn_je", times(typed, line("fdn_rcsl")));
        dw_2->post(QStringLiteral("ue_sethj"));
    }
    return 0;
}

} // namespace vq
