#pragma once
// The room tree: the site at the root, the operator's projects nested by parent project and, once a
// project is clicked, its live buildings. An item's data is its kind and code: "根结点" for the
// root, "项目-" + project code, "大楼-" + building code; the code starts at the fourth character.
//
// Holders set il_xsfj (2: a click below a project loads its buildings and nothing below them),
// ib_xswylx and is_gjdbt (the root's label; empty: the site's name) before the tree is built by
// ue_post_constructor, which the constructor queues for after the holder has opened and which a
// holder may trigger to rebuild from the database. ib_select asks ue_keyup (the key's release) to
// raise selectionchanged (1, current item) once: the holder defers its work while arrow keys move.

#include "runtime/ui/TreeView.h"

#include <memory>

namespace vq::dw {
class DataStore;
}

namespace vq {

class uo_tree_jz : public ui::TreeView {
public:
    uo_tree_jz(QWidget *parent, const QString &name);
    ~uo_tree_jz() override;

    // The item of a project: label the name, picture 1, children marked when it holds live
    // sub-projects or buildings now.
    ui::TreeViewItem projectItem(const QString &code, const QString &name) const;
    static ui::TreeViewItem buildingItem(const QString &code, const QString &name);
    // Inserts under `handle` the live sub-projects of `code` granted to the operator, in code order,
    // each with its own below it.
    void getchilditem(long handle, const QString &code);

    long il_xsfj = 0;
    bool ib_xswylx = false;
    QString is_gjdbt;
    bool ib_select = false;
    // The up or down arrow key is down.
    bool arrowKeyHeld() const { return m_arrowHeld; }
    std::unique_ptr<dw::DataStore> ids_jb;

private:
    void rebuild();
    void loadBuildings(long handle);
    void record(const QString &kind, long handle, const QString &code);
    bool m_arrowHeld = false;
};

// The kind ("项目", "大楼", "根结") and the code of an item's data.
QString treeItemKind(const QVariant &data);
QString treeItemCode(const QVariant &data);

} // namespace vq
