// "房产资料": the room viewer the room tree opens, read-only, on one kind of record of one room:
// its property form, its owners, its current occupants or its leases, with the customer panel
// beside the owner and lease forms. Opened with a gstru_cs: s[1] the room code, s[2] the kind
// ("fczl", "yzzl", "zhzl", "zlzl"); writes nothing and answers nothing.
#include "fun/conditions/f_setwhere.h"

#include "main/kit/save_question.h"
#include "reclib/customers/uo_khlx_all.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class w_zl_fjzz : public ui::Window {
    Q_OBJECT
public:
    w_zl_fjzz() : ui::Window(QStringLiteral("w_zl_fjzz"), ui::WindowType::Response)
    {
        declarePicker(this, "the room chosen is handed back to the opener");
        setTitle(QStringLiteral("房产资料"));
        setFont(QFont(QStringLiteral("宋体"), 9));
        setSize(2501, 2140);
        setFixedSize(size());

        tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
        tab_1->setPosition(55, 40, 2354, 1804);
        tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
        tabpage_1->setText(QStringLiteral("房产资料"));
        tabpage_1->setPictureName(QStringLiteral("StyleLibraryList5!"));
        tab_1->openTab(tabpage_1);
        dw_1 = new ui::DwControl(tabpage_1);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(91, 44, 2181, 1596);
        dw_1->setFrameShape(QFrame::NoFrame);
        dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_1->setDataObject(QStringLiteral("d_zl_fcwh"));
        id_dw = dw_1;
        uo_1 = new uo_khlx_all(this);
        uo_1->setObjectName(QStringLiteral("uo_1"));
        uo_1->setPosition(201, 484, 2213, 660);
        uo_1->raise();
        uo_1->hide();
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭[&C]"));
        cb_1->setPosition(1915, 1904, 402, 84);

        cb_1->on(QStringLiteral("clicked"), [this] { close(); });
        on(QStringLiteral("open"), [this] { open(); });
    }

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::DwControl *dw_1;
    uo_khlx_all *uo_1;
    ui::CommandButton *cb_1;
    ui::DwControl *id_dw;

private:
    void open()
    {
        const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
        id_dw->setRedraw(false);
        const QString room = cs.s.value(1);
        const QString kind = cs.s.size() >= 2 ? cs.s.value(2) : QString();
        if (kind == u"fczl") {
            page(QStringLiteral("房产资料"), QStringLiteral("d_zl_fcwh"), 91, 45);
            wf_fczl();
            f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {room});
        } else if (kind == u"yzzl") {
            uo_1->show();
            page(QStringLiteral("业主资料"), QStringLiteral("d_zl_rzdj"), 82, 208);
            uo_1->setUnitPosition(201, 485);
            f_setwhere(dw_1, QStringLiteral("fds_fcbm = ? and fds_rzlx = '0' and fdb_scbs = 0"), {room});
            if (dw_1->rowCount() > 0)
                uo_1->ue_retrieve(dw_1->getItemString(1, QStringLiteral("fds_khbm")));
        } else if (kind == u"zhzl") {
            page(QStringLiteral("住户资料"), QStringLiteral("d_zl_yzcx_zh_jt"), 73, 59);
            dw_1->setFrameShape(QFrame::Box);
            dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            f_setwhere(dw_1, QStringLiteral(" tb_zl_khdab.fdb_scbs = 0 and tb_zl_rzdjb.fdb_scbs = 0 and tb_zl_rzdjb.fds_fcbm = ? "
                                             "and tb_zl_rzdjb.fdb_zhbs = 1"),
                       {room});
        } else if (kind == u"zlzl") {
            uo_1->show();
            page(QStringLiteral("租赁资料"), QStringLiteral("d_zl_zldj"), 78, 208);
            uo_1->setUnitPosition(183, 912);
            f_setwhere(dw_1, QStringLiteral("fds_fcbm = ? and fdb_scbs = 0"), {room});
            if (dw_1->rowCount() > 0)
                leaseCaptions(room);
        }
        dw_1->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
        id_dw->setRedraw(true);
    }

    void page(const QString &caption, const QString &object, int x, int y)
    {
        tabpage_1->setText(caption);
        dw_1->setDataObject(object);
        dw_1->setTransObject(&sqlca());
        dw_1->setUnitPosition(x, y);
    }

    // Room number and areas of the leased room beside the lease, then its tenant in the panel.
    void leaseCaptions(const QString &room)
    {
        QVariantList r;
        sqlca().selectInto(QStringLiteral("select fdn_jzmj, fdn_tnmj, fds_fjh from tb_zl_fczlb where fds_fcbm = ? and fdb_scbs = 0"),
                           {room}, r);
        const auto area = [](const QVariant &v) { return Decimal::fromVariant(v).value_or(Decimal(0)).toString(3); };
        dw_1->setObjectProperty(QStringLiteral("t_fjh"), QStringLiteral("text"), r.value(2).toString().trimmed());
        dw_1->setObjectProperty(QStringLiteral("t_jzmj"), QStringLiteral("text"), area(r.value(0)));
        dw_1->setObjectProperty(QStringLiteral("t_tnmj"), QStringLiteral("text"), area(r.value(1)));
        uo_1->ue_retrieve(dw_1->getItemString(1, QStringLiteral("fds_khbm")));
    }

    // The property form's drop-downs: live property types and the dictionary lists of five columns,
    // none left empty, so the form does not retrieve them again.
    void wf_fczl()
    {
        dw::DataStore *child = nullptr;
        if (dw_1->dataStore()->getChild(QStringLiteral("fds_wylx"), child) == 1) {
            child->setTransObject(&sqlca());
            gf_setwhere(child, QStringLiteral("fdb_scbs=0"));
            if (child->rowCount() == 0)
                child->insertRow(0);
        }
        const std::pair<const char *, const char *> lists[] = {
            {"fds_fcjg", "002"}, {"fds_fjcx", "005"}, {"fds_fjjg", "022"}, {"fds_qslx", "023"}, {"fds_txmc", "001"}};
        for (const auto &[column, type] : lists) {
            if (dw_1->dataStore()->getChild(QString::fromLatin1(column), child) != 1)
                continue;
            child->setTransObject(&sqlca());
            child->retrieve({QString::fromLatin1(type)});
            if (child->rowCount() == 0)
                child->setItem(child->insertRow(0), QStringLiteral("fds_sjmc"), QString());
        }
    }
};

VQ_REGISTER_WINDOW(w_zl_fjzz);

} // namespace vq

#include "w_zl_fjzz.moc"
