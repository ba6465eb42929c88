#include "rentlib/common/f_dwprint.h"

#include "fun/forms/layout_names.h"
#include "main/kit/f_getbt.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/EventHost.h"

namespace vq {

namespace {

long number(const QString &text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal(0)).toLongLong();
}

} // namespace

bool f_dwprint_columns(dw::DataStore &copy, const QString &bbbm, const std::function<void()> &beforeChanges)
{
    Transaction &t = sqlca();
    const QVariant count = t.selectValue(
        QStringLiteral("select count(*) from tb_gy_zdxz where fds_bbbm = ? and fdb_xs is not null"), {bbbm});
    if (t.SQLCode != 0 || Decimal::fromVariant(count).value_or(Decimal(0)).toLongLong() < 1)
        return false;
    if (beforeChanges)
        beforeChanges();
    auto cur = t.open(QStringLiteral("select fds_zdmc, fdb_xs, fdn_zdcd from tb_gy_zdxz where fds_bbbm = ? order by fdn_zdpx"),
                      {bbbm});
    if (t.SQLCode != 0)
        return true;
    QStringList skipped;
    while (cur->fetch() == 0) {
        const QString n = cur->value(0).toString().trimmed();
        // A stored name enters the Modify text only as a name of the report's layout.
        if (!isLayoutName(copy, n)) {
            if (!skipped.contains(n))
                skipped << n;
            continue;
        }
        const QVariant xs = cur->value(1);
        const QString w = cur->value(2).isNull() ? QString() : Decimal::fromVariant(cur->value(2)).value_or(Decimal(0)).toString();
        copy.modify(n + QStringLiteral(".Visible= 0 "));
        copy.modify(n + QStringLiteral("_t.Visible= 0 "));
        copy.modify(n + QStringLiteral("_c.visible = 0"));
        const bool hidden = !xs.isNull() && Decimal::fromVariant(xs).value_or(Decimal(1)).isZero();
        if (hidden) {
            copy.modify(n + QStringLiteral("_t.width = 0"));
            copy.modify(n + QStringLiteral(".width = 0"));
            copy.modify(n + QStringLiteral("_c.width = 0"));
        } else {
            copy.modify(n + QStringLiteral("_t.Visible= 1 "));
            copy.modify(n + QStringLiteral(".Visible= 1 "));
            copy.modify(n + QStringLiteral("_c.Visible= 1 "));
            copy.modify(n + QStringLiteral(".width = ") + dw::modifyValue(w));
            copy.modify(n + QStringLiteral("_t.width = ") + dw::modifyValue(w));
            copy.modify(n + QStringLiteral("_c.width = ") + dw::modifyValue(w));
        }
    }
    reportSkippedNames(skipped);
    return true;
}

namespace {

// The object is made with an empty text and then given its text through the Modify escape, so a
// quotation mark in a report name or remark cannot end the value.
QString createText(int x, int y, int height, long width, const QString &name, int fontHeight,
                   int weight, int border, int alignment)
{
    return QStringLiteral("create text(band=foreground alignment=\"%1\" text=\"\"%2 border=\"%3\" color=\"0\" x=\"%4\" "
                          "y=\"%5\" height=\"%6\" width=\"%7\"  name=%8 visible=\"1\t1\"  font.face=\"宋体\" "
                          "font.height=\"%9\" font.weight=\"%10\"  font.family=\"0\" font.pitch=\"2\" "
                          "font.charset=\"134\" background.mode=\"2\" background.color=\"16777215\" )")
        .arg(alignment)
        .arg(QString())
        .arg(border)
        .arg(x)
        .arg(y)
        .arg(height)
        .arg(width)
        .arg(name)
        .arg(fontHeight)
        .arg(weight);
}

} // namespace

std::unique_ptr<dw::DataStore> f_dwprint_blank(ui::DwControl *as_dw)
{
    checked(as_dw, "as_dw");
    auto copy = std::make_unique<dw::DataStore>();
    if (copy->setDataObject(as_dw->dataObject()) != 1)
        return nullptr;
    copy->setTransObject(&sqlca());
    copy->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
    copy->modify(QStringLiteral("DataWindow.Header.Height=412"));
    return copy;
}

