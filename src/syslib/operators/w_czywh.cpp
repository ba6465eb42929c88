// The operators "操作员维护": a modal list of the live operators (the super user is never listed),
// with add, delete, save and a password reset. A new operator gets the next free code at save,
// inside the save's transaction, and his password typed twice; a password is stored only as
// f_passhash of it and never shown. Delete only marks the row deleted. Every write asks for the
// module right 04_04 when it is made, whoever opened the window and however.
#include "fun/forms/f_center.h"

#include "main/kit/save_question.h"
#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/mainwindow.h"
#include "main/kit/save_right.h"
#include "main/kit/superuser.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_czywh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_czywh() : ui::wroot_sheet(QStringLiteral("w_czywh"), ui::WindowType::Response)
    {
        declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                           .right = SaveRight::readBySave("the module right 04_04, read by each write")});
        setMenuClassName(QString());
        setTitle(QStringLiteral("操作员维护"));
        setTag(QStringLiteral("操作员维护"));
        setSize(1960, 1240);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));

        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setDataObject(QStringLiteral("d_czywh"));
        dw_1->setPosition(30, 24, 1900, 860);
        sle_pass = passwordField("st_1", "新密码(&N)：", "sle_pass", 30);
        sle_verify = passwordField("st_2", "确认密码(&V)：", "sle_verify", 980);
        cb_1 = button("cb_1", "增加(&A)", 0);
        cb_2 = button("cb_2", "删除(&D)", 1);
        cb_3 = button("cb_3", "保存(&S)", 2);
        cb_5 = button("cb_5", "重设密码(&R)", 3);
        cb_4 = button("cb_4", "关闭(&C)", 4);
        cb_3->setEnabled(false);
        setTabOrder(dw_1, sle_pass);
        setTabOrder(sle_pass, sle_verify);
        setTabOrder(sle_verify, cb_1);
        setTabOrder(cb_1, cb_2);
        setTabOrder(cb_2, cb_3);
        setTabOrder(cb_3, cb_5);
        setTabOrder(cb_5, cb_4);

        // The list is read before the window is first shown; the sheet ancestor's open is not wanted.
        replace(QStringLiteral("open"), [this] {
            setIcon(QStringLiteral("bmp\\vq2.ico"));
            if (mainwindow)
                mainwindow->post(QStringLiteral("ue_setbar"));
            setTitle(sappname + QLatin1Char('-') + QStringLiteral("操作员维护"));
            dw_1->setTransObject(&sqlca());
            dw_1->retrieve();
            f_center(this);
            cb_1->setFocus();
        });
        replace(QStringLiteral("closequery"), [this] { return closeQuery(); });

        dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row != 0)
                dw_1->setRow(row);
        });
        dw_1->on(QStringLiteral("editchanged"), [this] { cb_3->setEnabled(true); });
        dw_1->on(QStringLiteral("itemchanged"), [this] {
            cb_3->setEnabled(true);
            return 0;
        });
        // The save says only whether it failed.
        dw_1->on(QStringLiteral("dberror"), [] { return 1; });

        cb_1->on(QStringLiteral("clicked"), [this] { add(); });
        cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
        cb_3->on(QStringLiteral("clicked"), [this] { save(); });
        cb_5->on(QStringLiteral("clicked"), [this] { resetPassword(); });
        cb_4->on(QStringLiteral("clicked"), [this] { close(); });
    }

