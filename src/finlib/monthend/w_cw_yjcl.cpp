#include "finlib/monthend/w_cw_yjcl.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "runtime/core/DateTime.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "syslib/operators/uo_xmxz.h"

namespace vq {

namespace {

const QString kRight = QStringLiteral("02_11_01");

} // namespace

w_cw_yjcl::w_cw_yjcl() : ui::wroot_sheet(QStringLiteral("w_cw_yjcl"))
{
    setTitle(QStringLiteral("月结处理"));
    typedWorkOptOut(this, "the month typed is the closing's own input, written by 月结 at once: nothing waits for a save");
    setSize(2260, 1560);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("宋体"), 9));

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QString());
    gb_1->setPosition(30, 170, 2190, 840);
    auto dataWindow = [this](const char *name, const char *object, int x, int y, int width, int height) {
        auto *dw = new ui::DwControl(this);
        dw->setObjectName(QString::fromLatin1(name));
        dw->setDataObject(QString::fromLatin1(object));
        dw->setPosition(x, y, width, height);
        dw->setTransObject(&sqlca());
        dw->insertRow(0);
        return dw;
    };
    dw_1 = dataWindow("dw_1", "d_cw_yjb", 70, 220, 2110, 130);
    dw_2 = dataWindow("dw_2", "d_cw_yjcx", 70, 390, 2110, 580);
    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("说明"));
    gb_2->setPosition(30, 1030, 2190, 300);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("    月结处理每月只能进行一次，处理结束后发生数据将计入新的月份，"));
    st_2->setPosition(80, 1100, 2100, 60);
    st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("月结操作时一定将本月数据处理完毕再进行该项处理、否则数据将无法进行"));
    st_3->setPosition(80, 1170, 2100, 60);
    st_4 = new ui::StaticText(this, QStringLiteral("st_4"), QStringLiteral("补录，初次使用请输入开始使用的月份。"));
    st_4->setPosition(80, 1240, 2100, 60);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("月结"));
    cb_1->setPosition(1480, 1380, 320, 96);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1860, 1380, 320, 96);

    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row > 0 && a.value(1).toString() == QLatin1String("fdd_yf")) {
            const QString text = a.value(2).toString();
            const QString month = text.left(4) + text.mid(5, 2);
            dw_1->setItem(row, QStringLiteral("fds_yf"), month);
            // The summary beside the month is the month's own.
            if (m_stored && uo_1)
                dw_2->retrieve({month, uo_1->is_fds_xmbm});
        }
        return 0;
    });
    cb_1->on(QStringLiteral("clicked"), [this] { closeMonth(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });

    // Made last: it picks its first project at once, before it is uo_1, and the load needs both
    // DataWindows. The code it raises the event with is the one it holds in is_fds_xmbm.
    uo_1 = new uo_xmxz(this, [this](const QString &as_xmbm) { load(as_xmbm); });
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->setPosition(40, 20, 946, 152);
}

void w_cw_yjcl::load(const QString &project)
{
    Transaction &t = sqlca();
    il_right = t.selectValue(QStringLiteral("select count(*) from user_power where user_id = ? and gn_mk_id = ?"),
                             {gs_czybm, kRight})
                   .toInt();
    f_setwhere(dw_1, QStringLiteral("fds_xmbm = ?"), {project});
    dw::DataStore *ds = dw_1->dataStore();
    m_stored = ds->rowCount() > 0;
    if (!m_stored) {
        m_storedMonth.clear();
        m_storedAt = QDateTime();
        const int row = dw_1->insertRow(0);
        const QDateTime today = f_getsysdate();
        ds->setItem(row, QStringLiteral("fds_xmbm"), project);
        ds->setItem(row, QStringLiteral("fdd_yf"), today);
        ds->setItem(row, QStringLiteral("fds_yf"), today.toString(QStringLiteral("yyyyMM")));
        ds->setItem(row, QStringLiteral("fdd_yjrq"), get_datetime());
        ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_2->retrieve({QStringLiteral("000000"), project});
    } else {
        m_storedMonth = ds->getItemString(1, QStringLiteral("fds_yf")).trimmed();
        m_storedAt = ds->getItemDateTime(1, QStringLiteral("fdd_yjrq"));
        dw_2->retrieve({m_storedMonth, project});
    }
    // At every load, the initial closing's too: only the right makes the month typeable.
    dw_1->modify(il_right >= 1 ? QStringLiteral("fdd_yf.protect = 0 fdd_yf.background.color = '16777215'")
                               : QStringLiteral("fdd_yf.protect = 1 fdd_yf.background.color = '12632256'"));
}

