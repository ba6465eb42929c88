#include "invlib/summaries/w_cw_rckhzcx.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "stocklib/common/f_dwprint_new.h"
#include "stocklib/common/f_setdw.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/registers/uo_wlfj.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

namespace {

const QString kAllTypes = QStringLiteral("全部类型");

} // namespace

w_cw_rckhzcx::w_cw_rckhzcx() : inquiry_sheet(QStringLiteral("w_cw_rckhzcx"), QStringLiteral("入出库汇总查询"), true)
{
    setSize(3600, 1900);
    tv_1 = new uo_wlfj(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 16, 880, 1580);
    uo_1->setPosition(0, 1610, 900, 152);
    st_3->setPosition(920, 40, 250, 60);
    sle_1->setPosition(1170, 28, 440, 84);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("时间段："));
    st_2->setPosition(1640, 40, 200, 60);
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->setPosition(1840, 28, 540, 84);
    uo_3 = new uo_comctl_datetime(this, QStringLiteral("uo_3"));
    uo_3->setPosition(2400, 28, 540, 84);
    st_8 = new ui::StaticText(this, QStringLiteral("st_8"));
    st_8->setPosition(920, 160, 250, 60);
    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(1170, 148, 440, 84);
    pb_2->setPosition(1640, 134, 300, 110);
    pb_6->setPosition(1960, 134, 300, 110);
    pb_1->setPosition(2280, 134, 300, 110);
    pb_4->setPosition(2890, 1760, 300, 110);
    pb_5->setPosition(3210, 1760, 300, 110);
    dw_1->setPosition(920, 260, 2640, 1480);
    dw_1->setDataObject(QStringLiteral("d_cw_rckhzcx"));
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);

    pb_2->replace(QStringLiteral("clicked"), [this] { query(); });
    pb_1->on(QStringLiteral("clicked"), [this] { print(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1)
            return 0;
        dw_1->setRow(row);
        return 1;
    });
    on(QStringLiteral("open"), [this] {
        ii_rcbz = int(message().DoubleParm);
        fillTypes();
        const bool receipts = ii_rcbz == 0;
        st_8->setText(receipts ? QStringLiteral("入库类型") : QStringLiteral("出库类型"));
        setTag(receipts ? QStringLiteral("入库汇总查询") : QStringLiteral("出库汇总查询"));
        f_setdw(dw_1, reportCode());
        f_dddwretrieve(dw_1, QStringLiteral("tb_zl_wlml_fds_cdbm"));
    });
}

QString w_cw_rckhzcx::reportCode() const
{
    return ii_rcbz == 0 ? QStringLiteral("000112") : QStringLiteral("000113");
}

void w_cw_rckhzcx::fillTypes()
{
    // The live types of the direction that some document uses, by code.
    auto cur = sqlca().open(QStringLiteral("select fds_lxmc from tb_kcgl_rcklx where fdb_scbs = 0 and fdb_rckbs = ? "
                                           "and fds_lxbm in (select fds_rcklx from tb_kcgl_rckzd) order by fds_lxbm"),
                            {ii_rcbz});
    int count = 0;
    while (cur && cur->fetch() == 0) {
        ddlb_1->addItem(cur->value(0).toString().trimmed());
        ++count;
    }
    if (count == 1) {
        ddlb_1->selectItem(1);
        ddlb_1->setEnabled(false);
    } else if (count > 1) {
        ddlb_1->selectItem(ddlb_1->addItem(kAllTypes));
    }
}

void w_cw_rckhzcx::query()
{
    if (ddlb_1->text().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请先选择供应商！"));
        ddlb_1->setFocus();
        return;
    }
    if (!uo_2->iuodatetime.of_getdatetime().date().isValid() || !uo_3->iuodatetime.of_getdatetime().date().isValid()) {
        ui::messageBox(gs_ts, QStringLiteral("时间段输入非法，请检查！"));
        return;
    }
    wf_setwhere(sle_1->text().trimmed());
}

void w_cw_rckhzcx::wf_setwhere(const QString &as_text)
{
    // The days as datetimes at 00:00, both included.
    const QDateTime first(uo_2->iuodatetime.of_getdatetime().date(), QTime(0, 0));
    const QDateTime last(uo_3->iuodatetime.of_getdatetime().date(), QTime(0, 0));
    BoundCondition period{QStringLiteral("v_tb_kcgl_rckmx.fdd_rckrq >= ? and v_tb_kcgl_rckmx.fdd_rckrq <= ?"), {first, last}};
    BoundCondition type;
    if (ddlb_1->text() != kAllTypes) {
        QVariantList code;
        sqlca().selectInto(QStringLiteral("select fds_lxbm from tb_kcgl_rcklx where fds_lxmc = ?"), {ddlb_1->text()}, code);
        type = {QStringLiteral("v_tb_kcgl_rckmx.fds_rcklx = ?"), {code.value(0).toString()}};
    } else {
        type = {QStringLiteral("v_tb_kcgl_rckmx.fdb_rcbz = ?"), {ii_rcbz}};
    }
    const BoundCondition category = categoryCondition(QStringLiteral("v_tb_zl_wlml.fds_fjbm"), tv_1->is_fds_fjbm);
    // No warehouse chosen matches none.
    const BoundCondition warehouse = warehouseCondition(QStringLiteral("v_tb_kcgl_rckmx.fds_ckbm"), uo_1->is_fds_ckbm);
    retrieveWith(allOf({searchCondition(as_text, QStringLiteral("v_tb_zl_wlml.fds_wlmc"), QStringLiteral("v_tb_zl_wlml.fds_wlbh"),
                                        QStringLiteral("v_tb_zl_wlml.fds_zjm")),
                        period, type, category, warehouse}));
}

void w_cw_rckhzcx::print()
{
    if (dw_1->getRow() < 1)
        return;
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QString remark = QStringLiteral("仓库：") + uo_1->is_fds_ckmc
                           + (ii_rcbz == 0 ? QStringLiteral("  入库类型：") : QStringLiteral("  出库类型：")) + ddlb_1->text()
                           + QStringLiteral("  时间段：") + uo_2->iuodatetime.of_getdatetime().toString(format) + QStringLiteral("至")
                           + uo_3->iuodatetime.of_getdatetime().toString(format);
    f_dwprint_new(dw_1, reportCode(), remark);
}

VQ_REGISTER_WINDOW(w_cw_rckhzcx);

} // namespace vq
