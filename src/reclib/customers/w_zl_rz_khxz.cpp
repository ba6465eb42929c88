// The customer picker of a lease's tenant ("入伙客户选择"): the live customers holding a live
// registration, narrowed by a name typed into its search field. OK answers the customer code,
// cancel the empty text.
#include "fun/conditions/conditions.h"

#include "main/kit/save_question.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class w_zl_rz_khxz : public ui::Window {
public:
    w_zl_rz_khxz() : ui::Window(QStringLiteral("w_zl_rz_khxz"), ui::WindowType::Response)
    {
        declarePicker(this, "the customer chosen is handed back to the opener");
        setTitle(QStringLiteral("入伙客户选择"));
        setSize(1800, 1400);
        setFixedSize(size());
        auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("客户名称"));
        st_1->setPosition(37, 40, 230, 60);
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(280, 28, 800, 80);
        auto *cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("查找(&F)"));
        cb_3->setPosition(1100, 28, 360, 84);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(37, 140, 1723, 1040);
        dw_1->setDataObject(QStringLiteral("d_zl_rz_khxz"));
        dw_1->setTransObject(&sqlca());
        auto *cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(948, 1220, 402, 84);
        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
        cb_2->setPosition(1358, 1220, 402, 84);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] {
            f_center(this);
            dw_1->retrieve();
        });
        dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
            dw_1->selectRow(0, false);
            dw_1->selectRow(a.value(0).toInt(), true);
        });
        cb_3->on(QStringLiteral("clicked"), [this] {
            // The name typed is a bound pattern: "%" and "_" keep their meaning, nothing else does.
            const QString typed = sle_1->text().trimmed();
            if (typed.isEmpty()) {
                dw_1->retrieve();
                return;
            }
            const BoundCondition c = containsPattern(QStringLiteral("tb_zl_khdab.fds_khmc"), typed);
            f_setwhere(dw_1, c.sql, c.values);
        });
        cb_1->on(QStringLiteral("clicked"), [this] {
            const int row = dw_1->getRow();
            if (row < 1) {
                ui::messageBox(gs_ts, QStringLiteral("请选择客户...!"), ui::Icon::Information);
                return;
            }
            closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_khbm")).trimmed());
        });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

private:
    ui::SingleLineEdit *sle_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
};

VQ_REGISTER_WINDOW(w_zl_rz_khxz);

} // namespace vq
