#include "syslib/operators/rights_tick_dialog.h"

#include "fun/forms/f_center.h"

namespace vq {

RightsTickDialog::RightsTickDialog(const QString &className, const QString &title, const QString &dataObject, int listY,
                                   int boxY, const QString &instruction, const QString &tick)
    : ui::Window(className, ui::WindowType::Response), m_tick(tick)
{
    setTitle(title);
    setPosition(517, 436);
    setSize(1938, 1196);
    setFont(QFont(QStringLiteral("宋体"), 9));
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(32, listY, 1230, 1036);
    dw_1->setDataObject(dataObject);
    auto *gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("操作说明："));
    gb_2->setPosition(1294, boxY, 594, 1060);
    gb_2->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 128); }"));
    auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"), instruction);
    // The whole width of the box and room for six lines: our font is wider than the original's.
    st_1->setPosition(1318, 80, 550, 410);
    st_1->setWordWrap(true);
    st_1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_1->setEnabled(false);
    auto *cb_reset = button("cb_reset", QStringLiteral("复位"), 612);
    auto *cb_all = button("cb_all", QStringLiteral("全选"), 720);
    cb_ok = button("cb_ok", QStringLiteral("确定"), 828);
    cb_cancel = button("cb_cancel", QStringLiteral("取消"), 936);
    setTabOrder(dw_1, cb_ok);
    setTabOrder(cb_ok, cb_cancel);
    setTabOrder(cb_cancel, cb_all);
    setTabOrder(cb_all, cb_reset);

    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        m_chosen.insert(a.value(0).toInt());
        ib_need_save = true;
        return 0;
    });
    cb_all->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("T")); });
    cb_reset->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("F")); });
    cb_ok->on(QStringLiteral("clicked"), [this] {
        dw_1->acceptText();
        if (ib_need_save)
            save();
    });
    cb_cancel->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });
}

ui::CommandButton *RightsTickDialog::button(const char *name, const QString &text, int y)
{
    auto *b = new ui::CommandButton(this, QString::fromLatin1(name), text);
    b->setPosition(1435, y, 320, 88);
    return b;
}

void RightsTickDialog::setAllTicks(const QString &value)
{
    dw_1->acceptText();
    for (int r = 1; r <= dw_1->rowCount(); ++r) {
        dw_1->setItem(r, m_tick, value);
        m_chosen.insert(r);
    }
    ib_need_save = true;
}

} // namespace vq
