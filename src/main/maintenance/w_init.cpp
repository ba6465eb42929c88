// The data initialisation: the super user empties the site's business data, with the option its
// base data, operators, rights, parameters and logs too, in one transaction; then the program
// starts again.
#include "fun/globals.h"

#include "main/kit/save_question.h"
#include "fun/rights/f_passhash.h"
#include "fun/transactions/begin_trans.h"
#include "main/kit/superuser.h"
#include "main/start/halt.h"
#include "main/start/login_window.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/wroot_sheet.h"

#include <QRegularExpression>

namespace vq {

namespace {

enum class Group { Never, Base, People, Other };

Group groupOf(const QString &table)
{
    // Besides the reference catalogues: the schema's own record and the database's own tables
    // (without them the next start fails), and the deposit register, which keeps all its rows.
    static const QStringList never = {
        QStringLiteral("cent_gn_mk"), QStringLiteral("cent_group"), QStringLiteral("cent_mk"), QStringLiteral("tb_gy_bbmc"),
        QStringLiteral("tb_gy_sfdzb"), QStringLiteral("tb_gy_tdmc"), QStringLiteral("tb_gy_tdyz"), QStringLiteral("tb_gy_xtzdb"),
        QStringLiteral("tb_gy_zdxz"), QStringLiteral("tb_gy_jktzd"), QStringLiteral("tb_gy_systable"), QStringLiteral("tb_kcgl_rcklx"),
        QStringLiteral("sys_schema"), QStringLiteral("tb_zl_ysdjb")};
    static const QStringList base = {
        QStringLiteral("tb_bg_gzxmb"), QStringLiteral("tb_zl_fybzb"), QStringLiteral("tb_zl_ejfyb"), QStringLiteral("tb_zl_yjfyb"),
        QStringLiteral("tb_cw_bzb"), QStringLiteral("tb_zl_wylxb"), QStringLiteral("tb_zl_gszdb"), QStringLiteral("tb_gy_bmb"),
        QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("tb_zl_qtsfxmb")};
    static const QStringList people = {QStringLiteral("user_power"), QStringLiteral("mk_power"), QStringLiteral("tb_gy_czyb"),
                                       QStringLiteral("tb_gy_xtcsb"), QStringLiteral("tb_gy_errmsg"), QStringLiteral("tb_gy_login")};
    // Only a plain name goes into a statement; SQLite's own tables are never the site's data.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (never.contains(table) || !plain.match(table).hasMatch() || table.startsWith(u"sqlite_", Qt::CaseInsensitive))
        return Group::Never;
    if (base.contains(table))
        return Group::Base;
    if (people.contains(table))
        return Group::People;
    return Group::Other;
}

} // namespace

class w_init : public ui::wroot_response {
    Q_OBJECT
public:
    w_init() : ui::wroot_response(QStringLiteral("w_init"))
    {
        typedWorkOptOut(this, "what is typed are the initialisation's inputs");
        setTitle(QStringLiteral("初始化数据"));
        setTag(QStringLiteral("系统初始化"));
        setSize(1760, 800);
        const QFont font(QStringLiteral("宋体"), 9);
        setFont(font);
        cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("初始化基本表"));
        cbx_1->setPosition(110, 360, 600, 72);
        auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("密码："));
        st_1->setPosition(110, 490, 220, 72);
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(340, 480, 700, 84);
        // As the login reads a password.
        sle_1->setPassword(true);
        sle_1->setUpperCase(true);
        sle_1->setLimit(PasswordLimit);
        QPalette white = sle_1->palette();
        white.setColor(QPalette::Base, Qt::white);
        sle_1->setPalette(white);
        auto *cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消"));
        cb_2->setPosition(1390, 620, 300, 96);
        cb_2->setCancelButton(true);
        auto *cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定"));
        cb_1->setPosition(1060, 620, 300, 96);
        cb_1->setDefaultButton(true);
        auto *mle_1 = new ui::MultiLineEdit(this, QStringLiteral("mle_1"));
        mle_1->setPosition(60, 40, 1640, 280);
        mle_1->setText(QStringLiteral("   初始化操作将会删除库里的数据，它是不可逆的操作，在初始化前最好先备份数据，以便出现错误时能将损失减到最小。"));
        mle_1->setReadOnly(true);
        mle_1->setFrameStyle(QFrame::NoFrame);
        QPalette grey = mle_1->palette();
        grey.setColor(QPalette::Base, palette().color(QPalette::Window));
        mle_1->setPalette(grey);
        mle_1->setFocusPolicy(Qt::NoFocus);
        setTabOrder(cbx_1, sle_1);
        setTabOrder(sle_1, cb_1);
        setTabOrder(cb_1, cb_2);

