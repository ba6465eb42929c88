// The lease chooser ("租赁登记"): every live lease by room, customer, contract number and date.
// "查找(&F)" keeps the leases whose three texts contain what is typed; "确定(&O)" or a double-click
// answers the lease code, "关闭(&C)" the empty text.
#include "fun/conditions/conditions.h"

#include "main/kit/save_question.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

class w_cz_zlhtxz : public ui::Window {
public:
    w_cz_zlhtxz() : ui::Window(QStringLiteral("w_cz_zlhtxz"), ui::WindowType::Response)
    {
        declarePicker(this, "the lease chosen is handed back to the opener");
        setTitle(QStringLiteral("租赁登记"));
        setSize(2000, 1500);
        setFixedSize(size());
        const char *labels[] = {"房间号", "客户名称", "合同号"};
        for (int i = 0; i < 3; ++i) {
            auto *st = new ui::StaticText(this, QStringLiteral("st_%1").arg(i + 1), QString::fromUtf8(labels[i]));
            st->setPosition(37 + i * 560, 40, 250, 60);
            auto *sle = new ui::SingleLineEdit(this, QStringLiteral("sle_%1").arg(i + 1));
            sle->setPosition(290 + i * 560, 28, 280, 80);
            sle_[i] = sle;
        }
        auto *cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("查找(&F)"));
        cb_3->setPosition(1720, 28, 240, 84);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(37, 140, 1923, 1120);
        dw_1->setDataObject(QStringLiteral("d_cz_tzll"));
        dw_1->setTransObject(&sqlca());
        auto *cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(1148, 1310, 402, 84);
        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(1558, 1310, 402, 84);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] {
            f_center(this);
            dw_1->retrieve();
        });
        dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
            dw_1->selectRow(0, false);
            dw_1->selectRow(a.value(0).toInt(), true);
        });
        cb_3->on(QStringLiteral("clicked"), [this] { find(); });
        const auto choose = [this] {
            const int row = dw_1->getRow();
            if (row > 0)
                closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_zlbm")).trimmed());
        };
        cb_1->on(QStringLiteral("clicked"), choose);
        dw_1->on(QStringLiteral("doubleclicked"), [choose](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                choose();
        });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

private:
    void find()
    {
        // What is typed is a value of the statement, never part of its text.
        const char *columns[] = {"f.fds_fjh", "k.fds_khmc", "tb_zl_zljlb.fds_zlhth"};
        QStringList parts;
        QVariantList values;
        for (int i = 0; i < 3; ++i) {
            const QString typed = sle_[i]->text().trimmed();
            if (typed.isEmpty())
                continue;
            const BoundCondition c = containsLiteral(QString::fromLatin1(columns[i]), typed);
            parts << c.sql;
            values << c.values;
        }
        if (parts.isEmpty())
            dw_1->retrieve();
        else
            f_setwhere(dw_1, parts.join(QStringLiteral(" and ")), values);
    }

    ui::DwControl *dw_1 = nullptr;
    ui::SingleLineEdit *sle_[3] = {};
};

VQ_REGISTER_WINDOW(w_cz_zlhtxz);

} // namespace vq