private:
    // The module has no function rights: its right is the module's.
    static inline const QString Module = QStringLiteral("04_04");

    ui::CommandButton *button(const char *name, const char *caption, int place)
    {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(30 + place * 382, 1060, 360, 92);
        return b;
    }

    ui::SingleLineEdit *passwordField(const char *label, const char *caption, const char *name, int x)
    {
        auto *st = new ui::StaticText(this, QString::fromLatin1(label), QString::fromUtf8(caption));
        st->setPosition(x, 930, 400, 60);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *e = new ui::SingleLineEdit(this, QString::fromLatin1(name));
        e->setPosition(x + 410, 920, 540, 76);
        st->setBuddy(e);
        // As the login takes it: capitals, at most the longest password.
        e->setPassword(true);
        e->setUpperCase(true);
        e->setLimit(PasswordLimit);
        e->setAutoSelect(true);
        return e;
    }

    static bool isNew(const ui::DwControl *dw, int row)
    {
        const dw::ItemStatus s = dw->getItemStatus(row, QString());
        return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
    }

    int newRow() const
    {
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (isNew(dw_1, r))
                return r;
        return 0;
    }

    QString item(int row, const char *column) const
    {
        return text::trim(dw_1->getItemString(row, QString::fromLatin1(column)));
    }

    void clearPasswords()
    {
        sle_pass->setText(QString());
        sle_verify->setText(QString());
    }

    // The stored form of the password typed twice; empty, with the operator told, when none fits.
    QString typedPassword()
    {
        const QString pass = text::trim(sle_pass->text());
        if (pass.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请输入密码！"));
            sle_pass->setFocus();
            return QString();
        }
        if (pass != text::trim(sle_verify->text())) {
            ui::messageBox(gs_ts, QStringLiteral("新密码与校验密码不同"));
            sle_verify->setFocus();
            return QString();
        }
        return f_passhash(pass);
    }

    // One new operator at a time: the password fields belong to him until he is saved.
    void add()
    {
        dw_1->acceptText();
        if (const int pending = newRow()) {
            dw_1->setRow(pending);
            ui::messageBox(gs_ts, QStringLiteral("请先保存新增的操作员！"));
            return;
        }
        const int row = dw_1->insertRow(0);
        if (row < 1)
            return;
        dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_1->setItem(row, QStringLiteral("fdb_scbs"), 0);
        clearPasswords();
        dw_1->setFocus();
        dw_1->scrollToRow(row);
        dw_1->setRow(row);
        dw_1->setColumn(QStringLiteral("fds_czybh"));
        cb_3->setEnabled(true);
    }

    // What the list itself refuses: a missing number or name, the super user's login, a number twice.
    bool checkRows()
    {
        QStringList numbers;
        for (int r = 1; r <= dw_1->rowCount(); ++r) {
            const QString number = item(r, "fds_czybh");
            const char *column = nullptr;
            QString why;
            if (number.isEmpty()) {
                column = "fds_czybh";
                why = QStringLiteral("用户编号不能为空！");
            } else if (item(r, "fds_czyxm").isEmpty()) {
                column = "fds_czyxm";
                why = QStringLiteral("用户名称不能为空！");
            } else if (number.compare(QLatin1String("GUEST"), Qt::CaseInsensitive) == 0 || numbers.contains(number)) {
                column = "fds_czybh";
                why = QStringLiteral("用户编号“%1”已被使用，请重新输入！").arg(number);
            }
            if (column) {
                ui::messageBox(gs_ts, why);
                dw_1->setRow(r);
                dw_1->setColumn(QString::fromLatin1(column));
                dw_1->setFocus();
                return false;
            }
            numbers << number;
        }
        return true;
    }

    // A login number held by another live operator, the super user included; read inside the save.
    int numberTaken(Transaction &t, int &row)
    {
        for (row = 1; row <= dw_1->rowCount(); ++row) {
            if (dw_1->getItemStatus(row, QString()) == dw::ItemStatus::NotModified)
                continue;
            const QVariant n = t.selectValue(QStringLiteral("select count(*) from tb_gy_czyb where fds_czybh = ? and fdb_scbs = 0 "
                                                            "and fds_czybm <> ?"),
                                             {item(row, "fds_czybh"), item(row, "fds_czybm")});
            if (t.SQLCode != 0)
                return -1;
            if (n.toLongLong() > 0)
                return 1;
        }
        return 0;
    }

    // The outcome travels in message().DoubleParm: 3 refused or failed, 0 saved.
    void save()
    {
        message().DoubleParm = 3;
        if (dw_1->acceptText() != 1)
            return;
        if (dw_1->modifiedCount() == 0) {
            message().DoubleParm = 0;
            return;
        }
        if (!moduleHeldAtWrite(Module) || !checkRows())
            return;
        const int fresh = newRow();
        QString hash;
        if (fresh > 0 && (hash = typedPassword()).isEmpty())
            return;

        CodeSequence seq;
        seq.table = QStringLiteral("tb_gy_czyb");
        seq.column = QStringLiteral("fds_czybm");
        seq.where = QStringLiteral("fds_czybm >= ? and fds_czybm <= ?");
        seq.args = {SuperUserCode, QStringLiteral("99999999")};
        seq.width = 8;
        seq.fullMessage = QStringLiteral("操作员编码已超过8位，不能再生成新的编码！");
        Transaction &t = sqlca();
        int taken = 0;
        int takenRow = 0;
        CodesUsedUp usedUp;
        const int rc = saveRetrying(t, [&] {
            taken = numberTaken(t, takenRow);
            if (taken != 0)
                return false;
            QString code;
            if (fresh > 0) {
                code = nextCode(t, seq, usedUp);
                if (code.isEmpty())
                    return false;
                dw_1->setItem(fresh, QStringLiteral("fds_czybm"), code);
            }
            if (dw_1->update(true, false) != 1)
                return false;
            if (fresh > 0) {
                t.execute(QStringLiteral("update tb_gy_czyb set fds_pass = ? where fds_czybm = ?"), {hash, code});
                if (t.SQLCode != 0 || t.SQLNRows != 1)
                    return false;
            }
            return true;
        });
        if (rc != 0) {
            if (taken == 1) {
                ui::messageBox(gs_ts, QStringLiteral("用户编号“%1”已被使用，请重新输入！").arg(item(takenRow, "fds_czybh")));
                dw_1->setRow(takenRow);
                dw_1->setColumn(QStringLiteral("fds_czybh"));
            } else {
                usedUp.tell();
                ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
            }
            return;
        }
        dw_1->dataStore()->resetUpdate();
        clearPasswords();
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));

        const int current = dw_1->getRow();
        const QString code = current > 0 ? item(current, "fds_czybm") : QString();
        dw_1->retrieve();
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (item(r, "fds_czybm") == code) {
                dw_1->scrollToRow(r);
                dw_1->setRow(r);
            }
        cb_3->setEnabled(false);
        message().DoubleParm = 0;
    }

    void resetPassword()
    {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        if (isNew(dw_1, row)) {
            ui::messageBox(gs_ts, QStringLiteral("新增的操作员在保存时设置密码！"));
            return;
        }
        const QString hash = typedPassword();
        if (hash.isEmpty())
            return;
        const QString ask = QStringLiteral("确实要重设操作员“%1”的密码吗?").arg(item(row, "fds_czyxm"));
        if (ui::messageBox(gs_ts, ask, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1 || !moduleHeldAtWrite(Module))
            return;
        Transaction &t = sqlca();
        // Never the super user's, and only a live operator's.
        t.execute(QStringLiteral("update tb_gy_czyb set fds_pass = ? where fds_czybm = ? and fds_czybm <> ? and fdb_scbs = 0"),
                  {hash, item(row, "fds_czybm"), SuperUserCode});
        clearPasswords();
        if (t.SQLCode == 0 && t.SQLNRows == 1) {
            t.commit();
            ui::messageBox(gs_ts, QStringLiteral("密码已重设，请通知该操作员！"));
            return;
        }
        t.rollback();
        ui::messageBox(gs_ts, QStringLiteral("密码重设失败!"));
    }

    void remove()
    {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        const QString ask = QStringLiteral("你确实要删除吗?");
        if (!isNew(dw_1, row)) {
            const QString code = item(row, "fds_czybm");
            if (code == gs_czybm) {
                ui::messageBox(gs_ts, QStringLiteral("不能删除正在使用系统的操作员！"));
                return;
            }
            if (ui::messageBox(gs_ts, ask, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1 || !moduleHeldAtWrite(Module))
                return;
            Transaction &t = sqlca();
            t.execute(QStringLiteral("update tb_gy_czyb set fdb_scbs = 1 where fds_czybm = ? and fds_czybm <> ? and fdb_scbs = 0"),
                      {code, SuperUserCode});
            if (t.SQLCode != 0 || t.SQLNRows != 1) {
                t.rollback();
                ui::messageBox(gs_ts, QStringLiteral("删除失败...!"));
                return;
            }
            t.commit();
        } else if (ui::messageBox(gs_ts, ask, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1) {
            return;
        } else {
            clearPasswords();
        }
        dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
        ui::messageBox(gs_ts, QStringLiteral("删除成功...!"));
    }

    int closeQuery()
    {
        dw_1->acceptText();
        if (dw_1->modifiedCount() == 0)
            return 0;
        switch (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变你要保存吗?是/否?"), ui::Icon::Question,
                               ui::Buttons::YesNoCancel)) {
        case 1:
            save();
            return message().DoubleParm == 3 ? 1 : 0;
        case 2:
            return 0;
        default:
            return 1;
        }
    }

    ui::DwControl *dw_1 = nullptr;
    ui::SingleLineEdit *sle_pass = nullptr;
    ui::SingleLineEdit *sle_verify = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_4 = nullptr;
    ui::CommandButton *cb_5 = nullptr;
};

VQ_REGISTER_WINDOW(w_czywh);

} // namespace vq

#include "w_czywh.moc"
