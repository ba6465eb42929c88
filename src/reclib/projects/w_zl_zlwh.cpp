#include "reclib/projects/w_zl_zlwh.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "reclib/projects/str_zl_detail.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/cmd_std.h"
#include "runtime/ui/uo_dw.h"

namespace vq {

namespace {

const QString kCode = QStringLiteral("fds_kfsbm");
const QString kName = QStringLiteral("fds_kfsmc");
const QString kDeleted = QStringLiteral("fdb_scbs");

bool isNewRow(const dw::DataStore *s, int row)
{
    const dw::ItemStatus st = s->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

// A count of rows; -1 when the read fails.
qlonglong countOf(const QString &sql, const QVariantList &args)
{
    QVariantList row;
    if (sqlca().selectInto(sql, args, row) != 0)
        return -1;
    return Decimal::fromVariant(row.value(0)).value_or(Decimal(0)).toLongLong();
}

} // namespace

w_zl_zlwh::w_zl_zlwh() : ui::wroot_sheet(QStringLiteral("w_zl_zlwh"), ui::WindowType::Response)
{
    // Developers are stored under the project window's save right; the close asks its own question.
    declareSave(this, {.store = [this] { return save() == Saved::Written; },
                       .right = SaveRight::id(QString::fromLatin1(kZlSaveRight))});
    setMenuClassName(QString());
    setTitle(QStringLiteral("开发商信息维护"));
    setSize(2341, 2052);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("宋体"), 9));
    setWindowFlag(Qt::WindowSystemMenuHint, false);

