#include "reclib/pickers/w_zl_tree_fjcx.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/SyntaxFromSql.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/operators/uo_xmxz.h"

namespace vq {

namespace {

const QString kFind = QStringLiteral("查找(&F)");
const QString kNext = QStringLiteral("下一个(&N)");

} // namespace

w_zl_tree_fjcx::w_zl_tree_fjcx() : ui::Window(QStringLiteral("w_zl_tree_fjcx"), ui::WindowType::Response)
{
    declarePicker(this, "the room found is handed back to the opener");
    setTitle(QStringLiteral("查询"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(1760, 832);
    setFixedSize(size());

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(41, 36, 1221, 612);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("房间查询"));
    tabpage_1->setPictureName(QStringLiteral("Preview!"));
    tab_1->openTab(tabpage_1);
    st_3 = new ui::StaticText(tabpage_1, QStringLiteral("st_3"), QStringLiteral("业主："));
    st_3->setPosition(137, 320, 233, 48);
    sle_2 = new ui::SingleLineEdit(tabpage_1, QStringLiteral("sle_2"));
    sle_2->setPosition(389, 300, 571, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), kFind);
    cb_1->setPosition(1298, 200, 402, 84);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
    cb_2->setPosition(1298, 292, 402, 84);
    // The picker is scripted before it fills itself, so its first pick resets like any other.
    uo_1 = new uo_xmxz(this, [this](const QString &) { reset(); });
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->setPosition(155, 152, 946, 128);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("房间号："));
    st_2->setPosition(201, 348, 233, 48);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(448, 324, 571, 84);
    for (QWidget *w : {static_cast<QWidget *>(uo_1), static_cast<QWidget *>(st_2), static_cast<QWidget *>(sle_1)})
        w->raise();

    // A changed room number starts the walk afresh; a changed owner name does not.
    sle_1->on(QStringLiteral("editchanged"), [this] {
        const QString now = sle_1->text().trimmed();
        if (now != is_fjh) {
            is_fjh = now;
            reset();
        }
    });
    sle_1->on(QStringLiteral("modified"), [this] { reset(); });
    cb_1->on(QStringLiteral("clicked"), [this] { search(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });

    on(QStringLiteral("open"), [this] {
        itv_1 = dynamic_cast<uo_tree_jz *>(message().PowerObjectParm.value<QObject *>());
        ids_fj = std::make_unique<dw::DataStore>();
        ids_fj->create(dw::syntaxFromSql(sqlca(), QStringLiteral("select fds_xmbm, fds_fcbm from v_tb_zl_fczlb"),
                                         QStringLiteral("style(type=grid)")));
        ids_fj->setTransObject(&sqlca());
        f_center(this);
    });
}

w_zl_tree_fjcx::~w_zl_tree_fjcx() = default;

void w_zl_tree_fjcx::reset()
{
    ib_first = false;
    cb_1->setText(kFind);
}

void w_zl_tree_fjcx::search()
{
    if (!ib_first) {
        const QString project = uo_1->is_fds_xmbm;
        if (project.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请选择项目...!"));
            uo_1->setFocus();
            return;
        }
        const QString number = sle_1->text().trimmed();
        const QString owner = sle_2->text();
        if (number.isEmpty() && owner.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请输入查询条件！"));
            sle_1->setFocus();
            return;
        }
        // Deleted rooms are never offered; typed texts are bound, "%" and "_" keep their LIKE meaning.
        QString where = QStringLiteral("fds_xmbm = ? and fdb_scbs = 0");
        QVariantList values{project};
        if (!number.isEmpty()) {
            where += QStringLiteral(" and fds_fjh like ?");
            values << QStringLiteral("%") + number + QStringLiteral("%");
        }
        if (!owner.isEmpty()) {
            where += QStringLiteral(" and fds_fcbm in (select fds_fcbm from v_zl_khzhb where fdb_scbs = 0 and fds_khmc like ?)");
            values << QStringLiteral("%") + owner + QStringLiteral("%");
        }
        if (!ids_fj || gf_setwhere(ids_fj.get(), where, values) < 1) {
            ui::messageBox(gs_ts, QStringLiteral("没有满足条件的房间存在...!"));
            sle_1->setFocus();
            return;
        }
        ii_findrow = 0;
        ib_first = true;
        cb_1->setText(kNext);
    }
    next();
}

void w_zl_tree_fjcx::next()
{
    ++ii_findrow;
    if (ii_findrow >= ids_fj->rowCount())
        reset();
    const QString project = ids_fj->getItemString(ii_findrow, QStringLiteral("fds_xmbm")).trimmed();
    const QString room = ids_fj->getItemString(ii_findrow, QStringLiteral("fds_fcbm")).trimmed();
    QVariantList r;
    sqlca().selectInto(QStringLiteral("select fds_dlbm, fds_wylx from v_tb_zl_fczlb where fds_fcbm = ?"), {room}, r);
    const QString building = r.value(0).toString().trimmed();
    const QString type = r.value(1).toString().trimmed();
    if (!itv_1 || ue_findroom(room) == -1 || ue_finddl(building, room, type) == -1)
        return;
    if (ue_findwylx(project, type) != -1)
        ue_finddl(building, room, type);
}

long w_zl_tree_fjcx::ue_findroom(const QString &as_fcbm)
{
    const long h = itv_1->itemOf(QStringLiteral("fj"), as_fcbm);
    if (h < 1)
        return 1;
    // As the operator's click would: the host hears selectionchanged once, also for the item
    // already selected.
    const bool current = itv_1->findItem(ui::TreeNavigation::CurrentTreeItem) == h;
    itv_1->selectItem(h);
    if (current)
        itv_1->trigger(QStringLiteral("selectionchanged"), {0, qlonglong(h)});
    return -1;
}

long w_zl_tree_fjcx::ue_finddl(const QString &as_dlbm, const QString &as_fcbm, const QString &as_wylx)
{
    // A building with rooms of two types stands under both type items: the one of this room's type.
    const QVariant under = QStringLiteral("物业-") + as_wylx;
    const int rows = itv_1->ids_jb->rowCount();
    for (int row = 1; row <= rows; ++row) {
        if (itv_1->ids_jb->getItemString(row, QStringLiteral("lx")) != u"dl"
            || itv_1->ids_jb->getItemString(row, QStringLiteral("zi")) != as_dlbm)
            continue;
        const long h = long(itv_1->ids_jb->getItemNumber(row, QStringLiteral("jb")).toLongLong());
        ui::TreeViewItem parent;
        itv_1->getItem(itv_1->findItem(ui::TreeNavigation::ParentTreeItem, h), parent);
        if (parent.data != under)
            continue;
        itv_1->trigger(QStringLiteral("clicked"), {qlonglong(h)});
        return ue_findroom(as_fcbm);
    }
    return -2;
}

long w_zl_tree_fjcx::ue_findwylx(const QString &as_xmbm, const QString &as_wylx)
{
    long h = itv_1->itemOf(QStringLiteral("wy"), as_wylx, as_xmbm);
    if (h < 1) {
        const long project = itv_1->itemOf(QStringLiteral("xm"), as_xmbm);
        if (project < 1)
            return -1;
        itv_1->trigger(QStringLiteral("clicked"), {qlonglong(project)});
        h = itv_1->itemOf(QStringLiteral("wy"), as_wylx, as_xmbm);
        if (h < 1)
            return -1;
    }
    itv_1->trigger(QStringLiteral("clicked"), {qlonglong(h)});
    return h;
}

VQ_REGISTER_WINDOW(w_zl_tree_fjcx);

} // namespace vq
