#include "tasklib/equipment/w_sb_zdwh.h"

#include "main/kit/save_question.h"
#include "tasklib/equipment/close_question.h"

#include "carelib/common/care_checks.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/common/save_numbered.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

#include <optional>

namespace vq {

namespace {

const QString kCode = QStringLiteral("fds_zdbm");
const QString kName = QStringLiteral("fds_zdmc");

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

bool isNew(dw::ItemStatus s)
{
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

} // namespace

w_sb_zdwh::w_sb_zdwh() : ui::wroot_sheet(QStringLiteral("w_sb_zdwh"), ui::WindowType::Response)
{
    // The close asks its own question.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::none("the running and patrol pages open it for every operator of the register")});
    setMenuClassName(QString());
    setTitle(QStringLiteral("设备字典维护"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(1540, 1300);
    setFixedSize(size());

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(30, 10, 1470, 1010);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(60, 60, 1410, 930);
    dw_1->setDataObject(QStringLiteral("d_sb_zdwh"));
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&A)"));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("关闭(&C)"));
    int x = 90;
    for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_4}) {
        b->setPosition(x, 1070, 320, 96);
        x += 360;
    }

    dw_1->setEnterMovesAsTab(true);
    dw_1->on(QStringLiteral("editchanged"), [this] { ib_need_save = true; });
    dw_1->on(QStringLiteral("itemchanged"), [this] {
        ib_need_save = true;
        return 0;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // The save tells its own failure.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (const int row = a.value(2).toInt(); row > 0)
            dw_1->setRow(row);
    });

    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_3->on(QStringLiteral("clicked"), [this] { save(); });
    cb_4->on(QStringLiteral("clicked"), [this] {
        if (!mayClose())
            return;
        m_asked = true;
        closeWithReturn(is_sav);
    });
    on(QStringLiteral("closequery"), [this] { return m_asked || mayClose() ? 0 : 1; });
    replace(QStringLiteral("open"), [this] { opening(); });
}

void w_sb_zdwh::opening()
{
    // Opened without its entry type and prefix it has nothing to keep.
    if (!message().PowerObjectParm.canConvert<gstru_cs>()) {
        m_asked = true;
        closeWithReturn(QString());
        return;
    }
    ist_cs = message().PowerObjectParm.value<gstru_cs>();
    const QString t = type();
    if (t == QLatin1String("1"))
        setTitle(title() + QStringLiteral("--巡查项目"));
    else if (t == QLatin1String("2"))
        setTitle(title() + QStringLiteral("--运行参数"));
    else if (t == QLatin1String("3"))
        setTitle(QStringLiteral("停车场维护"));
    // Joined under the work folder whatever separator it is written with; without the file, no icon.
    setIcon(QStringLiteral("bmp/vq2.ico"));
    dw_1->setTransObject(&sqlca());
    if (t == QLatin1String("3"))
        f_setwhere(dw_1, QStringLiteral("fds_ywdbm = ? and fds_zdlx = ?"), {gs_ywdbm, t});
    else
        f_setwhere(dw_1, QStringLiteral("fds_sbbm = ? and fds_zdlx = ?"), {prefix(), t});
}

void w_sb_zdwh::add()
{
    const int row = dw_1->insertRow(0);
    if (row < 1) {
        say(QStringLiteral("插入失败"));
        return;
    }
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    dw_1->setItem(row, QStringLiteral("fds_sbbm"), prefix());
    dw_1->setItem(row, QStringLiteral("fds_zdlx"), type());
    dw_1->setItem(row, QStringLiteral("fdb_scbs"), 0);
    dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    dw_1->setFocus();
    dw_1->setColumn(kName);
}

bool w_sb_zdwh::editsPending() const
{
    dw::DataStore *ds = dw_1->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const dw::ItemStatus s = ds->getItemStatus(r, 0);
        // An added row is new and modified from its defaults; only a name typed into it is an edit.
        if (s == dw::ItemStatus::DataModified || (s == dw::ItemStatus::NewModified && !ds->isItemNull(r, kName)))
            return true;
    }
    return false;
}

bool w_sb_zdwh::save()
{
    dw_1->acceptText();
    if (!ib_need_save)
        return true;
    if (f_check_null(dw_1, kName, 1) == -1)
        return false;
    // Over every row under the prefix, flagged ones and every type included.
    const CodeSequence seq = prefixedSequence(QStringLiteral("tb_sb_sbzdb"), kCode, prefix(), 3,
                                              QStringLiteral("编码已用完，不能再增加记录！"));
    CodesUsedUp usedUp;
    if (save_numbered(dw_1, kCode, seq, 1, &usedUp) != 0) {
        if (!usedUp.tell())
            say(QStringLiteral("数据保存失败，请检查！"));
        return false;
    }
    ib_need_save = false;
    is_sav = QStringLiteral("1");
    return true;
}

void w_sb_zdwh::remove()
{
    dw_1->acceptText();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    if (isNew(ds->getItemStatus(row, 0))) {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        return;
    }
    const QString code = ds->getItemString(row, kCode);
    if (type() == QLatin1String("3")) {
        long long uses = 0;
        for (const char *table : {"tb_cl_crdjb", "tb_cl_gdcwb", "tb_cl_ykblb"}) {
            const std::optional<long long> n = care::countOf(
                QStringLiteral("select count(*) from %1 where trim(fds_zdbm) = trim(?)").arg(QString::fromLatin1(table)), {code});
            // A count that cannot be read never lets a car park in use go.
            if (!n) {
                sqlca().rollback();
                say(QStringLiteral("数据删除失败！"));
                return;
            }
            uses += *n;
        }
        if (uses > 0) {
            say(QStringLiteral("该停车场已经投入使用，不允许删除！"));
            return;
        }
    }
    if (ui::messageBox(gs_ts, QStringLiteral("确定要删除当前记录吗？"), ui::Icon::Question, ui::Buttons::YesNoCancel, 2) != 1)
        return;
    if (saveRetrying(sqlca(), [&] {
            return sqlca().execute(QStringLiteral("update tb_sb_sbzdb set fdb_scbs = 1 where trim(fds_zdbm) = trim(?)"), {code}) == 0;
        })
        != 0) {
        say(QStringLiteral("数据删除失败！"));
        return;
    }
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    // Edits in the other rows are still to be saved, and closing still asks for them.
    ib_need_save = ib_need_save && editsPending();
}

bool w_sb_zdwh::mayClose()
{
    dw_1->acceptText();
    return closesAfterAsking(ib_need_save, [this] { return save(); });
}

VQ_REGISTER_WINDOW(w_sb_zdwh);

} // namespace vq
