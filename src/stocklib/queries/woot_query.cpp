#include "stocklib/queries/woot_query.h"

#include "fun/conditions/f_setwhere.h"
#include "main/kit/save_question.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/pfc_dwsrv.h"
#include "runtime/ui/pfc_sort.h"
#include "runtime/ui/str_result_column.h"
#include "stocklib/common/f_dwprint_new.h"
#include "stocklib/common/f_export.h"
#include "stocklib/common/f_setdw.h"
#include "stocklib/registers/wroot_detail.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

woot_query::woot_query(const QString &className) : ui::wroot_sheet(className)
{
    setMenuClassName(QString());
    declareQueryInput(this, "a query: what is typed finds rows, nothing of it is stored");
    setTitle(QStringLiteral("采购入出库单查询"));
    setSize(3600, 1900);
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("打印(&P)"), QStringLiteral(".\\bmp\\cmd\\print.gif"));
    pb_5 = new uo_cmd_pic(this, QStringLiteral("pb_5"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_4 = new uo_cmd_help(this, QStringLiteral("pb_4"));
    pb_4->hide();
    pb_4->setEnabled(false);
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("查询(&Q)"), QStringLiteral(".\\bmp\\cmd\\find.gif"));
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    pb_6 = new uo_cmd_pic(this, QStringLiteral("pb_6"), QStringLiteral("导出(&E)"), QStringLiteral(".\\bmp\\cmd\\export.gif"));
    pb_3 = new uo_cmd_pic(this, QStringLiteral("pb_3"), QStringLiteral("筛选(&F)"), QStringLiteral(".\\bmp\\cmd\\choose.gif"));
    pb_1->setPosition(1500, 20, 300, 110);
    pb_2->setPosition(1820, 20, 300, 110);
    pb_6->setPosition(2140, 20, 300, 110);
    pb_3->setPosition(2460, 20, 300, 110);
    pb_4->setPosition(2920, 1740, 300, 110);
    pb_5->setPosition(3240, 1740, 300, 110);
    dw_1->setPosition(20, 290, 3520, 1270);

    dw_1->setTransObject(&sqlca());
    ipfc_sort = std::make_unique<ui::pfc_sort>();
    if (!inv_dw)
        inv_dw = new ui::pfc_dwsrv(dw_1);
    inv_dw->of_setpreview(true);
    dw_1->setReadOnly(true);

    on(QStringLiteral("open"), [this] { f_setdw(dw_1, is_bbmc); });
    on(QStringLiteral("ue_postopen"), [this] { loadDictionaries(); });
    on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_1;
        parm.adw_column = dw_1;
        parm.ai_bz = ui::str_result_column::InPlace;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    pb_1->on(QStringLiteral("clicked"), [this] { wf_setwhere(); });
    pb_3->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_action_query")); });
    pb_6->on(QStringLiteral("clicked"), [this] {
        if (dw_1->getRow() > 0)
            f_export(dw_1);
    });
    pb_2->on(QStringLiteral("clicked"), [this] {
        if (dw_1->rowCount() > 0)
            f_dwprint_new(dw_1, is_bbmc, wf_getbz());
    });
    pb_5->on(QStringLiteral("clicked"), [this] { close(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        return gridClicked(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toString());
    });
    // A filter the dialog set lasts until the next search.
    dw_1->on(QStringLiteral("retrievestart"), [this] {
        dw_1->setFilter(QString());
        return 0;
    });
}

woot_query::~woot_query() = default;

void woot_query::loadDictionaries()
{
    for (const DictionaryColumn &d : dictionaryColumns(dw_1)) {
        dw::DataStore *child = nullptr;
        if (dw_1->dataStore()->getChild(d.column, child) != 1 || !child)
            continue;
        child->setTransObject(&sqlca());
        gf_setwhere(child, QStringLiteral("fds_bm = ?"), {d.type});
    }
}

int woot_query::gridClicked(int xpos, int ypos, int row, const QString &dwo)
{
    if (dw_1->getRow() < 1)
        return 1;
    if (dw_1->describe(dwo + QStringLiteral(".type")) == QLatin1String("text"))
        ipfc_sort->pfc_clicked_sort(dw_1, xpos, ypos, row, dwo);
    if (row > 0 && row <= dw_1->rowCount())
        dw_1->setRow(row);
    return 1;
}

} // namespace vq
