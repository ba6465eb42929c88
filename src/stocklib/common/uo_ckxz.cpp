#include "stocklib/common/uo_ckxz.h"

#include "runtime/db/Transaction.h"

namespace vq {

namespace {

const QString kAll = QStringLiteral("全部仓库");

} // namespace

uo_ckxz::uo_ckxz(QWidget *parent, std::function<void(const QString &)> onEditChanged)
    : uo_ddlb_picker(parent, QStringLiteral("uo_ckxz"), QStringLiteral("仓库："), onEditChanged)
{
    fill();
}

void uo_ckxz::fill()
{
    int count = 0;
    {
        auto c = sqlca().open(QStringLiteral("select fds_ckmc from tb_zl_ckb where fdb_scbs = 0 order by fds_ckbh"));
        while (c && c->fetch() == 0) {
            ddlb_1->addItem(c->value(0).toString().trimmed());
            ++count;
        }
    }
    if (count < 1)
        return;
    if (count == 1) {
        ddlb_1->setEnabled(false);
        ddlb_1->selectItem(1);
    } else {
        ddlb_1->selectItem(ddlb_1->addItem(kAll));
    }
    picked();
}

QString uo_ckxz::codeOf(const QString &name) const
{
    const QVariant code = sqlca().selectValue(QStringLiteral("select fds_ckbm from tb_zl_ckb where fdb_scbs = 0 and fds_ckmc = ?"), {name});
    return sqlca().SQLCode == 0 ? code.toString().trimmed() : QString();
}

void uo_ckxz::picked()
{
    const QString text = ddlb_1->text();
    if (text.isEmpty())
        return;
    is_fds_ckmc = text;
    is_fds_ckbm = text == kAll ? QString::fromLatin1(AllWarehouses) : codeOf(text);
    trigger(QStringLiteral("ue_editchanged"), {is_fds_ckbm});
}

int uo_ckxz::ue_finditem(const QString &as_ckmc)
{
    for (int i = 1; i <= ddlb_1->count(); ++i) {
        if (ddlb_1->text(i) != as_ckmc)
            continue;
        ddlb_1->selectItem(i);
        is_fds_ckbm = as_ckmc == kAll ? QString::fromLatin1(AllWarehouses) : codeOf(as_ckmc);
        return i;
    }
    return 0;
}

static const bool uo_ckxz_registered =
    ui::registerUserObject(QStringLiteral("uo_ckxz"), [](QWidget *parent) { return new uo_ckxz(parent); });

} // namespace vq
