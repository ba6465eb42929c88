// The about box: product name, the systems it runs on, its version and the maker's notice.
#include "main/frame/window_help.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_about : public ui::wroot_response {
    Q_OBJECT
public:
    w_about() : ui::wroot_response(QStringLiteral("w_about"))
    {
        setTitle(QStringLiteral("关于版本信息..."));
        setSize(1586, 1048);
        setBackColor(this, QColor(212, 208, 200));

        const QString song = QStringLiteral("宋体");
        // In the order the window builds them; st_7 stands in front of the product name.
        text("st_1", 617, 272, 265, 48, QStringLiteral("版本 3.1"), song, 9);
        text("st_6", 306, 576, 923, 68, QStringLiteral("Lanqiao Software Co., Ltd."), song, 9);
        text("st_2", 494, 664, 553, 76, QStringLiteral("版权所有，翻版必究"), song, 9);
        text("st_5", 512, 104, 507, 44, QStringLiteral("蓝桥物业管理系统"), song, 9);
        // Wider than its designed 1056 units, about the same centre: our fonts run wider.
        text("st_4", 30, 184, 1480, 68, QStringLiteral("蓝桥 For Windows 2000、2003、XP、Vista"),
             QStringLiteral("幼圆"), 9);
        text("st_3", 82, 432, 1362, 76, QStringLiteral("本软件受著作权法保护，请勿非法复制。"), song, 9);
        auto *gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
        gb_1->setPosition(128, 336, 1298, 40);
        // A caption-less box this low is the dialog's rule: drawn as an etched line.
        gb_1->setStyleSheet(QStringLiteral("QGroupBox { border: none; border-top: 1px solid palette(mid); "
                                           "border-bottom: 1px solid palette(light); margin: 0; padding: 0; }"));
        gb_1->setFixedHeight(2);
        ui::StaticText *st_7 = text("st_7", 983, 76, 78, 56, QStringLiteral("TM"), QStringLiteral("Arial"), 8);
        st_7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        st_7->raise();

        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("确定(&O)"));
        cb_2->setPosition(1147, 800, 343, 84);
        cb_2->setFont(QFont(song, 9));
        cb_2->setCancelButton(true);
        cb_2->on(QStringLiteral("clicked"), [this] { close(); });
        on(QStringLiteral("open"), [cb_2] { cb_2->setFocus(); });
    }

private:
    ui::StaticText *text(const char *name, int x, int y, int w, int h, const QString &t, const QString &face, int points)
    {
        auto *st = new ui::StaticText(this, QString::fromLatin1(name), t);
        st->setPosition(x, y, w, h);
        st->setFont(QFont(face, points));
        st->setAlignment(Qt::AlignCenter);
        return st;
    }
};

VQ_REGISTER_WINDOW(w_about);

} // namespace vq

#include "w_about.moc"
