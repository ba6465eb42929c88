#include "smslib/notices/w_dx_khcz.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/text/f_stringreplace.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "smslib/notices/sms_controls.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/str_result_column.h"
#include "smslib/notices/w_dxlr.h"

namespace vq {

w_dx_khcz::w_dx_khcz() : ui::wroot_sheet(QStringLiteral("w_dx_khcz"), ui::WindowType::Response)
{
    declarePicker(this, "the customers found are handed back to the opener");
    setTitle(QStringLiteral("客户查找"));
    setSize(2574, 1392);
    setMenuClassName(QString());
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("查找(F5)："));
    st_1->setPosition(37, 40, 260, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(300, 28, 900, 84);
    pb_3 = pictureButton(this, "pb_3", "查找(&F)", ".\\bmp\\cmd\\find.gif", 1230, 22);
    pb_5 = pictureButton(this, "pb_5", "查找(&F)", ".\\bmp\\cmd\\choose.gif", 1600, 22);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_dx_khdab"));
    dw_1->setPosition(37, 140, 2490, 1060);
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    pb_1 = pictureButton(this, "pb_1", "确定(&O)", ".\\bmp\\cmd\\ok.gif", 1800, 1230);
    pb_2 = pictureButton(this, "pb_2", "退出(&E)", ".\\bmp\\cmd\\exit.gif", 2180, 1230);
    setTabOrder(sle_1, dw_1);
    setTabOrder(dw_1, pb_5);
    setTabOrder(pb_5, pb_1);
    setTabOrder(pb_1, pb_3);
    setTabOrder(pb_3, pb_2);

    // The general query narrows the rows the last search listed; it reads nothing itself, which
    // would bypass the grants.
    dw_1->on(QStringLiteral("retrievestart"), [this] { return m_searching ? 0 : 1; });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            handOver();
        return 0;
    });
    sle_1->on(QStringLiteral("modified"), [this] { search(); });
    ui::markSearchField(sle_1);
    pb_3->on(QStringLiteral("clicked"), [this] { search(); });
    pb_5->on(QStringLiteral("clicked"), [this] { query(); });
    pb_1->on(QStringLiteral("clicked"), [this] { handOver(); });
    pb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    on(QStringLiteral("open"), [this] { sle_1->setFocus(); });
}

void w_dx_khcz::search()
{
    QString where = QStringLiteral("tb_zl_khdab.fdb_scbs = 0 and v_tb_zl_fczlb.fds_xmbm in "
                                   "(select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?)");
    QVariantList values{gs_czybm};
    const QString text = sle_1->text().trimmed();
    if (!text.isEmpty()) {
        // Letters of either case make a mnemonic search.
        if (f_ischinese(text.toUpper())) {
            where += QStringLiteral(" and (tb_zl_khdab.fds_khmc like ?)");
            values << QStringLiteral("%") + text + QStringLiteral("%");
        } else {
            where += QStringLiteral(" and (tb_zl_khdab.fds_zjm like ?)");
            values << text + QStringLiteral("%");
        }
    }
    // A general query's narrowing ends with a new search.
    dw_1->setFilter(QString());
    dw_1->filter();
    m_searching = true;
    f_setwhere(dw_1, where, values);
    m_searching = false;
}

void w_dx_khcz::query()
{
    ui::str_result_column parm;
    parm.adw_result = dw_1;
    parm.adw_column = dw_1;
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
}

void w_dx_khcz::handOver()
{
    if (dw_1->getRow() == 0 || dw_1->rowCount() == 0)
        return;
    auto *compose = qobject_cast<w_dxlr *>(ui::findOpenWindow(QStringLiteral("w_dxlr")));
    if (compose) {
        const QString text = compose->mle_1->text().trimmed();
        for (int row = 1; row <= dw_1->rowCount(); ++row) {
            const QString tel = dw_1->getItemString(row, QStringLiteral("tb_zl_khdab_fs_sjhm")).trimmed();
            if (text::len(tel) != 11)
                continue;
            compose->addMessage(tel, dw_1->getItemString(row, QStringLiteral("tb_zl_khdab_fds_khmc")), text);
        }
    }
    close();
}

VQ_REGISTER_WINDOW(w_dx_khcz);

} // namespace vq
