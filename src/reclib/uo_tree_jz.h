#pragma once
// The room tree: the site at the root, the operator's projects nested by parent project and, below
// them, loaded when an item is first clicked or expanded, its buildings and rooms. An item's data
// is its kind and code: "根结点" for the root, "项目-" + project code, "物业-" + property-type
// code, "大楼-" + building code, "房间-" + room code; the code starts at the fourth character.
//
// Holders set il_xsfj (2: a project holds its buildings and nothing below them; 3, the default: a
// project holds its buildings without rooms, then the property types of its rooms, each holding
// the buildings with rooms of that type and they those rooms by unit, floor and room number),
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
    static ui::TreeViewItem typeItem(const QString &code, const QString &name);
    static ui::TreeViewItem roomItem(const QString &code, const QString &number);
    // Inserts under `handle` the live sub-projects of `code` granted to the operator, in code order,
    // each with its own below it.
    void getchilditem(long handle, const QString &code);

    long il_xsfj = 3;
    bool ib_xswylx = false;
    QString is_gjdbt;
    bool ib_select = false;
    // The up or down arrow key is down.
    bool arrowKeyHeld() const { return m_arrowHeld; }
    std::unique_ptr<dw::DataStore> ids_jb;

private:
    void rebuild();
    void loadChildren(long handle);
    void record(const QString &kind, long handle, const QString &code);
    // Inserts under `handle` one item of `kind` ("dl", "dlwy": a building under a type, "wy", "fj")
    // for each row of code and label.
    void insertRows(long handle, const QString &kind, const QString &sql, const QVariantList &args);
    bool m_arrowHeld = false;
};

// The kind ("项目", "物业", "大楼", "房间", "根结") and the code of an item's data.
QString treeItemKind(const QVariant &data);
QString treeItemCode(const QVariant &data);

} // namespace vq
