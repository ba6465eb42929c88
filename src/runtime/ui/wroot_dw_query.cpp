#include "wroot_dw_query.h"

#include "WindowHooks.h"

#include "Dialogs.h"
#include "DwControl.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"

namespace vq::ui {

namespace {

const QStringList &operators()
{
    static const QStringList ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                    QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<="),
                                    QStringLiteral("包含"), QStringLiteral("开头是")};
    return ops;
}

} // namespace

wroot_dw_query::wroot_dw_query() : Window(QStringLiteral("wroot_dw_query"), WindowType::Response)
{
    setProperty(kQueryInput, QStringLiteral("the values typed find a row of the opener's list"));
    setTitle(QStringLiteral("定位查询"));
    setSize(2600, 1900);
    for (int i = 0; i < Rows; ++i) {
        const int y = 60 + i * 180;
        ddlb_col[i] = new DropDownListBox(this, QStringLiteral("ddlb_col%1").arg(i + 1));
        ddlb_col[i]->setPosition(60, y, 800, 120);
        ddlb_op[i] = new DropDownListBox(this, QStringLiteral("ddlb_op%1").arg(i + 1));
        ddlb_op[i]->setPosition(900, y, 450, 120);
        ddlb_op[i]->setItems(operators());
        ddlb_op[i]->setCurrentIndex(0);
        sle_value[i] = new SingleLineEdit(this, QStringLiteral("sle_value%1").arg(i + 1));
        sle_value[i]->setPosition(1390, y, 800, 110);
        if (i < Rows - 1) {
            ddlb_join[i] = new DropDownListBox(this, QStringLiteral("ddlb_join%1").arg(i + 1));
            ddlb_join[i]->setPosition(2230, y + 90, 320, 120);
            ddlb_join[i]->setItems({QStringLiteral("并且"), QStringLiteral("或者")});
            ddlb_join[i]->setCurrentIndex(0);
        }
    }
    cb_ok = new CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确定(&O)"));
    cb_ok->setPosition(900, 1200 + 60, 400, 120);
    cb_ok->setDefaultButton(true);
    cb_clear = new CommandButton(this, QStringLiteral("cb_clear"), QStringLiteral("清除(&R)"));
    cb_clear->setPosition(1350, 1200 + 60, 400, 120);
    cb_cancel = new CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("取消(&C)"));
    cb_cancel->setPosition(1800, 1200 + 60, 400, 120);
    cb_cancel->setCancelButton(true);

    on(QStringLiteral("open"), [this] {
        parm = message().PowerObjectParm.value<str_result_column>();
        fillColumns();
    });
    cb_ok->on(QStringLiteral("clicked"), [this] {
        if (apply() == 1)
            closeWithReturn(1);
    });
    cb_clear->on(QStringLiteral("clicked"), [this] {
        for (int i = 0; i < Rows; ++i) {
            ddlb_col[i]->setCurrentIndex(-1);
            ddlb_op[i]->setCurrentIndex(0);
            sle_value[i]->clear();
        }
    });
    cb_cancel->on(QStringLiteral("clicked"), [this] { closeWithReturn(0); });
}

void wroot_dw_query::fillColumns()
{
    if (!parm.adw_column || !parm.adw_result || !parm.adw_column->dataStore() || !parm.adw_result->dataStore())
        return;
    dw::DataStore *source = parm.adw_column->dataStore();
    dw::DataStore *target = parm.adw_result->dataStore();
    // A column is offered under its heading; one without any (a key, a code kept for the program)
    // means nothing to the operator and is left out, unless no column has a heading at all.
    QList<std::pair<QString, QString>> offered, unnamed;
    for (int c = 1; c <= source->columnCount(); ++c) {
        const QString name = source->columnName(c);
        if (target->columnNumber(name) == 0)
            continue;
        QString label = parm.adw_column->describe(name + QStringLiteral("_t.text"));
        label.remove(QLatin1Char('~')).remove(QLatin1Char('"'));
        if (label.trimmed().isEmpty() || label == QLatin1String("!") || label == QLatin1String("?"))
            unnamed.append({name, name});
        else
            offered.append({label, name});
    }
    if (offered.isEmpty())
        offered = unnamed;
    for (const auto &[label, name] : offered)
        for (int i = 0; i < Rows; ++i)
            ddlb_col[i]->addItem(label), ddlb_col[i]->setItemData(ddlb_col[i]->count() - 1, name);
    for (int i = 0; i < Rows; ++i)
        ddlb_col[i]->setCurrentIndex(-1);
}

