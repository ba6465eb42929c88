#include "reclib/movein/w_zl_khqc_lr.h"

#include "fun/amounts/uo_cwcal.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/move_out_holds.h"
#include "fun/transactions/numbering.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

void markCurrentOnClick(ui::DwControl *dw)
{
    dw->on(QStringLiteral("clicked"), [dw](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw->setRow(row);
        return 0;
    });
}

} // namespace

w_zl_khqc_lr::w_zl_khqc_lr() : ui::wroot_response(QStringLiteral("w_zl_khqc_lr"))
{
    setTitle(QStringLiteral("客户迁出录入"));
    setSize(3200, 1700);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("客户迁出"));
    gb_1->setPosition(27, 12, 3130, 340);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_khqc"));
    dw_1->setGeometry(ui::units::toPixels(46, 80, 3090, 250));
    dw_1->raise();
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(2290, 1480, 402, 100);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(27, 370, 3130, 1080);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("抄表记录"));
    dw_4 = new uo_datawindow(tabpage_1, QStringLiteral("dw_4"));
    dw_4->setPosition(10, 10, 3090, 940);
    dw_4->setDataObject(QStringLiteral("d_cw_cbjlb_khqc"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("押金浏览"));
    dw_3 = new uo_datawindow(tabpage_2, QStringLiteral("dw_3"));
    dw_3->setPosition(10, 10, 3090, 940);
    dw_3->setDataObject(QStringLiteral("tb_zl_khqc_yj"));
    dw_3->setReadOnly(true);
    tabpage_3 = new ui::UserObject(tab_1, QStringLiteral("tabpage_3"));
    tabpage_3->setText(QStringLiteral("预 交 款"));
    dw_2 = new uo_datawindow(tabpage_3, QStringLiteral("dw_2"));
    dw_2->setPosition(10, 10, 3090, 940);
    dw_2->setDataObject(QStringLiteral("d_qc_yjhzb"));
    for (ui::UserObject *page : {tabpage_1, tabpage_2, tabpage_3})
        tab_1->openTab(page);
    tab_1->setPageVisible(tabpage_2, false);
    tab_1->setPageVisible(tabpage_3, false);
    tab_1->selectTab(1);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2740, 1480, 402, 100);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, tab_1);
    setTabOrder(tab_1, cb_2);

    // A value the form refuses is dropped without a word and the cursor may move on.
    dw_1->on(QStringLiteral("itemerror"), [] { return 3; });
    // Letters in a reading are refused without a word; the cell keeps them and the keyboard.
    dw_4->replace(QStringLiteral("itemerror"), [] { return 1; });
    markCurrentOnClick(dw_2);
    markCurrentOnClick(dw_3);
    dw_4->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row <= 0)
            return 0;
        dw_4->setRow(row);
        dw_4->setFocus();
        const QString object = a.value(3).toString();
        if (!object.isEmpty() && dw_4->dataStore()->describe(object + QStringLiteral(".width")).toInt() > 0)
            dw_4->setColumn(object);
        return 0;
    });
    dw_4->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return readingChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        buildReadings(a.value(0).toInt());
        // The date is proposed as the server's today, set before the form's first row becomes
        // current so that its editor opens with it.
        dw_1->setItem(1, QStringLiteral("fdd_qcrq"), m_today);
    });
    dw_3->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { defaultRefunds(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        if (a.value(0).toInt() > 0)
            tab_1->setPageVisible(tabpage_3, true);
    });

    // A refused write is told once the save has given up.
    dw_4->on(QStringLiteral("dberror"), [] { return 1; });
    on(QStringLiteral("open"), [this] { open(); });
    // The move-out is its opener's new record: the move-out page's 增加记录, under that right.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::openerOperation("03"),
                       .answer = QStringLiteral("确定")});
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

w_zl_khqc_lr::~w_zl_khqc_lr() = default;

QString w_zl_khqc_lr::account(const QString &khbm) const
{
    // The live account, as the move-out page reads it.
    const QVariant zhbm =
        sqlca().selectValue(QStringLiteral("select fds_zhbm from tb_zl_khzhb where fds_khbm = ? and fdb_scbs = 0"), {khbm});
    return zhbm.isNull() ? QString() : zhbm.toString().trimmed();
}

