#include "syslib/dictionary/uo_treeview.h"

#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/m_treeview_rbutton.h"
#include "runtime/ui/pfc_n_cst_string.h"

#include <QCursor>

namespace vq {

uo_treeview::uo_treeview(QWidget *parent, const QString &name, const QString &tag, const QStringList &pictures)
    : ui::TreeView(parent, name), m_tag(tag)
{
    setFont(QFont(QStringLiteral("Arial")));
    setIndentation(ui::units::toPixelsX(3 * 32));
    setRootIsDecorated(true);
    setIconSize(QSize(16, 15));
    declare(QStringLiteral("ue_populate"));
    declare(QStringLiteral("ue_dwfilter"));
    on(QStringLiteral("ue_populate"), [this] {
        if (ids_data.empty())
            return;
        dw::DataStore &level1 = *ids_data.front();
        level1.reset();
        const int rows = level1.retrieve();
        if (rows > 0)
            of_add_items(0, 1, rows);
    });
    on(QStringLiteral("itempopulate"), [this](const QVariantList &a) { populateChildren(a.value(0).toLongLong()); });
    on(QStringLiteral("rightclicked"), [this] { popup(); });

    for (const QString &p : pictures)
        addPicture(p);
    for (const char *stock : {"Library!", "Start!", "Custom066!", "Custom051!", "Environment!", "Custom035!"})
        ii_selected_index = addPicture(QString::fromLatin1(stock));

    const ui::WaitCursor busy;
    ids_init = std::make_unique<dw::DataStore>();
    if (m_tag.isEmpty()) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("uo_treeview的tag值不允许为空, 请赋值, 如 d_treeview"));
        return;
    }
    ids_init->setDataObject(m_tag);
    ids_init->setTransObject(&sqlca());
    ids_init->setSort(QStringLiteral("#1 A"));
    ids_init->sort();
    ii_level = ids_init->rowCount();
    for (int n = 1; n <= ii_level; ++n) {
        auto level = std::make_unique<dw::DataStore>();
        level->setDataObject(ids_init->getItemString(n, 2).trimmed());
        level->setTransObject(&sqlca());
        ids_data.push_back(std::move(level));
    }
    trigger(QStringLiteral("ue_populate"));
}

uo_treeview::~uo_treeview() = default;

int uo_treeview::of_add_items(long al_parent, int ai_level, int ai_rows)
{
    for (int r = 1; r <= ai_rows; ++r) {
        ui::TreeViewItem item;
        of_set_item(ai_level, r, item);
        if (insertItemLast(al_parent, item) < 1) {
            ui::messageBox(QStringLiteral("错误信息"), QStringLiteral("Error inserting item"), ui::Icon::Exclamation);
            return -1;
        }
    }
    return ai_rows;
}

void uo_treeview::of_set_item(int ai_level, int ai_row, ui::TreeViewItem &atvi_new)
{
    dw::DataStore &level = *ids_data.at(size_t(ai_level - 1));
    QString labels = ids_init->getItemString(ai_level, 3);
    QString label;
    while (!labels.isEmpty()) {
        const QString column = ui::pfc_n_cst_string::of_gettoken(labels, QStringLiteral("+")).trimmed();
        // A name the level's layout does not have shows as an empty part.
        const QString value = level.columnNumber(column) > 0 ? level.getItemString(ai_row, column) : QString();
        label = label.isEmpty() ? value : label + QStringLiteral("--") + value;
    }
    atvi_new.label = label;
    const QString data = ids_init->getItemString(ai_level, 4).trimmed();
    atvi_new.data = level.columnNumber(data) > 0 ? level.getItem(ai_row, data) : QVariant();
    atvi_new.selectedPictureIndex = ii_selected_index;
    atvi_new.pictureIndex = ai_level;
    atvi_new.children = ai_level < ii_level;
}

void uo_treeview::populateChildren(long handle)
{
    const ui::WaitCursor busy;
    ui::TreeViewItem item;
    if (getItem(handle, item) != 1)
        return;
    const int child = item.level + 1;
    if (child < 1 || child > ii_level)
        return;
    dw::DataStore &level = *ids_data.at(size_t(child - 1));
    level.reset();
    if (level.retrieve({item.data}) < 0)
        return;
    trigger(QStringLiteral("ue_dwfilter"), {QVariant::fromValue(static_cast<void *>(&level)), child});
    of_add_items(handle, child, level.rowCount());
}

void uo_treeview::popup()
{
    ui::m_treeview_rbutton menu;
    menu.popup(QCursor::pos(), menu.m_1);
    const QString command = message().StringParm;
    for (long root = findItem(ui::TreeNavigation::RootTreeItem); root > 0;
         root = findItem(ui::TreeNavigation::NextTreeItem, root)) {
        if (command == u"expandall")
            expandAll(root);
        else if (command == u"unexpandall")
            collapseItem(root);
    }
    message().StringParm = QString();
}

} // namespace vq
