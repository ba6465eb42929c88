#include "finlib/monthend/w_cw_bzwh.h"

#include "fun/transactions/begin_trans.h"
#include "fun/forms/f_check_required.h"
#include "fun/rights/f_power_set.h"
#include "fun/globals.h"
#include "main/kit/control_right.h"
#include "main/kit/save_right.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/common/save_numbered.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QVBoxLayout>

namespace vq {

namespace {

const QString kName = QStringLiteral("fds_bzmc");
const QString kCode = QStringLiteral("fds_bzbm");
const QString kRate = QStringLiteral("fdn_bzhl");
const QString kBase = QStringLiteral("fdb_bwbbs");

bool isNew(const ui::DwControl *dw, int row)
{
    const dw::ItemStatus s = dw->getItemStatus(row, QString());
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

} // namespace

w_cw_bzwh::w_cw_bzwh() : ui::wroot_sheet(QStringLiteral("w_cw_bzwh"))
{
    setTitle(QStringLiteral("币种维护"));
    setSize(2200, 1250);
    setFont(QFont(QStringLiteral("宋体"), 9));

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 24, 2110, 1040);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("币种"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_bzwh"));
    auto *fill = new QVBoxLayout(tabpage_1);
    fill->setContentsMargins(4, 4, 4, 4);
    fill->addWidget(dw_1);

    const auto button = [this](const char *name, const char *caption, int place) {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(590 + place * 390, 1110, 360, 96);
        return b;
    };
    cb_1 = button("cb_1", "增加(&A)", 0);
    cb_2 = button("cb_2", "删除(&D)", 1);
    cb_4 = button("cb_4", "保存(&S)", 2);
    cb_3 = button("cb_3", "退出(&X)", 3);

    // Rights first, then the ancestor's opening, then the list.
    replace(QStringLiteral("open"), [this] {
        if (gs_czybm != SuperUserCode)
            wf_power_set();
        post(QStringLiteral("ue_postopen"));
        dw_1->retrieve();
    });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_1->setRow(row);
    });
    // A name cannot be emptied (the cell keeps it, without a word); the base currency moves to the
    // row ticked and cannot be unticked.
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        const QString column = a.value(1).toString();
        if (column.compare(kName, Qt::CaseInsensitive) == 0)
            return a.value(2).toString().isEmpty() ? 2 : 0;
        if (column.compare(kBase, Qt::CaseInsensitive) != 0)
            return 0;
        if (a.value(2).toString().trimmed() != QLatin1String("1"))
            return 2;
        const int row = a.value(0).toInt();
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (r != row && dw_1->getItemNumber(r, kBase) == Decimal(1))
                dw_1->setItem(r, kBase, 0);
        return 0;
    });
    // A value the list cannot take is refused without a word, the form's own telling included;
    // the cell keeps what it held.
    dw_1->replace(QStringLiteral("itemerror"), [] { return 3; });
    // The save and the delete say themselves whether they failed.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });

    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_4->on(QStringLiteral("clicked"), [this] { save(); });
    cb_3->on(QStringLiteral("clicked"), [this] { leave(); });
}

void w_cw_bzwh::say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

void w_cw_bzwh::wf_power_set()
{
    bindRight(cb_1, QStringLiteral("04_05_08"));
    bindRight(cb_2, QStringLiteral("04_05_09"));
    bindRight(cb_4, QStringLiteral("04_05_10"));
}

QString w_cw_bzwh::wf_bzbm_max(const QString &as_bzbm)
{
    QString base = as_bzbm;
    if (as_bzbm.trimmed() == QLatin1String("DD")) {
        Transaction &t = sqlca();
        const QVariant highest = t.selectValue(QStringLiteral("select max(fds_bzbm) from tb_cw_bzb"));
        base = t.SQLCode == 0 && !highest.isNull() ? highest.toString().trimmed() : QString();
        if (base.isEmpty())
            base = QStringLiteral("0");
    }
    bool ok = false;
    const qlonglong n = base.trimmed().toLongLong(&ok);
    return zeroPadded(QString::number((ok ? n : 0) + 1), 3);
}

namespace {

// The later row of the first name met twice; 0 when every name is unique. An empty name never matches.
int duplicateOf(const ui::DwControl *dw, int x)
{
    const QString name = dw->getItemString(x, kName).trimmed();
    if (dw->isItemNull(x, kName) || name.isEmpty())
        return 0;
    for (int y = 1; y <= dw->rowCount(); ++y)
        if (y != x && !dw->isItemNull(y, kName) && dw->getItemString(y, kName).trimmed() == name)
            return y;
    return 0;
}

} // namespace

int w_cw_bzwh::nameTaken(int row)
{
    say(QStringLiteral("币种名称不能重复!"));
    dw_1->setFocus();
    dw_1->setRow(row);
    dw_1->setColumn(kName);
    return 0;
}

int w_cw_bzwh::wf_bzbm_test()
{
    dw_1->acceptText();
    if (dw_1->rowCount() == 0)
        return 0;
    for (int x = 1; x <= dw_1->rowCount(); ++x)
        if (const int y = duplicateOf(dw_1, x))
            return nameTaken(y);
    return 1;
}

