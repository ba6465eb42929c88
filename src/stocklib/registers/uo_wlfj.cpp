#include "stocklib/registers/uo_wlfj.h"

#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

namespace {
// A level code holds at most ten levels of three digits.
constexpr int kLevelCodeWidth = 30;
}

uo_wlfj::uo_wlfj(QWidget *parent, const QString &name) : ui::TreeView(parent, name)
{
    declare(QStringLiteral("ue_post_constructor"));
    on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selectionChanged(long(a.value(1).toLongLong())); });
    on(QStringLiteral("clicked"), [this](const QVariantList &a) { clicked(long(a.value(0).toLongLong())); });
    build();
}

QString uo_wlfj::subtreeCondition(const QString &column)
{
    return QStringLiteral("%1 >= ? and %1 <= ? and substr(%1, 1, ?) = ?").arg(column);
}

QVariantList uo_wlfj::subtreeValues(const QString &fjbm)
{
    const QString last = fjbm + QString(qMax(0, int(kLevelCodeWidth - fjbm.size())), QLatin1Char('9'));
    return {fjbm, last, int(fjbm.size()), fjbm};
}

ui::TreeViewItem uo_wlfj::category(const QString &fjbm, const QString &flmc, bool children)
{
    ui::TreeViewItem item;
    item.label = flmc;
    item.data = fjbm;
    item.children = children;
    return item;
}

QSet<QString> uo_wlfj::withDescendants(const QString &parent) const
{
    const int width = int(parent.size()) + 3;
    QVariantList values{width, width};
    values += subtreeValues(parent);
    std::unique_ptr<Cursor> c = sqlca().open(QStringLiteral("select distinct substr(fds_fjbm, 1, ?) from tb_zl_pzflb "
                                                            "where fdb_scbs = 0 and length(fds_fjbm) > ? and ")
                                                 + subtreeCondition(QStringLiteral("fds_fjbm")),
                                             values);
    QSet<QString> out;
    while (c->fetch() == 0)
        out.insert(c->value(0).toString());
    return out;
}

void uo_wlfj::build()
{
    setRedraw(false);
    if (il_rootitem == 0)
        clear();
    else
        deleteItem(il_rootitem);
    ui::TreeViewItem root;
    root.label = QStringLiteral("所有品种");
    il_rootitem = insertItemLast(0, root);
    const QSet<QString> marked = withDescendants(QString());
    std::unique_ptr<Cursor> c = sqlca().open(
        QStringLiteral("select fds_flbm, fds_flmc, fds_fjbm from tb_zl_pzflb where fdb_scbs = 0 and length(fds_fjbm) = 3 "
                       "order by fds_fjbm"));
    QVector<ui::TreeViewItem> items;
    while (c->fetch() == 0) {
        const QString fjbm = c->value(2).toString().trimmed();
        items.append(category(fjbm, c->value(1).toString().trimmed(), marked.contains(fjbm)));
    }
    c.reset();
    insertItemsLast(il_rootitem, items);
    setRedraw(true);
    expandItem(il_rootitem);
    selectItem(il_rootitem);
}

bool uo_wlfj::wf_children(const QString &as_fjbm) const
{
    QVariantList values = subtreeValues(as_fjbm);
    values.append(as_fjbm);
    const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_zl_pzflb where fdb_scbs = 0 and ")
                                               + subtreeCondition(QStringLiteral("fds_fjbm"))
                                               + QStringLiteral(" and fds_fjbm <> ?"),
                                           values);
    if (sqlca().SQLCode != 0)
        return false;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0;
}

void uo_wlfj::wf_addpzflxj(const QString &as_fjbm, long al_handle)
{
    dw::DataStore children(QStringLiteral("d_zl_pzfl_sheet"));
    children.setTransObject(&sqlca());
    QVariantList values{int(as_fjbm.size()) + 3};
    values += subtreeValues(as_fjbm);
    gf_setwhere(&children,
                QStringLiteral("fdb_scbs = 0 and length(fds_fjbm) = ? and ") + subtreeCondition(QStringLiteral("fds_fjbm"))
                    + QStringLiteral(" order by fds_fjbm"),
                values);
    if (children.rowCount() < 1)
        return;
    setRedraw(false);
    const QSet<QString> marked = withDescendants(as_fjbm);
    QVector<ui::TreeViewItem> items;
    for (int row = 1; row <= children.rowCount(); ++row) {
        const QString fjbm = children.getItemString(row, QStringLiteral("fds_fjbm")).trimmed();
        items.append(category(fjbm, children.getItemString(row, QStringLiteral("fds_flmc")).trimmed(), marked.contains(fjbm)));
    }
    insertItemsLast(al_handle, items);
    setRedraw(true);
}

void uo_wlfj::clicked(long handle)
{
    ui::TreeViewItem item;
    if (handle <= 0 || getItem(handle, item) != 1 || item.level <= 1)
        return;
    if (childCount(handle) == 0)
        wf_addpzflxj(item.data.toString(), handle);
}

void uo_wlfj::selectionChanged(long newhandle)
{
    ui::TreeViewItem item;
    if (newhandle <= 0 || getItem(newhandle, item) != 1)
        return;
    il_rootitem = newhandle;
    if (item.level == 1) {
        is_fds_fjbm = QStringLiteral("000");
        is_fds_flbm.clear();
        return;
    }
    is_fds_fjbm = item.data.toString();
    QVariantList found;
    if (sqlca().selectInto(QStringLiteral("select fds_flbm from tb_zl_pzflb where fds_fjbm = ?"), {is_fds_fjbm}, found) == 0
        && !found.isEmpty())
        is_fds_flbm = found.first().toString().trimmed();
}

void uo_wlfj::ue_addrow(const QString &as_fjbm, const QString &as_flmc)
{
    ui::TreeViewItem item;
    item.label = as_flmc;
    item.data = as_fjbm;
    const long parent = findItem(ui::TreeNavigation::CurrentTreeItem);
    const long added = insertItemLast(parent, item);
    if (added > 0) {
        expandItem(parent);
        selectItem(added);
    }
}

void uo_wlfj::ue_editrow(const QString &as_fjbm, const QString &as_flmc)
{
    const long h = findItem(ui::TreeNavigation::CurrentTreeItem);
    ui::TreeViewItem item = category(as_fjbm, as_flmc, wf_children(as_fjbm));
    if (setItem(h, item) == 1 && item.children)
        collapseItem(h);
}

void uo_wlfj::ue_delrow()
{
    const long h = findItem(ui::TreeNavigation::CurrentTreeItem);
    if (h <= 0)
        return;
    // The item inserted before it, unless that is gone too: then its parent.
    ui::TreeViewItem before;
    long next = h - 1;
    if (next < 1 || getItem(next, before) != 1)
        next = findItem(ui::TreeNavigation::ParentTreeItem, h);
    // Selected first: the delete itself tells no one of the selection it moves.
    if (next > 0)
        selectItem(next);
    deleteItem(h);
}

} // namespace vq
