#include "carelib/renovation/w_zx_zxdw.h"

#include "main/kit/save_question.h"

#include "carelib/common/care_ties.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

bool changed(dw::DataStore *ds)
{
    return ds->modifiedCount() > 0;
}

} // namespace

w_zx_zxdw::w_zx_zxdw() : ui::wroot_sheet(QStringLiteral("w_zx_zxdw"), ui::WindowType::Response)
{
    // The contractors it stores serve the application being typed in its opener: stored under that
    // sheet's 数据存盘 right.
    declareSave(this, {.store = [this] { return store(); }, .right = SaveRight::openerOperation("02")});
    setTitle(QStringLiteral("装修单位维护"));
    setSize(1966, 1552);
    setMenuClassName(QString());
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(32, 20, 1890, 900);
    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"));
    gb_2->setPosition(32, 930, 1890, 460);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zx_zxdw_grid"));
    dw_1->setGeometry(ui::units::toPixels(60, 60, 1830, 840));
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_zx_zxdw"));
    dw_2->setGeometry(ui::units::toPixels(60, 960, 1830, 420));
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&N)"));
    cb_1->setPosition(700, 1410, 270, 90);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_2->setPosition(1000, 1410, 270, 90);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_3->setPosition(1300, 1410, 270, 90);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("关闭(&C)"));
    cb_4->setPosition(1600, 1410, 270, 90);

    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_3->on(QStringLiteral("clicked"), [this] {
        if (!saveRightHeld(this)) {
            message().DoubleParm = 3;
            return;
        }
        save();
    });
    cb_4->on(QStringLiteral("clicked"), [this] { close(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row == 0)
            return;
        dw_2->scrollToRow(row);
        dw_2->setRow(row);
    });
    dw_2->on(QStringLiteral("retrieveend"), [this] {
        if (dw_2->rowCount() == 0)
            dw_2->insertRow(0);
    });
    dw_2->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });
    replace(QStringLiteral("open"), [this] {
        idw_cs = message().PowerObjectParm.value<ui::DwControl *>();
        dw_2->setTransObject(&sqlca());
        dw_1->setTransObject(&sqlca());
        dw_1->setReadOnly(true);
        dw_2->dataStore()->shareData(dw_1->dataStore());
        dw_2->retrieve();
        f_center(this);
    });
}

void w_zx_zxdw::add()
{
    const int row = dw_2->insertRow(0);
    dw_2->scrollToRow(row);
    dw_2->setRow(row);
    dw_2->setFocus();
    dw_2->setColumn(QStringLiteral("fds_dwmc"));
    dw_2->dataStore()->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_2->dataStore()->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
}

void w_zx_zxdw::save()
{
    dw::DataStore *ds = dw_2->dataStore();
    dw_2->acceptText();
    if (!changed(ds))
        return;
    // Every row needs its name, the blank one an empty register opens with included.
    for (int row = 1; row <= ds->rowCount(); ++row) {
        if (ds->getItemString(row, QStringLiteral("fds_dwmc")).trimmed().isEmpty()) {
            say(QStringLiteral("请输入单位名称!"));
            dw_2->setFocus();
            dw_2->scrollToRow(row);
            dw_2->setRow(row);
            dw_2->setColumn(QStringLiteral("fds_dwmc"));
            message().DoubleParm = 3;
            return;
        }
    }
    CodesUsedUp usedUp;
    auto attempt = [&]() -> bool {
        const CodeSequence seq = prefixedSequence(QStringLiteral("tb_zx_zxdwb"), QStringLiteral("fds_dwbm"), gs_ywdbm, 3,
                                                  QStringLiteral("装修单位编码已用完，不能再增加装修单位！"));
        // The first new row reads the table's highest; the rows after it follow on.
        long next = 0;
        for (int row = 1; row <= ds->rowCount(); ++row) {
            if (ds->getItemStatus(row, 0) != dw::ItemStatus::NewModified)
                continue;
            if (next == 0) {
                const QString code = nextCode(sqlca(), seq, usedUp);
                if (code.isNull())
                    return false;
                next = code.right(3).toLong();
            } else if (++next > 999) {
                usedUp.message = seq.fullMessage;
                return false;
            }
            ds->setItem(row, QStringLiteral("fds_dwbm"), gs_ywdbm + zeroPadded(QString::number(next), 3));
            ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        if (!usedUp.tell()) {
            say(QStringLiteral("保存数据失败!"));
        }
        message().DoubleParm = 3;
        return;
    }
    ds->resetUpdate();
    ui::beep();
    message().DoubleParm = 0;
    dw::DataStore *child = nullptr;
    if (idw_cs && idw_cs->dataStore()->getChild(QStringLiteral("fds_dwbm"), child) == 1 && child) {
        child->setTransObject(&sqlca());
        child->retrieve();
    }
}

void w_zx_zxdw::remove()
{
    dw::DataStore *ds = dw_2->dataStore();
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    const QString code = ds->getItemString(row, QStringLiteral("fds_dwbm"));
    // Counted before the question and again in the delete's transaction, the contractor locked
    // first, so that an application another workstation stores meanwhile naming it refuses the
    // delete. A count that cannot be read refuses too.
    const auto refusal = [&code]() -> QString {
        const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_zx_zxsqb where trim(fds_dwbm) = trim(?)"), {code});
        if (sqlca().SQLCode != 0)
            return QStringLiteral("删除失败!");
        return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0 ? QStringLiteral("该单位有装修记录,不能删除!") : QString();
    };
    if (const QString why = refusal(); !why.isEmpty()) {
        say(why);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    QString refused;
    if (care::deleteGuarded(care::contractor(code), refusal, {QStringLiteral("delete from tb_zx_zxdwb where trim(fds_dwbm) = trim(?)")}, {code}, refused)
        != 0) {
        say(refused.isEmpty() ? QStringLiteral("删除失败!") : refused);
        return;
    }
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    ui::beep();
}

bool w_zx_zxdw::store()
{
    message().DoubleParm = 0;
    save();
    return int(message().DoubleParm) != 3 && !changed(dw_2->dataStore());
}

int w_zx_zxdw::closeQuery()
{
    // Its own question, asked through the kit: the save's right is read at the Yes, and a command
    // that has asked already is not asked again.
    TypedWork work;
    work.forms = {dw_2};
    work.question = QStringLiteral("数据已更改,是否保存?");
    work.save = [this] { return store(); };
    return typedWorkFirst(work) ? 0 : 1;
}

VQ_REGISTER_WINDOW(w_zx_zxdw);

} // namespace vq
