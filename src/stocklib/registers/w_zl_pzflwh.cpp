#include "stocklib/registers/w_zl_pzflwh.h"

#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Units.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/uo_wlfj.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {
const char kInUse[] = "该数据物料目录已经使用，不能删除！";
}

w_zl_pzflwh::w_zl_pzflwh()
    : wroot_singledw(QStringLiteral("w_zl_pzflwh"), QStringLiteral("配件品种分类信息"), QStringLiteral("d_zl_pzfl_sheet"),
                     QStringLiteral("w_zl_pzfllr"), QStringLiteral("fds_flbm"))
{
    setSize(2720, 1500);
    tv_1 = new uo_wlfj(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 16, 700, 1230);
    dw_1->setGeometry(ui::units::toPixels(736, 16, 1940, 1230));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pb_1->setUnitPosition(1900, 1290);
    pb_3->setUnitPosition(2300, 1290);

    replace(QStringLiteral("ue_action_new"), [this] { categoryEntry(true); });
    replace(QStringLiteral("ue_action_openedit"), [this] { categoryEntry(false); });
    replace(QStringLiteral("ue_action_del"), [this] { deleteCategory(); });
    // The list's current row follows the tree alone.
    dw_1->replace(QStringLiteral("clicked"), [](const QVariantList &a) { return a.value(2).toInt() > 0 ? 1 : 0; });
    tv_1->on(QStringLiteral("selectionchanged"), [this] { narrow(); });
    tv_1->on(QStringLiteral("rightclicked"), [this](const QVariantList &a) {
        tv_1->selectItem(long(a.value(0).toLongLong()));
        pb_1->click();
    });
}

bool w_zl_pzflwh::hasTarget() const
{
    return tv_1->is_fds_fjbm != QLatin1String("000");
}

void w_zl_pzflwh::narrow()
{
    if (tv_1->is_fds_fjbm == QLatin1String("000")) {
        f_setwhere(dw_1, QStringLiteral("fdb_scbs = 0 "));
        return;
    }
    f_setwhere(dw_1, QStringLiteral("fdb_scbs = 0 and ") + uo_wlfj::subtreeCondition(QStringLiteral("fds_fjbm")),
               uo_wlfj::subtreeValues(tv_1->is_fds_fjbm));
    dw::DataStore *rows = dw_1->dataStore();
    for (int row = 1; row <= rows->rowCount(); ++row) {
        if (rows->getItemString(row, QStringLiteral("fds_flbm")).trimmed() == tv_1->is_fds_flbm) {
            dw_1->setRow(row);
            dw_1->scrollToRow(row);
            break;
        }
    }
}

void w_zl_pzflwh::categoryEntry(bool adding)
{
    if (!adding && !hasTarget())
        return;
    gstru_cs parm;
    parm.s[1] = adding ? QString() : tv_1->is_fds_flbm;
    if (adding)
        parm.s[2] = tv_1->is_fds_fjbm;
    parm.dw[1] = dw_1;
    enterAndCopy(parm, [&](const QString &saved) {
        const QStringList row = levelAndName(saved);
        if (row.isEmpty())
            return;
        if (adding)
            tv_1->ue_addrow(row[0], row[1]);
        else
            tv_1->ue_editrow(row[0], row[1]);
    });
}

QStringList w_zl_pzflwh::levelAndName(const QString &flbm)
{
    QVariantList found;
    if (sqlca().selectInto(QStringLiteral("select fds_fjbm, fds_flmc from tb_zl_pzflb where fds_flbm = ?"), {flbm}, found) != 0
        || found.size() != 2)
        return {};
    return {found[0].toString().trimmed(), found[1].toString().trimmed()};
}

std::optional<long long> w_zl_pzflwh::liveParts(const QString &fjbm)
{
    const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from v_tb_zl_wlml where fdb_scbs = 0 and ")
                                               + uo_wlfj::subtreeCondition(QStringLiteral("fds_fjbm")),
                                           uo_wlfj::subtreeValues(fjbm));
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

int w_zl_pzflwh::deleteSubtree(const QString &fjbm, QString &refusal)
{
    const std::optional<long long> parts = liveParts(fjbm);
    if (!parts)
        return -1;
    if (*parts > 0) {
        refusal = QString::fromUtf8(kInUse);
        return -1;
    }
    sqlca().execute(QStringLiteral("update tb_zl_pzflb set fdb_scbs = 1 where ") + uo_wlfj::subtreeCondition(QStringLiteral("fds_fjbm")),
                    uo_wlfj::subtreeValues(fjbm));
    return int(sqlca().SQLCode);
}

int w_zl_pzflwh::wf_del(QString &refusal)
{
    return deleteSubtree(tv_1->is_fds_fjbm, refusal);
}

void w_zl_pzflwh::deleteCategory()
{
    if (!hasTarget() || !deleteConfirmed())
        return;
    const QString gone = tv_1->is_fds_fjbm;
    dw::DataStore *rows = dw_1->dataStore();
    for (int row = rows->rowCount(); row >= 1; --row)
        if (rows->getItemString(row, QStringLiteral("fds_fjbm")).startsWith(gone))
            rows->rowsDiscard(row, row, dw::Buffer::Primary);
    tv_1->ue_delrow();
    dw_1->trigger(QStringLiteral("retrieveend"));
}

VQ_REGISTER_WINDOW(w_zl_pzflwh);

} // namespace vq
