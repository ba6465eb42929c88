#include "stocklib/registers/w_zl_wlmllr.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/text/f_getfirstletter.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"
#include "stocklib/common/f_addddw.h"
#include "stocklib/common/f_childretrieve.h"

namespace vq {

const char *const w_zl_wlmllr::kAddCategoryCode = "00";

namespace {

// The catalogue's detail form, when the catalogue is open.
ui::DwControl *catalogueForm()
{
    ui::Window *w = ui::findOpenWindow(QStringLiteral("w_zl_wlmlwh"));
    return w ? w->findChild<ui::DwControl *>(QStringLiteral("dw_2")) : nullptr;
}

bool isPrice(const QString &column)
{
    return column == QLatin1String("fdn_wddj") || column == QLatin1String("fdn_pfdj") || column == QLatin1String("fdn_lsdj")
           || column == QLatin1String("fdn_lldj");
}

} // namespace

w_zl_wlmllr::w_zl_wlmllr()
    : wroot_detail(QStringLiteral("w_zl_wlmllr"), QStringLiteral("物料维护"), QStringLiteral("d_zl_wlb_detail"),
                   QStringLiteral("fds_wlbm"))
{
    setSize(2560, 1120);
    setFixedSize(size());
    dw_1->setGeometry(ui::units::toPixels(18, 16, 2500, 860));
    pb_1->setUnitPosition(1760, 920);
    pb_2->setUnitPosition(2140, 920);
    pb_3 = new uo_cmd_pic(this, QStringLiteral("pb_3"), QStringLiteral("配件编号"), QStringLiteral(".\\bmp\\cmd\\list.gif"));
    pb_3->setTag(QStringLiteral("08_07_01"));
    pb_3->setUnitPosition(60, 920);
    pb_3->hide();
    pb_4 = new uo_cmd_pic(this, QStringLiteral("pb_4"), QStringLiteral("价格修改"), QStringLiteral(".\\bmp\\cmd\\wxjl.gif"));
    pb_4->setTag(QStringLiteral("08_07_02"));
    pb_4->setUnitPosition(440, 920);
    pb_4->hide();

    on(QStringLiteral("open"), [this] {
        f_center(this);
        presetCategory();
    });
    on(QStringLiteral("ue_postopen"), [this] { categories(); });
    pb_3->on(QStringLiteral("clicked"), [this] { dw_1->setTabOrder(QStringLiteral("fds_wlbh"), 10); });
    pb_4->on(QStringLiteral("clicked"), [this] {
        dw_1->setTabOrder(QStringLiteral("fdn_wddj"), 170);
        dw_1->setTabOrder(QStringLiteral("fdn_lsdj"), 180);
    });
}

void w_zl_wlmllr::presetCategory()
{
    const QString category = istru_cs.s.value(3);
    if (!is_bm.isEmpty() || category.isEmpty() || dw_1->getRow() < 1)
        return;
    // Not the operator's changes: an untouched part is not saved.
    const int row = dw_1->getRow();
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_flbm"), category);
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_ckdw"), QStringLiteral(""));
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_rkdw"), QStringLiteral(""));
}

void w_zl_wlmllr::categories()
{
    dw::DataStore *child = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_flbm"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    const int row = dw_1->getRow();
    const QString current = row > 0 ? dw_1->dataStore()->getItemString(row, QStringLiteral("fds_flbm")) : QString();
    gf_setwhere(child, QStringLiteral("fdb_scbs = 0 or fds_flbm = ?"), {current});
    // The last row adds a category; it is never stored.
    const int added = child->insertRow(0);
    child->setItem(added, QStringLiteral("fds_flbm"), QString::fromLatin1(kAddCategoryCode));
    child->setItem(added, QStringLiteral("fds_flmc"), QStringLiteral("新增品种分类"));
    f_childretrieve(QStringLiteral("fds_ckdw"), dw_1);
}

bool w_zl_wlmllr::wf_save_check(Refusal &refusal)
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    const QString number = ds->getItemString(row, QStringLiteral("fds_wlbh")).trimmed();
    if (number.isEmpty()) {
        refusal = {QStringLiteral("请输入物料编号！"), QStringLiteral("fds_wlbh")};
        return false;
    }
    if (ds->getItemString(row, QStringLiteral("fds_ckdw")).isEmpty()) {
        refusal = {QStringLiteral("请输入物料单位!"), QStringLiteral("fds_ckdw")};
        return false;
    }
    const std::optional<long long> same = liveDuplicates(QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbh"), number);
    if (!same)
        return false;
    if (*same > 0) {
        refusal = {QStringLiteral("物料编号输入重复，请检查！"), QStringLiteral("fds_wlbh")};
        return false;
    }
    if (ds->getItemString(row, QStringLiteral("fds_wlmc")).trimmed().isEmpty()) {
        refusal = {QStringLiteral("请输入物料名称！"), QStringLiteral("fds_wlmc")};
        return false;
    }
    if (ds->getItemString(row, QStringLiteral("fds_flbm")).trimmed().isEmpty()) {
        refusal = {QStringLiteral("请选择物料所属品种！"), QStringLiteral("fds_flbm")};
        return false;
    }
    QVariantList method;
    sqlca().selectInto(QStringLiteral("select fds_kchsfs from tb_gy_xtcsb"), {}, method);
    if (!method.isEmpty() && method.first().toString().trimmed() == QLatin1String("0")) {
        const std::optional<Decimal> price = Decimal::fromVariant(ds->getItem(row, QStringLiteral("fdn_wddj")));
        if (!price || price->isZero()) {
            refusal = {dw_1->describe(QStringLiteral("fdn_wddj_t.Text")) + QStringLiteral("必须输入！"), QStringLiteral("fdn_wddj")};
            return false;
        }
    }
    return true;
}

std::optional<QString> w_zl_wlmllr::wf_getbm(CodesUsedUp &usedUp)
{
    CodeSequence seq;
    seq.table = QStringLiteral("tb_zl_wlml");
    seq.column = QStringLiteral("fds_wlbm");
    seq.where = QStringLiteral("fds_wlbm >= ? and fds_wlbm <= ?");
    seq.args = {QStringLiteral("00000000"), QStringLiteral("99999999")};
    seq.width = 8;
    seq.fullMessage = QStringLiteral("物料编码已用完，不能再增加物料！");
    const QString code = nextCode(sqlca(), seq, usedUp);
    if (code.isNull())
        return std::nullopt;
    return code;
}

int w_zl_wlmllr::ue_itemchanged(int row, const QString &column, const QString &text)
{
    dw::DataStore *ds = dw_1->dataStore();
    if (column == QLatin1String("fds_flbm")) {
        if (text != QLatin1String(kAddCategoryCode))
            return 0;
        if (!f_addddw(QStringLiteral("fds_flbm"), QStringLiteral("w_zl_pzfllr"), dw_1).isEmpty()) {
            f_childretrieve(QStringLiteral("fds_flbm"), istru_cs.dw.value(1));
            if (ui::DwControl *form = catalogueForm())
                f_childretrieve(QStringLiteral("fds_flbm"), form);
        }
        showStored(row, column);
        return 1;
    }
    if (isPrice(column)) {
        const std::optional<Decimal> price = Decimal::parse(QString(text).remove(QLatin1Char(',')));
        if (price && price->isNegative()) {
            ui::messageBox(gs_ts, QStringLiteral("价格必须大于零！"));
            return 1;
        }
        return 0;
    }
    if (column == QLatin1String("fds_wlmc"))
        ds->setItem(row, QStringLiteral("fds_zjm"), f_getfirstletter(text).toUpper().left(10));
    else if (column == QLatin1String("fds_ckdw"))
        ds->setItem(row, QStringLiteral("fds_rkdw"), text.trimmed());
    return 0;
}

void w_zl_wlmllr::ue_childretrieve(const QString &as_dwoname)
{
    wroot_detail::ue_childretrieve(as_dwoname);
    if (ui::DwControl *form = catalogueForm())
        f_childretrieve(as_dwoname, form);
}

VQ_REGISTER_WINDOW(w_zl_wlmllr);

} // namespace vq
