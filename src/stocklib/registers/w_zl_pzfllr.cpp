#include "stocklib/registers/w_zl_pzfllr.h"

#include "fun/forms/f_center.h"
#include "fun/text/f_getfirstletter.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Units.h"
#include "stocklib/registers/uo_wlfj.h"

namespace vq {

namespace {
const char kUsedUp[] = "品种分类编码已用完，不能再增加品种分类！";
constexpr int kLevelCodeWidth = 30;
}

w_zl_pzfllr::w_zl_pzfllr()
    : wroot_detail(QStringLiteral("w_zl_pzfllr"), QStringLiteral("品种分类"), QStringLiteral("d_zl_pzfl_delail"),
                   QStringLiteral("fds_flbm"))
{
    setSize(1180, 660);
    setFixedSize(size());
    dw_1->setGeometry(ui::units::toPixels(18, 16, 1120, 440));
    pb_1->setUnitPosition(400, 480);
    pb_2->setUnitPosition(780, 480);
    on(QStringLiteral("open"), [this] { f_center(this); });
}

bool w_zl_pzfllr::wf_save_check(Refusal &refusal)
{
    return requiredAndUnique(refusal, QStringLiteral("tb_zl_pzflb"), {{"fds_fldm", "请输入分类代码！", "分类代码输入重复，请检查！"},
                                                      {"fds_flmc", "请输入分类名称！", "分类名称输入重复，请检查！"}});
}

std::optional<QString> w_zl_pzfllr::wf_getbm(CodesUsedUp &usedUp)
{
    CodeSequence key;
    key.table = QStringLiteral("tb_zl_pzflb");
    key.column = QStringLiteral("fds_flbm");
    key.where = QStringLiteral("fds_flbm >= ? and fds_flbm <= ?");
    key.args = {QStringLiteral("00"), QStringLiteral("99")};
    key.width = 2;
    key.fullMessage = QString::fromUtf8(kUsedUp);
    const QString code = nextCode(sqlca(), key, usedUp);
    if (code.isNull())
        return std::nullopt;

    // Under the parent's level code, or at the top level for "000" and for an opener naming none.
    QString parent = istru_cs.s.value(2).trimmed();
    if (parent == QLatin1String("000"))
        parent.clear();
    if (parent.size() + 3 > kLevelCodeWidth) {
        usedUp.message = QString::fromUtf8(kUsedUp);
        return std::nullopt;
    }
    CodeSequence level;
    level.table = QStringLiteral("tb_zl_pzflb");
    level.column = QStringLiteral("fds_fjbm");
    level.prefix = parent;
    level.width = 3;
    level.fullMessage = QString::fromUtf8(kUsedUp);
    level.where = QStringLiteral("length(fds_fjbm) = ? and ") + uo_wlfj::subtreeCondition(QStringLiteral("fds_fjbm"));
    level.args = QVariantList{int(parent.size()) + 3} + uo_wlfj::subtreeValues(parent);
    m_fjbm = nextCode(sqlca(), level, usedUp);
    if (m_fjbm.isNull())
        return std::nullopt;
    return code;
}

void w_zl_pzfllr::ue_setitem(const QString &as_bm)
{
    wroot_detail::ue_setitem(as_bm);
    const int row = dw_1->getRow();
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_fjbm"), m_fjbm);
    dw_1->dataStore()->setItem(row, QStringLiteral("fdb_scbs"), 0);
}

int w_zl_pzfllr::ue_itemchanged(int row, const QString &column, const QString &text)
{
    // The mnemonic column holds six characters.
    if (column == QLatin1String("fds_flmc"))
        dw_1->dataStore()->setItem(row, QStringLiteral("fds_zjm"), f_getfirstletter(text).toUpper().left(6));
    return 0;
}

VQ_REGISTER_WINDOW(w_zl_pzfllr);

} // namespace vq
