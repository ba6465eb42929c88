#include "tasklib/equipment/w_sb_tree_sbcx.h"

#include "main/kit/save_question.h"

#include "fun/conditions/conditions.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QGuiApplication>

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// The lookups reach every business point; where several rows match, this site's come first, so a
// match the tree holds is never hidden behind another site's.
QString firstCode(const QString &condition, const QVariantList &values)
{
    QVariantList bound = values;
    bound << gs_ywdbm;
    return sqlca()
        .selectValue(QStringLiteral("select fds_sbbm from tb_sb_sbdab where fds_gslb = ? and %1 "
                                    "order by case when fds_ywdbm = ? then 0 else 1 end, fds_sbbm limit 1")
                         .arg(condition),
                     bound)
        .toString()
        .trimmed();
}

} // namespace

w_sb_tree_sbcx::w_sb_tree_sbcx() : ui::Window(QStringLiteral("w_sb_tree_sbcx"), ui::WindowType::Response)
{
    declarePicker(this, "the equipment found is handed back to the opener");
    setTitle(QStringLiteral("设备查询"));
    setSize(1500, 760);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 20, 1430, 540);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setPictureName(QStringLiteral("Preview!"));
    tab_1->openTab(tabpage_1);
    st_1 = new ui::StaticText(tabpage_1, QStringLiteral("st_1"), QStringLiteral("设备归类："));
    st_1->setPosition(80, 70, 300, 64);
    ddlb_lb = new ui::DropDownListBox(tabpage_1, QStringLiteral("ddlb_lb"));
    ddlb_lb->setPosition(400, 60, 800, 84);
    ddlb_lb->setItems({QStringLiteral("项目"), QStringLiteral("大楼"), QStringLiteral("套户")});
    ddlb_lb->setCurrentIndex(-1);   // no category until the operator chooses one
    st_2 = new ui::StaticText(tabpage_1, QStringLiteral("st_2"), QStringLiteral("设备编号："));
    st_2->setPosition(80, 190, 300, 64);
    sle_1 = new ui::SingleLineEdit(tabpage_1, QStringLiteral("sle_1"));
    sle_1->setPosition(400, 180, 800, 84);
    sle_1->setMaxLength(10);
    st_3 = new ui::StaticText(tabpage_1, QStringLiteral("st_3"), QStringLiteral("设备名称："));
    st_3->setPosition(80, 310, 300, 64);
    sle_2 = new ui::SingleLineEdit(tabpage_1, QStringLiteral("sle_2"));
    sle_2->setPosition(400, 300, 800, 84);
    sle_2->setMaxLength(30);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("查找(&F)"));
    cb_1->setPosition(720, 600, 340, 100);
    cb_1->setDefaultButton(true);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
    cb_2->setPosition(1110, 600, 340, 100);
    cb_2->setCancelButton(true);

    on(QStringLiteral("open"), [this] {
        itv_1 = dynamic_cast<ui::TreeView *>(message().PowerObjectParm.value<QObject *>());
        f_center(this);
    });
    cb_1->on(QStringLiteral("clicked"), [this] { search(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

QString w_sb_tree_sbcx::findCode(const QString &category, const QString &number, const QString &name)
{
    if (number.isEmpty()) {
        const QString exact = firstCode(QStringLiteral("fds_sbmc = ?"), {category, name});
        if (!exact.isEmpty())
            return exact;
        return firstCode(QStringLiteral("fds_sbmc like ? escape '!'"), {category, likeLiteral(name) + QLatin1Char('%')});
    }
    if (name.isEmpty())
        return firstCode(QStringLiteral("fds_sbbh = ?"), {category, number});
    return firstCode(QStringLiteral("fds_sbbh = ? and fds_sbmc = ?"), {category, number, name});
}

void w_sb_tree_sbcx::search()
{
    const QString category = ddlb_lb->text().trimmed();
    if (category.isEmpty()) {
        say(QStringLiteral("请选择设备归属类别！"));
        return;
    }
    const QString number = sle_1->text().trimmed();
    const QString name = sle_2->text().trimmed();
    if (number.isEmpty() && name.isEmpty()) {
        say(QStringLiteral("请输入设备编号或名称！"));
        return;
    }
    const QString code = findCode(category, number, name);
    if (code.isEmpty()) {
        say(QStringLiteral("查询的设备未找到！"));
        return;
    }
    if (!itv_1)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    long found = 0;
    const long root = itv_1->findItem(ui::TreeNavigation::RootTreeItem);
    for (long cat = itv_1->findItem(ui::TreeNavigation::ChildTreeItem, root); cat && !found;
         cat = itv_1->findItem(ui::TreeNavigation::NextTreeItem, cat)) {
        ui::TreeViewItem c;
        if (itv_1->getItem(cat, c) != 1 || c.label != category)
            continue;
        for (long it = itv_1->findItem(ui::TreeNavigation::ChildTreeItem, cat); it; it = itv_1->findItem(ui::TreeNavigation::NextTreeItem, it)) {
            ui::TreeViewItem item;
            if (itv_1->getItem(it, item) == 1 && item.data.toString().trimmed() == code) {
                found = it;
                break;
            }
        }
        break;
    }
    if (!found) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Selecting an item already current changes nothing in the tree: the event makes it current anyway.
    const long before = itv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    itv_1->selectItem(found);
    if (before == found)
        itv_1->trigger(QStringLiteral("selectionchanged"), {0, qlonglong(found)});
    QGuiApplication::restoreOverrideCursor();
    close();
}

VQ_REGISTER_WINDOW(w_sb_tree_sbcx);

} // namespace vq
