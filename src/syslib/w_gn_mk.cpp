// The function rights of one module for one operator: a tick per function of the module; "确定"
// grants each ticked function and withdraws each unticked one, and the module right follows: held
// exactly while some function is ticked. Opened by the module rights window with the module, the
// operator and the module's name.
#include "fun/f_center.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/rights_grants.h"

#include <QVariantMap>

namespace vq {

class w_gn_mk : public ui::Window {
    Q_OBJECT
public:
    w_gn_mk() : ui::Window(QStringLiteral("w_gn_mk"), ui::WindowType::Response)
    {
        setTitle(QStringLiteral("操作权限设置"));
        setPosition(517, 436);
        setSize(1938, 1196);
        const QFont font(QStringLiteral("宋体"), 9);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(32, 40, 1230, 1036);
        dw_1->setDataObject(QStringLiteral("d_user_power"));
        auto *gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("操作说明："));
        gb_2->setPosition(1294, 16, 594, 1060);
        gb_2->setFont(font);
        gb_2->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 128); }"));
        auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"),
                                        QStringLiteral("    选择登录者可以操作的模块的功能，按下复位按钮表示清空已经所选的功能权限。"));
        st_1->setPosition(1349, 88, 512, 400);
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
        auto *cb_reset = button("cb_reset", QStringLiteral("复位"), 612);
        auto *cb_all = button("cb_all", QStringLiteral("全选"), 720);
        auto *cb_ok = button("cb_ok", QStringLiteral("确定"), 828);
        auto *cb_cancel = button("cb_cancel", QStringLiteral("取消"), 936);
        setTabOrder(dw_1, cb_ok);
        setTabOrder(cb_ok, cb_cancel);
        setTabOrder(cb_cancel, cb_all);
        setTabOrder(cb_all, cb_reset);

        dw_1->on(QStringLiteral("itemchanged"), [this] {
            ib_need_save = true;
            return 0;
        });
        cb_all->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("T")); });
        cb_reset->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("F")); });
        cb_ok->on(QStringLiteral("clicked"), [this] { save(); });
        cb_cancel->on(QStringLiteral("clicked"), [this] { close(); });
        on(QStringLiteral("resize"), [this] { f_center(this); });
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
    bool ib_need_save = false;
    ui::DwControl *dw_1;

private:
    void setAllTicks(const QString &tick)
    {
        dw_1->acceptText();
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            dw_1->setItem(r, QStringLiteral("cbx"), tick);
        ib_need_save = true;
    }

    void save()
    {
        dw_1->acceptText();
        if (!ib_need_save)
            return;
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
