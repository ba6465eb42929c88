#include "finlib/designer/m_jktzd.h"

#include "runtime/core/Message.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

struct ItemSpec {
    const char *name;
    QString text;
    QKeySequence key;
    const char *event;      // triggered on the window; null: no action of its own
    const char *code;       // left in the message object first; null: none
};

QVariant dispatch(ui::MenuItem *item, const QString &event)
{
    ui::Window *w = item->parentWindow();
    return w ? w->trigger(event) : QVariant();
}

ui::MenuItem *add(ui::MenuItem *parent, const ItemSpec &e)
{
    ui::MenuItem *i = parent->addItem(QString::fromUtf8(e.name), e.text);
    i->setShortcut(e.key);
    if (e.event)
        i->on(QStringLiteral("clicked"), [i, event = QString::fromLatin1(e.event),
                                          code = e.code ? QString::fromLatin1(e.code) : QString()] {
            if (!code.isNull())
                message().StringParm = code;
            dispatch(i, event);
        });
    return i;
}

void addAll(ui::MenuItem *parent, std::initializer_list<ItemSpec> items)
{
    for (const ItemSpec &e : items) {
        if (e.text == u"-")
            parent->addSeparator(QString::fromUtf8(e.name));
        else
            add(parent, e);
    }
}

QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

} // namespace

