#pragma once
// "查询": brings a room up in a sheet's room tree, by part of its room number, part of an owner's
// name, or both, within the project picked. Each press of the search button shows the next live
// room that matches: it opens the tree's items above the room as far as needed (the building under
// the room's own property type), selects the room as the operator's click would, and the sheet
// behind follows through its own selectionchanged. Opened with the tree (a uo_tree_jz, passed as a
// QObject *) as the parameter object; answers nothing and stays open until cancelled.

#include "runtime/ui/Window.h"

#include <QPointer>
#include <memory>

namespace vq::dw {
class DataStore;
}
namespace vq::ui {
class CommandButton;
class SingleLineEdit;
class StaticText;
class Tab;
class UserObject;
} // namespace vq::ui

namespace vq {

class uo_tree_jz;
class uo_xmxz;

class w_zl_tree_fjcx : public ui::Window {
    Q_OBJECT
public:
    w_zl_tree_fjcx();
    ~w_zl_tree_fjcx() override;

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_xmxz *uo_1;
    ui::StaticText *st_2;
    ui::SingleLineEdit *sle_1;
    ui::StaticText *st_3;
    ui::SingleLineEdit *sle_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    QPointer<uo_tree_jz> itv_1;
    std::unique_ptr<dw::DataStore> ids_fj;
    int ii_findrow = 0;
    bool ib_first = false;
    QString is_fjh;

    // -1 once the room's item is selected, 1 when the tree has none.
    long ue_findroom(const QString &as_fcbm);
    // Opens the building's item under the room's type, then ue_findroom; -2 when there is none.
    long ue_finddl(const QString &as_dlbm, const QString &as_fcbm, const QString &as_wylx);
    // Opens the type's item under the project (the project first when needed): its handle, or -1.
    long ue_findwylx(const QString &as_xmbm, const QString &as_wylx);

private:
    void search();
    void next();
    void reset();
};

} // namespace vq
