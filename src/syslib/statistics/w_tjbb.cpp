#include "syslib/statistics/w_tjbb.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/scope_form.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/m_treeview_rbutton.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/TreeView.h"

#include <QRegularExpression>
#include <optional>

namespace vq {

namespace {

// "yyyy-mm-01" of the accounting month of the operator's first granted project; "--01" without one.
QString startMonth()
{
    QString month;
    const QVariant project = sqlca().selectValue(QStringLiteral("select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?"), {gs_czybm});
    if (sqlca().SQLCode == 0 && !project.isNull()) {
        const QVariant yf = sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project});
        if (sqlca().SQLCode == 0)
            month = yf.toString();
    }
    return month.left(4) + u'-' + month.right(2) + QStringLiteral("-01");
}

} // namespace

bool w_tjbb::parameterRecord(const QVariant &parm, gstru_cs &out)
{
    if (parm.canConvert<gstru_cs>() && parm.metaType() == QMetaType::fromType<gstru_cs>()) {
        out = parm.value<gstru_cs>();
        return true;
    }
    if (parm.metaType() == QMetaType::fromType<QStringList>()) {
        const QStringList texts = parm.toStringList();
        for (int i = 0; i < texts.size(); ++i)
            out.s[i + 1] = texts[i];
        return true;
    }
    return false;
}

