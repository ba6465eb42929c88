// The function rights of one module for one operator: a tick per function of the module; "确定"
// grants each ticked function and withdraws each unticked one, and the module right follows: held
// exactly while some function is ticked. Opened by the module rights window with the module, the
// operator and the module's name.
#include "runtime/core/Message.h"

#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "syslib/operators/rights_grants.h"
#include "syslib/operators/rights_tick_dialog.h"

#include <QVariantMap>

namespace vq {

class w_gn_mk : public RightsTickDialog {
    Q_OBJECT
public:
    w_gn_mk()
        : RightsTickDialog(QStringLiteral("w_gn_mk"), QStringLiteral("操作权限设置"), QStringLiteral("d_user_power"), 40, 16,
                           QStringLiteral("    选择登录者可以操作的模块的功能，按下复位按钮表示清空已经所选的功能权限。"),
                           QStringLiteral("cbx"))
    {
        declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                           .right = SaveRight::readBySave("the module right 05_02 (用户权限), read by every write of the rights"),
                           .closeDrops = "取消 and the close box leave the ticks as stored"});
        on(QStringLiteral("open"), [this] {
            const QVariantMap parm = message().PowerObjectParm.toMap();
            is_mk_id = parm.value(QStringLiteral("mk_id")).toString();
            is_user_id = parm.value(QStringLiteral("user_id")).toString();
            setTitle(QStringLiteral("操作权限设置") + QStringLiteral("-") + parm.value(QStringLiteral("mk_name")).toString());
            dw_1->setTransObject(&sqlca());
            dw_1->retrieve({is_mk_id});
            for (int r = 1; r <= dw_1->rowCount(); ++r) {
                const QString gn = dw_1->getItemString(r, QStringLiteral("gn_mk_id")).trimmed();
                dw_1->setItem(r, QStringLiteral("cbx"), rights::holdsFunction(is_user_id, gn) ? QStringLiteral("T") : QStringLiteral("F"));
            }
        });
    }

    QString is_mk_id;
    QString is_user_id;

private:
    void save() override
    {
        struct Function { QString id; bool ticked; };
        QList<Function> functions;
        bool any = false;
        for (int r = 1; r <= dw_1->rowCount(); ++r) {
            const bool ticked = dw_1->getItemString(r, QStringLiteral("cbx")) == QLatin1String("T");
            functions.append({dw_1->getItemString(r, QStringLiteral("gn_mk_id")), ticked});
            any = any || ticked;
        }
        const QString mk = is_mk_id;
        const bool saved = rights::saveInOneTransaction([&] {
            for (const Function &f : functions)
                if (!(f.ticked ? rights::grantFunction(is_user_id, f.id, mk) : rights::revokeFunction(is_user_id, mk, f.id)))
                    return false;
            if (!any)
                return sqlca().execute(QStringLiteral("delete from mk_power where user_id = ? and mk_id = ?"), {is_user_id, mk}) == 0;
            return rights::grantModule(is_user_id, mk, mk.left(2));
        });
        if (!saved)
            return;
        ib_need_save = false;
        close();
    }
};

VQ_REGISTER_WINDOW(w_gn_mk);

} // namespace vq

#include "w_gn_mk.moc"
