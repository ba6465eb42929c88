#include "syslib/templates/w_tdxz.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {
const QString kCode = QStringLiteral("tb_gy_tdmc_fds_tdbm");
const QString kSample = QStringLiteral("tb_gy_tdyz_fds_yzmc");
const QString kTick = QStringLiteral("xz");
} // namespace

w_tdxz::w_tdxz() : ui::Window(QStringLiteral("w_tdxz"), ui::WindowType::Popup)
{
    setTitle(QStringLiteral("套打位置调整-----套打选择"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(1883, 1664);
    setPosition(599, 500);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(18, 16, 1829, 1380);
    auto *tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("套打分类选择"));
    tabpage_1->setToolTip(QStringLiteral("选择套打样张"));
    tab_1->openTab(tabpage_1);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_td_bbxz"));
    dw_1->setPosition(46, 124, 1774, 1244);
    dw_1->setTransObject(&sqlca());
    dw_1->raise();
    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("显示所有样张"));
    cbx_1->setPosition(46, 1440, 500, 72);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("位置调整(&Y)"));
    cb_1->setPosition(603, 1424, 402, 100);
    cb_1->setEnabled(false);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
    cb_2->setPosition(1025, 1424, 402, 100);
    cb_2->setCancelButton(true);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_3->setPosition(1445, 1424, 402, 100);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { clicked(a.value(2).toInt()); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { rowFocus(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
    cb_1->on(QStringLiteral("clicked"), [this] { adjust(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    cb_3->on(QStringLiteral("clicked"), [this] { save(); });
    cbx_1->on(QStringLiteral("clicked"), [this] {
        if (cbx_1->isChecked())
            dw_1->retrieve();
        else
            f_setwhere(dw_1, QStringLiteral("a.fds_yzmc = b.fds_yzmc"));
    });

    on(QStringLiteral("open"), [this] {
        setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
        is_gltj = message().StringParm;
        retrieve();
        cbx_1->setVisible(false);
        cbx_1->setChecked(true);
    });
}

void w_tdxz::retrieve()
{
    f_setwhere(dw_1, QStringLiteral("a.fds_tdbm = ?"), {is_gltj});
    rowFocus(dw_1->getRow());
}

void w_tdxz::rowFocus(int row)
{
    if (row >= 1 && dw_1->rowCount() > 0)
        cb_1->setEnabled(dw_1->dataStore()->getItemNumber(row, kTick) == 1);
}

// One tick per template: a click moves it from the ticked row; a lone row takes it.
void w_tdxz::clicked(int row)
{
    if (row < 1)
        return;
    dw_1->setRow(row);
    dw::DataStore *ds = dw_1->dataStore();
    const QString code = ds->getItemString(row, kCode);
    int ticked = 0;
    for (int r = 1; r <= ds->rowCount() && !ticked; ++r)
        if (ds->getItemNumber(r, kTick) == 1 && ds->getItemString(r, kCode) == code)
            ticked = r;
    if (ticked > 0 && ticked != row) {
        ds->setItem(row, kTick, 1);
        ds->setItem(ticked, kTick, 0);
    } else if (ds->rowCount() == 1) {
        ds->setItem(1, kTick, 1);
    }
}

void w_tdxz::save()
{
    dw_1->acceptText();
    if (dw_1->getRow() < 1)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    Transaction &t = sqlca();
    // The template's choice and the contract flags are stored together or not at all.
    const int rc = saveRetrying(t, [&] {
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (ds->getItemNumber(r, kTick) != 1)
                continue;
            const QString sample = ds->getItemString(r, kSample);
            if (t.execute(QStringLiteral("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = ?"), {sample, ds->getItemString(r, kCode)}) != 0)
                return false;
            if (is_gltj == u"03"
                && (t.execute(QStringLiteral("update tb_xs_htmb set fds_yzcs = '0'")) != 0
                    || t.execute(QStringLiteral("update tb_xs_htmb set fds_yzcs = '1' where fds_yzmc = ?"), {sample}) != 0))
                return false;
        }
        return true;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存失败！"));
        return;
    }
    cb_1->setEnabled(false);
    retrieve();
}

void w_tdxz::adjust()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->getItemStatus(row, 0) != dw::ItemStatus::NotModified) {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("请先保存数据!"), ui::Icon::StopSign);
        return;
    }
    if (ds->getItemString(row, kTick) != u"1") {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("请选择使用版本!"), ui::Icon::StopSign);
        return;
    }
    gstru_cs cs;
    cs.s[1] = ds->getItemString(row, kCode);
    cs.s[2] = ds->getItemString(row, kSample);
    ui::openWindow(QStringLiteral("w_wztz"), QVariant::fromValue(cs), this);
}

VQ_REGISTER_WINDOW(w_tdxz);

} // namespace vq
