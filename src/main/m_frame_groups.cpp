#include "main/m_frame_groups.h"

#include "fun/globals.h"
#include "main/m_root.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

enum class Opens { Sheet, Response, ChildOfMenuWindow, Plain, NotProvided, Nothing };

struct ItemDef {
    const char *name;
    QString text;
    QKeySequence key;
    const char *tag;        // "": no tag
    const char *window;     // null: a separator, or an item that opens nothing
    Opens opens;
    bool visible = true;
    bool enabled = true;
    QString category = {};  // report items: the category for w_tjbb
};

void open(ui::MenuItem *item, const ItemDef &def)
{
    const QString window = QString::fromLatin1(def.window);
    switch (def.opens) {
    case Opens::Sheet:
        ui::openSheet(window, def.category.isEmpty() ? QVariant() : QVariant(QStringList{def.category}));
        break;
    case Opens::Response:
    case Opens::Plain:
        ui::openWindow(window);
        break;
    case Opens::ChildOfMenuWindow:
        ui::openWindow(window, {}, item->parentWindow());
        break;
    case Opens::NotProvided:
        // No window of the system maintains operators under this module: the item says so.
        ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"), ui::Icon::Information);
        break;
    case Opens::Nothing:
        break;
    }
}

void addGroup(m_root *menu, const char *name, const QString &caption, const char *tag, const std::vector<ItemDef> &items)
{
    ui::MenuItem *group = menu->addItem(QString::fromUtf8(name), caption);
    group->setTag(QString::fromLatin1(tag));
    for (const ItemDef &def : items) {
        const QString itemName = QString::fromUtf8(def.name);
        if (def.text == QLatin1String("-")) {
            group->addSeparator(itemName);
            continue;
        }
        ui::MenuItem *item = group->addItem(itemName, def.text);
        item->setTag(QString::fromLatin1(def.tag));
        item->setShortcut(def.key);
        item->setVisible(def.visible);
        item->setEnabled(def.enabled);
        // Items without a module and without a window have no handler at all.
        if (!*def.tag && def.opens == Opens::Nothing && !def.window)
            continue;
        // The tag as it is now: a tag changed at run time changes the id stored.
        item->on(QStringLiteral("clicked"), [item, def] {
            gs_mk_id = item->tag();
            open(item, def);
        });
    }
}

ItemDef separator(const char *name)
{
    return {name, QStringLiteral("-"), {}, "", nullptr, Opens::Nothing};
}

ItemDef report(const char *name, const QString &text, const QKeySequence &key, const char *tag, const QString &category)
{
    return {name, text, key, tag, "w_tjbb", Opens::Sheet, true, true, category};
}

} // namespace

void m_frame_groups(m_root *menu)
{
    addGroup(menu, "m_统计报表", QStringLiteral("统计报表"), "03",
             {report("m_fcbb", QStringLiteral("房产资料报表   \tAlt+G"), QKeySequence(Qt::ALT | Qt::Key_G), "03_01",
                     QStringLiteral("房产资料报表")),
              report("m_客户资料报表", QStringLiteral("客户资料报表"), {}, "03_02", QStringLiteral("客户资料报表")),
              report("m_财务报表", QStringLiteral("财务报表"), {}, "03_03", QStringLiteral("财务统计报表")),
              separator("m_-t1"),
              report("m_综合报表", QStringLiteral("综合报表"), {}, "03_04", QStringLiteral("综合统计报表"))});

    addGroup(menu, "m_基础数据管理", QStringLiteral("基础数据管理"), "04",
             {{"m_系统字典维护", QStringLiteral("系统字典维护"), {}, "04_01", "w_xtzdwh", Opens::Sheet},
              {"m_物业类型维护", QStringLiteral("物业类型维护"), {}, "04_02", "w_zl_wylxwh", Opens::Sheet},
              {"m_机构部门维护", QStringLiteral("机构部门维护"), {}, "04_03", "w_zl_bmwh", Opens::Sheet},
              {"m_操作员维护", QStringLiteral("操作员维护    \tAlt+A"), QKeySequence(Qt::ALT | Qt::Key_A), "04_04", "w_czywh",
               Opens::NotProvided},
              {"m_币种维护", QStringLiteral("币种维护"), {}, "04_05", "w_cw_bzwh", Opens::Sheet}});

    addGroup(menu, "m_系统管理", QStringLiteral("系统管理"), "05",
             {{"m_系统参数", QStringLiteral("系统参数   \tCtrl+Alt+J"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J), "05_01",
               "w_xtcsb", Opens::Sheet},
              {"m_用户权限", QStringLiteral("用户权限"), {}, "05_02", "w_usergl", Opens::Sheet},
              separator("m_11"),
              {"m_系统初始化", QStringLiteral("系统初始化"), {}, "05_03", "w_init", Opens::Response},
              {"m_数据备份", QStringLiteral("数据备份"), {}, "05_04", "w_backup", Opens::ChildOfMenuWindow},
              {"m_数据恢复", QStringLiteral("数据恢复"), {}, "05_05", "w_restore", Opens::ChildOfMenuWindow},
              separator("m_-21"),
              {"m_系统出错日志", QStringLiteral("系统出错日志"), {}, "05_06", "w_errorwh", Opens::Sheet},
              {"m_系统登录日志", QStringLiteral("系统登录日志"), {}, "05_07", "w_loginwh", Opens::Sheet},
              // Stores its empty tag and opens nothing.
              {"m_操作日志", QStringLiteral("操作日志"), {}, "", "", Opens::Nothing, false},
              separator("m_-"),
              {"m_套打位置调整", QStringLiteral("套打位置调整"), {}, "05_09", "w_tdsz", Opens::Sheet},
              {"m_样张自定义", QStringLiteral("样张自定义"), {}, "", nullptr, Opens::Nothing, false},
              separator("m_-32"),
              {"m_售楼数据接口", QStringLiteral("售楼数据接口"), {}, "05_10", "w_sltowy_interface", Opens::Plain, false, false},
              {"m_数据传输", QStringLiteral("数据传输"), {}, "05_11", "w_xt_sjsc", Opens::Plain, false, false},
              {"m_短信发送", QStringLiteral("短信发送"), {}, "", nullptr, Opens::Nothing, false, false}});
}

} // namespace vq
