#include "finlib/monthend/w_cw_pjgl.h"

#include "finlib/meters/sheet_items.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QTimer>

namespace vq {

namespace {

const QString kGrey = QStringLiteral("12632256");
const QString kWhite = QStringLiteral("16777215");

// A one-field picker on d_data_ex whose field drops down the list named.
ui::DwControl *picker(QWidget *parent, const char *name, const QString &ddw, const QString &display, const QString &data,
                      const QString &where)
{
    auto *dw = new ui::DwControl(parent);
    dw->setObjectName(QString::fromLatin1(name));
    dw->setDataObject(QStringLiteral("d_data_ex"));
    dw->setTransObject(&sqlca());
    dw->modify(QStringLiteral("fds_hxbm.dddw.name = '%1' fds_hxbm.dddw.displaycolumn = '%2' fds_hxbm.dddw.datacolumn = '%3'")
                   .arg(ddw, display, data));
    dw::DataStore *child = nullptr;
    if (dw->dataStore()->getChild(QStringLiteral("fds_hxbm"), child) == 1 && child) {
        child->setTransObject(&sqlca());
        gf_setwhere(child, where);
    }
    dw->insertRow(0);
    return dw;
}

} // namespace

w_cw_pjgl::w_cw_pjgl() : ui::wroot_sheet(QStringLiteral("w_cw_pjgl"))
{
    setTitle(QStringLiteral("票据管理"));
    typedWorkOptOut(this, "a read-only register and the holder's choice: a batch is typed in the dialog 增加记录 opens");
    setSize(3000, 1700);
    setFont(QFont(QStringLiteral("宋体"), 9));

    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("领用方"));
    gb_2->setPosition(30, 20, 1420, 260);
    rb_4 = new ui::RadioButton(gb_2, QStringLiteral("rb_4"), QStringLiteral("部门领用"));
    rb_4->setPosition(40, 160, 300, 72);
    rb_3 = new ui::RadioButton(gb_2, QStringLiteral("rb_3"), QStringLiteral("个人领用"));
    rb_3->setPosition(40, 70, 300, 72);
    rb_3->setChecked(true);
    dw_2 = picker(gb_2, "dw_2", QStringLiteral("ddw_czy"), QStringLiteral("fds_czyxm"), QStringLiteral("fds_czybm"),
                  QStringLiteral("fdb_scbs = 0 and fds_czybm <> '00000000'"));
    dw_2->setPosition(360, 62, 1000, 100);
    dw_3 = picker(gb_2, "dw_3", QStringLiteral("ddw_bmb_all"), QStringLiteral("fds_bmmc"), QStringLiteral("fds_bmbm"),
                  QStringLiteral("fdb_scbs = 0 "));
    dw_3->setPosition(360, 152, 1000, 100);
    dw_3->modify(QStringLiteral("fds_hxbm.background.color = '%1'").arg(kGrey));
    dw_3->setEnabled(false);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("票据类型"));
    gb_1->setPosition(1490, 20, 640, 260);
    rb_6 = new ui::RadioButton(gb_1, QStringLiteral("rb_6"), QStringLiteral("发票"));
    rb_6->setPosition(340, 110, 240, 72);
    rb_5 = new ui::RadioButton(gb_1, QStringLiteral("rb_5"), QStringLiteral("收据"));
    rb_5->setPosition(60, 110, 240, 72);
    rb_5->setChecked(true);

    gb_3 = new ui::GroupBox(this, QStringLiteral("gb_3"), QStringLiteral("领用类型"));
    gb_3->setPosition(2170, 20, 640, 260);
    rb_2 = new ui::RadioButton(gb_3, QStringLiteral("rb_2"), QStringLiteral("退还"));
    rb_2->setPosition(340, 110, 240, 72);
    rb_1 = new ui::RadioButton(gb_3, QStringLiteral("rb_1"), QStringLiteral("领用"));
    rb_1->setPosition(60, 110, 240, 72);
    rb_1->setChecked(true);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_pjglb"));
    dw_1->setPosition(30, 300, 2900, 1300);
    dw_1->setTransObject(&sqlca());
    f_dddwretrieve(dw_1, QStringLiteral("fds_lyr"));
    f_dddwretrieve(dw_1, QStringLiteral("fds_czybm"));

    rb_4->on(QStringLiteral("clicked"), [this] {
        if (rb_4->isChecked())
            holderKind(false);
    });
    rb_3->on(QStringLiteral("clicked"), [this] {
        if (rb_3->isChecked())
            holderKind(true);
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this] { rowChanged(); });

    on(QStringLiteral("open"), [this] { openRegister(); });
    on(QStringLiteral("ue_action_new"), [this] { newBatch(); });
    on(QStringLiteral("ue_action_openedit"), [this] { correct(); });
    on(QStringLiteral("ue_action_del"), [this] { deleteBatch(); });
    on(QStringLiteral("ue_action_refresh"), [this] { refresh(); });
}

