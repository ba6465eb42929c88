#include "finlib/monthend/w_cw_sjsz.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_right.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

// A book number as the receipt windows count it: digits read as a whole number, else the text.
bool notAfter(const QString &current, const QString &last)
{
    bool a = false, b = false;
    const qulonglong x = current.toULongLong(&a), y = last.toULongLong(&b);
    if (a && b)
        return x <= y;
    return current <= last;
}

} // namespace

w_cw_sjsz::w_cw_sjsz() : ui::wroot_sheet(QStringLiteral("w_cw_sjsz"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("收据设置"));
    setSize(3000, 1500);
    setFont(QFont(QStringLiteral("宋体"), 9));

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(20, 20, 2950, 1260);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("收据启用"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);
    dw_1 = new ui::DwControl(tabpage_1);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_pjglb"));
    dw_1->setPosition(20, 20, 2880, 1120);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("启用"));
    cb_1->setPosition(2250, 1330, 320, 96);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭"));
    cb_2->setPosition(2630, 1330, 320, 96);

    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    cb_1->on(QStringLiteral("clicked"), [this] { activate(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_cw_sjsz::opened()
{
    dw_1->setTransObject(&sqlca());
    f_dddwretrieve(dw_1, QStringLiteral("fds_lyr"));
    f_dddwretrieve(dw_1, QStringLiteral("fds_czybm"));
    m_mode = message().StringParm.trimmed();
    m_holder.clear();
    int kind = 0;
    if (m_mode == QLatin1String("1")) {
        m_holder = gs_czybm;
    } else if (m_mode == QLatin1String("2")) {
        m_holder = sqlca().selectValue(QStringLiteral("select fds_bmbm from tb_gy_czyb where fds_czybm = ?"), {gs_czybm})
                       .toString()
                       .trimmed();
        kind = 1;
    }
    if (!m_holder.isEmpty())
        f_setwhere(dw_1, QStringLiteral("fds_lyr = ? and fdb_qybs = 0 and fdb_lyf = ? and fds_pjlx = '0' and fdb_lylx = 0 "),
                   {m_holder, kind});
    if (dw_1->rowCount() < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请先进行收据领用后再启用！"));
        close();
    }
}

void w_cw_sjsz::activate()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    // The desk's button is the right's face; the window opened by another way refuses here.
    if (!rightHeldAtWrite(QStringLiteral("02_07_13")))
        return;
    dw::DataStore *ds = dw_1->dataStore();
    const QString code = ds->getItemString(row, QStringLiteral("fds_lybm"));
    const QString start = ds->getItemString(row, QStringLiteral("fds_kshm")).trimmed();
    const QString end = ds->getItemString(row, QStringLiteral("fds_jshm")).trimmed();
    const bool person = m_mode == QLatin1String("1");
    const QString read = person ? QStringLiteral("select fds_dqph, fds_jsph from tb_gy_czyb where fds_czybm = ?")
                                : QStringLiteral("select fds_dqph, fds_jsph from tb_gy_bmb where fds_bmbm = ?");
    const QString write = person ? QStringLiteral("update tb_gy_czyb set fds_dqph = ?, fds_jsph = ? where fds_czybm = ?")
                                 : QStringLiteral("update tb_gy_bmb set fds_dqph = ?, fds_jsph = ? where fds_bmbm = ?");
    Transaction &t = sqlca();
    // Active already (here or elsewhere): said before anything is asked; the transaction checks again.
    const QVariant flag = t.selectValue(QStringLiteral("select coalesce(fdb_qybs, 0) from tb_cw_sjglb where fds_lybm = ?"), {code});
    if (t.SQLCode == 0 && flag.toString().trimmed() != QLatin1String("0")) {
        ui::messageBox(gs_ts, QStringLiteral("该收据本已经启用！"));
        return;
    }
    // Nothing is skipped silently: the book in use that still has numbers is given up on Yes only.
    QVariantList pair;
    if (t.selectInto(read, {m_holder}, pair) == 0) {
        const QString current = pair.value(0).toString().trimmed(), last = pair.value(1).toString().trimmed();
        if (!current.isEmpty() && !last.isEmpty() && notAfter(current, last)
            && ui::messageBox(gs_ts,
                              QStringLiteral("当前收据本尚有未用号码") + current + QStringLiteral("至") + last
                                  + QStringLiteral("，启用后不再使用，是否继续？"),
                              ui::Icon::Question, ui::Buttons::YesNo, 2)
                   != 1)
            return;
    }
    const QDateTime today = f_getsysdate();
    bool already = false;
    const int rc = saveRetrying(t, [&] {
        already = false;
        if (t.execute(QStringLiteral("update tb_cw_sjglb set fdb_qybs = 1, fdd_qysj = ? where fds_lybm = ? and coalesce(fdb_qybs, 0) = 0"),
                      {today, code})
            != 0)
            return false;
        if (t.SQLNRows != 1) {
            already = true;
            return false;
        }
        return t.execute(write, {start, end, m_holder}) == 0 && t.SQLNRows == 1;
    });
    if (rc == 0) {
        ds->setItem(row, QStringLiteral("fdb_qybs"), 1);
        ds->setItem(row, QStringLiteral("fdd_qysj"), today);
        ds->resetUpdate();
        return;
    }
    ui::messageBox(gs_ts, already ? QStringLiteral("该收据本已经启用！") : QStringLiteral("启用失败！"));
}

VQ_REGISTER_WINDOW(w_cw_sjsz);

} // namespace vq
