#pragma once
// The room tree: the site at the root, the operator's projects nested by parent project and, below
// them, loaded when an item is first clicked or expanded, its buildings and rooms. An item's data
// is its kind and code: "根结点" for the root, "项目-" + project code, "物业-" + property-type
// code, "大楼-" + building code, "房间-" + room code; the code starts at the fourth character.
//
// Holders set il_xsfj (2: a project holds its buildings and nothing below them; 3, the default: a
// project holds its buildings without rooms, then the property types of its rooms, each holding
// the buildings with rooms of that type and they those rooms by unit, floor and room number; any
// other value: projects only), ib_xswylx and is_gjdbt (the root's label; empty: the site's name)
// before the tree is built by ue_post_constructor, which the constructor queues for after the
// holder has opened and which a holder may trigger to rebuild from the database.
//
// Only projects granted to the operator show: at the top level those of gs_sqxm, below them those
// granted in tb_gy_xmsqb; an ungranted project hides the projects below it.
//
// ids_jb holds a row per item the tree inserted (lx "xm", "wy", "dl", "fj"; jb the handle; zi the
// code; xm the project of a property type), in insertion order, so a code leads to its item.
// ib_select asks ue_keyup (the key's release) to raise selectionchanged (1, current item) once:
// the holder defers its work while arrow keys move. A right-click on a room offers m_fczl and
// opens the room viewer w_zl_fjzz with the kind chosen.

#include "runtime/ui/TreeView.h"

#include <QSet>

#include <memory>

namespace vq::dw {
class DataStore;
}

namespace vq {

class m_fczl;

class uo_tree_jz : public ui::TreeView {
public:
    uo_tree_jz(QWidget *parent, const QString &name);
    ~uo_tree_jz() override;

    // The item of a project: label the name, picture 1, children marked when wf_xjjc says so.
    ui::TreeViewItem projectItem(const QString &code, const QString &name) const;
    static ui::TreeViewItem projectItem(const QString &code, const QString &name, bool below);
    static ui::TreeViewItem buildingItem(const QString &code, const QString &name);
    static ui::TreeViewItem typeItem(const QString &code, const QString &name);
    static ui::TreeViewItem roomItem(const QString &code, const QString &number);

    // Rebuilds the whole tree from the database: root, projects, nothing below them yet.
    void ue_post_constructor();
    // Inserts into `tv` (this tree when null) under `fjd` the live sub-projects of `fbz` granted to
    // the operator, each with its own below it; a project met twice (a parent cycle) is not repeated.
    void getchilditem(long fjd, const QString &fbz, ui::TreeView *tv = nullptr);
    // The project has a live sub-project or, failing that, a live building.
    bool wf_xjjc(const QString &as_xmbm) const;
    // One property-type item per type of the project's live rooms, by type code.
    void wf_addwy(long al_handle, const QString &as_sjbm);
    // Buildings of project as_sjbm by number: ai_bz 1 those without live rooms, 0 those with a live
    // room of type as_wylx (expandable), any other all live ones.
    void wf_adddl(long al_handle, const QString &as_sjbm, const QString &as_wylx, int ai_bz);
    // The live rooms of building as_sjbm of type as_wylx, by unit, floor and room number.
    void wf_addfj(long al_handle, const QString &as_sjbm, const QString &as_wylx);
    void uf_deleteitem(long) {}

    // The handle of the first item ids_jb holds of the kind ("xm", "wy", "dl", "fj") and code (and,
    // for a property type, project); 0 when the tree has not loaded one.
    long itemOf(const QString &kind, const QString &code, const QString &project = QString()) const;
    // The room's popup, its record kinds disabled where the room has no live registration of them.
    std::unique_ptr<m_fczl> roomMenu(const QString &room) const;

    long il_xsfj = 3;
    bool ib_xswylx = false;
    QString is_gjdbt;
    bool ib_select = false;
    // The up or down arrow key is down.
    bool arrowKeyHeld() const { return m_arrowHeld; }
    // A holder's selectionchanged on the item `handle`: NotARoom for any other item; else `room`
    // takes the room's code and, while an arrow key moves on, ib_select is set (the tree announces
    // the item again when the key is released) and the answer is Moving.
    enum class RoomChoice { NotARoom, Moving, Chosen };
    RoomChoice roomChosen(long handle, QString &room);
    std::unique_ptr<dw::DataStore> ids_jb;

private:
    struct Project;
    struct Projects;
    void clicked(long handle);
    void rightclicked(long handle);
    void record(const QString &kind, long handle, const QString &code, const QString &project = QString());
    // Inserts the level's projects not met before under `handle`, each followed by its granted ones.
    void insertProjects(ui::TreeView *tv, long handle, const QVector<Project> &level, const Projects &all, QSet<QString> &seen);
    bool m_arrowHeld = false;
};

// The kind ("项目", "物业", "大楼", "房间", "根结") and the code of an item's data.
QString treeItemKind(const QVariant &data);
QString treeItemCode(const QVariant &data);

} // namespace vq
