// The room picker of a lease ("租赁--选房"): the vacant rooms of the projects the operator may
// see. "确定(&Y)" or a double-click answers the room's code; "关闭(&C)" the empty text.
#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class w_xs_xsdj_xf : public ui::Window {
public:
    w_xs_xsdj_xf() : ui::Window(QStringLiteral("w_xs_xsdj_xf"), ui::WindowType::Response)
    {
        setTitle(QStringLiteral("租赁--选房"));
        setSize(2300, 1400);
        setFixedSize(size());
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(37, 32, 2217, 1150);
        dw_1->setDataObject(QStringLiteral("d_xs_xsdj_xf"));
        dw_1->setTransObject(&sqlca());
        auto *cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
        cb_1->setPosition(1440, 1220, 402, 84);
        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(1852, 1220, 402, 84);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] {
            f_center(this);
            const BoundCondition projects = oneOf(sqlca().dbms(), QStringLiteral("tb_zl_fczlb.fds_xmbm"), sqxmCodes(gs_sqxm));
            f_setwhere(dw_1, projects.sql, projects.values);
        });
        dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
            dw_1->selectRow(0, false);
            dw_1->selectRow(a.value(0).toInt(), true);
        });
        const auto choose = [this] {
            const int row = dw_1->getRow();
            if (row > 0)
                closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_fcbm")).trimmed());
        };
        cb_1->on(QStringLiteral("clicked"), choose);
        dw_1->on(QStringLiteral("doubleclicked"), [choose](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                choose();
        });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

    ui::DwControl *dw_1 = nullptr;
};

VQ_REGISTER_WINDOW(w_xs_xsdj_xf);

} // namespace vq
