#include "stocklib/queries/w_rck_rckdcx.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Dialogs.h"
#include "stocklib/common/f_dwprint_new.h"
#include "stocklib/common/f_setdw.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/queries/query_criteria.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

w_rck_rckdcx::w_rck_rckdcx() : ui::wroot_sheet(QStringLiteral("w_rck_rckdcx"))
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("入出库单查询"));
    typedWorkOptOut(this, "a query: its choices and a read-only list, nothing typed can be pending");
    setSize(3600, 1900);

    ddlb_2 = new CriteriaList(this, QStringLiteral("ddlb_2"), QStringLiteral("全部类型"));
    ddlb_2->setPosition(2720, 150, 560, 84);
    ddlb_2->setPlaceholderText(QString());   // no type in use: an empty list
    label(this, "st_2", QStringLiteral("入出类型"), 2470, 160, 240);
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("打印(&P)"), QStringLiteral(".\\bmp\\cmd\\print.gif"));
    pb_5 = new uo_cmd_pic(this, QStringLiteral("pb_5"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_4 = new uo_cmd_help(this, QStringLiteral("pb_4"));
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("查找(&F)"), QStringLiteral(".\\bmp\\cmd\\find.gif"));
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    placePeriod(this, uo_1, uo_2, "st_1");
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_kcgl_rckdcx"));
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    uo_3 = new uo_ckxz(this);
    uo_3->setPosition(1500, 102, 946, 152);
    pb_1->setPosition(2600, 1740, 300, 110);
    pb_2->setPosition(2920, 1740, 300, 110);
    pb_4->setPosition(3240, 20, 300, 110);
    pb_5->setPosition(3240, 1740, 300, 110);
    dw_1->setPosition(20, 290, 3520, 1420);
    // The types some document uses, approved or not.
    ddlb_2->fill(QStringLiteral("select fds_lxbm, fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 "
                                "and fds_lxbm in (select fds_rcklx from tb_kcgl_rckzd) order by fds_lxbm"));

    on(QStringLiteral("open"), [this] { f_setdw(dw_1, QString::fromLatin1(Report)); });
    pb_1->on(QStringLiteral("clicked"), [this] { search(); });
    pb_2->on(QStringLiteral("clicked"), [this] { print(); });
    pb_5->on(QStringLiteral("clicked"), [this] { close(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1 || row > dw_1->rowCount())
            return 0;
        dw_1->setRow(row);
        return 1;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        openDocumentPrint(this, dw_1, a.value(2).toInt());
        return 0;
    });
}

void w_rck_rckdcx::search()
{
    if (uo_3->is_fds_ckbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择仓库！"));
        return;
    }
    QueryCondition c;
    c.add(QStringLiteral("fdb_fhbz = 1"));
    addPeriod(c, pickedDate(uo_1), pickedDate(uo_2));
    addChosen(c, ddlb_2, QStringLiteral("fds_rcklx"));
    addWarehouse(c, uo_3);
    f_setwhere(dw_1, c.sql, c.values);
}

void w_rck_rckdcx::print()
{
    if (dw_1->rowCount() < 1)
        return;
    f_dwprint_new(dw_1, QString::fromLatin1(Report),
                  QStringLiteral("仓库：") + uo_3->is_fds_ckmc + QStringLiteral("  时间段：") + dayText(pickedDate(uo_1))
                      + QStringLiteral("至") + dayText(pickedDate(uo_2)));
}

VQ_REGISTER_WINDOW(w_rck_rckdcx);

} // namespace vq
