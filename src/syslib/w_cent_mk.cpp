// The module rights of one permission group for one operator: a tick per module of the group;
// "确定" grants each ticked module with all its functions and withdraws each unticked one, then
// closes; "详细资料" opens the function rights of the current module (w_gn_mk). Opened by the
// operator rights window with the group, the operator and the group's name.
#include "fun/f_center.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/rights_grants.h"

#include <QVariantMap>

namespace vq {

class w_cent_mk : public ui::Window {
    Q_OBJECT
public:
    w_cent_mk() : ui::Window(QStringLiteral("w_cent_mk"), ui::WindowType::Response)
    {
        setTitle(QStringLiteral("模块权限设置"));
        setPosition(517, 436);
        setSize(1938, 1196);
        const QFont font(QStringLiteral("宋体"), 9);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(32, 52, 1230, 1036);
        dw_1->setDataObject(QStringLiteral("d_cent_mk"));
        auto *gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("操作说明："));
        gb_2->setPosition(1294, 4, 594, 1060);
        gb_2->setFont(font);
        gb_2->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 128); }"));
        auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"),
                                        QStringLiteral("    选择登录者可以操作的模块。具体操作请单击详细资料或双，按下复位按钮表示清空已经所选的模块权限。"));
        st_1->setPosition(1349, 88, 503, 400);
        st_1->setWordWrap(true);
        st_1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        st_1->setEnabled(false);
        st_1->setFont(font);
        auto button = [&](const char *name, const QString &text, int y) {
            auto *b = new ui::CommandButton(this, QString::fromLatin1(name), text);
            b->setPosition(1435, y, 320, 88);
            b->setFont(font);
            return b;
        };
        auto *cb_detail = button("cb_detail", QStringLiteral("详细资料"), 504);
        auto *cb_reset = button("cb_reset", QStringLiteral("复位"), 612);
        auto *cb_all = button("cb_all", QStringLiteral("全选"), 720);
        auto *cb_ok = button("cb_ok", QStringLiteral("确定"), 828);
        auto *cb_cancel = button("cb_cancel", QStringLiteral("取消"), 936);
        setTabOrder(dw_1, cb_ok);
        setTabOrder(cb_ok, cb_cancel);
        setTabOrder(cb_cancel, cb_all);
        setTabOrder(cb_all, cb_reset);
        setTabOrder(cb_reset, cb_detail);

        dw_1->on(QStringLiteral("itemchanged"), [this] {
            ib_need_save = true;
            return 0;
        });
        dw_1->on(QStringLiteral("doubleclicked"), [cb_detail] { cb_detail->post(QStringLiteral("clicked")); });
        cb_all->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("T")); });
        cb_reset->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("F")); });
        cb_detail->on(QStringLiteral("clicked"), [this] { detail(); });
        cb_ok->on(QStringLiteral("clicked"), [this] { save(); });
        cb_cancel->on(QStringLiteral("clicked"), [this] { close(); });
        on(QStringLiteral("resize"), [this] { f_center(this); });
        on(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });
        on(QStringLiteral("open"), [this] {
            const QVariantMap parm = message().PowerObjectParm.toMap();
            is_group_id = parm.value(QStringLiteral("group_id")).toString();
            is_user_id = parm.value(QStringLiteral("user_id")).toString();
            setTitle(QStringLiteral("模块权限设置") + QStringLiteral("-") + parm.value(QStringLiteral("group_name")).toString());
            dw_1->setTransObject(&sqlca());
            dw_1->retrieve({is_group_id});
            trigger(QStringLiteral("ue_postopen"));
        });
    }

    QString is_mk_id;
    QString is_group_id;
    QString is_user_id;
    bool ib_need_save = false;
    ui::DwControl *dw_1;

private:
    // The ticks as stored; what is shown is then what a save would keep.
    void ue_postopen()
    {
        for (int r = 1; r <= dw_1->rowCount(); ++r) {
            const QString mk = dw_1->getItemString(r, QStringLiteral("mk_id")).trimmed();
            dw_1->setItem(r, QStringLiteral("mk_power"), rights::holdsModule(is_user_id, mk) ? QStringLiteral("T") : QStringLiteral("F"));
        }
        ib_need_save = false;
    }

    void setAllTicks(const QString &tick)
    {
        dw_1->acceptText();
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            dw_1->setItem(r, QStringLiteral("mk_power"), tick);
        ib_need_save = true;
    }

    void detail()
    {
        if (dw_1->rowCount() < 1 || dw_1->getRow() < 1)
            return;
        is_mk_id = dw_1->getItemString(dw_1->getRow(), QStringLiteral("mk_id"));
        const QVariant functions =
            sqlca().selectValue(QStringLiteral("select count(gn_mk_id) from cent_gn_mk where mk_id = ?"), {is_mk_id});
        if (functions.toLongLong() <= 0)
            return;
        QVariantMap parm;
        parm.insert(QStringLiteral("mk_id"), is_mk_id);
        parm.insert(QStringLiteral("user_id"), is_user_id);
        parm.insert(QStringLiteral("mk_name"), dw_1->getItemString(dw_1->getRow(), QStringLiteral("mk_name")));
        ui::openWindow(QStringLiteral("w_gn_mk"), parm, this);
        trigger(QStringLiteral("ue_postopen"));
    }

    void save()
    {
        dw_1->acceptText();
        if (!ib_need_save)
            return;
        const QString group = dw_1->rowCount() > 0 ? dw_1->getItemString(1, QStringLiteral("group_id")) : QString();
        struct Module { QString id; bool ticked; };
        QList<Module> modules;
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            modules.append({dw_1->getItemString(r, QStringLiteral("mk_id")),
                            dw_1->getItemString(r, QStringLiteral("mk_power")) == QLatin1String("T")});
        const bool saved = rights::saveInOneTransaction([&] {
            for (const Module &m : modules)
                if (!(m.ticked ? rights::grantModuleInFull(is_user_id, m.id, group) : rights::revokeModule(is_user_id, m.id)))
                    return false;
            return true;
        });
        if (!saved)
            return;
        ib_need_save = false;
        close();
    }
};

VQ_REGISTER_WINDOW(w_cent_mk);

} // namespace vq

#include "w_cent_mk.moc"