    cb_6 = new ui::CommandButton(this, QStringLiteral("cb_6"), QStringLiteral("刷新(&R)"));
    cb_l = new ui::cmd_std(this, QStringLiteral("cb_l"), QStringLiteral(">|"));
    cb_n = new ui::cmd_std(this, QStringLiteral("cb_n"), QStringLiteral(">"));
    cb_p = new ui::cmd_std(this, QStringLiteral("cb_p"), QStringLiteral("<"));
    cb_f = new ui::cmd_std(this, QStringLiteral("cb_f"), QStringLiteral("|<"));
    cb_zj = new ui::cmd_std(this, QStringLiteral("cb_zj"), QStringLiteral("增加(&A)"));
    cb_5 = new ui::cmd_std(this, QStringLiteral("cb_5"), QStringLiteral("删除(&D)"));
    cb_4 = new ui::cmd_std(this, QStringLiteral("cb_4"), QStringLiteral("修改(&M)"));
    cb_3 = new ui::cmd_std(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_2 = new ui::cmd_std(this, QStringLiteral("cb_2"), QStringLiteral("确定(&O)"));
    cb_1 = new ui::cmd_std(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    // One row under the page: refresh, the four moves, the record operations, then the answers.
    struct Place { ui::CommandButton *b; int x, w; };
    for (const Place &p : {Place{cb_6, 64, 230}, Place{cb_f, 320, 110}, Place{cb_p, 434, 110}, Place{cb_n, 548, 110},
                           Place{cb_l, 662, 110}, Place{cb_zj, 800, 230}, Place{cb_5, 1034, 230}, Place{cb_4, 1268, 230},
                           Place{cb_3, 1502, 230}, Place{cb_2, 1799, 230}, Place{cb_1, 2033, 230}})
        p.b->setPosition(p.x, 1740, p.w, 96);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(64, 52, 2199, 1628);
    tp_wh = new ui::UserObject(tab_1, QStringLiteral("tp_wh"));
    tp_wh->setText(QStringLiteral("开发商维护"));
    tp_wh->setPictureName(QStringLiteral("Form!"));
    tp_wh->setPowerTipText(QStringLiteral("维护项目开发商信息"));
    tab_1->openTab(tp_wh);
    dw_1 = new ui::uo_dw(tp_wh, QStringLiteral("dw_1"));
    dw_1->setPosition(55, 44, 2094, 1448);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setDataObject(QStringLiteral("d_zl_kfswh"));

    cb_6->on(QStringLiteral("clicked"), [this] { refresh(); });
    cb_f->on(QStringLiteral("clicked"), [this] { moveTo(1, true, false); });
    cb_p->on(QStringLiteral("clicked"), [this] { moveTo(io_dst->getRow() - 1, true, false); });
    cb_n->on(QStringLiteral("clicked"), [this] { moveTo(io_dst->getRow() + 1, false, true); });
    cb_l->on(QStringLiteral("clicked"), [this] { moveTo(io_dst->rowCount(), false, true); });
    cb_zj->on(QStringLiteral("clicked"), [this] { addDeveloper(); });
    cb_5->on(QStringLiteral("clicked"), [this] { deleteDeveloper(); });
    cb_4->on(QStringLiteral("clicked"), [this] {
        io_dst->setReadOnly(false);
        io_dst->setFocus();
    });
    cb_3->on(QStringLiteral("clicked"), [this] { save(); });
    cb_2->on(QStringLiteral("clicked"), [this] { choose(); });
    cb_1->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });

    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { retrieved(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("itemchanged"), [] { return 0; });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; }); // refused without a word
    dw_1->on(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            closeWithReturn(QString());
    });
    // Escape is the form's own: it goes no further than the close.
    dw_1->on(QStringLiteral("key"), [](const QVariantList &a) { return a.value(0).toInt() == Qt::Key_Escape ? 1 : 0; });
    // A refused write says why once, after its last attempt.
    dw_1->on(QStringLiteral("dberror"), [this](const QVariantList &a) {
        if (!ib_writing)
            return 0;
        is_dberror = a.value(1).toString();
        return 1;
    });

    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            closeWithReturn(QString());
    });
    on(QStringLiteral("open"), [this] {
        const str_zl_detail parm = zl_detailParm();
        ib_maysave = zl_maySave();
        io_dst = dw_1;
        dw_1->setTransObject(&sqlca());
        const int rows = dw_1->retrieve();
        dw_1->setReadOnly(false);
        dw_1->setFocus();
        dw_1->setRow(rows);
        dw_1->setColumn(kName);
        refresh();
        if (!parm.editing || !ib_maysave) {
            dw_1->setReadOnly(true);
            for (ui::CommandButton *b : {cb_zj, cb_5, cb_4, cb_3, cb_2})
                b->setEnabled(false);
        }
    });
    on(QStringLiteral("closequery"), [this] {
        if (!ib_maysave || !wf_fds_kfsbm_test(dw_1))
            return 0;
        ui::beep();
        switch (ui::messageBox(gs_ts, QStringLiteral("您要保存所作的修改吗？"), ui::Icon::Question, ui::Buttons::YesNoCancel, 1)) {
        case 1:
            // A save that does not go through keeps the window and its changes.
            return save() == Saved::Written ? 0 : 1;
        case 3:
            return 1;
        default:
            return 0;
        }
    });
}

bool w_zl_zlwh::wf_fds_kfsbm_test(ui::DwControl *dw_status)
{
    dw_status->acceptText();
    const int row = dw_status->getRow();
    if (row < 1)
        return false;
    for (int c = 2; c <= 17; ++c)
        if (dw_status->dataStore()->getItemStatus(row, c) == dw::ItemStatus::DataModified)
            return true;
    return false;
}

QString w_zl_zlwh::wf_fds_kfsbm_max(Transaction &trans, CodesUsedUp &usedUp)
{
    CodeSequence seq;
    seq.table = QStringLiteral("tb_zl_kfsb");
    seq.column = kCode;
    // The tail is counted over every developer, deleted ones and other business points included:
    // the codes that carry the highest tail.
    seq.where = QStringLiteral("substr(fds_kfsbm, length(fds_kfsbm) - 2) = "
                               "(select max(substr(fds_kfsbm, length(fds_kfsbm) - 2)) from tb_zl_kfsb)");
    seq.prefix = gs_ywdbm;
    seq.width = 3;
    seq.fullMessage = QStringLiteral("编码序号已超过3位，不能再生成新的编码！");
    return nextCode(trans, seq, usedUp);
}

