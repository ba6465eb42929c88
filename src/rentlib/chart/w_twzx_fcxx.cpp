// "图文咨询---房产信息浏览": one room's register record, read-only, with its project, building,
// property type and dictionary entries shown by name.

#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace {

class w_twzx_fcxx : public ui::wroot_sheet {
public:
    w_twzx_fcxx() : ui::wroot_sheet(QStringLiteral("w_twzx_fcxx"), ui::WindowType::Response)
    {
        setMenuClassName(QString());
        setTitle(QStringLiteral("图文咨询---房产信息浏览"));
        setSize(3000, 1360);
        setFixedSize(size());
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setFrameStyle(QFrame::NoFrame);
        dw_1->setPosition(40, 50, 2620, 1200);
        dw_1->setDataObject(QStringLiteral("d_twzx_fcxx"));
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
        cb_1->setPosition(2700, 40, 270, 100);
        gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
        gb_1->setPosition(20, 10, 2660, 1270);
        gb_1->lower();
        setUpLists();

        on(QStringLiteral("open"), [this] {
            dw_1->setTransObject(&sqlca());
            f_setwhere(dw_1, QStringLiteral("fds_fcbm = ?"), {message().StringParm});
        });
        cb_1->on(QStringLiteral("clicked"), [this] { close(); });
    }

    ui::DwControl *dw_1;
    ui::CommandButton *cb_1;
    ui::GroupBox *gb_1;

private:
    void setUpLists()
    {
        dw::DataStore *rows = dw_1->dataStore();
        dw::DataStore *lo_dwc = nullptr;
        if (rows->getChild(QStringLiteral("fds_wylx"), lo_dwc) == 1 && lo_dwc) {
            lo_dwc->setTransObject(&sqlca());
            gf_setwhere(lo_dwc, QStringLiteral("fdb_scbs=0"));
            if (lo_dwc->rowCount() <= 0)
                lo_dwc->insertRow(0);
        }
        const std::pair<const char *, const char *> classes[] = {
            {"fds_fcjg", "002"}, {"fds_fjcx", "005"}, {"fds_fjjg", "022"}, {"fds_qslx", "023"}, {"fds_txmc", "001"}};
        for (const auto &[column, code] : classes) {
            lo_dwc = nullptr;
            if (rows->getChild(QString::fromLatin1(column), lo_dwc) != 1 || !lo_dwc)
                continue;
            lo_dwc->setTransObject(&sqlca());
            lo_dwc->retrieve({QString::fromLatin1(code)});
            if (lo_dwc->rowCount() <= 0) {
                lo_dwc->insertRow(0);
                lo_dwc->setItem(1, QStringLiteral("fds_sjmc"), QStringLiteral(""));
            }
        }
        dw_1->insertRow(0);
        dw_1->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
    }
};

} // namespace

VQ_REGISTER_WINDOW(w_twzx_fcxx);

} // namespace vq