void w_zl_khqc_lr::open()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    f_center(this);
    // A customer who moved out of the room before and came back has a history row there too:
    // the live registration is the one that ends.
    const QString djbh = sqlca()
                             .selectValue(QStringLiteral("select fds_djbh from tb_zl_rzdjb where fds_khbm = ? and fds_fcbm = ? "
                                                         "order by fdb_scbs, fds_djbh desc"),
                                          {is_cs.s.value(1), is_cs.s.value(2)})
                             .toString();
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_2),
                              static_cast<ui::DwControl *>(dw_3), static_cast<ui::DwControl *>(dw_4)})
        dw->setTransObject(&sqlca());
    // The reading list is never retrieved: its meter names are read for it.
    f_dddwretrieve(dw_4, QStringLiteral("fds_ejfybm"));
    m_account = account(is_cs.s.value(1));
    const QString &zhbm = m_account;
    m_today = f_getsysdate();
    const auto childOf = [](ui::DwControl *dw, const char *column) {
        dw::DataStore *child = nullptr;
        if (dw->dataStore()->getChild(QString::fromLatin1(column), child) != 1 || !child)
            return static_cast<dw::DataStore *>(nullptr);
        child->setTransObject(&sqlca());
        return child;
    };
    // The form and the prepayments show one customer, room and account, which cannot be changed
    // here: their drop-downs hold those alone, not every customer and room of the estate. The
    // customer's accounts are read once for both, as are the fee items' names for both lists.
    dw::DataStore *customer = childOf(dw_1, "fds_khbm");
    if (customer)
        gf_setwhere(customer, QStringLiteral("fds_khbm = ?"), {is_cs.s.value(1)});
    if (dw::DataStore *room = childOf(dw_1, "fds_fcbm"))
        gf_setwhere(room, QStringLiteral("fds_fcbm = ?"), {is_cs.s.value(2)});
    if (dw::DataStore *accounts = childOf(dw_2, "fds_zhbm")) {
        // Without rows to share the list is read for itself, narrowed: left empty, the prepayments'
        // retrieve would read it whole.
        if (customer && customer->rowCount() > 0)
            customer->shareData(accounts);
        else
            gf_setwhere(accounts, QStringLiteral("fds_khbm = ?"), {is_cs.s.value(1)});
    }
    if (dw::DataStore *items = childOf(dw_3, "fds_ejfybm")) {
        items->retrieve();
        if (dw::DataStore *same = childOf(dw_2, "fds_ejfybm"))
            items->shareData(same);
    }
    f_setwhere(dw_1, QStringLiteral("fds_djbh = ?"), {djbh});
    const QString lease = is_cs.s.value(3).trimmed();
    if (!lease.isEmpty()
        && f_setwhere(dw_3, QStringLiteral("fds_zlbm = ? and fds_zhbm = ? and fds_ejfybm in "
                                           "(select fds_ejfybm from tb_zl_ejfyb where fds_yjfybm = '001003')"),
                      {lease, zhbm})
               > 0)
        tab_1->setPageVisible(tabpage_2, true);
    f_setwhere(dw_2, QStringLiteral("fds_fcbm = ? and fds_zhbm = ? and fdn_ysje > 0"), {is_cs.s.value(2), zhbm});
    dw_1->setRow(1);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fdd_qcrq"));
}

void w_zl_khqc_lr::defaultRefunds(int rows)
{
    dw::DataStore *ds = dw_3->dataStore();
    for (int r = 1; rows > 0 && r <= ds->rowCount(); ++r)
        if (ds->getItemString(r, QStringLiteral("fds_kkbm")).trimmed().isEmpty()
            && ds->getItemString(r, QStringLiteral("fds_ytbm")).trimmed().isEmpty())
            ds->setItem(r, QStringLiteral("fdn_ytje"), ds->getItem(r, QStringLiteral("fdn_yfje")));
}

void w_zl_khqc_lr::refuse(const QString &column, const QString &text)
{
    ui::messageBox(gs_ts, text);
    dw_1->setFocus();
    dw_1->setColumn(column);
}

