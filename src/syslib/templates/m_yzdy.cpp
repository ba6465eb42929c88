#include "syslib/templates/m_yzdy.h"

#include "runtime/ui/Window.h"

namespace vq {

namespace {

struct Command {
    const char *name;
    const char *text;
    const char *picture;   // "" no toolbar button
    int order;             // 0 none
    const char *event;
};

ui::MenuItem *command(ui::MenuItem *parent, const Command &c)
{
    const QString text = QString::fromUtf8(c.text);
    ui::MenuItem *i = parent->addItem(QString::fromUtf8(c.name), text);
    i->setMicroHelp(text.section(u'\t', 0, 0));
    i->setToolbarPicture(QString::fromLatin1(c.picture));
    if (c.order)
        i->setToolbarOrder(c.order);
    if (c.event) {
        const QString event = QString::fromLatin1(c.event);
        // Triggered at once on the carrying window; a window without the event does nothing.
        i->on(QStringLiteral("clicked"), [i, event] {
            if (ui::Window *w = i->parentWindow())
                w->trigger(event);
        });
    }
    return i;
}

ui::MenuItem *cascade(ui::MenuItem *parent, const Command &c, std::initializer_list<Command> children)
{
    ui::MenuItem *i = command(parent, c);
    i->setCascade(true);
    for (const Command &child : children)
        command(i, child);
    return i;
}

} // namespace

m_yzdy::m_yzdy() : m_root(QStringLiteral("m_yzdy"))
{
    operations = addItem(QStringLiteral("m_操作"), QStringLiteral("&O.操作"));
    command(operations, {"m_新增文本", "新增文本", "ComputePage!", 0, "ue_action_new"});
    editText = command(operations, {"m_编辑文本", "编辑文本", "Custom072!", 0, nullptr});
    editText->on(QStringLiteral("clicked"), [this] { toggleEdit(); });
    command(operations, {"m_打印标签", "打印标签", "Custom070!", 0, "ue_action_print"});
    command(operations, {"m_拷贝字段", "复制字段", "Custom092!", 0, "ue_action_copy"});
    command(operations, {"m_删除标签", "删除标签", "Clear!", 0, "ue_action_del"});
    command(operations, {"m_全选", "全选\tCtrl+A", "", 0, "ue_action_selectall"})->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    command(operations, {"m_字体", "字体", "Bold!", 0, "ue_action_query"});
    command(operations, {"m_打印高度", "打印高度", "Custom041!", 4, "ue_printsetup"});
    textAlign = cascade(operations, {"m_文本对齐", "文本对齐", "Custom017!", 1, nullptr},
                        {{"m_居中", "居中", "Center!", 0, "ue_action_alicenter"},
                         {"m_靠右", "靠右", "Right!", 0, "ue_action_aliright"},
                         {"m_靠左", "靠左", "Left!", 0, "ue_action_alileft"}});
    borders = cascade(operations, {"m_边框风格", "边框风格", "CrossTab!", 2, nullptr},
                        {{"m_无边框", "无边框", "BorderNone!", 0, "ue_action_bodernon"},
                         {"m_盒式边框", "盒式边框", "BorderBox!", 0, "ue_action_boderbox"},
                         {"m_下划线边框", "下划线边框", "BorderUnderline!", 0, "ue_action_boderline"}});
    arrange = cascade(operations, {"m_对齐方式", "对齐方式", "ArrangeTables!", 3, nullptr},
                        {{"m_左对齐", "左对齐", "AlignLeft!", 0, "ue_action_calil"},
                         {"m_右对齐", "右对齐", "AlignRight!", 0, "ue_action_calir"},
                         {"m_垂直居中", "垂直居中", "AlignVCenter!", 0, "ue_action_calivc"},
                         {"m_顶端对齐", "顶端对齐", "AlignTop!", 0, "ue_action_calit"},
                         {"m_底端对齐", "底端对齐", "AlignBottom!", 0, "ue_action_calib"},
                         {"m_水平居中", "水平居中", "AlignHCenter!", 0, "ue_action_calihc"},
                         {"m_宽度对齐", "宽度对齐", "SizeHorizontal!", 0, "ue_action_calih"},
                         {"m_高度对齐", "高度对齐", "SizeVertical!", 0, "ue_action_caliv"},
                         {"m_宽高对齐", "宽高对齐", "SizeBoth!", 0, "ue_action_calihv"},
                         {"m_横向间距对齐", "水平同距", "SpaceHorizontal!", 0, "ue_action_calihs"},
                         {"m_垂直同距", "垂直同距", "SpaceVertical!", 0, "ue_action_calivs"}});
    command(operations, {"m_保存", "保存样张", "Save!", 6, "ue_action_save"});
    command(operations, {"m_预览", "样张预览", "Preview!", 7, "ue_action_refresh"});
}

// The mode flips before the window hears of it, so its handler reads the new one.
void m_yzdy::toggleEdit()
{
    beditable = !beditable;
    if (ui::Window *w = editText->parentWindow())
        w->trigger(beditable ? QStringLiteral("ue_action_OpenEdit") : QStringLiteral("ue_action_CloseEdit"));
    editText->setChecked(beditable);
    editText->setToolbarItemDown(beditable);
}

static const bool m_yzdy_registered = ui::registerMenu(QStringLiteral("m_yzdy"), [] { return new m_yzdy; });

} // namespace vq
