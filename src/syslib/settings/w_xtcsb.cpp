#include "syslib/settings/w_xtcsb.h"

#include "fun/transactions/begin_trans.h"
#include "fun/forms/f_check_required.h"
#include "fun/rights/f_power_set.h"
#include "fun/globals.h"
#include "main/kit/control_right.h"
#include "main/kit/save_question.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

const QString kSuperUser = QStringLiteral("00000000");

QString closeQuestion()
{
    return QStringLiteral("数据已经发生改变要保存吗?");
}

// The business point code of a typed code: the last three characters of "000" and the code.
QString pointCode(const QString &typed)
{
    return text::right(QStringLiteral("000") + typed, 3);
}

} // namespace

w_xtcsb::w_xtcsb() : ui::wroot_sheet(QStringLiteral("w_xtcsb"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("系统参数设置"));
    setTag(QStringLiteral("系统参数"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(2860, 1230);
    setFixedSize(size());

    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(2450, 1090, 340, 96);
    cb_1->setCancelButton(true);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_3->setPosition(2080, 1090, 340, 96);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(20, 20, 2800, 1050);
    auto *tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("系统参数设置"));
    tabpage_1->setPictureName(QStringLiteral("Custom088!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new ui::DwControl(tabpage_1);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setFrameStyle(QFrame::NoFrame);
    dw_1->setGeometry(ui::units::toPixels(10, 10, 2750, 940));
    dw_1->setDataObject(QStringLiteral("d_gy_xtscb"));

    setTabOrder(tab_1, dw_1);
    setTabOrder(dw_1, cb_3);
    setTabOrder(cb_3, cb_1);

    dw_1->declare(QStringLiteral("ue_key"));
    dw_1->declare(QStringLiteral("ue_enter"));
    dw_1->on(QStringLiteral("key"), [this](const QVariantList &a) { return dw_1->trigger(QStringLiteral("ue_key"), a); });
    dw_1->on(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != Qt::Key_Escape)
            return 0;
        close();
        return 1;
    });
    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_enter")); });
    dw_1->on(QStringLiteral("ue_enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    // A typed value the field cannot take is dropped without a word: the stored value comes back.
    dw_1->on(QStringLiteral("itemerror"), [] { return 3; });
    // The save tells its own outcome.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });

    // The right is read at the write: the button shown at the open is only its face.
    cb_3->on(QStringLiteral("clicked"), [this] {
        if (saveRightHeld(this))
            save();
    });
    // The Yes of a close's question stores through the same save, and stays when it did not.
    on(QStringLiteral("ue_action_save"), [this] {
        if (!saveRightHeld(this) || !save())
            setSaveResult(3);
    });
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::id(QStringLiteral("05_01_08"))});
    cb_1->on(QStringLiteral("clicked"), [this] { closeAsking(); });
    // Every way out (关闭, Esc, the close box) asks the button's question, and only it; Yes stores as
    // 保存 does and the window stays open whatever the outcome. Without the save right at the open
    // the window says so (wf_power_set): only 关闭 asks then, as it always has, and its Yes reads the
    // right as 保存 does.
    on(QStringLiteral("closequery"), [this] {
        if (!m_canSave)
            return 0;
        TypedWork work;
        work.forms = {dw_1};
        work.question = closeQuestion();
        work.buttons = ui::Buttons::YesNo;
        work.save = [this] {
            save();
            return false;
        };
        return typedWorkFirst(work) ? 0 : 1;
    });

    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        dw_1->setTransObject(&sqlca());
        if (dw_1->retrieve() < 1) {
            dw_1->insertRow(0);
            dw_1->setFocus();
            dw_1->setColumn(QStringLiteral("fds_ywddm"));
            dw_1->dataStore()->setItem(1, QStringLiteral("fdn_ckts"), 0);
        } else {
            dw_1->setFocus();
            dw_1->setColumn(QStringLiteral("fds_ywdmc"));
        }
        tab_1->setFocus();
        if (gs_czybm != kSuperUser)
            wf_power_set();
    });
}

void w_xtcsb::wf_power_set()
{
    bindRight(cb_3, QStringLiteral("05_01_08"));
    m_canSave = !cb_3->isHidden();
    if (!m_canSave)
        typedWorkOptOut(this, "without the save right nothing typed here can be stored: the close drops it unasked");
}

bool w_xtcsb::save()
{
    // Every way here has read the right first (保存, a close's Yes, the kit's question).
    dw_1->acceptText();
    if (!f_check_required(dw_1))
        return false;
    dw::DataStore *ds = dw_1->dataStore();
    struct Required { const char *column; const char *message; };
    for (const Required &r : {Required{"fds_ywddm", "业务点代码不能为空!"}, Required{"fds_ywdmc", "业务点名称不能为空!"},
                              Required{"fds_dybt", "打印表头不能为空!"}}) {
        const QString column = QString::fromLatin1(r.column);
        if (!text::trim(ds->getItemString(1, column)).isEmpty())
            continue;
        ui::messageBox(gs_ts, QString::fromUtf8(r.message));
        dw_1->setFocus();
        dw_1->setRow(1);
        ds->setItem(1, column, QStringLiteral(""));
        dw_1->setColumn(column);
        return false;
    }

    Transaction &t = sqlca();
    QVariantList stored;
    if (t.selectInto(QStringLiteral("select fds_ywdbm, fds_ywddm from tb_gy_xtcsb"), {}, stored) != 0)
        stored = {QString(), QString()};
    const QString storedPoint = stored.value(0).toString().trimmed();
    const QString storedTyped = stored.value(1).toString();
    const QString typed = ds->getItemString(1, QStringLiteral("fds_ywddm"));
    if (storedPoint.isEmpty()) {
        ds->setItem(1, QStringLiteral("fds_ywdbm"), pointCode(typed));
    } else if (!typed.isEmpty() && !storedTyped.isEmpty() && typed != storedTyped) {
        if (ui::messageBox(gs_ts, QStringLiteral("你确认要改变业务点编号吗？"), ui::Icon::Question, ui::Buttons::YesNo, 2) == 1)
            ds->setItem(1, QStringLiteral("fds_ywdbm"), pointCode(typed));
        else
            ds->setItem(1, QStringLiteral("fds_ywddm"), storedTyped);
    }

    dw_1->acceptText();
    begin_trans();
    // The flags stay until the commit has worked: a refused commit leaves the changes to save again,
    // and the parameters the program holds as they were.
    bool saved = dw_1->update(true, false) == 1;
    if (saved) {
        commit_trans();
        saved = sqlca().SQLCode == 0;
    }
    if (!saved) {
        rollback_trans();
        ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
        return false;
    }
    ds->resetUpdate();
    gs_ywdbm = ds->getItemString(1, QStringLiteral("fds_ywdbm"));
    gs_ywdmc = ds->getItemString(1, QStringLiteral("fds_ywdmc"));
    ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
    return true;
}

void w_xtcsb::closeAsking()
{
    // One command with the close it starts: the close's question is asked once, by the closequery.
    ui::CommandScope command(this, ui::GatedCommand::Close);
    if (!command.accept())
        return;
    if (!m_canSave && dw_1->dataStore()->modifiedCount() > 0
        && ui::messageBox(gs_ts, closeQuestion(), ui::Icon::Question, ui::Buttons::YesNo) == 1) {
        // A Yes is a save asked for: refused, it says so; the window stays whatever the outcome.
        if (saveRightHeld(this))
            save();
        return;
    }
    close();
}

VQ_REGISTER_WINDOW(w_xtcsb);

} // namespace vq