QString wroot_dw_query::condition(QString *error) const
{
    dw::DataStore *target = parm.adw_result ? parm.adw_result->dataStore() : nullptr;
    QString expr;
    for (int i = 0; i < Rows; ++i) {
        if (ddlb_col[i]->currentIndex() < 0 || !target)
            continue;
        const QString column = ddlb_col[i]->currentData().toString();
        const QString op = ddlb_op[i]->currentText();
        const QString value = sle_value[i]->text().trimmed();
        const dw::ColumnType type = target->columnType(target->columnNumber(column));
        QString term = parm.as_term ? parm.as_term(column, op, value) : QString();
        if (!term.isEmpty()) {
        } else if (op == QStringLiteral("包含") || op == QStringLiteral("开头是")) {
            term = QStringLiteral("pos(string(%1), %2) %3").arg(column, dw::Expression::literal(value),
                                                               op == QStringLiteral("包含") ? QStringLiteral("> 0")
                                                                                          : QStringLiteral("= 1"));
        } else if (type.isNumeric()) {
            const auto d = Decimal::parse(value);
            if (!d) {
                *error = QStringLiteral("“%1”不是有效的数值！").arg(value);
                return {};
            }
            term = QStringLiteral("%1 %2 %3").arg(column, op, d->toString());
        } else if (type.type == dw::ColType::Date || type.type == dw::ColType::DateTime) {
            const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid()) {
                *error = QStringLiteral("“%1”不是有效的日期（yyyy-mm-dd）！").arg(value);
                return {};
            }
            term = QStringLiteral("string(%1, 'yyyy-mm-dd') %2 %3").arg(column, op, dw::Expression::literal(date.toString(Qt::ISODate)));
        } else {
            term = QStringLiteral("%1 %2 %3").arg(column, op, dw::Expression::literal(value));
        }
        if (!expr.isEmpty()) {
            int j = i - 1;
            while (j >= 0 && ddlb_col[j]->currentIndex() < 0)
                --j;
            expr += ddlb_join[qMax(j, 0)]->currentIndex() == 1 ? QStringLiteral(" or ") : QStringLiteral(" and ");
        }
        expr += QLatin1Char('(') + term + QLatin1Char(')');
    }
    QStringList parts;
    for (const QString &fixed : {parm.as_filter.trimmed(), parm.as_where.trimmed()})
        if (!fixed.isEmpty())
            parts << QLatin1Char('(') + fixed + QLatin1Char(')');
    if (!expr.isEmpty())
        parts << QLatin1Char('(') + expr + QLatin1Char(')');
    return parts.join(QStringLiteral(" and "));
}

int wroot_dw_query::apply()
{
    if (!parm.adw_result)
        return -1;
    QString error;
    const QString expr = condition(&error);
    if (!error.isEmpty()) {
        messageBox(title(), error, Icon::Exclamation);
        return -1;
    }
    if (!expr.isEmpty() && !dw::Expression::parse(expr, &error).isValid()) {
        messageBox(title(), QStringLiteral("查询条件有误：%1").arg(error), Icon::Exclamation);
        return -1;
    }
    parm.adw_result->setFilter(expr);
    if (parm.ai_bz != str_result_column::InPlace)
        parm.adw_result->retrieve();
    parm.adw_result->filter();
    return 1;
}

} // namespace vq::ui
