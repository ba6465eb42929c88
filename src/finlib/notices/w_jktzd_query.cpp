#include "finlib/notices/w_jktzd_query.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "fun/forms/scope_form.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace {

// Left-padded to ten characters with zeros; a longer value as it is.
QString padded(const QString &column)
{
    const QString v = QStringLiteral("trim(coalesce(%1, ''))").arg(column);
    return QStringLiteral("case when length(%1) >= 10 then %1 else right('0000000000' || %1, 10) end").arg(v);
}

} // namespace

BoundCondition noticeCondition(const str_notice_query &q, bool withOrder)
{
    QStringList pieces;
    QVariantList values;
    auto add = [&](const QString &sql, const QVariant &value) {
        pieces << sql;
        values << value;
    };
    if (!q.project.isEmpty())
        add(QStringLiteral("v_cw_jkqd.fds_xmbm = ?"), q.project);
    if (!q.building.isEmpty())
        add(QStringLiteral("v_cw_jkqd.fds_dlbm = ?"), q.building);
    if (!q.typeName.isEmpty())
        add(QStringLiteral("fds_lxmc = ?"), q.typeName);
    for (const BoundCondition &c : {q.name.isEmpty() ? BoundCondition{} : containsPattern(QStringLiteral("fds_khmc"), q.name),
                                    q.room.isEmpty() ? BoundCondition{} : containsPattern(QStringLiteral("v_cw_jkqd.fds_fjh"), q.room)})
        if (!c.sql.isEmpty())
            add(c.sql, c.values.value(0));
    add(QStringLiteral("fds_yf = ?"), q.month);
    const QString order = QStringLiteral(" order by fds_dlbm, %1, %2, %3, fds_fcbm, fds_zhbm")
                              .arg(padded(QStringLiteral("fds_dyhm")), padded(QStringLiteral("fds_fclc")), padded(QStringLiteral("fds_fchm")));
    return {pieces.join(QStringLiteral(" and ")) + (withOrder ? order : QString()), values};
}

class w_jktzd_query : public ui::wroot_response {
public:
    w_jktzd_query() : ui::wroot_response(QStringLiteral("w_jktzd_query"))
    {
        declareQueryInput(this, "the conditions typed choose the notices to list");
        setTitle(QStringLiteral("缴款通知单查询"));
        setSize(1340, 760);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));
        gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("催款范围"));
        gb_1->setPosition(30, 20, 1280, 560);
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(60, 80, 1200, 300);
        dw_1->setFrameShape(QFrame::NoFrame);
        dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_1->setDataObject(QStringLiteral("d_zl_fccx"));
        st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("客户名称"));
        st_1->setPosition(69, 400, 274, 60);
        st_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(403, 388, 800, 80);
        st_33 = new ui::StaticText(this, QStringLiteral("st_33"), QStringLiteral("房间号"));
        st_33->setPosition(69, 490, 274, 60);
        st_33->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
        sle_2->setPosition(403, 478, 340, 80);
        st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("月份"));
        st_3->setPosition(770, 490, 130, 60);
        st_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        em_2 = new ui::EditMask(this, QStringLiteral("em_2"), QStringLiteral("yyyy-mm"));
        em_2->setPosition(923, 478, 280, 80);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(620, 620, 320, 96);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(980, 620, 320, 96);
        cb_2->setCancelButton(true);
        const QFont face(QStringLiteral("宋体"), 9);
        for (QWidget *w : std::initializer_list<QWidget *>{gb_1, st_1, sle_1, st_33, sle_2, st_3, em_2, cb_1, cb_2})
            w->setFont(face);

        on(QStringLiteral("open"), [this] {
            setUpScopeForm(dw_1);
            em_2->setText(f_getsysdate().toString(QStringLiteral("yyyy-MM")));
            f_center(this);
        });
        dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
            if (a.value(1).toString().compare(QLatin1String("fds_xmbm"), Qt::CaseInsensitive) == 0)
                projectChosen(a.value(2).toString());
            return 0;
        });
        cb_1->on(QStringLiteral("clicked"), [this] { accept(); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    }

    ui::GroupBox *gb_1;
    ui::DwControl *dw_1;
    ui::StaticText *st_1, *st_33, *st_3;
    ui::SingleLineEdit *sle_1, *sle_2;
    ui::EditMask *em_2;
    ui::CommandButton *cb_1, *cb_2;

private:
    void projectChosen(const QString &value)
    {
        const QString project = value.trimmed();
        if (!project.isEmpty()) {
            const QString month = sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project})
                                      .toString().trimmed();
            if (sqlca().SQLCode != 0 || month.isEmpty() || month == u"000000") {
                ui::messageBox(gs_ts, QStringLiteral("该项目尚未初始月结"));
                em_2->clear();
            } else {
                em_2->setText(month.left(4) + u'-' + month.right(2));
            }
        }
        refillScopeBuildings(dw_1, project);
    }

    void accept()
    {
        dw_1->acceptText();
        const QString t = em_2->text();
        if (t.isEmpty() || t == u"none" || t == u"0000-00" || !(t > QLatin1String("1900-01"))) {
            ui::messageBox(gs_ts, QStringLiteral("请输入月份!"));
            em_2->setFocus();
            return;
        }
        str_notice_query q;
        q.project = scopeCode(dw_1, QStringLiteral("fds_xmbm"));
        q.building = scopeCode(dw_1, QStringLiteral("fds_dlbm"));
        const QString type = scopeCode(dw_1, QStringLiteral("fds_wylx"));
        if (!type.isEmpty())
            q.typeName = sqlca().selectValue(QStringLiteral("select fds_lxmc from tb_zl_wylxb where fds_lxbm = ?"), {type})
                             .toString().trimmed();
        q.name = sle_1->text().trimmed();
        q.room = sle_2->text().trimmed();
        q.month = t.left(4) + t.right(2);
        closeWithReturn(QVariant::fromValue(q));
    }
};

VQ_REGISTER_WINDOW(w_jktzd_query);

} // namespace vq