w_tjbb::w_tjbb() : ui::wroot_response(QStringLiteral("w_tjbb")), is_bbbm(QLatin1String(""))
{
    setTitle(QStringLiteral("统计报表"));
    declareQueryInput(this, "the months and dates typed choose the report's period");
    setSize(2971, 1632);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setFont(QFont(QStringLiteral("宋体"), 9));

    em_2 = new ui::EditMask(this, QStringLiteral("em_2"), QStringLiteral("yyyy-mm"));
    em_2->setPosition(2272, 320, 507, 88);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("yyyy-mm"));
    em_1->setPosition(1435, 324, 507, 88);
    st_4 = new ui::StaticText(this, QStringLiteral("st_4"), QStringLiteral("结束月份："));
    st_4->setPosition(1993, 328, 279, 48);
    st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("开始月份："));
    st_3->setPosition(1143, 336, 279, 48);
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->setPosition(2272, 144, 540, 96);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("结束日期："));
    st_2->setPosition(1993, 160, 279, 48);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("开始日期："));
    st_1->setPosition(1143, 160, 279, 48);
    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->setPosition(1435, 144, 540, 96);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(1207, 632, 1541, 440);
    dw_1->setFrameShape(QFrame::NoFrame);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setDataObject(QStringLiteral("d_zl_fccx"));
    dw_1->setEnterMovesAsTab(true);
    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("全部数据"));
    cbx_1->setPosition(1102, 1404, 402, 60);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2446, 1388, 402, 84);
    cb_2->setCancelButton(true);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_1->setPosition(2039, 1388, 402, 84);
    tv_1 = new ui::TreeView(this, QStringLiteral("tv_1"));
    tv_1->setPosition(46, 48, 933, 1436);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("范围条件"));
    gb_1->setPosition(1051, 536, 1819, 608);
    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("时间条件"));
    gb_2->setPosition(1051, 40, 1819, 440);
    const QFont face(QStringLiteral("宋体"), 9);
    for (QWidget *w : std::initializer_list<QWidget *>{em_2, em_1, st_4, st_3, uo_2, st_2, st_1, uo_1, dw_1, cbx_1, cb_2, cb_1,
                                                       tv_1, gb_1, gb_2})
        w->setFont(face);
    QPalette navy = gb_1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    gb_1->setPalette(navy);
    gb_2->setPalette(navy);
    gb_1->lower();
    gb_2->lower();
    for (QWidget *w : std::initializer_list<QWidget *>{st_1, st_2, st_3, st_4})
        w->setFocusPolicy(Qt::NoFocus);
    setTabOrder(dw_1, tv_1);
    setTabOrder(tv_1, uo_1);
    setTabOrder(uo_1, uo_2);
    setTabOrder(uo_2, em_1);
    setTabOrder(em_1, em_2);
    setTabOrder(em_2, cb_1);
    setTabOrder(cb_1, cb_2);

    // What the constructors do, in creation order: the start months, then the scope form.
    em_2->setText(startMonth());
    em_1->setText(startMonth());
    loadSelectorScope(dw_1, true);

    on(QStringLiteral("open"), [this] {
        if (parameterRecord(message().PowerObjectParm, is_cs)) {
            tv_1->post(QStringLiteral("ue_post_constructor"));
        } else {
            ui::beep();
            ui::messageBox(gs_ts, QStringLiteral("参数调用错误！"));
        }
        setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
        const QString group = is_cs.s.value(1);
        if (group == u"房产资料报表") {
            setTag(QStringLiteral("房产报表"));
            for (QWidget *w : std::initializer_list<QWidget *>{st_1, st_2, st_3, st_4, uo_1, uo_2, em_1, em_2, gb_2})
                w->hide();
            gb_1->setPosition(1051, 186, 1819, 608);
            dw_1->setPosition(1207, 282, 1541, 440);
        } else if (group == u"财务统计报表") {
            setTag(QStringLiteral("财务报表"));
        } else if (group == u"综合统计报表") {
            setTag(QStringLiteral("综合报表"));
        } else {
            setTag(group);
        }
    });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
    dw_1->on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
        return 0;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        dw_1->acceptText();
        const QString column = a.value(1).toString();
        if (a.value(0).toLongLong() < 1
            || (column.compare(QLatin1String("fds_xmbm"), Qt::CaseInsensitive) != 0
                && column.compare(QLatin1String("fds_wylx"), Qt::CaseInsensitive) != 0))
            return 0;
        cascadeSelectorBuildings(dw_1, column, a.value(2).toString());
        return 0;
    });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    cb_1->on(QStringLiteral("clicked"), [this] { cb_1_clicked(); });

    tv_1->setAllColumnsShowFocus(true);
    for (const char *picture : {"DataWindow!", "Form!", "Custom035!"})
        tv_1->addPicture(QString::fromLatin1(picture));
    for (const char *e : {"ue_post_constructor", "ue_populate", "ue_cs"})
        tv_1->declare(QString::fromLatin1(e));
    declare(QStringLiteral("ue_postopen"));
    on(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });
    tv_1->on(QStringLiteral("ue_cs"), [this] { ue_cs(); });
    cbx_1->on(QStringLiteral("clicked"), [this] {
        if (cbx_1->isChecked())
            tv_1->trigger(QStringLiteral("ue_cs"));
        else
            cbx_1_unticked();
    });
    // The scope form's set-up ends with the inputs of no report.
    tv_1->trigger(QStringLiteral("ue_cs"));
    tv_1->on(QStringLiteral("ue_post_constructor"), [this] { buildTree(); });
    tv_1->on(QStringLiteral("ue_populate"), [this] {
        const long root = tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        if (root <= 0)
            return;
        tv_1->expandItem(root);
        const long first = tv_1->findItem(ui::TreeNavigation::ChildTreeItem, root);
        if (first <= 0)
            return;
        tv_1->selectItem(first);
        chosen(first);
    });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { chosen(a.value(1).toLongLong()); });
    tv_1->on(QStringLiteral("rightclicked"), [this] {
        ui::m_treeview_rbutton menu;
        menu.popup(QCursor::pos(), menu.m_1);
        const QString command = message().StringParm;
        for (long root = tv_1->findItem(ui::TreeNavigation::RootTreeItem); root > 0;
             root = tv_1->findItem(ui::TreeNavigation::NextTreeItem, root)) {
            if (command == u"expandall")
                tv_1->expandAll(root);
            else if (command == u"unexpandall")
                tv_1->collapseItem(root);
        }
        message().StringParm = QString();
    });
}

