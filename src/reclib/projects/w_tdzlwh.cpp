#include "reclib/projects/w_tdzlwh.h"

#include "main/kit/save_question.h"

#include "fun/transactions/begin_trans.h"
#include "fun/transactions/numbering.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "reclib/projects/str_zl_detail.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/uo_dw.h"

#include <QLineEdit>

namespace vq {

namespace {

QString dayText(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool isNewRow(dw::DataStore *s, int row)
{
    const dw::ItemStatus st = s->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

} // namespace

w_tdzlwh::w_tdzlwh() : ui::wroot_sheet(QStringLiteral("w_tdzlwh"), ui::WindowType::Response)
{
    // The parcels are the project's: stored under the project window's save right.
    declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                       .right = SaveRight::id(QString::fromLatin1(kZlSaveRight))});
    setMenuClassName(QString());
    setTitle(QStringLiteral("土地资料维护"));
    setSize(2080, 1330);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("宋体"), 9));

    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&A)"));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("关闭(&X)"));
    int x = 380;
    for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_4}) {
        b->setPosition(x, 1180, 330, 92);
        x += 360;
    }
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(40, 30, 2000, 1110);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("土地资料情况"));
    tabpage_1->setPictureName(QStringLiteral("PlaceColumn5!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new ui::uo_dw(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 1900, 940);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setDataObject(QStringLiteral("d_zl_cqzl"));
    dw_1->setTransObject(&sqlca());

    cb_1->on(QStringLiteral("clicked"), [this] { addParcel(); });
    cb_2->on(QStringLiteral("clicked"), [this] { deleteParcel(); });
    cb_3->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_4->on(QStringLiteral("clicked"), [this] { close(); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(1).toString().compare(u"fds_tdbm", Qt::CaseInsensitive) != 0)
            return 0;
        return landCodeChanged(a.value(0).toInt(), a.value(2).toString());
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; }); // refused without a word

    on(QStringLiteral("ue_postopen"), [this] { dw_1->setFocus(); });
    replace(QStringLiteral("open"), [this] {
        const str_zl_detail parm = zl_detailParm();
        is_xmbm = parm.code;
        dw_1->retrieve({is_xmbm});
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        if (mainwindow)
            mainwindow->post(QStringLiteral("ue_setbar"), {0, 0});
        trigger(QStringLiteral("ue_postopen"));
        setTitle(sappname + QStringLiteral("-") + title());
        // The state is taken once: the project window waits while this one is open.
        ib_writable = parm.editing && zl_maySave();
        if (!ib_writable) {
            dw_1->setReadOnly(true);
            cb_1->setEnabled(false);
            cb_3->setEnabled(false);
            cb_2->setEnabled(false);
        }
    });
}

void w_tdzlwh::addParcel()
{
    if (!ib_writable)
        return;
    const int row = dw_1->insertRow(0);
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
    dw_1->setColumn(QStringLiteral("fds_tdbm"));
    dw_1->setItem(row, QStringLiteral("fds_xmbm"), is_xmbm);
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setItem(row, QStringLiteral("fdb_scbs"), Decimal(0));
}

void w_tdzlwh::focusEndDate()
{
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_tdjsrq"));
}

void w_tdzlwh::save()
{
    if (!ib_writable)
        return;
    dw_1->acceptText();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    // Dates compare by their day, as text.
    const QString end = dayText(dw_1->getItemDateTime(row, QStringLiteral("fds_tdjsrq")));
    if (!end.isEmpty() && !(end > QLatin1String("1900-01-01"))) {
        ui::messageBox(gs_ts, QStringLiteral("输入的结束日期不合法...!"));
        focusEndDate();
        return;
    }
    const QString start = dayText(dw_1->getItemDateTime(row, QStringLiteral("fds_tdksrq")));
    if (!end.isEmpty() && !start.isEmpty() && end < start) {
        ui::messageBox(gs_ts, QStringLiteral("结束日期不能小于开始日期...!"));
        focusEndDate();
        return;
    }
    if (!f_check_required(dw_1))
        return;
    if (dw_1->modifiedCount() == 0)
        return;
    dw::DataStore *s = dw_1->dataStore();
    // Keys a rolled-back insert was given are not its own: each attempt, and the next save, asks again.
    const auto forgetKeys = [s] {
        for (int r = 1; r <= s->rowCount(); ++r)
            if (isNewRow(s, r) && !s->isItemNull(r, QStringLiteral("fdn_tdid")))
                s->setItem(r, QStringLiteral("fdn_tdid"), QVariant());
    };
    // Retried, so that a project deleted meanwhile refuses the parcel once, in its own words.
    const bool saved = saveRetrying(sqlca(), [&] {
        forgetKeys();
        return dw_1->update(true, false) == 1;
    }) == 0;
    if (saved) {
        s->resetUpdate();
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
        return;
    }
    forgetKeys();
    ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
}

void w_tdzlwh::deleteParcel()
{
    if (!ib_writable)
        return;
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    dw::DataStore *s = dw_1->dataStore();
    // A parcel never saved has nothing stored to mark.
    if (isNewRow(s, row)) {
        s->rowsDiscard(row, row, dw::Buffer::Primary);
        return;
    }
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    const QVariant id = dw_1->getItem(row, QStringLiteral("fdn_tdid"));
    Transaction &t = sqlca();
    begin_trans();
    bool done = t.execute(QStringLiteral("update tb_zl_cqzlb set fdb_scbs = 1 where fdn_tdid = ? and fdb_scbs = 0"), {id}) == 0
                && t.SQLNRows == 1;
    if (done) {
        commit_trans();
        done = t.SQLCode == 0;
    }
    if (!done) {
        rollback_trans();
        ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("删除成功!"));
    // Off the form without a deletion of its own: the row stays stored, marked.
    s->rowsDiscard(row, row, dw::Buffer::Primary);
}

int w_tdzlwh::landCodeChanged(int row, const QString &code)
{
    QVariantList found;
    qlonglong count = 0;
    if (sqlca().selectInto(QStringLiteral("select count(*) from tb_zl_cqzlb where fds_tdbm = ? and fdb_scbs = 0"), {code},
                           found) == 0)
        count = Decimal::fromVariant(found.value(0)).value_or(Decimal(0)).toLongLong();
    const bool taken = count > 0;
    if (!taken && !code.trimmed().isEmpty())
        return 0;
    ui::beep();
    if (taken)
        ui::messageBox(gs_ts, QStringLiteral("土地编码不能重复!"));
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_tdbm"));
    dw_1->setItem(row, QStringLiteral("fds_tdbm"), QVariant());
    dw_1->setText(QString());
    if (auto *edit = qobject_cast<QLineEdit *>(dw_1->editor()))
        edit->selectAll();
    return 1;
}

VQ_REGISTER_WINDOW(w_tdzlwh);

} // namespace vq
