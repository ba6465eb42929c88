#include "main/start/w_admsin.h"

#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/frame/window_help.h"

#include "fun/forms/f_center.h"
#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/login_window.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"

#include <QKeyEvent>

namespace vq {

namespace {
const QString kHint = QStringLiteral("操作提示");
}

w_admsin::w_admsin() : ui::Window(QStringLiteral("w_admsin"), ui::WindowType::Response)
{
    declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                       .right = SaveRight::none("the first start: no operator exists yet to hold a right"),
                       .closeDrops = "its close gives up the first start, and the program ends"});
    setTitle(QStringLiteral("请牢记 ......"));
    setSize(1829, 960);
    const QFont song(QStringLiteral("宋体"), 9);
    setFont(song);

    auto *p_2 = new ui::Picture(this, QStringLiteral("p_2"), QStringLiteral("bmp\\User.bmp"));
    auto *p_1 = new ui::Picture(this, QStringLiteral("p_1"), QStringLiteral("bmp\\side.bmp"));
    p_1->setUnitPosition(0, 0);
    auto *gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("       欢迎您首次使用本系统 "));
    gb_1->setPosition(420, 80, 1340, 600);
    p_2->setUnitPosition(392, 36);
    p_2->raise();
    keepCaptionClear(gb_1, p_2);

    auto *st_4 = new ui::StaticText(this, QStringLiteral("st_4"), QStringLiteral("超级用户名称(&N)："));
    st_4->setPosition(480, 200, 520, 64);
    auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(1010, 192, 640, 80);
    st_1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("超级用户口令(&P)："));
    st_2->setPosition(480, 344, 520, 64);
    sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
    sle_2->setPosition(1010, 336, 640, 80);

    auto *st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("确认口令(&C)："));
    st_3->setPosition(480, 488, 520, 64);
    sle_3 = new ui::SingleLineEdit(this, QStringLiteral("sle_3"));
    sle_3->setPosition(1010, 480, 640, 80);

    for (ui::StaticText *st : {st_4, st_2, st_3})
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The name is shown, not typed: its accelerator only marks the shown name.
    st_4->setBuddy(st_1);
    st_2->setBuddy(sle_2);
    st_3->setBuddy(sle_3);
    for (ui::SingleLineEdit *e : {sle_2, sle_3}) {
        e->setPassword(true);
        e->setUpperCase(true);
        e->setLimit(PasswordLimit);
        e->installEventFilter(this);
    }

    auto *cb_ok = new ui::CommandButton(this, QStringLiteral("cb_ok"), QStringLiteral("确认(&O)"));
    cb_ok->setPosition(760, 760, 340, 100);
    auto *cb_close = new ui::CommandButton(this, QStringLiteral("cb_close"), QStringLiteral("关闭(&C)"));
    cb_close->setPosition(1200, 760, 340, 100);
    cb_close->setCancelButton(true);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, cb_ok);
    setTabOrder(cb_ok, cb_close);

    sle_2->on(QStringLiteral("modified"), [this] { passwordEntered(); });
    sle_3->on(QStringLiteral("modified"), [this] { confirmationEntered(); });
    // The password and its confirmation are checked as they are left; a close checks neither.
    ui::markSearchField(sle_2);
    ui::markSearchField(sle_3);
    cb_ok->on(QStringLiteral("clicked"), [this] { save(); });
    cb_close->on(QStringLiteral("clicked"), [this] { close(); });

    on(QStringLiteral("open"), [this, st_1] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        st_1->setText(QStringLiteral("GUEST"));
        f_center(this);
        sle_2->setFocus();
    });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    on(QStringLiteral("close"), [] {
        if (!superUserExists())
            halt();
    });
}

bool w_admsin::superUserExists()
{
    QVariantList row;
    sqlca().selectInto(QStringLiteral("select fds_czybm from tb_gy_czyb where fds_czybm = ?"), {SuperUserCode}, row);
    return !row.value(0).toString().isEmpty();
}

bool w_admsin::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is handled as leaving the field after a change: a changed field reports "modified"
    // on Enter itself, an unchanged one is handled here.
    if (event->type() == QEvent::KeyPress && (watched == sle_2 || watched == sle_3)) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !static_cast<ui::SingleLineEdit *>(watched)->isModified()) {
            if (watched == sle_2)
                passwordEntered();
            else
                confirmationEntered();
            return true;
        }
    }
    return ui::Window::eventFilter(watched, event);
}

void w_admsin::passwordEntered()
{
    const QString pass = text::trim(sle_2->text());
    if (pass.isEmpty()) {
        ui::messageBox(kHint, QStringLiteral("超级用户必须要有口令!"));
        sle_2->setFocus();
        return;
    }
    is_pass = pass;
    sle_3->setFocus();
}

void w_admsin::confirmationEntered()
{
    const QString pass = text::trim(sle_3->text());
    if (pass.isEmpty()) {
        ui::messageBox(kHint, QStringLiteral("口令不能为空!"));
        return;
    }
    if (pass != is_pass) {
        ui::messageBox(kHint, QStringLiteral("重输口令不相同,请重输!"));
        sle_3->setFocus();
        sle_3->selectAll();
        return;
    }
    save();
}

void w_admsin::save()
{
    const QString pass = text::trim(sle_2->text());
    const QString again = text::trim(sle_3->text());
    if (pass.isEmpty() || again.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("超级用户名口令必须录入!"));
        return;
    }
    if (pass != again) {
        ui::messageBox(gs_ts, QStringLiteral("超级用户名口令输入不一致，请检查！"));
        return;
    }
    Transaction &t = sqlca();
    if (saveRetrying(t, [&] {
            return t.execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_pass, fds_bmbm, fds_ywdbm) "
                                            "values (?, ?, ?, ?, ?, ?)"),
                             {SuperUserCode, QStringLiteral("GUEST"), QStringLiteral("超级用户"), f_passhash(pass), QStringLiteral(""),
                              QStringLiteral("000")})
                   == 0;
        }) != 0)
        return;
    setProfileString(sinifile, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("GUEST"));
    close();
}

VQ_REGISTER_WINDOW(w_admsin);

} // namespace vq