QString w_zl_zlwh::wf_fds_kfsbm_max()
{
    CodesUsedUp usedUp;
    const QString code = wf_fds_kfsbm_max(sqlca(), usedUp);
    usedUp.tell();
    return code;
}

void w_zl_zlwh::refresh()
{
    io_dst->retrieve();
}

void w_zl_zlwh::retrieved(int rows)
{
    io_dst->setReadOnly(true);
    if (rows < 1)
        addDeveloper();
    cb_l->setEnabled(rows >= 2);
    cb_n->setEnabled(rows >= 2);
    cb_p->setEnabled(false);
    cb_f->setEnabled(false);
}

void w_zl_zlwh::moveTo(int target, bool first, bool last)
{
    const int rows = io_dst->rowCount();
    if (target < 1 || target > rows)
        return;
    io_dst->scrollToRow(target);
    io_dst->setRow(target);
    if (target == 1 && first) {
        cb_f->setEnabled(false);
        cb_p->setEnabled(false);
    }
    if (target == rows && last) {
        cb_l->setEnabled(false);
        cb_n->setEnabled(false);
    }
    // Moving towards the first row opens the way to the last, and back.
    if (first) {
        cb_n->setEnabled(true);
        cb_l->setEnabled(true);
    } else {
        cb_p->setEnabled(true);
        cb_f->setEnabled(true);
    }
}

void w_zl_zlwh::addDeveloper()
{
    io_dst->reset();
    const int row = io_dst->insertRow(0);
    io_dst->scrollToRow(row);
    io_dst->setRow(row);
    io_dst->setFocus();
    io_dst->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    io_dst->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    io_dst->setItem(row, kCode, wf_fds_kfsbm_max());
    // Without the save right there is nothing to type a developer for.
    io_dst->setReadOnly(!ib_maysave);
    io_dst->setFocus();
}

bool w_zl_zlwh::write(int row, const std::function<bool()> &change)
{
    dw::DataStore *s = io_dst->dataStore();
    const bool fresh = isNewRow(s, row);
    is_dberror.clear();
    ib_writing = true;
    CodesUsedUp usedUp;
    const int rc = saveRetrying(sqlca(), [&] {
        if (!change())
            return false;
        if (fresh) {
            const QString code = wf_fds_kfsbm_max(sqlca(), usedUp);
            if (code.isEmpty())
                return false;
            s->setItem(row, kCode, code);
        }
        return io_dst->update(true, false) == 1;
    });
    ib_writing = false;
    if (rc != 0) {
        if (usedUp.tell())
            return false;
        const QString why = is_dberror.isEmpty() ? sqlca().SQLErrText : is_dberror;
        if (!why.isEmpty())
            ui::tellDatabaseError(QStringLiteral("保存数据失败！"), why);
        return false;
    }
    s->resetUpdate();
    is_written = s->getItemString(row, kCode);
    return true;
}

w_zl_zlwh::Saved w_zl_zlwh::save()
{
    io_dst->acceptText();
    const int row = io_dst->getRow();
    if (row < 1 || io_dst->modifiedCount() == 0)
        return Saved::Nothing;
    if (!f_check_required(io_dst))
        return Saved::Refused;
    const QString name = io_dst->getItemString(row, kName);
    if (name.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入开发商名称...!"));
        return Saved::Refused;
    }
    dw::DataStore *s = io_dst->dataStore();
    const bool fresh = isNewRow(s, row);
    // A failed count lets the save go on: the database holds live names unique all the same.
    const qlonglong same = fresh
        ? countOf(QStringLiteral("select count(*) from tb_zl_kfsb where fdb_scbs = 0 and fds_kfsmc = ?"), {name})
        : countOf(QStringLiteral("select count(*) from tb_zl_kfsb where fdb_scbs = 0 and fds_kfsmc = ? and fds_kfsbm <> ?"),
                  {name, io_dst->getItemString(row, kCode)});
    if (same > 0) {
        ui::messageBox(gs_ts, QStringLiteral("开发商名称重复...!"));
        return Saved::Refused;
    }
    // Read at the write, whoever saves: 保存, the close's Yes, or 确定 over a new developer.
    if (!ib_maysave || !saveRightHeld(this))
        return Saved::Refused;
    if (!write(row, [&] {
            if (fresh)
                s->setItem(row, kDeleted, Decimal(0));
            return true;
        }))
        return Saved::Refused;
    io_dst->retrieve();
    io_dst->scrollToRow(row);
    io_dst->setRow(row);
    return Saved::Written;
}

