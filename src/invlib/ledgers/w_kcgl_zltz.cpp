#include "invlib/ledgers/w_kcgl_zltz.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "rentlib/common/f_dwprint.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "stocklib/common/uo_ckxz.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

namespace {

const QString kAllCustomers = QStringLiteral("全部租赁客户");

} // namespace

w_kcgl_zltz::w_kcgl_zltz() : inquiry_sheet(QStringLiteral("w_kcgl_zltz"), QStringLiteral("租赁台帐"), false)
{
    setSize(3600, 1900);
    st_3->setPosition(18, 60, 250, 60);
    sle_1->setPosition(270, 48, 500, 84);
    pb_2->setPosition(790, 34, 300, 110);
    uo_1->setPosition(1100, 0, 880, 152);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("租赁客户："));
    st_2->setPosition(1980, 60, 250, 60);
    ddlb_2 = new ui::DropDownListBox(this, QStringLiteral("ddlb_2"));
    ddlb_2->setPosition(2230, 48, 560, 84);
    pb_1->setPosition(2900, 34, 300, 110);
    pb_4->setPosition(3220, 34, 300, 110);
    pb_5->setPosition(3020, 1760, 300, 110);
    dw_1->setPosition(18, 170, 3540, 1570);
    dw_1->setDataObject(QStringLiteral("d_kcgl_zltz"));
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    // The help button is this sheet's.
    pb_4->setVisible(true);
    pb_4->setEnabled(true);
    fillCustomers();

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { return listClicked(a); });
    pb_1->on(QStringLiteral("clicked"), [this] { print(); });
    on(QStringLiteral("open"), [this] {
        for (const char *column : {"v_tb_kcgl_rckmx_fds_ckbm", "v_tb_kcgl_rckmx_fds_khbm", "tb_zl_wlml_fds_cdbm"})
            f_dddwretrieve(dw_1, QString::fromLatin1(column));
    });
}

void w_kcgl_zltz::fillCustomers()
{
    auto cur = sqlca().open(QStringLiteral("select d.fds_khbm, max(k.fds_khmc) from tb_kcgl_rckzd d "
                                           "left join tb_zl_khzlb k on k.fds_khbm = d.fds_khbm "
                                           "where d.fdb_fhbz = 1 and d.fds_rcklx = '06' group by d.fds_khbm order by d.fds_khbm"));
    while (cur && cur->fetch() == 0) {
        const QString code = cur->value(0).toString().trimmed();
        const QString name = cur->value(1).toString().trimmed();
        ddlb_2->addItem(name.isEmpty() ? code : name);
        is_khbm << code;
    }
    if (is_khbm.size() == 1) {
        ddlb_2->selectItem(1);
        ddlb_2->setEnabled(false);
    } else if (is_khbm.size() > 1) {
        ddlb_2->selectItem(ddlb_2->addItem(kAllCustomers));
    }
}

void w_kcgl_zltz::wf_setwhere(const QString &as_text)
{
    if (!warehouseChosen())
        return;
    BoundCondition customer;
    if (ddlb_2->text() != kAllCustomers) {
        // No entry chosen (no customer at all) finds no rows.
        const int entry = ddlb_2->selectedIndex();
        customer = {QStringLiteral("v_tb_kcgl_rckmx.fds_khbm = ?"), {entry >= 1 ? is_khbm.value(entry - 1) : QString()}};
    }
    dw_1->setFilter(QStringLiteral("fdn_zlsl > 0"));
    retrieveWith(allOf({searchCondition(as_text, QStringLiteral("tb_zl_wlml.fds_wlmc"), QStringLiteral("tb_zl_wlml.fds_wlbh"),
                                        QStringLiteral("tb_zl_wlml.fds_zjm")),
                        warehouseCondition(QStringLiteral("v_tb_kcgl_rckmx.fds_ckbm"), uo_1->is_fds_ckbm), customer}));
}

void w_kcgl_zltz::print()
{
    if (dw_1->rowCount() < 1)
        return;
    const QString remark = QStringLiteral("仓库：") + uo_1->is_fds_ckmc + QStringLiteral("   租赁客户：") + ddlb_2->text()
                           + QStringLiteral("    打印时间：") + f_getsysdate().toString(QStringLiteral("yyyy-MM-dd"));
    // Report "000013" is the arrears list in the catalogue: the ledger prints under its own name.
    f_dwprint_named(dw_1, title(), remark);
}

VQ_REGISTER_WINDOW(w_kcgl_zltz);

} // namespace vq
