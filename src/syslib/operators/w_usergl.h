#pragma once
// The operator rights window "用户权限": the live operators on the left, the permission groups on
// the right ticked where the operator holds any module right. "确定" grants each group ticked there in
// full and withdraws every right of each one unticked there; "详细资料" opens the group's module rights
// (w_cent_mk), "项目授权" the operator's project grants (w_xmsq). A window of the frame's kind,
// with its own client area and the sheet menu m_work.

#include "runtime/ui/wroot_mdi.h"

#include <QSet>

namespace vq::ui {
class CommandButton;
class DwControl;
} // namespace vq::ui

namespace vq {

class w_usergl : public ui::wroot_mdi {
    Q_OBJECT
public:
    w_usergl();

    QString is_user_id;     // the operator whose ticks are shown
    QString is_group_id;    // the group passed to w_cent_mk
    int is_current_row = 0;
    bool ib_need_save = false;

    ui::DwControl *dw_1 = nullptr;   // operators
    ui::DwControl *dw_2 = nullptr;   // groups

    // Reads the ticks of the current operator; the ticks are then the stored rights again.
    void ue_retrieve();
    void detail();
    void save();
    void projects();
    // Ticks set and not yet given by "确定".
    bool holdsTypedWork() const override;

private:
    // Before the ticks are read again over ticks set: asked first; false when the administrator stays.
    bool ticksAsked();
    void hideRecordItems();
    void setAllTicks(const QString &tick);

    QSet<int> m_chosen;   // group rows whose tick the administrator set since the ticks were read
};

} // namespace vq
