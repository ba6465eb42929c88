// "报表名称": renames a report of the catalogue. Opened with the report code as its string
// parameter; closes with "确定" once the new name is stored, with "" on Cancel. A blank name is
// ignored; a name the database refuses is told and the dialog stays open with it.
#include "fun/forms/f_center.h"

#include "main/kit/save_question.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_rept_bbmc : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rept_bbmc() : ui::wroot_sheet(QStringLiteral("w_rept_bbmc"), ui::WindowType::Response)
    {
        declarePicker(this, "the report name typed is handed back to the opener");
        setMenuClassName(QString());
        setTitle(QStringLiteral("报表名称"));
        setSize(1641, 492);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(50, 76, 1499, 124);
        QFont big(QStringLiteral("宋体"), 14);
        big.setBold(true);
        sle_1->setFont(big);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(731, 252, 402, 84);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(C)"));
        cb_2->setPosition(1138, 252, 402, 84);

        on(QStringLiteral("open"), [this] { opened(); });
        cb_1->on(QStringLiteral("clicked"), [this] { ok(); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString(QLatin1String(""))); });
    }

    ui::SingleLineEdit *sle_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

private:
    void opened()
    {
        f_center(this);
        m_code = message().StringParm;
        const QVariant name = sqlca().selectValue(QStringLiteral("select fds_bbmc from tb_gy_bbmc where fds_bbbm = ?"),
                                                  {m_code.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_code)});
        sle_1->setText(sqlca().SQLCode == 0 ? name.toString() : QString());
    }

    void ok()
    {
        QString name = sle_1->text();
        while (name.startsWith(u' '))
            name.remove(0, 1);
        while (name.endsWith(u' '))
            name.chop(1);
        if (name.isEmpty())
            return;
        Transaction &t = sqlca();
        if (t.execute(QStringLiteral("update tb_gy_bbmc set fds_bbmc = ? where fds_bbbm = ?"),
                      {name, m_code.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_code)})
                != 0
            || t.commit() != 0) {
            const QString why = t.SQLErrText;
            t.rollback();
            ui::messageBox(gs_ts, QStringLiteral("保存失败！\n") + why, ui::Icon::Exclamation);
            return;
        }
        closeWithReturn(QStringLiteral("确定"));
    }

    QString m_code;   // the report code it was opened with
};

VQ_REGISTER_WINDOW(w_rept_bbmc);

} // namespace vq

#include "w_rept_bbmc.moc"