// With a report code the name comes from the report catalogue and the columns from its choice;
// without one (`named`) the name is given and every column is printed.
void f_dwprint_dress(dw::DataStore &copyRef, const QString &as_bbbm, const QString *named, const QString &as_bz)
{
    dw::DataStore *copy = &copyRef;
    if (!named)
        f_dwprint_columns(*copy, as_bbbm);
    long labelX = 0, labelWidth = 0;
    QString marker;
    for (const QString &n : copy->describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'))) {
        if (n.isEmpty())
            continue;
        if (n.endsWith(QLatin1String("_t"))) {
            const long x = number(copy->describe(n + QStringLiteral(".X")));
            if (x > labelX && copy->describe(n + QStringLiteral(".Visible")) == QLatin1String("1")) {
                labelX = x;
                labelWidth = number(copy->describe(n + QStringLiteral(".Width")));
            }
            copy->modify(n + QStringLiteral(".Y='356'"));
            copy->modify(n + QStringLiteral(".Background.Color='16777215'"));
            copy->modify(n + QStringLiteral(".Border='0'"));
            continue;
        }
        const QString type = copy->describe(n + QStringLiteral(".Type"));
        if (type == QLatin1String("compute")) {
            const QString e = copy->describe(n + QStringLiteral(".Expression"));
            if (e == QStringLiteral("'▼'") || e == QStringLiteral("if(getrow()=currentrow(),'▼','')"))
                marker = n;
        }
        if (type == QLatin1String("column")) {
            copy->modify(n + QStringLiteral(".Background.Color='16777215'"));
            copy->modify(n + QStringLiteral(".Color='0'"));
            copy->modify(n + QStringLiteral(".Background.Color=''"));
            dw::DataStore *child = nullptr;
            if (copy->getChild(n, child) == 1 && child) {
                child->setTransObject(&sqlca());
                child->retrieve();
            }
        }
    }

    long allowance = 0;
    if (!marker.isEmpty()) {
        allowance = number(copy->describe(marker + QStringLiteral(".Width"))) + 4;
        copy->modify(marker + QStringLiteral(".Visible='0'"));
        copy->modify(marker + QStringLiteral(".Width='0'"));
    }

    QVariantList row;
    QString reportName = named ? *named : QString();
    if (!named && sqlca().selectInto(QStringLiteral("select fds_bbmc from tb_gy_bbmc where fds_bbbm = ?"), {as_bbbm}, row) == 0
        && !row.isEmpty() && !row.first().isNull())
        reportName = row.first().toString();
    const QString title = QStringLiteral("\r\r\n") + f_getbt(QStringLiteral("")) + reportName;
    copy->modify(createText(0, 0, 346, labelX + labelWidth - allowance, QStringLiteral("rept_title"), -12, 700, 4, 2));
    copy->modify(QStringLiteral("rept_title.Text=") + dw::modifyValue(title));
    copy->modify(createText(12, 278, 60, labelX, QStringLiteral("t_bz"), -9, 400, 0, 0));
    copy->modify(QStringLiteral("t_bz.Text=") + dw::modifyValue(as_bz));
}

namespace {

std::unique_ptr<dw::DataStore> printCopy(ui::DwControl *as_dw, const QString &as_bbbm, const QString *named,
                                         const QString &as_bz)
{
    auto copy = f_dwprint_blank(as_dw);
    if (!copy)
        return nullptr;
    f_dwprint_dress(*copy, as_bbbm, named, as_bz);
    if (dw::DataStore *rows = as_dw->dataStore(); rows && rows->rowCount() > 0)
        rows->rowsCopy(1, rows->rowCount(), dw::Buffer::Primary, copy.get(), copy->rowCount() + 1, dw::Buffer::Primary);
    return copy;
}

} // namespace

std::unique_ptr<dw::DataStore> f_dwprint_copy(ui::DwControl *as_dw, const QString &as_bbbm, const QString &as_bz)
{
    return printCopy(as_dw, as_bbbm, nullptr, as_bz);
}

std::unique_ptr<dw::DataStore> f_dwprint_named_copy(ui::DwControl *as_dw, const QString &reportName, const QString &as_bz)
{
    return printCopy(as_dw, QString(), &reportName, as_bz);
}

void f_dwprint_named(ui::DwControl *as_dw, const QString &reportName, const QString &as_bz)
{
    if (auto copy = f_dwprint_named_copy(as_dw, reportName, as_bz))
        ui::printDataWindow(*copy);
}

void f_dwprint(ui::DwControl *as_dw, const QString &as_bbbm, const QString &as_bz)
{
    if (auto copy = f_dwprint_copy(as_dw, as_bbbm, as_bz))
        ui::printDataWindow(*copy);
}

} // namespace vq
