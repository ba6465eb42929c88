#pragma once
// The warehouse selector "仓库：": the live warehouses by number, and "全部仓库" (code "00000") after
// them when there are two or more; with one the list is disabled on it. Every pick sets is_fds_ckmc
// and is_fds_ckbm and raises ue_editchanged (as_ckbm); a name no live warehouse carries any more
// gives an empty code. ue_finditem (as_ckmc) picks by name without raising it and answers the
// item's number, 0 when no item has that name.

#include "syslib/operators/uo_ddlb_picker.h"

namespace vq {

class uo_ckxz : public uo_ddlb_picker {
public:
    // `onEditChanged` is scripted before the list is filled, so it hears the first pick too.
    explicit uo_ckxz(QWidget *parent, std::function<void(const QString &as_ckbm)> onEditChanged = {});

    static constexpr const char *AllWarehouses = "00000";

    QString is_fds_ckbm;
    QString is_fds_ckmc;

    int ue_finditem(const QString &as_ckmc) override;

private:
    void fill();
    void picked() override;
    QString codeOf(const QString &name) const;
};

} // namespace vq
