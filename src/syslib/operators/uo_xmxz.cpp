#include "syslib/operators/uo_xmxz.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq {

uo_xmxz::uo_xmxz(QWidget *parent, std::function<void(const QString &)> onEditChanged)
    : uo_ddlb_picker(parent, QStringLiteral("uo_xmxz"), QStringLiteral("管理区域："), onEditChanged)
{
    ddlb_1->setSorted(true);
    ddlb_1->setMaxVisibleItems(12);
    fill();
}

void uo_xmxz::fill()
{
    struct Item { QString name, code; };
    QList<Item> items;
    {
        auto c = sqlca().open(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fdb_scbs = 0 and fds_xmbm in "
                                             "(select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?) "
                                             "group by fds_xmbm order by fds_xmbm desc"),
                              {gs_czybm});
        QStringList codes;
        while (c->fetch() == 0)
            codes << c->value(0).toString();
        c.reset();
        for (const QString &code : codes) {
            const QString name = sqlca().selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?"), {code}).toString();
            if (!name.isEmpty())
                items.append({name, code});
        }
    }
    for (const Item &i : items) {
        const int at = ddlb_1->addItem(i.name);
        ddlb_1->setItemData(at - 1, i.code);
    }
    if (items.size() <= 1)
        ddlb_1->setEnabled(false);
    if (!items.isEmpty()) {
        ddlb_1->selectItem(1);
        picked();
    }
}

// The code travels with the item: two projects of one name, or a deleted one, cannot be mixed up.
void uo_xmxz::picked()
{
    if (ddlb_1->text().isEmpty())
        return;
    is_fds_xmbm = ddlb_1->currentData().toString();
    trigger(QStringLiteral("ue_editchanged"), {is_fds_xmbm});
}

int uo_xmxz::ue_finditem(const QString &as_xmmc)
{
    const int n = ddlb_1->count();
    for (int i = 1; i <= n; ++i) {
        if (ddlb_1->text(i) != as_xmmc)
            continue;
        ddlb_1->selectItem(i);
        is_fds_xmbm = ddlb_1->itemData(i - 1).toString();
        return i;
    }
    return 0;
}

static const bool uo_xmxz_registered =
    ui::registerUserObject(QStringLiteral("uo_xmxz"), [](QWidget *parent) { return new uo_xmxz(parent); });

} // namespace vq
