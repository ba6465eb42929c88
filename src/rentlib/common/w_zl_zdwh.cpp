#include "rentlib/common/w_zl_zdwh.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/text/f_getfirstletter.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "syslib/dictionary/w_zdwh.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frame.h"

#include <QApplication>
#include <QScrollBar>

namespace vq {

namespace {

// Whether a window of the class is open anywhere in the program.
bool windowOpen(const QString &className)
{
    return ui::findOpenWindow(className) != nullptr;
}

} // namespace

w_zl_zdwh::w_zl_zdwh() : ui::wroot_sheet(QStringLiteral("w_zl_zdwh"), ui::WindowType::Response)
{
    // Its buttons carry no right code: every operator adds entries from the form he works in.
    declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                       .right = SaveRight::none("its buttons carry no right: any operator adds an entry from his form")});
    setMenuClassName(QString());
    setTitle(QStringLiteral("字典维护"));
    setSize(1774, 504);
    setFixedSize(size());

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setGeometry(ui::units::toPixels(27, 52, 1275, 312));
    dw_1->setDataObject(QStringLiteral("d_zl_zdwh_detail"));
    dw_1->setFrameStyle(QFrame::NoFrame);
    dw_1->horizontalScrollBar()->setTracking(true);
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("新增(&A)"), QStringLiteral(".\\bmp\\cmd\\new.gif"));
    pb_1->setUnitPosition(1353, 76);
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("确定(&O)"), QStringLiteral(".\\bmp\\cmd\\ok.gif"));
    pb_2->setUnitPosition(1353, 168);
    pb_3 = new uo_cmd_pic(this, QStringLiteral("pb_3"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_3->setUnitPosition(1353, 260);
    dw_1->setFocus();

    // The open handling is the window's own, not the sheet ancestor's.
    replace(QStringLiteral("open"), [this] {
        f_center(this);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        if (!windowOpen(QStringLiteral("w_xtzdwh")))
            pb_1->hide();
        dw_1->setTransObject(&sqlca());
        const QString p = message().StringParm;
        if (p.size() < 4) {
            is_fds_bm = p;
            pb_1->trigger(QStringLiteral("clicked"));
        } else {
            pb_1->hide();
            is_fds_bm = p.left(3);
            f_setwhere(dw_1, QStringLiteral("fdb_scbs = 0 and fds_zdbm = ?"), {p});
        }
    });
    // Closed through its frame it answers as Exit without saving would.
    on(QStringLiteral("close"), [this] { ui::putIntoMessage(is_save); });

    pb_1->on(QStringLiteral("clicked"), [this] { add(); });
    pb_2->on(QStringLiteral("clicked"), [this] { save(); });
    pb_3->on(QStringLiteral("clicked"), [this] { exit(); });
    typedWorkOptOut(pb_3, "退出 asks its own question first; its No is the drop the operator asked for");

    dw_1->on(QStringLiteral("enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_1->setRow(row);
        return 0;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        ib_need_save = true;
        if (a.value(1).toString() == QLatin1String("fds_sjmc"))
            dw_1->dataStore()->setItem(a.value(0).toInt(), QStringLiteral("fds_zjm"),
                                       f_getfirstletter(a.value(2).toString()).toUpper());
        return 0;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
}

void w_zl_zdwh::add()
{
    w_zdwh::addEntry(dw_1, is_fds_bm, gs_ywdbm);
}

QString w_zl_zdwh::wf_fds_zdbm_max(const QString &as_fds_bm, const QString &as_fds_zdbm, CodesUsedUp &usedUp)
{
    return w_zdwh::wf_fds_zdbm_max(sqlca(), usedUp, as_fds_bm, gs_ywdbm, as_fds_zdbm);
}

void w_zl_zdwh::emptyName(int row)
{
    dw_1->setRow(row);
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_sjmc"), QStringLiteral(""));
    dw_1->setColumn(QStringLiteral("fds_sjmc"));
    dw_1->setFocus();
    ui::messageBox(gs_ts, QStringLiteral("名称不能为空!"));
}

bool w_zl_zdwh::wf_sjmc()
{
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    const int current = dw_1->getRow();
    const QString code = ds->getItemString(current, QStringLiteral("fds_zdbm"));
    const QString name = ds->getItemString(current, QStringLiteral("fds_sjmc")).trimmed();
    for (int row = 1; row <= ds->rowCount(); ++row) {
        if (ds->getItemString(row, QStringLiteral("fds_sjmc")) == name) {
            if (row != current) {
                ui::messageBox(gs_ts, QStringLiteral("名称输入重复，请检查！"));
                return false;
            }
            break;
        }
    }
    const QVariant n = sqlca().selectValue(
        QStringLiteral("select count(*) from tb_gy_xtzdwh where rtrim(fds_sjmc) = ? and fds_zdbm <> ? and fds_bm = ? "
                       "and fdb_scbs = 0"),
        {name, code.isNull() ? QStringLiteral("") : code, is_fds_bm});
    if (Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0) {
        ui::messageBox(gs_ts, QStringLiteral("名称输入重复，请检查！"));
        return false;
    }
    return true;
}

void w_zl_zdwh::save()
{
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->rowCount() == 0 || !ib_need_save)
        return;
    const bool required = f_check_required(dw_1);
    for (int row = 1; row <= ds->rowCount(); ++row) {
        if (ds->getItemString(row, QStringLiteral("fds_sjmc")).isEmpty()) {
            emptyName(row);
            return;
        }
    }
    if (ds->getItemString(dw_1->getRow(), QStringLiteral("fds_sjmc")).trimmed().isEmpty()) {
        emptyName(dw_1->getRow());
        return;
    }
    if (!wf_sjmc() || !required)
        return;

    // The codes are drawn in the save, and drawn again when another workstation took one first.
    if (w_zdwh::saveEntries(*ds, sqlca(), is_fds_bm, gs_ywdbm) == 1) {
        is_save = ds->getItemString(dw_1->getRow(), QStringLiteral("fds_zdbm"));
        ib_need_save = false;
        if (pb_1->isHidden())
            exit();
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
}

void w_zl_zdwh::exit()
{
    dw_1->acceptText();
    if (ib_need_save) {
        if (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变你要保存吗？"), ui::Icon::Question, ui::Buttons::YesNo) == 1)
            save();
        else
            closeWithReturn(is_save);
        return;
    }
    closeWithReturn(is_save);
}

VQ_REGISTER_WINDOW(w_zl_zdwh);

} // namespace vq
