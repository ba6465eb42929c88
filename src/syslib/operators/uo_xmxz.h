#pragma once
// The project picker "管理区域：": the projects granted to the logged-in operator that have at least
// one live room, by name in name order, each carrying its project code. It fills itself for
// gs_czybm when it is made and picks the first; every pick sets is_fds_xmbm and raises
// ue_editchanged (as_xmbm) on the control. With none or one project the list is disabled.
// ue_finditem (as_xmmc) picks a project by name without raising ue_editchanged and answers the
// item's number, 0 when no item has that name.

#include "syslib/operators/uo_ddlb_picker.h"

namespace vq {

class uo_xmxz : public uo_ddlb_picker {
public:
    // `onEditChanged` is scripted before the list is filled, so it hears the first pick too.
    explicit uo_xmxz(QWidget *parent, std::function<void(const QString &as_xmbm)> onEditChanged = {});

    QString is_fds_xmbm;

    int ue_finditem(const QString &as_xmmc) override;

private:
    void fill();
    void picked() override;
};

} // namespace vq
