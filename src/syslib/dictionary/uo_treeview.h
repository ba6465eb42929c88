#pragma once
// A tree whose levels are configured by data: the layout named by `tag` holds one stored row per
// level (level, d_name, label_column_name, data_column_name, by position), sorted on the first as
// text. Level 1 is filled at construction; the children of an item are retrieved from the next
// level's layout with the item's data value as the only argument the first time it expands. The
// right-click popup expands or collapses the whole tree.
//
// Events: ue_populate (fills level 1), ue_dwfilter (DataStore*, level) after a child level is
// retrieved and before its rows in view become items; the tree's own events for the holder.

#include "runtime/ui/TreeView.h"

#include <memory>
#include <vector>

namespace vq::dw {
class DataStore;
}

namespace vq {

class uo_treeview : public ui::TreeView {
public:
    // `pictures`: the holder's pictures, one per level, in front of the control's own.
    uo_treeview(QWidget *parent, const QString &name, const QString &tag, const QStringList &pictures = {});
    ~uo_treeview() override;

    QString tag() const { return m_tag; }

    // Adds rows 1..ai_rows of level ai_level as the last children of al_parent (0: the root level);
    // ai_rows, or -1 when an insert fails.
    int of_add_items(long al_parent, int ai_level, int ai_rows);
    void of_set_item(int ai_level, int ai_row, ui::TreeViewItem &atvi_new);

    std::unique_ptr<dw::DataStore> ids_init;
    std::vector<std::unique_ptr<dw::DataStore>> ids_data;   // element n-1: level n
    int ii_level = 0;
    int ii_selected_index = 0;

private:
    void populateChildren(long handle);
    void popup();
    QString m_tag;
};

} // namespace vq
