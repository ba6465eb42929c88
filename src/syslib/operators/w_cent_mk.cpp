// The module rights of one permission group for one operator: a tick per module of the group;
// "确定" grants each module ticked here with all its functions and withdraws each one unticked here,
// then closes; "详细资料" opens the function rights of the current module (w_gn_mk). Opened by the
// operator rights window with the group, the operator and the group's name.
#include "runtime/core/Message.h"

#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "syslib/operators/rights_grants.h"
#include "syslib/operators/rights_tick_dialog.h"

#include <QVariantMap>

namespace vq {

class w_cent_mk : public RightsTickDialog {
    Q_OBJECT
public:
    w_cent_mk()
        : RightsTickDialog(QStringLiteral("w_cent_mk"), QStringLiteral("模块权限设置"), QStringLiteral("d_cent_mk"), 52, 4,
                           QStringLiteral("    选择登录者可以操作的模块。具体操作请单击详细资料或双，按下复位按钮表示清空已经所选的模块权限。"),
                           QStringLiteral("mk_power"))
    {
        declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                           .right = SaveRight::readBySave("the module right 05_02 (用户权限), read by every write of the rights"),
                           .closeDrops = "取消 and the close box leave the ticks as stored"});
        auto *cb_detail = button("cb_detail", QStringLiteral("详细资料"), 504);
        cb_detail->on(QStringLiteral("clicked"), [this] { detail(); });
        dw_1->on(QStringLiteral("doubleclicked"), [cb_detail] { cb_detail->post(QStringLiteral("clicked")); });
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

private:
    // The ticks as stored; what is shown is then what a save would keep.
    void ue_postopen()
    {
        for (int r = 1; r <= dw_1->rowCount(); ++r) {
            const QString mk = dw_1->getItemString(r, QStringLiteral("mk_id")).trimmed();
            dw_1->setItem(r, QStringLiteral("mk_power"), rights::holdsModule(is_user_id, mk) ? QStringLiteral("T") : QStringLiteral("F"));
        }
        clearChosen();
        ib_need_save = false;
    }

    void detail()
    {
        const int row = dw_1->getRow();
        if (dw_1->rowCount() < 1 || row < 1)
            return;
        is_mk_id = dw_1->getItemString(row, QStringLiteral("mk_id"));
        const QVariant functions =
            sqlca().selectValue(QStringLiteral("select count(gn_mk_id) from cent_gn_mk where mk_id = ?"), {is_mk_id});
        if (functions.toLongLong() <= 0)
            return;
        QVariantMap parm;
        parm.insert(QStringLiteral("mk_id"), is_mk_id);
        parm.insert(QStringLiteral("user_id"), is_user_id);
        parm.insert(QStringLiteral("mk_name"), dw_1->getItemString(row, QStringLiteral("mk_name")));
        ui::openWindow(QStringLiteral("w_gn_mk"), parm, this);
        trigger(QStringLiteral("ue_postopen"));
    }

    void save() override
    {
        const QString group = dw_1->rowCount() > 0 ? dw_1->getItemString(1, QStringLiteral("group_id")) : QString();
        struct Module { QString id; bool ticked; };
        // Only the modules the administrator set: one left as read keeps the functions chosen for it.
        QList<Module> modules;
        for (int r : chosenRows())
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
