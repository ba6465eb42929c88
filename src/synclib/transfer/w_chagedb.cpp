#include "synclib/transfer/w_chagedb.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/core/ProtectedSetting.h"

namespace vq {

namespace {

const QString kDest = QStringLiteral("dest");
// What the source's password edit shows: never the password itself.
const QString kMask = QStringLiteral("******");

} // namespace

w_chagedb::w_chagedb() : ui::wroot_response(QStringLiteral("w_chagedb"))
{
    // Settings typed and closed over are asked about; Yes saves them as 确定 does.
    declareSave(this, {.store = [this] { return store(); },
                       .right = SaveRight::none("the workstation's own settings file: no right of the catalogue guards it")});
    setTitle(QStringLiteral("传输对象设置"));
    setSize(1700, 1300);
    setFont(QFont(QStringLiteral("宋体"), 9));
    struct Row {
        const char *label;
        const char *names[2];      // the labels of the source and the destination row
        ui::SingleLineEdit **edits[2];
        const char *editNames[2];
    };
    const Row rows[] = {
        {"数据库：", {"st_1", "st_5"}, {&sle_db1, &sle_db2}, {"sle_db1", "sle_db2"}},
        {" 服务器：", {"st_2", "st_8"}, {&sle_sev1, &sle_sev2}, {"sle_sev1", "sle_sev2"}},
        {"用户名：", {"st_4", "st_6"}, {&sle_user1, &sle_user2}, {"sle_user1", "sle_user2"}},
        {"密码：", {"st_3", "st_7"}, {&sle_pass1, &sle_pass2}, {"sle_pass1", "sle_pass2"}},
    };
    auto *gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("源数据库"));
    gb_1->setPosition(40, 30, 1180, 560);
    auto *gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("目的数据库"));
    gb_2->setPosition(40, 630, 1180, 560);
    ui::GroupBox *boxes[2] = {gb_1, gb_2};
    for (int side = 0; side < 2; ++side) {
        int y = 100;
        for (const Row &r : rows) {
            auto *st = new ui::StaticText(boxes[side], QString::fromLatin1(r.names[side]), QString::fromUtf8(r.label));
            st->setPosition(60, y + 12, 260, 64);
            st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto *e = new ui::SingleLineEdit(boxes[side], QString::fromLatin1(r.editNames[side]));
            e->setPosition(340, y, 780, 88);
            *r.edits[side] = e;
            y += 112;
        }
    }
    for (ui::SingleLineEdit *e : {sle_db1, sle_sev1, sle_user1, sle_pass1})
        e->setEnabled(false);
    sle_pass1->setPassword(true);
    sle_pass2->setPassword(true);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定[&O]"));
    cb_1->setPosition(1280, 760, 360, 100);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭[&C]"));
    cb_2->setPosition(1280, 900, 360, 100);
    cb_2->setCancelButton(true);
    QWidget *order[] = {sle_db1, sle_sev1, sle_user1, sle_pass1, sle_db2, sle_sev2, sle_user2, sle_pass2, cb_1, cb_2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    on(QStringLiteral("open"), [this] { fill(); });
    cb_1->on(QStringLiteral("clicked"), [this] { save(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_chagedb::fill()
{
    is_ini = message().StringParm;
    f_center(this);
    const ConnectSettings &source = sqlca().settings;
    sle_db1->setText(source.Database);
    sle_sev1->setText(source.ServerName);
    sle_user1->setText(source.LogId);
    sle_pass1->setText(source.LogPass.isEmpty() ? QString() : kMask);
    sle_db2->setText(profileString(is_ini, kDest, QStringLiteral("Database"), QString()));
    sle_sev2->setText(profileString(is_ini, kDest, QStringLiteral("ServerName"), QString()));
    sle_user2->setText(profileString(is_ini, kDest, QStringLiteral("LogId"), QString()));
    sle_pass2->setText(protectedProfileString(is_ini, kDest, QStringLiteral("LogPassword")));
    m_loaded = destination();
    sle_db2->setFocus();
}

QStringList w_chagedb::destination() const
{
    return {sle_db2->text(), sle_sev2->text(), sle_user2->text(), sle_pass2->text()};
}

bool w_chagedb::holdsTypedWork() const
{
    return isOpen() && destination() != m_loaded;
}

void w_chagedb::save()
{
    if (store())
        close();
}

bool w_chagedb::store()
{
    // What the destination needs: an SQLite file is reached without a server or a login.
    const bool sqlite = profileString(is_ini, kDest, QStringLiteral("DBMS"), QString()).trimmed().compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0;
    QList<ui::SingleLineEdit *> required{sle_db2};
    if (!sqlite)
        required << sle_sev2 << sle_user2;
    for (ui::SingleLineEdit *e : required)
        if (e->text().trimmed().isEmpty()) {
            ui::messageBox(QStringLiteral("提示新信息"), QStringLiteral("请录入正确的设置数据！"));
            return false;
        }
    // Each entry is written on its own: the first that cannot be keeps the window open with the typed settings.
    const bool written = setProfileString(is_ini, kDest, QStringLiteral("Database"), sle_db2->text().trimmed()) == 1
                         && setProfileString(is_ini, kDest, QStringLiteral("ServerName"), sle_sev2->text().trimmed()) == 1
                         && setProfileString(is_ini, kDest, QStringLiteral("LogId"), sle_user2->text().trimmed()) == 1
                         && setProtectedProfileString(is_ini, kDest, QStringLiteral("LogPassword"), sle_pass2->text().trimmed()) == 1;
    if (!written) {
        ui::messageBox(QStringLiteral("提示新信息"),
                       QStringLiteral("设置没有保存：配置文件“%1”不能写入（或不能存放所录入的字符），请检查该文件及其文件夹").arg(is_ini),
                       ui::Icon::StopSign);
        return false;
    }
    m_loaded = destination();
    return true;
}

VQ_REGISTER_WINDOW(w_chagedb);

} // namespace vq
