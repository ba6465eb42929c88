#include "stocklib/registers/w_zl_gyslr.h"

#include "fun/forms/f_center.h"
#include "fun/text/f_getfirstletter.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Units.h"

namespace vq {

w_zl_gyslr::w_zl_gyslr()
    : wroot_detail(QStringLiteral("w_zl_gyslr"), QStringLiteral("供应商"), QStringLiteral("d_zl_gys_detail"),
                   QStringLiteral("fds_gysbm"))
{
    setTag(QStringLiteral("供应商"));
    setSize(2660, 1200);
    setFixedSize(size());
    dw_1->setGeometry(ui::units::toPixels(18, 16, 2600, 980));
    pb_1->setUnitPosition(1860, 1030);
    pb_2->setUnitPosition(2240, 1030);
    on(QStringLiteral("open"), [this] { f_center(this); });
}

bool w_zl_gyslr::wf_save_check(Refusal &refusal)
{
    return requiredAndUnique(refusal, QStringLiteral("tb_zl_gysb"), {{"fds_gysdm", "请输入供应商代码！", "供应商代码输入重复，请检查！"},
                                                     {"fds_gysmc", "请输入供应商名称！", "供应商名称输入重复，请检查！"}});
}

std::optional<QString> w_zl_gyslr::wf_getbm(CodesUsedUp &usedUp)
{
    // No prefix: the five-digit keys as one range of the key's index.
    CodeSequence seq;
    seq.table = QStringLiteral("tb_zl_gysb");
    seq.column = QStringLiteral("fds_gysbm");
    seq.where = QStringLiteral("fds_gysbm >= ? and fds_gysbm <= ?");
    seq.args = {QStringLiteral("00000"), QStringLiteral("99999")};
    seq.width = 5;
    seq.fullMessage = QStringLiteral("供应商编码已用完，不能再增加供应商！");
    const QString code = nextCode(sqlca(), seq, usedUp);
    if (code.isNull())
        return std::nullopt;
    return code;
}

int w_zl_gyslr::ue_itemchanged(int row, const QString &column, const QString &text)
{
    if (column == QLatin1String("fds_gysmc"))
        dw_1->dataStore()->setItem(row, QStringLiteral("fds_zjm"), f_getfirstletter(text).toUpper().left(10));
    return 0;
}

VQ_REGISTER_WINDOW(w_zl_gyslr);

} // namespace vq