void w_tjbb::buildTree()
{
    dw::DataStore groups(QStringLiteral("d_bblx"));
    dw::DataStore names(QStringLiteral("d_bbmc"));
    groups.setTransObject(&sqlca());
    names.setTransObject(&sqlca());
    const long found = groups.retrieve({is_cs.s.size() > 0 ? QVariant(is_cs.s.value(1)) : QVariant(QMetaType(QMetaType::QString))});
    for (long root = tv_1->findItem(ui::TreeNavigation::RootTreeItem); root > 0;
         root = tv_1->findItem(ui::TreeNavigation::RootTreeItem))
        tv_1->deleteItem(root);
    // Two texts carry a module key, which chooses the reports in place of the listing flag.
    QString condition = QStringLiteral("fdb_xsfs <> 1");
    QVariantList values;
    if (is_cs.s.size() == 2) {
        condition = QStringLiteral("fds_scmk = ?");
        values << is_cs.s.value(2);
    }
    for (long i = 1; i <= found; ++i) {
        const QString group = groups.getItemString(i, QStringLiteral("fds_flmc"));
        ui::TreeViewItem node;
        node.label = group;
        node.data = QStringLiteral("根结点");
        node.pictureIndex = 2;
        node.selectedPictureIndex = 3;
        const long parent = tv_1->insertItemLast(0, node);
        condition += QStringLiteral(" and fds_flmc = ?");
        values << group;
        gf_setwhere(&names, condition, values);
        for (long j = 1; j <= names.rowCount(); ++j) {
            ui::TreeViewItem report;
            report.label = names.getItemString(j, QStringLiteral("fds_bbmc"));
            report.data = names.getItemString(j, QStringLiteral("fds_bbbm"));
            report.pictureIndex = 1;
            report.selectedPictureIndex = 3;
            tv_1->insertItemLast(parent, report);
        }
    }
    tv_1->post(QStringLiteral("ue_populate"));
}

void w_tjbb::chosen(long handle)
{
    ui::TreeViewItem item;
    if (tv_1->getItem(handle, item) != 1 || item.level == 1)
        return;
    is_bbsm = item.label;
    is_bbbm = item.data.toString();
    // Never the previous report's layout under this report's name: none when the catalogue has none.
    const QVariant layout = sqlca().selectValue(QStringLiteral("select fds_sjck from tb_gy_bbmc where fds_bbbm = ?"), {is_bbbm});
    is_bbmc = sqlca().SQLCode == 0 ? layout.toString().trimmed() : QString();
    dw_1->reset();
    dw_1->insertRow(0);
    trigger(QStringLiteral("ue_postopen"));
    tv_1->trigger(QStringLiteral("ue_cs"));
}

void w_tjbb::ue_postopen()
{
    loadSelectorScope(dw_1, false);
}

BoundCondition w_tjbb::wf_getfilter(const QString &as_xmzd, const QString &as_wylxzd, const QString &as_dlzd) const
{
    BoundCondition filter;
    const std::pair<const QString &, const char *> parts[] = {{as_xmzd, "fds_xmbm"}, {as_wylxzd, "fds_wylx"}, {as_dlzd, "fds_dlbm"}};
    for (const auto &[column, field] : parts) {
        if (column.isEmpty())
            continue;
        // Blanks are a value: nothing is trimmed.
        const QString value = dw_1->getItemString(1, QString::fromLatin1(field));
        if (value.isEmpty())
            continue;
        if (!filter.sql.isEmpty())
            filter.sql += QStringLiteral(" and ");
        filter.sql += column + QStringLiteral(" = ?");
        filter.values << value;
    }
    return filter;
}

