#include "stocklib/queries/query_criteria.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/text/f_stringreplace.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/woot_query.h"

#include "reclib/common/window_provided.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <QFrame>

#include <algorithm>

namespace vq {

const char *const kStaffList = "select fds_ygbm, fds_ygxm from tb_zl_rsdab where fdb_scbs = 0 order by fds_ygbh, fds_ygbm";
// A code without a supplier row shows as the code.
const char *const kSupplierList =
    "select d.fds_gysbm, max(g.fds_gysmc) from tb_kcgl_rckzd d left join tb_zl_gysb g on trim(g.fds_gysbm) = trim(d.fds_gysbm) "
    "where d.fdb_fhbz = 1 and d.fds_gysbm is not null and d.fds_gysbm <> '' group by d.fds_gysbm order by d.fds_gysbm";
const char *const kPurchaseTypes =
    "select fds_lxbm, fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 and fds_lxbm in ('02', '03') order by fds_lxbm";

QStringList salesTypes()
{
    return {QStringLiteral("06"), QStringLiteral("07")};
}

CriteriaList::CriteriaList(QWidget *parent, const QString &name, const QString &all)
    : ui::DropDownListBox(parent, name), allItem(all)
{
    setPlaceholderText(QStringLiteral("none"));
}

void CriteriaList::fill(const QString &sql, const QVariantList &values)
{
    {
        auto c = sqlca().open(sql, values);
        while (c && c->fetch() == 0) {
            const QString code = c->value(0).toString().trimmed();
            const QString name = c->value(1).toString().trimmed();
            m_codes << code;
            addItem(name.isEmpty() ? code : name);
        }
    }
    if (m_codes.size() == 1) {
        setEnabled(false);
        selectItem(1);
    } else if (m_codes.size() > 1) {
        selectItem(addItem(allItem));
    }
}

void QueryCondition::add(const QString &term, const QVariantList &termValues)
{
    sql += sql.isEmpty() ? term : QStringLiteral(" and ") + term;
    values += termValues;
}

QDate pickedDate(const uo_comctl_datetime *picker)
{
    return picker->iuodatetime.of_getdatetime().date();
}

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

void addPeriod(QueryCondition &c, const QDate &from, const QDate &to)
{
    c.add(QStringLiteral("fdd_rckrq >= ? and fdd_rckrq <= ?"), {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))});
}

QString noCode(const QString &column)
{
    return QStringLiteral("(%1 is null or %1 = '')").arg(column);
}

void addChosen(QueryCondition &c, const CriteriaList *list, const QString &column)
{
    if (list->allChosen())
        return;
    if (list->noneChosen())
        c.add(noCode(column));
    else
        c.add(column + QStringLiteral(" = ?"), {list->code()});
}

namespace {

// "(column = ? or column = ?…)" over `values`.
void addAnyOf(QueryCondition &c, const QString &column, const QStringList &values)
{
    QStringList terms;
    QVariantList bound;
    for (const QString &v : values) {
        terms << column + QStringLiteral(" = ?");
        bound << v;
    }
    c.add(u'(' + terms.join(QStringLiteral(" or ")) + u')', bound);
}

} // namespace

void addTypes(QueryCondition &c, const CriteriaList *list, const QStringList &types)
{
    if (list->allChosen())
        addAnyOf(c, QStringLiteral("fds_rcklx"), types);
    else
        addChosen(c, list, QStringLiteral("fds_rcklx"));
}

void addHandlerChosen(QueryCondition &c, const CriteriaList *list, const QString &column)
{
    if (list->noneChosen())
        c.add(noCode(column));
    else if (!list->allChosen())
        addAnyOf(c, column, {list->code(), list->text()});
}

void addWarehouse(QueryCondition &c, const uo_ckxz *warehouse, const QString &column)
{
    if (warehouse->is_fds_ckbm == QLatin1String(uo_ckxz::AllWarehouses))
        c.add(column + QLatin1Char(' ') + gs_sqck);   // the program's own list, never typed
    else if (warehouse->is_fds_ckbm.isEmpty())
        c.add(noCode(column));
    else
        c.add(column + QStringLiteral(" = ?"), {warehouse->is_fds_ckbm});
}

BoundCondition partSearch(const QString &typed)
{
    const QString text = typed.trimmed().toUpper();
    if (f_ischinese(text))
        return containsPattern(QStringLiteral("fds_wlmc"), text);
    if (!text.isEmpty() && Decimal::parse(text).has_value())
        return containsPattern(QStringLiteral("fds_wlbh"), text);
    return containsPattern(QStringLiteral("fds_zjm"), text);
}