        cb_1->on(QStringLiteral("clicked"), [this] { initialise(); });
        cb_2->on(QStringLiteral("clicked"), [this] { close(); });
        on(QStringLiteral("open"), [this] {
            setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
            sle_1->setFocus();
            setTitle(sappname + QStringLiteral("-") + QStringLiteral("初始化数据"));
            if (gs_czybm != SuperUserCode) {
                ui::messageBox(gs_ts, QStringLiteral("超级用户才能使用数据初始化！"));
                close();
            }
        });
    }

    // 1 done, -1 a table could not be cleared in three passes or the table list not read.
    int wf_csh(int ai_all)
    {
        dw::DataStore ds(QStringLiteral("d_systable_anywhere"));
        ds.setTransObject(&sqlca());
        const int n = ds.retrieve();
        // A list that cannot be read clears nothing: the run fails rather than "succeeds" empty.
        if (n < 1)
            return -1;
        for (int r = 1; r <= n; ++r)
            wf_exe(ds, r, ds.getItemString(r, QStringLiteral("name")), QStringLiteral("1"), ai_all);
        // Passes 2 and 3 try again what failed in the pass before.
        for (const auto &[failed, mark] : {std::pair{"exec='1'", "2"}, std::pair{"exec='2'", "3"}}) {
            const QString expr = QString::fromLatin1(failed);
            int r = ds.find(expr, 1, n);
            if (r < 1)
                return 1;
            for (; r > 0; r = r < n ? ds.find(expr, r + 1, n) : 0)
                wf_exe(ds, r, ds.getItemString(r, QStringLiteral("name")), QString::fromLatin1(mark), ai_all);
        }
        return ds.find(QStringLiteral("exec='3'"), 1, n) > 0 ? -1 : 1;
    }

    void wf_exe(dw::DataStore &ads_ds, int al_row, const QString &as_tab, const QString &as_val, int ai_all)
    {
        const Group g = groupOf(as_tab);
        if (g == Group::Never || ((g == Group::Base || g == Group::People) && ai_all == 0))
            return;
        // A failed statement fails alone inside the run's transaction (the connection keeps a
        // savepoint for it), so the table can be tried again in the next pass.
        const QString sql = QStringLiteral("delete from ") + as_tab + (g == Group::Base ? QStringLiteral(" where fdb_csbs = 0") : QString());
        if (sqlca().execute(sql) == -1)
            ads_ds.setItem(al_row, QStringLiteral("exec"), as_val);
    }

private:
    void initialise()
    {
        const QVariant stored = sqlca().selectValue(QStringLiteral("select fds_pass from tb_gy_czyb where fds_czybm = ?"), {gs_czybm});
        if (sqlca().SQLCode != 0 || f_passcheck(sle_1->text(), storedPassword(stored)) == 0) {
            ui::messageBox(gs_ts, QStringLiteral("请输入正确的超级用户密码再初始化！"));
            return;
        }
        if (ui::messageBox(gs_ts, QStringLiteral("你确定要初始化数据吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
            return;
        begin_trans();
        // The tables are emptied in their own order, parents before their dependants.
        const bool done = sqlca().SQLCode == 0 && sqlca().tiesOff() == 0 && wf_csh(cbx_1->isChecked() ? 1 : 0) == 1;
        if (done)
            commit_trans();
        if (!done || sqlca().SQLCode != 0) {
            rollback_trans();
            ui::beep();
            ui::messageBox(gs_ts, QStringLiteral("数据初始化失败！"));
            return;
        }
        ui::messageBox(gs_ts, QStringLiteral("初始化成功，请按任意键重新启动系统！"));
        restartProgram();
    }

    ui::CheckBox *cbx_1 = nullptr;
    ui::SingleLineEdit *sle_1 = nullptr;
};

VQ_REGISTER_WINDOW(w_init);

} // namespace vq

#include "w_init.moc"
