// "租赁合同": the live leases of one room, read-only, in the order of their codes, with the customer
// of the lease on show beneath.

#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QFont>

namespace vq {

namespace {

class w_twzx_zlxx : public ui::wroot_sheet {
public:
    w_twzx_zlxx() : ui::wroot_sheet(QStringLiteral("w_twzx_zlxx"), ui::WindowType::Response)
    {
        setMenuClassName(QString());
        setTitle(QStringLiteral("租赁合同"));
        setSize(3110, 1460);
        setFixedSize(size());

        dw_1 = form("dw_1", "d_cz_zldj");
        // One lease tall, so the lease on show is always a whole one, and the row moved to is the row shown.
        dw_1->setPosition(100, 136, 2930, 580);
        st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("租赁合同"));
        st_2->setPosition(1360, 60, 389, 76);
        QFont heading(QStringLiteral("楷体_GB2312"), 14);
        heading.setBold(true);
        st_2->setFont(heading);
        st_2->setAlignment(Qt::AlignCenter);
        st_3 = new ui::StaticText(this, QStringLiteral("st_3"));
        st_3->setPosition(1315, 140, 480, 8);
        st_3->setFrameStyle(QFrame::Box | QFrame::Plain);
        dw_2 = form("dw_2", "d_cz_khda");
        dw_2->setPosition(136, 716, 2800, 496);
        st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
        st_1->setPosition(40, 30, 3030, 1244);
        st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
        st_1->lower();
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
        cb_1->setPosition(2700, 1300, 350, 100);

        // Several leases show in the order of their codes, not as the server happens to return them.
        dw_1->setSort(QStringLiteral("fds_zlbm A"));

        on(QStringLiteral("open"), [this] {
            dw_1->setTransObject(&sqlca());
            dw_2->setTransObject(&sqlca());
            f_setwhere(dw_1, QStringLiteral("fds_fcbm = ? and fdb_scbs = 0"), {message().StringParm});
        });
        dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
            m_customer = QVariant();
            if (a.value(0).toInt() > 0)
                showCustomerOf(1);
        });
        // The customer shown is the one of the lease on show, whichever lease the operator moves to.
        dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { showCustomerOf(a.value(0).toInt()); });
        dw_1->on(QStringLiteral("scrollvertical"), [this] { showCustomerOf(dw_1->firstVisibleRow()); });
        cb_1->on(QStringLiteral("clicked"), [this] { close(); });
    }

    ui::DwControl *dw_1;
    ui::StaticText *st_2;
    ui::StaticText *st_3;
    ui::DwControl *dw_2;
    ui::StaticText *st_1;
    ui::CommandButton *cb_1;

private:
    ui::DwControl *form(const char *name, const char *object)
    {
        auto *dw = new ui::DwControl(this);
        dw->setObjectName(QString::fromLatin1(name));
        dw->setFrameShape(QFrame::NoFrame);
        dw->setDataObject(QString::fromLatin1(object));
        dw->setTransObject(&sqlca());
        dw->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
        dw->insertRow(0);
        return dw;
    }

    void showCustomerOf(int row)
    {
        if (row < 1 || row > dw_1->rowCount())
            return;
        const QVariant code = dw_1->getItem(row, QStringLiteral("fds_khbm"));
        if (m_customer.isValid() && code == m_customer)
            return;
        m_customer = code.isNull() ? QVariant(QString()) : code;
        f_setwhere(dw_2, QStringLiteral("fds_khbm = ?"), {code});
    }

    QVariant m_customer;   // the customer code dw_2 was last retrieved for; invalid before any
};

} // namespace

VQ_REGISTER_WINDOW(w_twzx_zlxx);

} // namespace vq
