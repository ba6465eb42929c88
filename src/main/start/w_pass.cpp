// The password change of the session's operator: old password, new password twice.
#include "fun/forms/f_center.h"

#include "main/kit/save_question.h"
#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/login_window.h"
#include "main/frame/window_help.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"

#include <QKeyEvent>

namespace vq {

class w_pass : public ui::Window {
    Q_OBJECT
public:
    w_pass() : ui::Window(QStringLiteral("w_pass"), ui::WindowType::Response)
    {
        declareSave(this, {.store = storedWhenNothingPending(this, [this] { change(); }),
                           .right = SaveRight::none("an operator's own password is open to every operator"),
                           .closeDrops = "its close is the change given up, as 退出 is: the passwords typed are not kept"});
        setTitle(QStringLiteral("密码修改"));
        setTag(QStringLiteral("修改密码"));
        setSize(1582, 804);
        setFont(QFont(QStringLiteral("宋体"), 9));

        auto *p_2 = new ui::Picture(this, QStringLiteral("p_2"), QStringLiteral("bmp\\side.bmp"));
        p_2->setPosition(0, 0, 425, 724);
        keepProportions(p_2);
        auto *gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("      密码修改,请牢记"));
        gb_1->setPosition(462, 40, 1079, 500);
        auto *p_1 = new ui::Picture(this, QStringLiteral("p_1"), QStringLiteral("bmp\\User.bmp"));
        p_1->setUnitPosition(480, 8);
        p_1->raise();
        keepCaptionClear(gb_1, p_1);

        sle_oldpass = field("st_1", "旧密码(&O)：", "sle_oldpass", 140);
        sle_newpass = field("st_2", "新密码(&N)：", "sle_newpass", 260);
        sle_verifypass = field("st_3", "确认新密码(&A)：", "sle_verifypass", 380);
        QPalette white = sle_oldpass->palette();
        white.setColor(QPalette::Base, Qt::white);
        sle_oldpass->setPalette(white);

        auto *cb_ok = new ui::CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确 定(&Y)"));
        cb_ok->setPosition(690, 590, 302, 92);
        auto *cb_exit = new ui::CommandButton(this, QStringLiteral("cb_exit"), QStringLiteral("关闭(&C)"));
        cb_exit->setPosition(1030, 590, 302, 92);
        cb_exit->setCancelButton(true);
        setTabOrder(sle_oldpass, sle_newpass);
        setTabOrder(sle_newpass, sle_verifypass);
        setTabOrder(sle_verifypass, cb_ok);
        setTabOrder(cb_ok, cb_exit);
        m_ok = cb_ok;

        cb_ok->on(QStringLiteral("clicked"), [this] { change(); });
        cb_exit->on(QStringLiteral("clicked"), [this] { close(); });
        on(QStringLiteral("open"), [this] {
            setIcon(QStringLiteral("bmp\\vq2.ico"));
            f_center(this);
            sle_oldpass->setFocus();
        });
        installHelpKey(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (watched == sle_oldpass) {
                    sle_newpass->setFocus();
                    return true;
                }
                if (watched == sle_newpass) {
                    sle_verifypass->setFocus();
                    return true;
                }
                if (watched == sle_verifypass) {
                    if (text::trim(sle_verifypass->text()) != text::trim(sle_newpass->text())) {
                        ui::messageBox(sappname, QStringLiteral("重输密码不相同"));
                        sle_verifypass->setFocus();
                    } else {
                        m_ok->trigger(QStringLiteral("clicked"));
                    }
                    return true;
                }
            }
        }
        return ui::Window::eventFilter(watched, event);
    }

private:
    // The side picture is scaled into its place undistorted, whole, at the left edge.
    static void keepProportions(ui::Picture *p)
    {
        const QPixmap pm = p->pixmap().scaled(p->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (pm.isNull())
            return;
        p->setOriginalSize(false);
        p->setScaledContents(false);
        p->setPixmap(pm);
        p->resize(pm.size());
    }

    ui::SingleLineEdit *field(const char *label, const char *caption, const char *name, int y)
    {
        auto *st = new ui::StaticText(this, QString::fromLatin1(label), QString::fromUtf8(caption));
        // Inside the group box, wide enough for our fonts.
        st->setPosition(476, y + 8, 454, 60);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *e = new ui::SingleLineEdit(this, QString::fromLatin1(name));
        e->setPosition(940, y, 466, 76);
        st->setBuddy(e);
        e->setPassword(true);
        e->setUpperCase(true);
        e->setLimit(PasswordLimit);
        e->setAutoSelect(true);
        e->installEventFilter(this);
        // Blanks around the text go when the field loses the focus.
        e->on(QStringLiteral("losefocus"), [e] {
            const QString trimmed = text::trim(e->text());
            if (trimmed != e->text())
                e->setText(trimmed);
        });
        return e;
    }

    void change()
    {
        Transaction &t = sqlca();
        QVariantList row;
        if (t.selectInto(QStringLiteral("select fds_pass from tb_gy_czyb where fds_czybm = ?"), {gs_czybm}, row) != 0) {
            // Without the stored value nothing can be checked: an empty old password must not pass.
            ui::messageBox(sappname, QStringLiteral("读取原密码失败,请稍后再试!"));
            return;
        }
        const QString oldpass = storedPassword(row.value(0));
        if (f_passcheck(text::trim(sle_oldpass->text()).toUpper(), oldpass) == 0) {
            ui::messageBox(sappname, QStringLiteral("原密码错误,请重新输入"));
            sle_oldpass->setFocus();
            return;
        }
        if (sle_newpass->text() != sle_verifypass->text()) {
            ui::messageBox(sappname, QStringLiteral("新密码与校验密码不同"));
            sle_newpass->setFocus();
            return;
        }
        const QString newpass = sle_newpass->text();
        if (t.execute(QStringLiteral("update tb_gy_czyb set fds_pass = ? where fds_czybm = ?"), {f_passhash(newpass), gs_czybm}) == 0
            && t.SQLNRows == 1) {
            t.commit();
            ui::messageBox(sappname, QStringLiteral("启用新密码, 请牢记"));
            close();
            return;
        }
        t.rollback();
        ui::messageBox(sappname, QStringLiteral("密码修改失败!"));
    }

    ui::SingleLineEdit *sle_oldpass;
    ui::SingleLineEdit *sle_newpass;
    ui::SingleLineEdit *sle_verifypass;
    ui::CommandButton *m_ok;
};

VQ_REGISTER_WINDOW(w_pass);

} // namespace vq

#include "w_pass.moc"