m_jktzd::m_jktzd() : ui::Menu(QStringLiteral("m_jktzd"))
{
    m_xt = addItem(QStringLiteral("m_xt"), QStringLiteral("&S.系统"));
    m_del = add(m_xt, {"m_del", QStringLiteral("删除\tCtrl+D"), ctrl(Qt::Key_D), "ue_del", nullptr});
    m_save = add(m_xt, {"m_保存", QStringLiteral("保存     \tCtrl+S"), ctrl(Qt::Key_S), "ue_save", nullptr});
    m_tdzd = add(m_xt, {"m_套打字段", QStringLiteral("套打字段"), {}, nullptr, nullptr});
    m_tdzd->setTag(QStringLiteral("1"));
    m_tdzd->on(QStringLiteral("clicked"), [this] { switchLayout(); });
    m_rexz = add(m_xt, {"m_rexz", QStringLiteral("重新选择"), {}, "ue_Rechoose", nullptr});
    m_rexz->setVisible(false);
    addAll(m_xt, {{"m_-11", QStringLiteral("-"), {}, nullptr, nullptr},
                  {"m_预览", QStringLiteral("预览"), {}, "ue_dyyl", nullptr},
                  {"m_打印", QStringLiteral("打印\tCtrl+P"), ctrl(Qt::Key_P), "ue_dy", nullptr},
                  {"m_-12", QStringLiteral("-"), {}, nullptr, nullptr}});
    ui::MenuItem *back = add(m_xt, {"m_返回", QStringLiteral("返回\tCtrl+Q"), ctrl(Qt::Key_Q), nullptr, nullptr});
    // Closing asks the window's closequery about unsaved work.
    back->on(QStringLiteral("clicked"), [back] {
        if (ui::Window *w = back->parentWindow())
            w->close();
    });

    m_add = addItem(QStringLiteral("m_add"), QStringLiteral("&A.添加对象"));
    addAll(m_add, {{"m_字段", QStringLiteral("字段"), {}, "ue_add", "Column"},
                   {"m_横线", QStringLiteral("横线       "), {}, "ue_add", "h_line"},
                   {"m_竖线", QStringLiteral("竖线"), {}, "ue_add", "s_line"},
                   {"m_斜线", QStringLiteral("斜线"), {}, "ue_add", "x_line"},
                   {"m_文本", QStringLiteral("文本"), {}, "ue_add", "text"},
                   {"m_表达式", QStringLiteral("表达式"), {}, "ue_add", "Compute"},
                   {"m_矩形框", QStringLiteral("矩形框"), {}, "ue_add", "rectangle"}});

    m_xzdx = addItem(QStringLiteral("m_xzdx"), QStringLiteral("&O.选择对象"));
    addAll(m_xzdx, {{"m_全部选定", QStringLiteral("全部选定\tCtrl+A"), ctrl(Qt::Key_A), "ue_xz", "all"},
                    {"m_-31", QStringLiteral("-"), {}, nullptr, nullptr},
                    {"m_全部线条", QStringLiteral("全部线条"), {}, "ue_xz", "line"},
                    {"m_全部文本", QStringLiteral("全部文本"), {}, "ue_xz", "text"},
                    {"m_全部字段", QStringLiteral("全部字段"), {}, "ue_xz", "column"},
                    {"m_全部表达式", QStringLiteral("全部表达式"), {}, "ue_xz", "compute"},
                    {"m_全部矩形", QStringLiteral("全部矩形"), {}, "ue_xz", "rectangle"}});

    m_dqfs = addItem(QStringLiteral("m_dqfs"), QStringLiteral("&F.对齐方式"));
    m_dqfs->setVisible(false);
    addAll(m_dqfs, {{"m_左对齐", QStringLiteral("左对齐"), {}, "ue_dq", "left"},
                    {"m_右对齐", QStringLiteral("右对齐"), {}, "ue_dq", "right"},
                    {"m_居中对齐", QStringLiteral("居中对齐"), {}, "ue_dq", "center"},
                    {"m_上对齐", QStringLiteral("上对齐"), {}, "ue_dq", "top"},
                    {"m_下对齐", QStringLiteral("下对齐"), {}, "ue_dq", "buttom"},
                    {"m_-51", QStringLiteral("-"), {}, nullptr, nullptr},
                    {"m_等长", QStringLiteral("等长"), {}, "ue_dq", "dc"},
                    {"m_登高", QStringLiteral("等高"), {}, "ue_dq", "dg"},
                    {"m_等长等高", QStringLiteral("等长等高"), {}, "ue_dq", "dcdg"},
                    {"m_-52", QStringLiteral("-"), {}, nullptr, nullptr},
                    {"m_最前面", QStringLiteral("最前面"), {}, "ue_dq", "zqm"},
                    {"m_最后面", QStringLiteral("最后面"), {}, "ue_dq", "zhm"}});

    m_dqkz = addItem(QStringLiteral("m_dqkz"), QStringLiteral("&B.带区控制"));
    m_dqkz->setVisible(false);
    addAll(m_dqkz, {{"m_增加汇总区", QStringLiteral("增加汇总区"), {}, nullptr, nullptr},
                    {"m_删除汇总区", QStringLiteral("删除汇总区     "), {}, nullptr, nullptr},
                    {"m_-41", QStringLiteral("-"), {}, nullptr, nullptr},
                    {"m_增加分组", QStringLiteral("增加分组"), {}, nullptr, nullptr},
                    {"m_删除分组", QStringLiteral("删除分组"), {}, nullptr, nullptr}});

    m_help = addItem(QStringLiteral("m_帮助"), QStringLiteral("&H.帮助"));
}

void m_jktzd::switchLayout()
{
    const bool full = m_tdzd->tag().isEmpty() || m_tdzd->tag() == u"1";
    // The window answers false when a save the operator asked for failed: then nothing switched
    // and the menu keeps its mode.
    const QVariant done = dispatch(m_tdzd, full ? QStringLiteral("ue_Opentd") : QStringLiteral("ue_Closetd"));
    if (done.isValid() && !done.toBool())
        return;
    m_rexz->setVisible(full);
    m_rexz->setEnabled(full);
    m_tdzd->setTag(full ? QStringLiteral("2") : QStringLiteral("1"));
    m_add->setEnabled(!full);
    if (!full)
        m_xzdx->setEnabled(true);
    m_dqfs->setEnabled(!full);
    m_dqkz->setEnabled(!full);
    m_tdzd->setText(full ? QStringLiteral("正文编辑") : QStringLiteral("套打字段"));
}

static const bool m_jktzd_registered = ui::registerMenu(QStringLiteral("m_jktzd"), [] { return new m_jktzd; });

} // namespace vq
