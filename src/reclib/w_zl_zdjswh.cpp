#include "reclib/w_zl_zdjswh.h"

#include "fun/f_center.h"
#include "fun/f_setwhere.h"
#include "fun/globals.h"
#include "syslib/gstru_cs.h"
#include "syslib/w_zdwh.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

bool isNewRow(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

} // namespace

w_zl_zdjswh::w_zl_zdjswh() : ui::wroot_response(QStringLiteral("w_zl_zdjswh"))
{
    setTitle(QStringLiteral("字典维护"));
    setSize(2100, 1150);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_xtzdwh1"));
    dw_1->setGeometry(ui::units::toPixels(40, 40, 1680, 1000));
    struct Button { ui::CommandButton **button; const char *name; QString text; };
    const Button buttons[] = {
        {&cb_add, "cb_add", QStringLiteral("新增(&A)")}, {&cb_del, "cb_del", QStringLiteral("删除(&D)")},
        {&cb_save, "cb_save", QStringLiteral("保存(&S)")}, {&cb_ok, "cb_ok", QStringLiteral("确定(&O)")},
        {&cb_close, "cb_close", QStringLiteral("关闭(&C)")},
    };
    int y = 60;
    for (const Button &b : buttons) {
        *b.button = new ui::CommandButton(this, QString::fromLatin1(b.name), b.text);
        (*b.button)->setPosition(1760, y, 300, 88);
        y += 120;
    }
    cb_close->setCancelButton(true);

    on(QStringLiteral("open"), [this] {
        f_center(this);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        if (!message().PowerObjectParm.canConvert<gstru_cs>()) {
            closeWithReturn(QStringLiteral(""));
            return;
        }
        const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
        is_bm = parm.s.value(1);
        const QString preselect = parm.s.value(2);
        is_column = parm.s.value(3);
        idw_caller = parm.dw.value(1);
        dw_1->setTransObject(&sqlca());
        f_setwhere(dw_1, QStringLiteral("fds_bm = ?"), {is_bm});
        for (int row = 1; !preselect.isEmpty() && row <= dw_1->rowCount(); ++row) {
            if (dw_1->dataStore()->getItemString(row, QStringLiteral("fds_zdbm")) == preselect) {
                dw_1->setRow(row);
                dw_1->scrollToRow(row);
                break;
            }
        }
        if (idw_caller && idw_caller->readOnly()) {
            for (ui::CommandButton *b : {cb_add, cb_del, cb_save, cb_ok})
                b->setEnabled(false);
            dw_1->setReadOnly(true);
        }
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    cb_add->on(QStringLiteral("clicked"), [this] { add(); });
    cb_del->on(QStringLiteral("clicked"), [this] { del(); });
    cb_save->on(QStringLiteral("clicked"), [this] { save(); });
    cb_ok->on(QStringLiteral("clicked"), [this] { ok(); });
    cb_close->on(QStringLiteral("clicked"), [this] { closeWithReturn(QStringLiteral("")); });
}

void w_zl_zdjswh::add()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->insertRow(0);
    if (row < 1)
        return;
    ds->setItem(row, QStringLiteral("fds_bm"), is_bm);
    ds->setItem(row, QStringLiteral("fdb_csbs"), 0);
    ds->setItem(row, QStringLiteral("fdb_scbs"), 0);
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_sjmc"));
}

void w_zl_zdjswh::del()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    if (isNewRow(ds, row)) {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        return;
    }
    if (ds->getItemNumber(row, QStringLiteral("fdb_csbs")) == Decimal(1)) {
        ui::messageBox(gs_ts, QStringLiteral("此数据是初始数据不能删除!"));
        return;
    }
    Transaction &t = sqlca();
    t.execute(QStringLiteral("update tb_gy_xtzdwh set fdb_scbs = 1 where fds_zdbm = ?"),
              {ds->getItemString(row, QStringLiteral("fds_zdbm"))});
    if (t.SQLCode != 0 || t.commit() != 0) {
        t.rollback();
        ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        return;
    }
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    refreshCaller(true);
}

void w_zl_zdjswh::save()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (w_zdwh::saveEntries(*ds, sqlca(), is_bm, gs_ywdbm) == 1) {
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
        refreshCaller(false);
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
    refreshCaller(false);
}

void w_zl_zdjswh::ok()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (ds->modifiedCount() > 0 || ds->deletedCount() > 0) {
        ui::messageBox(gs_ts, QStringLiteral("在返回之前，请保存输入或修改的数据！"));
        return;
    }
    const int row = dw_1->getRow();
    const QString code = row > 0 ? ds->getItemString(row, QStringLiteral("fds_zdbm")) : QString();
    if (code.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请先选择你要的数据!"));
        return;
    }
    if (idw_caller && idw_caller->getRow() > 0)
        idw_caller->dataStore()->setItem(idw_caller->getRow(), is_column, code);
    closeWithReturn(code);
}

void w_zl_zdjswh::refreshCaller(bool afterDelete)
{
    if (!idw_caller)
        return;
    dw::DataStore *child = nullptr;
    if (idw_caller->dataStore()->getChild(is_column, child) == 1 && child) {
        child->setTransObject(&sqlca());
        child->retrieve();
    }
    const int row = idw_caller->getRow();
    if (!afterDelete || row < 1)
        return;
    const QString value = idw_caller->dataStore()->getItemString(row, is_column);
    dw::DataStore *list = dw_1->dataStore();
    for (int r = 1; r <= list->rowCount(); ++r)
        if (list->getItemString(r, QStringLiteral("fds_zdbm")) == value)
            return;
    idw_caller->dataStore()->setItem(row, is_column, QStringLiteral(""));
}

VQ_REGISTER_WINDOW(w_zl_zdjswh);

} // namespace vq