void w_zl_zlwh::deleteDeveloper()
{
    const int row = io_dst->getRow();
    if (row < 1)
        return;
    const QString name = io_dst->getItemString(row, kName);
    const QString code = io_dst->getItemString(row, kCode);
    if (!code.isEmpty()) {
        const qlonglong buildings =
            countOf(QStringLiteral("select count(*) from tb_zl_dlb where fdb_scbs = 0 and trim(fds_kfsbm) = trim(?)"), {code});
        const qlonglong projects =
            countOf(QStringLiteral("select count(*) from tb_zl_xmb where fdb_scbs = 0 and trim(fds_kfsbm) = trim(?)"), {code});
        // Whether it is in use is not known: it is not deleted.
        if (buildings < 0 || projects < 0) {
            ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
            return;
        }
        if (buildings > 0 || projects > 0) {
            ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("此开发商在系统中已被使用，不能删除！"));
            return;
        }
    }
    ui::beep();
    if (ui::messageBox(sappname, QStringLiteral("您确定要删除开发商“%1”吗？").arg(name), ui::Icon::Question,
                       ui::Buttons::OKCancel, 2) != 1)
        return;
    // Read at the write, as the save reads it.
    if (!ib_maysave || !saveRightHeld(this))
        return;
    dw::DataStore *s = io_dst->dataStore();
    const QVariant was = s->getItem(row, kDeleted);
    const dw::ItemStatus wasStatus = s->getItemStatus(row, kDeleted);
    // Counted again under the developer's lock: a building or project saved with it meanwhile
    // holds it.
    bool inUse = false;
    const auto uses = [&](const char *table) {
        return lockAndCount(sqlca(), ParentRow{QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm = ?"), {code}},
                            QStringLiteral("select count(*) from %1 where fdb_scbs = 0 and trim(fds_kfsbm) = trim(?)").arg(QLatin1String(table)), {code});
    };
    if (!write(row, [&] {
            s->setItem(row, kDeleted, Decimal(1));
            if (code.isEmpty())
                return true;
            const long long buildings = uses("tb_zl_dlb");
            const long long projects = uses("tb_zl_xmb");
            inUse = buildings > 0 || projects > 0;
            return buildings == 0 && projects == 0;
        })) {
        // The developer stays as it was, live.
        s->setItem(row, kDeleted, was);
        if (!isNewRow(s, row))
            s->setItemStatus(row, kDeleted, dw::Buffer::Primary, wasStatus);
        if (inUse)
            ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("此开发商在系统中已被使用，不能删除！"));
        else
            ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        return;
    }
    io_dst->retrieve();
}

void w_zl_zlwh::choose()
{
    const int row = io_dst->getRow();
    QString code = row >= 1 ? io_dst->getItemString(row, kCode) : QString();
    if (code.isEmpty()) {
        ui::beep();
        ui::messageBox(sappname, QStringLiteral("请先选择开发商!"), ui::Icon::StopSign);
        return;
    }
    // A developer not stored yet is stored first: no code leaves without its row.
    if (isNewRow(io_dst->dataStore(), row)) {
        if (save() != Saved::Written)
            return;
        code = is_written;
    }
    closeWithReturn(code);
}

VQ_REGISTER_WINDOW(w_zl_zlwh);

} // namespace vq