CodeSequence w_cw_pjgl::issueCodes()
{
    return prefixedSequence(QStringLiteral("tb_cw_sjglb"), QStringLiteral("fds_lybm"),
                            gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyy")), 4,
                            QStringLiteral("本年度的领用编号已用完，请检查！"));
}

QString w_cw_pjgl::wf_getlybm()
{
    CodesUsedUp usedUp;
    return nextCode(sqlca(), issueCodes(), usedUp);
}

QString w_cw_pjgl::holder() const
{
    return (rb_3->isChecked() ? dw_2 : dw_3)->dataStore()->getItemString(1, QStringLiteral("fds_hxbm")).trimmed();
}

void w_cw_pjgl::openRegister()
{
    if (!im_work)
        return;
    // Rights first, then the cut: the items the register does not use stay hidden whatever is held.
    if (gs_czybm != QLatin1String("00000000"))
        f_power_set(im_work);
    sheet_items items(this);
    for (const char *n : {"m_operation_save", "m_operation_addcopy", "m_operation_reselectrow", "m_sp1", "m_operation_query",
                          "m_operation_print", "m_move", "m_move_first", "m_move_prior", "m_move_next", "m_move_last", "m_rept"}) {
        if (ui::MenuItem *i = items.item(n)) {
            i->setVisible(false);
            i->setEnabled(false);
            i->setToolbarItemVisible(false);
        }
    }
    items.enable("m_operation_modify", false);
    items.enable("m_operation_del", false);
    refresh();
}

void w_cw_pjgl::holderKind(bool person)
{
    dw_2->modify(QStringLiteral("fds_hxbm.background.color = '%1'").arg(person ? kWhite : kGrey));
    dw_3->modify(QStringLiteral("fds_hxbm.background.color = '%1'").arg(person ? kGrey : kWhite));
    dw_2->setEnabled(person);
    dw_3->setEnabled(!person);
}

void w_cw_pjgl::rowChanged()
{
    sheet_items items(this);
    const bool current = dw_1->getRow() > 0;
    // An item the rights hid stays hidden and disabled.
    for (const char *n : {"m_operation_modify", "m_operation_del"})
        if (ui::MenuItem *i = items.item(n); i && i->visible())
            i->setEnabled(current);
    if (!current)
        items.enable("m_operation_save", false);
}

bool w_cw_pjgl::active(int row) const
{
    const QVariant v = dw_1->dataStore()->getItem(row, QStringLiteral("fdb_qybs"));
    return !v.isNull() && v.toString().trimmed() == QLatin1String("1");
}

void w_cw_pjgl::leaveEditing()
{
    // Once the menu has finished switching editing on.
    QTimer::singleShot(0, this, [this] { sheet_items(this).setEditing(false); });
}

void w_cw_pjgl::newBatch()
{
    dw_2->acceptText();
    dw_3->acceptText();
    if (holder().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请先选择领用方！"));
        return;
    }
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_pjlymx"), QString(), this);
    if (message().StringParm == QStringLiteral("保存"))
        refresh();
}

void w_cw_pjgl::correct()
{
    const int row = dw_1->getRow();
    if (row < 1) {
        leaveEditing();
        return;
    }
    if (active(row)) {
        ui::messageBox(gs_ts, QStringLiteral("该记录已经启用不能进行修改！"));
        leaveEditing();
        return;
    }
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_lybm")).trimmed();
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_pjlymx"), code, this);
    const bool saved = message().StringParm == QStringLiteral("保存");
    leaveEditing();
    if (!saved)
        return;
    refresh();
    // The batch found again by its stored code, compared as stored: a code is data, not expression text.
    int found = 0;
    for (int r = 1; r <= dw_1->rowCount() && found == 0; ++r)
        if (dw_1->dataStore()->getItemString(r, QStringLiteral("fds_lybm")).trimmed() == code)
            found = r;
    if (found > 0) {
        dw_1->scrollToRow(found);
        dw_1->setRow(found);
    }
}

void w_cw_pjgl::deleteBatch()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    if (active(row)) {
        ui::messageBox(gs_ts, QStringLiteral("该记录已经启用不能进行修改！"));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确认要删除该记录吗？"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_lybm"));
    dw_1->deleteRow(row);
    Transaction &t = sqlca();
    // Only while still inactive: a batch activated since the list was read stays.
    const int rc = saveRetrying(t, [&] {
        return t.execute(QStringLiteral("delete from tb_cw_sjglb where fds_lybm = ? and coalesce(fdb_qybs, 0) = 0"), {code}) == 0
               && t.SQLNRows == 1;
    });
    if (rc == 0) {
        dw_1->dataStore()->resetUpdate();
        return;
    }
    dw_1->dataStore()->resetUpdate();
    ui::messageBox(gs_ts, QStringLiteral("删除失败！"));
}

void w_cw_pjgl::refresh()
{
    dw_1->retrieve();
    rowChanged();
}

VQ_REGISTER_WINDOW(w_cw_pjgl);

} // namespace vq