int w_cw_bzwh::wf_bzwh()
{
    dw_1->acceptText();
    for (int x = 1; x <= dw_1->rowCount(); ++x) {
        if (!dw_1->isItemNull(x, kRate) && dw_1->getItemNumber(x, kRate) <= Decimal(0)) {
            say(QStringLiteral("汇率必须大于零"));
            dw_1->setFocus();
            dw_1->setRow(x);
            dw_1->scrollToRow(x);
            dw_1->setColumn(kRate);
            return 0;
        }
        if (const int y = duplicateOf(dw_1, x))
            return nameTaken(y);
    }
    return 1;
}

void w_cw_bzwh::add()
{
    const int row = dw_1->insertRow(0);
    if (row < 1)
        return;
    dw_1->setReadOnly(false);
    dw_1->scrollToRow(row);
    dw_1->setFocus();
    dw_1->setRow(row);
    dw_1->setColumn(kName);
    ++il_count;
    const QString code = il_count < 2 ? wf_bzbm_max(QStringLiteral("DD")) : wf_bzbm_max(dw_1->getItemString(row - 1, kCode));
    dw_1->setItem(row, kCode, code);
}

int w_cw_bzwh::save()
{
    // The button's right, read now: the question at Exit or at the close saves nothing without it.
    if (!rightHeldAtWrite(QStringLiteral("04_05_10")))
        return 0;
    dw_1->acceptText();
    if (!f_check_required(dw_1) || wf_bzbm_test() == 0 || wf_bzwh() == 0)
        return 0;
    if (dw_1->modifiedCount() == 0)
        return 0;
    if (dw_1->find(QStringLiteral("fdb_bwbbs = 1"), 1, dw_1->rowCount()) < 1)
        dw_1->setItem(1, kBase, 1);
    // The codes run up to "999": no prefix, three digits, the table's highest (deleted rows too) plus one.
    CodeSequence seq;
    seq.table = QStringLiteral("tb_cw_bzb");
    seq.column = kCode;
    seq.where = QStringLiteral("fds_bzbm >= ? and fds_bzbm <= ?");
    seq.args = {QStringLiteral("000"), QStringLiteral("999")};
    seq.prefix = QStringLiteral("");
    seq.width = 3;
    CodesUsedUp usedUp;
    if (save_numbered(dw_1, kCode, seq, 1, &usedUp) != 0) {
        say(QStringLiteral("保存失败!"));
        return -1;
    }
    il_count = 0;
    say(QStringLiteral("保存成功!"));
    return 1;
}

void w_cw_bzwh::remove()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除吗?是/否?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    if (!rightHeldAtWrite(QStringLiteral("04_05_09")))
        return;
    // A row never saved holds only the code it was shown: it names no table row, however another
    // workstation numbered meanwhile.
    if (isNew(dw_1, row)) {
        dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
        say(QStringLiteral("删除成功!"));
        --il_count;
        return;
    }
    const QString code = dw_1->getItemString(row, kCode, dw::Buffer::Primary, true);
    Transaction &t = sqlca();
    const QVariant initial =
        t.selectValue(QStringLiteral("select count(*) from tb_cw_bzb where fds_bzbm = ? and fdb_csbs = 1"), {code});
    if (t.SQLCode == 0 && initial.toLongLong() > 0) {
        say(QStringLiteral("你不能删除该初始数据"));
        return;
    }
    begin_trans();
    bool ok = t.SQLCode == 0;
    if (ok) {
        t.execute(QStringLiteral("update tb_cw_bzb set fdb_scbs = 1 where fds_bzbm = ?"), {code});
        ok = t.SQLCode == 0;
    }
    if (ok) {
        commit_trans();
        ok = t.SQLCode == 0;
    }
    if (!ok) {
        rollback_trans();
        say(QStringLiteral("删除失败!"));
        return;
    }
    dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    say(QStringLiteral("删除成功!"));
}

void w_cw_bzwh::leave()
{
    dw_1->acceptText();
    if (dw_1->modifiedCount() > 0) {
        if (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变要保存吗?是/否?"), ui::Icon::Question, ui::Buttons::YesNo, 2) == 1) {
            save();
            return;
        }
    }
    m_leaving = true;
    if (!close())
        m_leaving = false;
}

// Closed otherwise than by Exit (the frame, the close box): pending changes are offered for saving.
int w_cw_bzwh::closeQuery()
{
    if (m_leaving)
        return 0;
    dw_1->acceptText();
    if (dw_1->modifiedCount() == 0)
        return 0;
    switch (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变要保存吗?是/否?"), ui::Icon::Question,
                           ui::Buttons::YesNoCancel, 1)) {
    case 1:
        return save() == 1 ? 0 : 1;
    case 2:
        return 0;
    default:
        return 1;
    }
}

VQ_REGISTER_WINDOW(w_cw_bzwh);

} // namespace vq
