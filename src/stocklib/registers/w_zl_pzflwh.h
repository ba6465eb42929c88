#pragma once
// "配件品种分类信息": the part categories beside their tree. The node selected in the tree decides
// what the list shows (the category and everything below it) and what new, change and delete act
// on. A category is deleted with its whole subtree, softly, while no live part belongs to it.

#include "stocklib/registers/wroot_singledw.h"

#include <optional>

namespace vq {

class uo_wlfj;

class w_zl_pzflwh : public wroot_singledw {
    Q_OBJECT
public:
    w_zl_pzflwh();

    uo_wlfj *tv_1;

    // The level code and name of the category with key `flbm`; empty when unread.
    static QStringList levelAndName(const QString &flbm);
    // The live parts of the categories under level code `fjbm`; nullopt when unread.
    static std::optional<long long> liveParts(const QString &fjbm);
    // Inside a delete's transaction: marks the categories under `fjbm` deleted when no live part
    // belongs to them. 0 when marked; -1 with `refusal` when in use or the count is unread.
    static int deleteSubtree(const QString &fjbm, QString &refusal);

protected:
    int wf_del(QString &refusal) override;
    bool hasTarget() const override;

private:
    void narrow();
    // A new category under the selected node, or a change of the selected one.
    void categoryEntry(bool adding);
    void deleteCategory();
};

} // namespace vq
