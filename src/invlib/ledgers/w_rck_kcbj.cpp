#include "invlib/ledgers/w_rck_kcbj.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "rentlib/common/f_dwprint.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "stocklib/common/f_setdw.h"
#include "stocklib/common/uo_ckxz.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

namespace {

const QString kReport = QStringLiteral("000007");

} // namespace

w_rck_kcbj::w_rck_kcbj() : inquiry_sheet(QStringLiteral("w_rck_kcbj"), QStringLiteral("库存报警"), false)
{
    setSize(3600, 1900);
    uo_1->setPosition(0, 0, 880, 152);
    st_3->setPosition(900, 60, 250, 60);
    sle_1->setPosition(1150, 48, 500, 84);
    pb_2->setPosition(1670, 34, 300, 110);
    rb_1 = new ui::RadioButton(this, QStringLiteral("rb_1"), QStringLiteral("下限"));
    rb_1->setLayoutDirection(Qt::RightToLeft);
    rb_1->setPosition(2000, 60, 200, 60);
    rb_2 = new ui::RadioButton(this, QStringLiteral("rb_2"), QStringLiteral("上限"));
    rb_2->setLayoutDirection(Qt::RightToLeft);
    rb_2->setPosition(2220, 60, 200, 60);
    rb_1->setChecked(true);
    pb_1->setPosition(2900, 34, 300, 110);
    pb_4->setPosition(3220, 34, 300, 110);
    pb_5->setPosition(3020, 1760, 300, 110);
    dw_1->setPosition(18, 170, 3540, 1570);
    dw_1->setDataObject(QStringLiteral("d_kcgl_kcbj"));
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { return listClicked(a); });
    pb_1->on(QStringLiteral("clicked"), [this] { print(); });
    on(QStringLiteral("open"), [this] {
        f_setdw(dw_1, kReport);
        for (const char *column : {"tb_kcgl_kcb_fds_ckbm", "tb_zl_wlml_fds_cdbm"})
            f_dddwretrieve(dw_1, QString::fromLatin1(column));
    });
}

void w_rck_kcbj::wf_setwhere(const QString &as_text)
{
    if (!warehouseChosen())
        return;
    // A null limit compares as unknown: no alarm either.
    const BoundCondition alarm{rb_1->isChecked()
                                   ? QStringLiteral("v_tb_kcgl_kcbjb.fdn_kcsl < v_tb_kcgl_kcbjb.fdn_kcxx and v_tb_kcgl_kcbjb.fdn_kcxx <> 0")
                                   : QStringLiteral("v_tb_kcgl_kcbjb.fdn_kcsl > v_tb_kcgl_kcbjb.fdn_kcsx and v_tb_kcgl_kcbjb.fdn_kcsx <> 0"),
                               {}};
    retrieveWith(allOf({searchCondition(as_text, QStringLiteral("tb_zl_wlml.fds_wlmc"), QStringLiteral("tb_zl_wlml.fds_wlbh"),
                                        QStringLiteral("tb_zl_wlml.fds_zjm")),
                        alarm, warehouseCondition(QStringLiteral("v_tb_kcgl_kcbjb.fds_ckbm"), uo_1->is_fds_ckbm)}));
}

void w_rck_kcbj::print()
{
    if (dw_1->rowCount() < 1)
        return;
    const QString remark = QStringLiteral("仓库：") + uo_1->is_fds_ckmc + QStringLiteral("    管理员：") + gs_czyxm
                           + QStringLiteral("    打印时间：") + f_getsysdate().toString(QStringLiteral("yyyy-MM-dd"));
    f_dwprint(dw_1, kReport, remark);
}

VQ_REGISTER_WINDOW(w_rck_kcbj);

} // namespace vq