void narrowToTypes(ui::DwControl *list, const QString &column, const QStringList &types)
{
    dw::DataStore *child = nullptr;
    if (list->dataStore()->getChild(column, child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    QueryCondition c;
    addAnyOf(c, QStringLiteral("fds_lxbm"), types);
    gf_setwhere(child, c.sql, c.values);
}

PurchaseCriteria purchaseCriteria(QWidget *sheet, int supplierX)
{
    PurchaseCriteria p;
    label(sheet, "st_4", QStringLiteral("供应商："), supplierX, 160, 240);
    p.ddlb_5 = new CriteriaList(sheet, QStringLiteral("ddlb_5"), QStringLiteral("全部供应商"));
    p.ddlb_5->setPosition(supplierX + 250, 150, std::min(900, 3540 - supplierX - 250), 90);
    p.uo_3 = new uo_ckxz(sheet);
    p.uo_3->setPosition(20, 1570, 946, 152);
    label(sheet, "st_3", QStringLiteral("采购员："), 1000, 1630, 240);
    p.ddlb_3 = new CriteriaList(sheet, QStringLiteral("ddlb_3"), QStringLiteral("全部采购员"));
    p.ddlb_3->setPosition(1250, 1618, 560, 84);
    label(sheet, "st_2", QStringLiteral("入出类型"), 1870, 1630, 240);
    p.ddlb_2 = new CriteriaList(sheet, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    p.ddlb_2->setPosition(2120, 1618, 560, 84);
    p.ddlb_3->fill(QString::fromLatin1(kStaffList));
    p.ddlb_2->fill(QString::fromLatin1(kPurchaseTypes));
    p.ddlb_5->fill(QString::fromLatin1(kSupplierList));
    return p;
}

void addPurchaseCriteria(QueryCondition &c, const PurchaseCriteria &p)
{
    addTypes(c, p.ddlb_2, {QStringLiteral("02"), QStringLiteral("03")});
    addChosen(c, p.ddlb_5, QStringLiteral("fds_gysbm"));
    addChosen(c, p.ddlb_3, QStringLiteral("fds_cgybm"));
    addWarehouse(c, p.uo_3);
}

QString purchaseCaption(const PurchaseCriteria &p, const QDate &from, const QDate &to)
{
    return QStringLiteral("供应商：") + p.ddlb_5->shown() + QStringLiteral("   时间段：") + dayText(from) + QStringLiteral("至")
           + dayText(to) + QStringLiteral("   仓库：") + p.uo_3->is_fds_ckmc + QStringLiteral("   采购员：") + p.ddlb_3->shown();
}

void findButtonsInTwoRows(woot_query *sheet)
{
    sheet->pb_1->setText(QStringLiteral("查找(&Q)"));
    sheet->pb_3->setText(QStringLiteral("筛选(F)"));
    sheet->pb_1->setPosition(2920, 20, 300, 110);
    sheet->pb_2->setPosition(3240, 20, 300, 110);
    sheet->pb_6->setPosition(2920, 140, 300, 110);
    sheet->pb_3->setPosition(3240, 140, 300, 110);
}

ui::StaticText *label(QWidget *sheet, const char *name, const QString &text, int x, int y, int width)
{
    auto *st = new ui::StaticText(sheet, QString::fromLatin1(name), text);
    st->setPosition(x, y, width, 72);
    return st;
}

void placePeriod(QWidget *sheet, uo_comctl_datetime *from, uo_comctl_datetime *to, const char *labelName)
{
    label(sheet, labelName, QStringLiteral("时间段"), 20, 160, 200);
    from->setPosition(230, 150, 560, 90);
    auto *ln = new QFrame(sheet);
    ln->setObjectName(QStringLiteral("ln_1"));
    ln->setFrameShape(QFrame::HLine);
    ln->setGeometry(ui::units::toPixels(800, 195, 60, 8));
    to->setPosition(870, 150, 560, 90);
}

ui::SingleLineEdit *searchBox(woot_query *sheet)
{
    label(sheet, "st_8", QStringLiteral("查找(F5)："), 20, 40, 300);
    auto *sle = new ui::SingleLineEdit(sheet, QStringLiteral("sle_1"));
    sle->setPosition(330, 30, 1100, 90);
    sle->on(QStringLiteral("modified"), [sheet] { sheet->pb_1->trigger(QStringLiteral("clicked")); });
    ui::markSearchField(sle);
    return sle;
}

void openDocumentPrint(ui::Window *from, ui::DwControl *list, int row)
{
    if (row < 1 || row > list->rowCount())
        return;
    gstru_cs parm;
    parm.s[1] = list->getItemString(row, QStringLiteral("fds_rcklx")).trimmed();
    parm.s[2] = list->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed();
    if (windowProvided(QStringLiteral("w_rck_rckddy")))
        ui::openWindow(QStringLiteral("w_rck_rckddy"), QVariant::fromValue(parm), from);
}

} // namespace vq
