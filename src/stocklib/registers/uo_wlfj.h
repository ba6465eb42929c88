#pragma once
// The part-category tree: the root "所有品种" and the live categories below it, the top level read
// when the tree is built and a category's children at the first click on it. The holder reads the
// selected category from is_fds_fjbm ("000" for the root) and is_fds_flbm, and keeps the tree in
// step with its own changes through ue_addrow, ue_editrow and ue_delrow.

#include "runtime/ui/TreeView.h"

#include <QSet>
#include <QVariantList>

namespace vq {

class uo_wlfj : public ui::TreeView {
public:
    uo_wlfj(QWidget *parent, const QString &name);

    long il_rootitem = 0;
    QString is_fds_fjbm = QStringLiteral("000");
    QString is_fds_flbm;

    // Builds the tree anew and selects the root.
    void build();
    void ue_addrow(const QString &as_fjbm, const QString &as_flmc);
    void ue_editrow(const QString &as_fjbm, const QString &as_flmc);
    void ue_delrow();
    // Whether the category has a live descendant; false when the count cannot be read.
    bool wf_children(const QString &as_fjbm) const;
    // The children of `parent` ("" for the top level) that have a live descendant, read at once
    // for a whole level; none when they cannot be read.
    QSet<QString> withDescendants(const QString &parent) const;
    void wf_addpzflxj(const QString &as_fjbm, long al_handle);

    // A condition on `column` (a level code) that holds for `fjbm` and every code below it, and
    // its values: a range of the column's index and the prefix itself.
    static QString subtreeCondition(const QString &column);
    static QVariantList subtreeValues(const QString &fjbm);

private:
    void selectionChanged(long newhandle);
    void clicked(long handle);
    static ui::TreeViewItem category(const QString &fjbm, const QString &flmc, bool children);
};

} // namespace vq