bool w_zl_khqc_lr::save()
{
    if (dw_1->acceptText() != 1 || !f_check_required(dw_1))
        return false;
    // The readings are stamped with the server's day: without it nothing is saved.
    const QDateTime today = f_getsysdate();
    if (!today.isValid()) {
        ui::messageBox(gs_ts, QStringLiteral("无法读取服务器日期，不能保存！"));
        return false;
    }
    const QDateTime date = dw_1->getItemDateTime(1, QStringLiteral("fdd_qcrq"));
    if (dw_1->isItemNull(1, QStringLiteral("fdd_qcrq")) || !date.isValid()
        || date.toString(QStringLiteral("yyyy-MM-dd")) <= QLatin1String("1900-01-01")) {
        refuse(QStringLiteral("fdd_qcrq"), QStringLiteral("请输入迁出日期"));
        return false;
    }
    const QString reason = dw_1->getItemString(1, QStringLiteral("fds_qcyy"));
    if (dw_1->isItemNull(1, QStringLiteral("fds_qcyy")) || reason.isEmpty()) {
        refuse(QStringLiteral("fds_qcyy"), QStringLiteral("请输入迁出原因"));
        return false;
    }
    dw_1->setItem(1, QStringLiteral("fdb_scbs"), 1);
    dw::DataStore *readings = dw_4->dataStore();
    if (readings->rowCount() > 0) {
        dw_4->acceptText();
        for (int r = 1; r <= readings->rowCount(); ++r)
            if (readings->getItemNumber(r, QStringLiteral("fdn_byds")) < readings->getItemNumber(r, QStringLiteral("fdn_syds"))) {
                ui::messageBox(gs_ts, QStringLiteral("本月读数不能小于上月读数!"));
                dw_4->setFocus();
                dw_4->setRow(r);
                dw_4->scrollToRow(r);
                dw_4->setColumn(QStringLiteral("fdn_byds"));
                return false;
            }
        if (!priceUntouched())
            return false;
    }
    const QString djbh = dw_1->getItemString(1, QStringLiteral("fds_djbh")).trimmed();
    QString zhbm;   // the live account, as the holds read it inside the save
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    const char *failure = "保存数据失败...!1";
    QString hold;
    // One transaction: the registration ends only while still live (another workstation's move-out
    // of it stores nothing here), and the readings are stored effective with their receivables.
    // What kept the move-out from opening is asked again here: a prepayment or deposit taken at
    // another desk since the dialog opened keeps the customer in.
    const int rc = saveRetrying(t, [&] {
        failure = "保存数据失败...!1";
        hold = move_out_hold(is_cs.s.value(1), is_cs.s.value(2), &zhbm);
        if (!hold.isEmpty())
            return false;
        if (t.execute(QStringLiteral("update tb_zl_rzdjb set fdd_qcrq = ?, fds_qcyy = ?, fdb_scbs = 1 "
                                     "where fds_djbh = ? and fdb_scbs = 0"),
                      {date, reason, djbh})
            != 0)
            return false;
        if (t.SQLNRows != 1) {
            t.SQLCode = -1;
            return false;
        }
        failure = "保存数据失败...!2";
        const int n = readings->rowCount();
        if (n == 0) {
            failure = "保存数据失败...!1";
            return true;
        }
        // The codes carry the day the readings are stamped with, read once for the save.
        const QVector<QVariantList> rows = t.callProcedure(QStringLiteral("usp_cbjlb_codes"), {n, today.date()});
        if (rows.size() == 1 && rows.first().value(0).isNull())
            usedUp.message = rows.first().value(1).toString();
        if (t.SQLCode != 0 || rows.size() != n || usedUp)
            return false;
        QVariantList effective{today};
        for (int r = 1; r <= n; ++r) {
            const QString code = rows.at(r - 1).value(0).toString();
            readings->setItem(r, QStringLiteral("fds_cbbm"), code);
            readings->setItem(r, QStringLiteral("fds_zhbm"), zhbm);
            readings->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            readings->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            readings->setItem(r, QStringLiteral("fdb_sxbs"), 0);
            readings->setItem(r, QStringLiteral("fdd_srsj"), today);
            effective << code;
        }
        if (readings->update(true, false) != 1)
            return false;
        const QVector<QVariantList> told = t.callProcedure(QStringLiteral("usp_cbjlb_effective"), effective);
        // A row without a code is what to tell: a sequence used up, or a fee item or room gone.
        if (told.size() == 1 && told.first().value(0).isNull())
            usedUp.message = told.first().value(1).toString();
        if (t.SQLCode != 0 || usedUp)
            return false;
        // A refusal the server keeps for the commit is the move-out's as a whole.
        failure = "保存数据失败...!1";
        return true;
    });
    if (rc != 0) {
        if (!usedUp.tell())
            ui::messageBox(gs_ts, hold.isEmpty() ? QString::fromUtf8(failure) : hold);
        return false;
    }
    dw_1->dataStore()->resetUpdate();
    readings->resetUpdate();
    ui::beep();
    return true;
}

VQ_REGISTER_WINDOW(w_zl_khqc_lr);

} // namespace vq
