#include "finlib/designer/m_jktzd_sx.h"

#include "runtime/core/Message.h"

namespace vq {

m_jktzd_sx::m_jktzd_sx() : ui::Menu(QStringLiteral("m_jktzd_sx"))
{
    setText(QStringLiteral("m_jktzd_sx"));
    m_a = addItem(QStringLiteral("m_a"), QStringLiteral("a"));
    auto command = [this](const char *name, const QString &text, const char *code) {
        ui::MenuItem *item = m_a->addItem(QString::fromUtf8(name), text);
        const QString c = QString::fromLatin1(code);
        item->on(QStringLiteral("clicked"), [c] { message().StringParm = c; });
        return item;
    };
    m_copy = command("m_copy", QStringLiteral("对象复制"), "copy");
    m_a->addSeparator(QStringLiteral("m_-12323"));
    m_zqm = command("m_最前面", QStringLiteral("最前面"), "zqm");
    m_zhm = command("m_最后面", QStringLiteral("最后面"), "zhm");
    m_a->addSeparator(QStringLiteral("m_-2"));
    m_left = command("m_左对齐", QStringLiteral("居左"), "left");
    m_center = command("m_居中", QStringLiteral("居中"), "center");
    m_right = command("m_居右", QStringLiteral("居右"), "right");
    m_d0 = m_a->addSeparator(QStringLiteral("m_d0"));
    m_d1 = command("m_d1", QStringLiteral("左对齐"), "zdq");
    m_d2 = command("m_d2", QStringLiteral("右对齐"), "ydq");
    m_d3 = command("m_d3", QStringLiteral("上对齐"), "sdq");
    m_d4 = command("m_d4", QStringLiteral("下对齐"), "xdq");
    m_d5 = command("m_d5", QStringLiteral("等长"), "dc");
    m_d6 = command("m_d6", QStringLiteral("等高"), "dg");
    m_d7 = command("m_d7", QStringLiteral("等长等高"), "dcdg");
    m_d7->setVisible(false);
    m_a->addSeparator(QStringLiteral("m_-9875"));
    m_bxs = m_a->addItem(QStringLiteral("m_bxs"), QStringLiteral("打印不显示"));
    // The code is whatever text the caller gave the item.
    m_bxs->on(QStringLiteral("clicked"), [this] { message().StringParm = m_bxs->text().trimmed(); });
}

static const bool m_jktzd_sx_registered = ui::registerMenu(QStringLiteral("m_jktzd_sx"), [] { return new m_jktzd_sx; });

} // namespace vq
