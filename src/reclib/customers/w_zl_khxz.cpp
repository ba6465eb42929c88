// The customer picker "客户选择" of the customer panels' name button: the live customers whose name
// holds the text typed (the name on the panel's form at first), of the form's kind unless s[1] is
// "all". Opened with the panel's gstru_cs (dw[1] its common form); answers the code of the customer
// picked, an empty text when closed.
#include "fun/forms/f_center.h"

#include "main/kit/save_question.h"
#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class w_zl_khxz : public ui::Window {
    Q_OBJECT
public:
    w_zl_khxz() : ui::Window(QStringLiteral("w_zl_khxz"), ui::WindowType::Response)
    {
        declarePicker(this, "the customer chosen is handed back to the opener");
        setTitle(QStringLiteral("客户选择"));
        setSize(2100, 1400);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));

        st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("客户名称"));
        st_1->setPosition(40, 44, 260, 60);
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(310, 32, 800, 80);
        sle_1->setLimit(50);
        cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("查询(&Q)"));
        cb_3->setPosition(1150, 28, 300, 88);
        cb_3->setDefault(true);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(40, 150, 2010, 1060);
        dw_1->setDataObject(QStringLiteral("d_zl_khxz"));
        dw_1->setTransObject(&sqlca());
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(1350, 1250, 330, 88);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(1720, 1250, 330, 88);
        cb_2->setCancelButton(true);

        on(QStringLiteral("open"), [this] { open(); });
        cb_3->on(QStringLiteral("clicked"), [this] { find(); });
        dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                dw_1->setRow(a.value(2).toInt());
            return 0;
        });
        dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
            if (a.value(2).toInt() > 0) {
                dw_1->setRow(a.value(2).toInt());
                pick();
            }
            return 0;
        });
        cb_1->on(QStringLiteral("clicked"), [this] { pick(); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

    gstru_cs is_cs;
    ui::StaticText *st_1;
    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_3;
    ui::DwControl *dw_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

private:
    void open()
    {
        f_center(this);
        is_cs = message().PowerObjectParm.value<gstru_cs>();
        if (ui::DwControl *form = is_cs.dw.value(1); form && form->rowCount() > 0) {
            sle_1->setText(form->getItemString(1, QStringLiteral("fds_khmc")).trimmed());
            kind = form->getItemString(1, QStringLiteral("fds_khlx")).trimmed();
        }
        find();
    }
    void find()
    {
        QString where = QStringLiteral("fds_khmc like ?");
        QVariantList values{QLatin1Char('%') + sle_1->text().trimmed() + QLatin1Char('%')};
        if (is_cs.s.value(1) != u"all" && !kind.isEmpty()) {
            where += QStringLiteral(" and fds_khlx = ?");
            values << kind;
        }
        f_setwhere(dw_1, where, values);
        if (dw_1->rowCount() > 0)
            dw_1->setRow(1);
    }
    void pick()
    {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_khbm")).trimmed());
    }

    QString kind;
};

VQ_REGISTER_WINDOW(w_zl_khxz);

} // namespace vq

#include "w_zl_khxz.moc"