BoundCondition w_tjbb::wf_getcxtj()
{
    dw_1->acceptText();
    const QString code = is_bbbm;
    const bool all = code == u"000003" || code == u"000006" || code == u"000007" || code == u"000008";
    const bool filter = code == u"000004";
    if (!all && !filter && code != u"000001" && code != u"000002")
        return {};
    const QString xm = dw_1->getItemString(1, QStringLiteral("fds_xmbm"));
    const QString dl = code == u"000001" ? QString() : dw_1->getItemString(1, QStringLiteral("fds_dlbm"));
    const QString wy = all || filter ? dw_1->getItemString(1, QStringLiteral("fds_wylx")) : QString();
    BoundCondition out;
    const auto add = [&out](const BoundCondition &piece) {
        if (!out.sql.isEmpty())
            out.sql += QStringLiteral(" and ");
        out.sql += piece.sql;
        out.values += piece.values;
    };
    if (filter) {
        // Pos of the part in the name column: the rows already retrieved whose name contains it.
        for (const auto &[value, column] : {std::pair{xm, "xmmc"}, std::pair{wy, "name_1"}, std::pair{dl, "dlmc"}})
            if (!value.isEmpty())
                add({QStringLiteral("Pos(%1, %2) > 0").arg(QString::fromLatin1(column), dw::Expression::literal(value)), {}});
        return out;
    }
    // The operator's own "%" and "_" keep their meaning in the name, as in any match of a typed part.
    const auto named = [](const char *column, const char *code, const char *table, const char *name, const QString &value) {
        const BoundCondition like = containsPattern(QString::fromLatin1(name), value);
        return BoundCondition{QStringLiteral("%1 in (select %2 from %3 where %4)")
                                  .arg(QString::fromLatin1(column), QString::fromLatin1(code), QString::fromLatin1(table), like.sql),
                              like.values};
    };
    if (!xm.isEmpty()) {
        BoundCondition project = named("fds_xmbm", "fds_xmbm", "tb_zl_xmb", "fds_xmmc", xm);
        if (code == u"000001")
            project.sql += QStringLiteral(" and fdb_scbs = 0");
        add(project);
    }
    if (!wy.isEmpty())
        add(named("fds_wylx", "fds_lxbm", "tb_zl_wylxb", "fds_lxmc", wy));
    if (!dl.isEmpty())
        add(named("fds_dlbm", "fds_dlbm", "tb_zl_dlb", "fds_dlmc", dl));
    if ((code == u"000006" || code == u"000007" || code == u"000008") && !out.sql.isEmpty())
        out.sql = QStringLiteral("tb_zl_fczlb.fds_fcbm in (select fds_fcbm from tb_zl_fczlb where %1)").arg(out.sql);
    return out;
}

namespace {

std::optional<QDate> dateOf(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

bool isTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,6}))?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    return m.hasMatch() && QTime::isValid(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace

QString w_tjbb::wf_datetime(const QString &inputvalue)
{
    if (inputvalue.isNull())
        return {};
    QString text = inputvalue.trimmed();
    if (!text.contains(u' '))
        text += QStringLiteral(" 00:00:00");
    const qsizetype blank = text.indexOf(u' ');
    const QString bef = text.left(blank);
    const QString aft = text.mid(blank + 1);
    if (!dateOf(bef) || !isTime(aft))
        return QStringLiteral("error");
    return wf_dateconvert(bef) + u' ' + aft;
}

QString w_tjbb::wf_dateconvert(const QString &svalue)
{
    if (svalue.isNull())
        return {};
    const QDate d = dateOf(svalue.trimmed()).value_or(QDate(1900, 1, 1));
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

long w_tjbb::wf_min(long a, long b, long c)
{
    if (a < 0 || b < 0 || c < 0)
        return 0;
    long least = 0;
    for (const long v : {a, b, c})
        if (v > 0 && (least == 0 || v < least))
            least = v;
    return least;
}

VQ_REGISTER_WINDOW(w_tjbb);

} // namespace vq
