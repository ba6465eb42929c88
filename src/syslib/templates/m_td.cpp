#include "syslib/templates/m_td.h"

#include "runtime/ui/DwControl.h"

namespace vq {

m_td::m_td() : ui::Menu(QStringLiteral("m_td"))
{
    m_la = addItem(QStringLiteral("m_la"), QStringLiteral("左对齐"));
    m_ra = addItem(QStringLiteral("m_ra"), QStringLiteral("右对齐"));
    m_ca = addItem(QStringLiteral("m_ca"), QStringLiteral("居中对齐"));
    m_ja = addItem(QStringLiteral("m_ja"), QStringLiteral("两边对齐"));
    m_sp1 = addItem(QStringLiteral("m_sp1"), QStringLiteral("-"));
    m_wk = addItem(QStringLiteral("m_wk"), QStringLiteral("无边框"));
    m_dk = addItem(QStringLiteral("m_dk"), QStringLiteral("带阴影显示"));
    m_yk = addItem(QStringLiteral("m_yk"), QStringLiteral("有边框"));
    m_sp2 = addItem(QStringLiteral("m_sp2"), QStringLiteral("-"));
    m_sp2->setVisible(false);
    m_hk = addItem(QStringLiteral("m_hk"), QStringLiteral("下划线风格"));
    m_xk = addItem(QStringLiteral("m_xk"), QStringLiteral("下沉风格"));
    m_sk = addItem(QStringLiteral("m_sk"), QStringLiteral("凸出显示"));

    const std::pair<ui::MenuItem *, int> alignments[] = {{m_la, 0}, {m_ra, 1}, {m_ca, 2}, {m_ja, 3}};
    for (auto [item, code] : alignments)
        item->on(QStringLiteral("clicked"), [this, item, code] { choose(item, true, code); });
    const std::pair<ui::MenuItem *, int> borders[] = {{m_wk, 0}, {m_dk, 1}, {m_yk, 2}, {m_hk, 4}, {m_xk, 5}, {m_sk, 6}};
    for (auto [item, code] : borders)
        item->on(QStringLiteral("clicked"), [this, item, code] { choose(item, false, code); });
}

QList<ui::MenuItem *> m_td::group(bool alignment) const
{
    if (alignment)
        return {m_la, m_ra, m_ca, m_ja};
    return {m_wk, m_dk, m_yk, m_hk, m_xk, m_sk};
}

void m_td::mark(ui::MenuItem *item, bool alignment)
{
    for (ui::MenuItem *i : group(alignment))
        i->setChecked(i == item);
}

void m_td::choose(ui::MenuItem *item, bool alignment, int code)
{
    if (!canvas || io_xz.isEmpty())
        return;
    canvas->setObjectProperty(io_xz, alignment ? QStringLiteral("alignment") : QStringLiteral("border"), QString::number(code));
    mark(item, alignment);
}

void m_td::ue_gz()
{
    // The marks always show the target's own codes, never what the last opening left.
    const QList<ui::MenuItem *> aligns = group(true);
    ui::MenuItem *align = il_dq && *il_dq >= 0 && *il_dq <= 3 ? aligns.at(int(*il_dq)) : nullptr;
    if (align)
        choose(align, true, int(*il_dq));
    else if (il_dq)
        mark(nullptr, true);
    ui::MenuItem *const byBorder[] = {m_wk, m_dk, m_yk, nullptr, m_hk, m_xk, m_sk};
    ui::MenuItem *border = il_bk && *il_bk >= 0 && *il_bk <= 6 ? byBorder[*il_bk] : nullptr;
    if (border)
        choose(border, false, int(*il_bk));
    else if (il_bk)
        mark(nullptr, false);
}

} // namespace vq
