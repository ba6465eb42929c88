#include "main/frame/m_frame_groups.h"

#include "fun/globals.h"
#include "main/kit/m_root.h"
#include "main/start/vqhome.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

enum class Opens { Sheet, Response, ChildOfMenuWindow, FrameParm, Plain, Nothing };

struct ItemDef {
    const char *name;
    QString text;
    QKeySequence key;
    const char *tag;        // "": no tag
    const char *window;     // null: a separator, or an item that opens nothing
    Opens opens;
    bool visible = true;
    bool enabled = true;
    QVariant parm = {};     // the opened window's parameter: a report category, a mode number
    bool ownCaption = false; // keeps its text where the frame would caption it from its module
};

// A window that no library of the program registers yet: the item says so instead of failing.
// The one check of every main-menu and module-bar item, whichever Part builds the window later.
bool provided(const QString &window)
{
    if (ui::isWindowRegistered(window))
        return true;
    ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"), ui::Icon::Information);
    return false;
}

void open(ui::MenuItem *item, const ItemDef &def)
{
    const QString window = QString::fromLatin1(def.window);
    if (def.opens == Opens::Nothing || !provided(window))
        return;
    switch (def.opens) {
    case Opens::Sheet:
        ui::openSheet(window, def.parm);
        break;
    case Opens::Response:
    case Opens::Plain:
        ui::openWindow(window, def.parm);
        break;
    case Opens::ChildOfMenuWindow:
        ui::openWindow(window, {}, item->parentWindow());
        break;
    case Opens::FrameParm:
        // Handed the frame as its parameter: a sheet of the frame, or beside it a window of the
        // frame's own kind (the room window).
        ui::openSheet(window, QVariant::fromValue<QObject *>(mainwindow.data()));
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
        if (def.ownCaption)
            item->setProperty(ownCaptionProperty, true);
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

ItemDef sheet(const char *name, const QString &text, const char *tag, const char *window, const QKeySequence &key = {})
{
    return {name, text, key, tag, window, Opens::Sheet};
}

// An item sharing another's module that keeps a caption of its own.
ItemDef ownCaption(ItemDef def)
{
    def.ownCaption = true;
    return def;
}

ItemDef report(const char *name, const QString &text, const QKeySequence &key, const char *tag, const QString &category)
{
    // The category travels as s[1] of the parameter structure, a list of one text here.
    return {name, text, key, tag, "w_tjbb", Opens::Sheet, true, true, QVariant(QStringList{category})};
}

} // namespace

void m_frame_groups(m_root *menu)
{
    addGroup(menu, "m_资料管理", QStringLiteral("资料管理"), "01",
             {{"m_管理区资料", QStringLiteral("管理区资料"), {}, "01_01", "w_zl_xmwh", Opens::FrameParm},
              {"m_房产资料", QStringLiteral("房产资料\tAlt+R"), QKeySequence(Qt::ALT | Qt::Key_R), "01_02", "w_zl_fcwh",
               Opens::FrameParm},
              sheet("m_客户资料", QStringLiteral("客户资料"), "01_03", "w_zl_rzgl"),
              sheet("m_收费设置", QStringLiteral("收费设置"), "01_04", "w_zl_fcfywh"),
              sheet("m_房产大中修", QStringLiteral("房产大中修 \tAlt+I"), "01_05", "w_gz_fcdzx", QKeySequence(Qt::ALT | Qt::Key_I))});

    addGroup(menu, "m_日常工作", QStringLiteral("日常工作"), "06",
             {sheet("m_设备管理", QStringLiteral("设备管理"), "06_01", "w_gz_sbwh"),
              sheet("m_保安管理", QStringLiteral("保安管理"), "06_02", "w_gz_bawh"),
              {"m_物料管理", QStringLiteral("物料管理"), {}, "06_07", "w_wlgl_main", Opens::Response},
              {"m_有偿服务", QStringLiteral("有偿服务"), {}, "06_08", "w_gz_ycfw", Opens::Sheet, true, true, QVariant(0)},
              sheet("m_二次装修", QStringLiteral("二次装修"), "06_10", "w_gz_eczx"),
              sheet("m_固定资产", QStringLiteral("固定资产"), "06_12", "w_gz_gdzc"),
              {"m_报修管理", QStringLiteral("报修管理"), {}, "06_15", "w_gz_ycfw", Opens::Sheet, true, true, QVariant(1)},
              // The materials sheet under the 物料管理 module's rights; the module bar keeps its items.
              ownCaption(sheet("m_材料管理", QStringLiteral("材料管理"), "06_07", "w_wl_wlgl"))});

    addGroup(menu, "m_房产销售", QStringLiteral("财务管理"), "02",
             {sheet("m_收费项目设置", QStringLiteral("收费项目设置"), "02_01", "w_cw_sfxm"),
              sheet("m_票据领退管理", QStringLiteral("票据领退管理"), "02_03", "w_cw_pjgl"),
              sheet("m_费用录入", QStringLiteral("费用录入"), "02_04", "w_cs_fylr"),
              sheet("m_财务收款", QStringLiteral("财务收款"), "02_07", "w_cw_skgl"),
              sheet("m_收据查询", QStringLiteral("收据查询"), "02_09", "w_cw_sjcx"),
              {"m_欠款催收", QStringLiteral("欠款催收"), {}, "02_10", "w_cw_qkcs", Opens::Plain},
              sheet("m_月结处理", QStringLiteral("月结处理"), "02_11", "w_cw_yjcl"),
              {"m_缴款通知单", QStringLiteral("缴款通知单"), {}, "02_12", "w_jktzd_dy", Opens::Plain}});

    // Its modules come with their subsystem.
    addGroup(menu, "m_办公室管理", QStringLiteral("行政办公"), "07", {});

    addGroup(menu, "m_租赁管理", QStringLiteral("租赁管理"), "09",
             {sheet("m_zldj", QStringLiteral("租赁定价"), "09_01", "w_cz_zjdj"),
              sheet("m_租赁登记", QStringLiteral("租赁登记"), "09_02", "w_cz_zldj"),
              sheet("m_租赁图文查询", QStringLiteral("租赁图文查询"), "09_03", "w_xs_twzx"),
              report("m_租赁报表", QStringLiteral("租赁报表"), {}, "09_04", QStringLiteral("租赁报表"))});

    addGroup(menu, "m_统计报表", QStringLiteral("统计报表"), "03",
             {report("m_fcbb", QStringLiteral("房产资料报表   \tAlt+G"), QKeySequence(Qt::ALT | Qt::Key_G), "03_01",
                     QStringLiteral("房产资料报表")),
              report("m_客户资料报表", QStringLiteral("客户资料报表"), {}, "03_02", QStringLiteral("客户资料报表")),
              report("m_财务报表", QStringLiteral("财务报表"), {}, "03_03", QStringLiteral("财务统计报表")),
              separator("m_-t1"),
              report("m_综合报表", QStringLiteral("综合报表"), {}, "03_04", QStringLiteral("综合统计报表"))});

    addGroup(menu, "m_基础数据管理", QStringLiteral("基础数据管理"), "04",
             {sheet("m_系统字典维护", QStringLiteral("系统字典维护"), "04_01", "w_xtzdwh"),
              sheet("m_物业类型维护", QStringLiteral("物业类型维护"), "04_02", "w_zl_wylxwh"),
              sheet("m_机构部门维护", QStringLiteral("机构部门维护"), "04_03", "w_zl_bmwh"),
              sheet("m_操作员维护", QStringLiteral("操作员维护    \tAlt+A"), "04_04", "w_czywh", QKeySequence(Qt::ALT | Qt::Key_A)),
              sheet("m_币种维护", QStringLiteral("币种维护"), "04_05", "w_cw_bzwh")});

    addGroup(menu, "m_系统管理", QStringLiteral("系统管理"), "05",
             {sheet("m_系统参数", QStringLiteral("系统参数   \tCtrl+Alt+J"), "05_01", "w_xtcsb",
                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J)),
              // A window of the frame's own kind, beside the application's frame.
              {"m_用户权限", QStringLiteral("用户权限"), {}, "05_02", "w_usergl", Opens::Plain},
              separator("m_11"),
              {"m_系统初始化", QStringLiteral("系统初始化"), {}, "05_03", "w_init", Opens::Response},
              {"m_数据备份", QStringLiteral("数据备份"), {}, "05_04", "w_backup", Opens::ChildOfMenuWindow},
              {"m_数据恢复", QStringLiteral("数据恢复"), {}, "05_05", "w_restore", Opens::ChildOfMenuWindow},
              separator("m_-21"),
              sheet("m_系统出错日志", QStringLiteral("系统出错日志"), "05_06", "w_errorwh"),
              sheet("m_系统登录日志", QStringLiteral("系统登录日志"), "05_07", "w_loginwh"),
              // Stores its empty tag and opens nothing.
              {"m_操作日志", QStringLiteral("操作日志"), {}, "", "", Opens::Nothing, false},
              separator("m_-"),
              sheet("m_套打位置调整", QStringLiteral("套打位置调整"), "05_09", "w_tdsz"),
              {"m_样张自定义", QStringLiteral("样张自定义"), {}, "", nullptr, Opens::Nothing, false},
              separator("m_-32"),
              {"m_售楼数据接口", QStringLiteral("售楼数据接口"), {}, "05_10", "w_sltowy_interface", Opens::Plain, false, false},
              {"m_数据传输", QStringLiteral("数据传输"), {}, "05_11", "w_xt_sjsc", Opens::Plain, false, false},
              {"m_短信发送", QStringLiteral("短信发送"), {}, "", nullptr, Opens::Nothing, false, false}});
}

} // namespace vq
