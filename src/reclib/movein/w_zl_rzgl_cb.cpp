#include "reclib/movein/w_zl_rzgl_cb.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/record_codes.h"
#include "reclib/common/save_numbered.h"
#include "reclib/movein/w_zl_rzgl.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

bool flagSet(ui::DwControl *dw, int row, const QString &column)
{
    return !dw->isItemNull(row, column) && dw->getItemNumber(row, column) == Decimal(1);
}

} // namespace

w_zl_rzgl_cb::w_zl_rzgl_cb() : ui::Window(QStringLiteral("w_zl_rzgl_cb"), ui::WindowType::Response)
{
    setTitle(QStringLiteral("入住抄表"));
    setSize(1900, 1200);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("宋体"), 9));

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 30, 1440, 1130);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("入住抄表"));
    tabpage_1->setPictureName(QStringLiteral("ArrangeTables!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_rzgl_cb"));
    dw_1->setTransObject(&sqlca());
    dw_1->setPosition(60, 130, 1380, 1000);
    dw_1->raise();   // the tab only frames the grid
    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("换表"));
    cbx_1->setPosition(1530, 60, 300, 72);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("新增(&N)"));
    cb_4->setPosition(1530, 180, 320, 88);
    cb_sc = new ui::CommandButton(this, QStringLiteral("cb_sc"), QStringLiteral("删除(&D)"));
    cb_sc->setPosition(1530, 300, 320, 88);
    cb_sc->setEnabled(false);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1530, 420, 320, 88);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1530, 1040, 320, 88);
    // The batch fill from the opening data: nothing shows it.
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("none"));
    cb_3->setPosition(1530, 900, 320, 88);
    cb_3->setVisible(false);

    // The meter names offered are the live metered fee items.
    dw::DataStore *meters = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ejfybm"), meters) == 1 && meters) {
        meters->setTransObject(&sqlca());
        gf_setwhere(meters, QStringLiteral("fds_fylx = ? and fdb_scbs = 0"), {QStringLiteral("走表类")});
    }

    on(QStringLiteral("open"), [this] { open(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        rowChosen(a.value(0).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    // A value a column does not take is dropped without a word, the form's own telling included;
    // the cell keeps what it had.
    dw_1->replace(QStringLiteral("itemerror"), [] { return 3; });
    cb_4->on(QStringLiteral("clicked"), [this] { addRow(); });
    cb_sc->on(QStringLiteral("clicked"), [this] { deleteRow(); });
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    // Opened from the lease page, the readings are written under its 抄表 button's right; the
    // registration page's 入住抄表 carries none, so there under the console's 修改数据.
    declareSave(this, {.store = [this] { return save(); }, .right = SaveRight::from([this] {
                           const auto *console = dynamic_cast<const w_zl_rzgl *>(openerOf(this));
                           if (console && console->tab_1->page(console->tab_1->selectedTab()) == console->tabpage_3)
                               return QStringLiteral("01_03_18");
                           return SaveRight::openerOperation("01").of(this);
                       })});
    cb_3->on(QStringLiteral("clicked"), [this] { fillFromOpeningData(); });
}

void w_zl_rzgl_cb::open()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    f_center(this);
    const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
    is_fcbm = cs.s.value(1);
    is_khbm = cs.s.value(2);
    retrieveRoom();
}

void w_zl_rzgl_cb::retrieveRoom()
{
    f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {is_fcbm});
}

void w_zl_rzgl_cb::rowChosen(int row)
{
    if (row < 1)
        return;
    dw_1->setRow(row);
    cb_sc->setEnabled(!flagSet(dw_1, row, QStringLiteral("fdb_cbbs")));
}

bool w_zl_rzgl_cb::isNew(int row) const
{
    const dw::ItemStatus st = dw_1->getItemStatus(row, QString());
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

void w_zl_rzgl_cb::addRow()
{
    const int row = dw_1->insertRow(0);
    if (row < 1)
        return;
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    dw_1->setFocus();
    dw_1->setItem(row, QStringLiteral("fds_fcbm"), is_fcbm);
    dw_1->setItem(row, QStringLiteral("fds_khbm"), is_khbm);
    dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    rowChosen(row);
}

void w_zl_rzgl_cb::deleteRow()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    if (flagSet(dw_1, row, QStringLiteral("fdb_cbbs"))) {
        ui::messageBox(gs_ts, QStringLiteral("已经抄表,不能删除..."));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return;
    const bool saved = !isNew(row);
    // Read at the write, as the save reads it.
    if (saved && !saveRightHeld(this))
        return;
    if (saved) {
        // The flag as stored, under the row's lock: another workstation may have read the meter
        // since the list was read.
        Transaction &t = sqlca();
        const QString code = dw_1->getItemString(row, QStringLiteral("fds_cbbm"));
        long long read = -1;
        const int done = saveRetrying(t, [&] {
            read = lockAndCount(t, ParentRow{QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm = ?"), {code}},
                                QStringLiteral("select count(*) from tb_zl_cbdsb where fds_cbbm = ? and fdb_cbbs <> 0"), {code});
            return read == 0 && t.execute(QStringLiteral("update tb_zl_cbdsb set fdb_scbs = 1 where fds_cbbm = ?"), {code}) == 0;
        });
        if (done != 0) {
            if (read > 0)
                ui::messageBox(gs_ts, QStringLiteral("已经抄表,不能删除..."));
            else
                ui::messageBox(gs_ts, QStringLiteral("删除数据失败...!"), ui::Icon::StopSign);
            return;
        }
    }
    // Discarded, not deleted: no later save writes anything for it.
    dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    if (dw_1->rowCount() > 0)
        rowChosen(qMin(row, dw_1->rowCount()));
    else
        cb_sc->setEnabled(false);
    if (saved)
        ui::messageBox(gs_ts, QStringLiteral("删除成功...!"));
}

int w_zl_rzgl_cb::wf_check()
{
    const int n = dw_1->rowCount();
    if (n == 1)
        return 1;
    for (int i = 1; i < n; ++i) {
        const QString item = dw_1->getItemString(i, QStringLiteral("fds_ejfybm"));
        int j = i + 1;
        while (j <= n && dw_1->getItemString(j, QStringLiteral("fds_ejfybm")) != item)
            ++j;
        if (j <= n && isNew(i) && isNew(j)) {
            ui::messageBox(gs_ts, QStringLiteral("换表数据第%1行与第%2表名重复,存盘失败!").arg(i).arg(j));
            return -1;
        }
    }
    return 1;
}

bool w_zl_rzgl_cb::save()
{
    dw_1->acceptText();
    if (!f_check_required(dw_1))
        return false;
    const bool change = cbx_1->isChecked();
    if (change ? wf_check() == -1 : gf_check_mult(dw_1, QStringLiteral("fds_ejfybm")) == -1)
        return false;

    // A meter change ends the saved row of each fee item that a live row of the grid repeats.
    const int n = dw_1->rowCount();
    if (change)
        for (int r = 1; r <= n; ++r) {
            if (isNew(r))
                continue;
            const QString item = dw_1->getItemString(r, QStringLiteral("fds_ejfybm"));
            for (int other = 1; other <= n; ++other)
                if (other != r && !flagSet(dw_1, other, QStringLiteral("fdb_scbs"))
                    && dw_1->getItemString(other, QStringLiteral("fds_ejfybm")) == item) {
                    dw_1->setItem(r, QStringLiteral("fdb_scbs"), 1);
                    break;
                }
        }

    if (save_numbered(dw_1, QStringLiteral("fds_cbbm"),
                      dated_sequence(sqlca(), QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm")))
        != 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!"));
        return false;
    }
    return true;
}

void w_zl_rzgl_cb::fillFromOpeningData()
{
    dw::DataStore registrations;
    registrations.setDataObject(QStringLiteral("d_zl_rzdj"));
    registrations.setTransObject(&sqlca());
    if (registrations.retrieve() < 1)
        return;
    Transaction &t = sqlca();
    for (int reg = 1; reg <= registrations.rowCount(); ++reg) {
        is_fcbm = registrations.getItemString(reg, QStringLiteral("fds_fcbm"));
        is_khbm = registrations.getItemString(reg, QStringLiteral("fds_khbm"));
        if (f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {is_fcbm}) < 1)
            continue;
        const QString fjh = t.selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {is_fcbm}).toString();
        QVariantList readings;
        if (t.selectInto(QStringLiteral("select fdn_sb, fdn_db, fdn_qb from fjzl where fds_fjh = ?"), {fjh}, readings) != 0)
            readings.clear();
        const char *items[] = {"001002001", "001002002", "001002003"};
        for (int k = 0; k < 3; ++k) {
            const int row = dw_1->find(QStringLiteral("fds_ejfybm = '%1'").arg(QLatin1String(items[k])), 1, dw_1->rowCount());
            if (row > 0)
                dw_1->setItem(row, QStringLiteral("fdn_csds"), Decimal::fromVariant(readings.value(k)).value_or(Decimal(0)));
        }
        save();
    }
}

VQ_REGISTER_WINDOW(w_zl_rzgl_cb);

} // namespace vq
