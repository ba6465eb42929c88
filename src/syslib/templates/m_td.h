#pragma once
// The page editor's popup menu: alignment and border of the one right-clicked field. Opening it
// marks the items of the target's codes; choosing an item writes its code into the target.

#include "runtime/ui/Menu.h"

#include <QPointer>
#include <optional>

namespace vq::ui {
class DwControl;
}

namespace vq {

class m_td : public ui::Menu {
    Q_OBJECT
public:
    m_td();

    ui::MenuItem *m_la, *m_ra, *m_ca, *m_ja, *m_sp1, *m_wk, *m_dk, *m_yk, *m_sp2, *m_hk, *m_xk, *m_sk;

    // The target: a field of `canvas` by name ("" none), and its codes when the menu opens.
    QPointer<ui::DwControl> canvas;
    QString io_xz;
    std::optional<long> il_dq;
    std::optional<long> il_bk;

    // Marks the items of il_dq and il_bk; a code without an item clears its group.
    void ue_gz();
    // Forgets the target (its layout was replaced).
    void clearTarget() { io_xz.clear(); }

private:
    void choose(ui::MenuItem *item, bool alignment, int code);
    void mark(ui::MenuItem *item, bool alignment);
    QList<ui::MenuItem *> group(bool alignment) const;
};

} // namespace vq
