#include "syslib/templates/w_tdsz.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/dictionary/uo_treeview.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

w_tdsz::w_tdsz() : ui::wroot_sheet(QStringLiteral("w_tdsz"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("套打设置"));
    typedWorkOptOut(this, "a tree of the printed forms and their preview: nothing typed can be pending");
    setTag(QStringLiteral("套打调整"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(2208, 1384);
    setFixedSize(size());

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(18, 12, 2171, 1124);
    auto *tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("套打设置"));
    tab_1->openTab(tabpage_1);
    // The page only frames the tree and the buttons, which sit on the window.
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1742, 1152, 402, 84);
    cb_2->setCancelButton(true);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("样张预览"));
    cb_1->setPosition(1335, 1152, 402, 84);
    tv_1 = new uo_treeview(this, QStringLiteral("tv_1"), QStringLiteral("d_treeview_td"));
    tv_1->setPosition(69, 156, 2071, 936);
    tv_1->raise();
    setTabOrder(tv_1, cb_1);
    setTabOrder(cb_1, cb_2);

    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selected(a.value(1).toLongLong()); });
    tv_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        if (a.value(0).toLongLong() >= 1)
            preview();
    });
    // The tree filled itself while it was built; a later populate selects the first item again.
    tv_1->on(QStringLiteral("ue_populate"), [this] { selectFirst(); });
    selectFirst();

    cb_1->on(QStringLiteral("clicked"), [this] { preview(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
}

void w_tdsz::selectFirst()
{
    const long first = tv_1->findItem(ui::TreeNavigation::RootTreeItem);
    if (first <= 0)
        return;
    tv_1->selectItem(first);
    selected(first);
}

void w_tdsz::selected(long handle)
{
    ui::TreeViewItem item;
    if (tv_1->getItem(handle, item) != 1)
        return;
    is_bbbm = item.data.toString();
    readSample();
}

// A template without a row keeps the sample read before; one without a sample in use has none.
void w_tdsz::readSample()
{
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = ?"), {is_bbbm}, row) == 0 && !row.isEmpty())
        is_bbmc = row.value(0).toString();
}

void w_tdsz::preview()
{
    if (is_bbmc.isEmpty()) {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("请选择要设置套打参数的报表!"), ui::Icon::StopSign);
        return;
    }
    // A choice saved since the selection is the one opened.
    readSample();
    gstru_cs cs;
    cs.s[1] = is_bbbm;
    cs.s[2] = is_bbmc;
    ui::openWindow(QStringLiteral("w_tdyzxz"), QVariant::fromValue(cs), this);
}

VQ_REGISTER_WINDOW(w_tdsz);

} // namespace vq