void w_cw_yjcl::closeMonth()
{
    if (ui::messageBox(gs_ts, QStringLiteral("你是否将决定进行月结处理？"), ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return;
    if (dw_1->acceptText() != 1)
        return;
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->rowCount() < 1)
        return;
    const QDate shown = ds->getItemDateTime(1, QStringLiteral("fdd_yf")).date();
    const QString project = uo_1->is_fds_xmbm;
    Transaction &t = sqlca();
    // The row is read again, locked on PostgreSQL, where it is written: a closing since the load
    // (or a first row another workstation made) is no longer the row this closing advances.
    const QString reread = t.dbms() == Dbms::PostgreSQL
        ? QStringLiteral("select fds_yf, fdd_yjrq from tb_cw_yjb where fds_xmbm = ? for update")
        : QStringLiteral("select fds_yf, fdd_yjrq from tb_cw_yjb where fds_xmbm = ?");
    bool taken = false;
    QString ahead;   // the server's month, when the shown month is later
    const int rc = saveRetrying(t, [&] {
        taken = false;
        ahead.clear();
        QVariantList stored;
        const int found = t.selectInto(reread, {project}, stored);
        if (found == -1)
            return false;
        const bool exists = found == 0;
        if (exists != m_stored
            || (exists && (stored.value(0).toString().trimmed() != m_storedMonth || dateTimeOf(stored.value(1)) != m_storedAt))) {
            taken = true;
            return false;
        }
        if (!shown.isValid())
            return false;
        const QDateTime now = t.serverNow();
        if (!now.isValid())
            return false;
        // A month not begun yet is never closed (nor opened): what is booked to it would be booked ahead.
        if (QDate(shown.year(), shown.month(), 1) > QDate(now.date().year(), now.date().month(), 1)) {
            ahead = now.toString(QStringLiteral("yyyy-MM"));
            return false;
        }
        if (exists) {
            const QDate next = QDate(shown.year(), shown.month(), 1).addMonths(1);
            ds->setItem(1, QStringLiteral("fdd_yf"), QDateTime(next, QTime(0, 0)));
            ds->setItem(1, QStringLiteral("fds_yf"), next.toString(QStringLiteral("yyyyMM")));
            ds->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
            ds->setItem(1, QStringLiteral("fdd_yjrq"), now);
        }
        return ds->update(true, false) == 1;
    });
    if (rc == 0) {
        ds->resetUpdate();
        ui::messageBox(gs_ts, QStringLiteral("月结处理成功！"));
    } else {
        ui::messageBox(gs_ts, !ahead.isEmpty() ? QStringLiteral("月结月份%1晚于当前日期的月份%2，不能月结！")
                                                     .arg(shown.toString(QStringLiteral("yyyy-MM")), ahead)
                              : taken ? QStringLiteral("该管理区域已由其它工作站月结，请重新选择！")
                                      : QStringLiteral("月结处理失败！"),
                       ahead.isEmpty() ? ui::Icon::Information : ui::Icon::StopSign);
    }
    // Success shows the new month; a refusal or a failure the row as it is stored.
    uo_1->trigger(QStringLiteral("ue_editchanged"), {project});
}

VQ_REGISTER_WINDOW(w_cw_yjcl);

} // namespace vq
