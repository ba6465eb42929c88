// 确定: the chosen report's condition, filter, header and flags, handed to the report browser.
// Conditions are fixed text with "?" whose values travel in the record's `values`; a filter
// carries its values as literals of the expression language.
#include "syslib/statistics/w_tjbb.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

const QString kRoom = QStringLiteral("v_tb_zl_fczlb.");

QStringList codes(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *c : list)
        out << QString::fromLatin1(c);
    return out;
}

// a and b, either of which may be empty.
BoundCondition both(const BoundCondition &a, const BoundCondition &b)
{
    if (a.sql.isEmpty())
        return b;
    if (b.sql.isEmpty())
        return a;
    return {a.sql + QStringLiteral(" and ") + b.sql, a.values + b.values};
}

BoundCondition granted(const QString &column)
{
    return oneOf(sqlca().dbms(), column, sqxmCodes(gs_sqxm));
}

BoundCondition range(const QString &column, const QVariant &from, const char *upper, const QVariant &to)
{
    return {QStringLiteral("%1 >= ? and %1 %2 ?").arg(column, QLatin1String(upper)), {from, to}};
}

// A condition's "?" marks as the literals of its values: column names hold none.
QString asFilter(const BoundCondition &c)
{
    QString out;
    int v = 0;
    for (const QChar ch : c.sql) {
        if (ch == u'?')
            out += dw::Expression::literal(c.values.value(v++).toString());
        else
            out += ch;
    }
    return out;
}

// The operator's projects as an in-list of the expression language; none matches no row.
QString grantedFilter(const QString &column)
{
    QStringList literals;
    for (const QString &code : sqxmCodes(gs_sqxm))
        literals << dw::Expression::literal(code);
    if (literals.isEmpty())
        return QStringLiteral("1 = 0");
    return QStringLiteral("%1 in (%2)").arg(column, literals.join(QStringLiteral(", ")));
}

QString joinFilter(const QString &a, const QString &b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral(" and ") + b;
}

} // namespace

bool w_tjbb::wf_run(gstru_cs &ls_cs)
{
    if (is_bbmc.isEmpty()) {
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("请选择要打印的报表!"));
        return false;
    }
    if (!dw::hasLayout(is_bbmc)) {
        ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"), ui::Icon::Information);
        return false;
    }
    dw_1->acceptText();
    const auto month = [](const QString &t) { return t.left(4) + t.mid(5, 2); };
    const QString ls_fds_ksyf = month(em_1->text());
    const QString ls_fds_jsyf = month(em_2->text());
    const QDate start = uo_1->iuodatetime.of_getdatetime().date();
    const QDate end = uo_2->iuodatetime.of_getdatetime().date();
    const QString ls_ksrq = start.toString(QStringLiteral("yyyy-MM-dd"));
    const QString ls_jsrq = end.toString(QStringLiteral("yyyy-MM-dd"));
    const QVariant from(QDateTime(start, QTime(0, 0)));
    const QVariant to(QDateTime(end, QTime(0, 0)));
    const QVariant nextDay(QDateTime(end.addDays(1), QTime(0, 0)));
    const QVariant lastMoment(QDateTime(end, QTime(23, 59, 59, 999)));
    const QVariant ks(ls_fds_ksyf), js(ls_fds_jsyf);

    BoundCondition where;
    QString filter, header;
    QString zdxz = QStringLiteral("T"), ld = QStringLiteral("T");
    const QString code = is_bbbm;
    const auto in = [&code](std::initializer_list<const char *> list) { return codes(list).contains(code); };
    const QString dates = ls_ksrq + QStringLiteral(" 至 ") + ls_jsrq;
    const QString months = ls_fds_ksyf + QStringLiteral(" 至 ") + ls_fds_jsyf;
    const BoundCondition roomScope = wf_getfilter(kRoom + QStringLiteral("fds_xmbm"), kRoom + QStringLiteral("fds_wylx"),
                                                  kRoom + QStringLiteral("fds_dlbm"));
    const BoundCondition plainScope = wf_getfilter(QStringLiteral("fds_xmbm"), QStringLiteral("fds_wylx"), QStringLiteral("fds_dlbm"));
    const BoundCondition projectScope = wf_getfilter(QStringLiteral("fds_xmbm"), QString(), QString());

    if (cbx_1->isChecked()) {
        if (in({"000001"})) {
            // Besides the operator's projects, the parents of those projects only.
            const BoundCondition mine = granted(QStringLiteral("fds_xmbm"));
            where = {QStringLiteral("(%1 or fds_xmbm in (select fds_sssj from tb_zl_xmb where fdb_scbs = 0 and %1))").arg(mine.sql),
                     mine.values + mine.values};
        } else if (in({"000002", "000003", "000026", "000056", "000058", "000064", "000083", "000084", "000020"})) {
            where = granted(QStringLiteral("fds_xmbm"));
        } else if (in({"000004", "000005", "000006", "000007", "000008", "000010", "000011", "000013", "000016", "000018",
                       "000019", "000021", "000022", "000023", "000092", "000094", "000095", "000096", "000106", "000117",
                       "000118"})) {
            if (in({"000004", "000106"}))
                zdxz = QStringLiteral("F");
            where = granted(kRoom + QStringLiteral("fds_xmbm"));
        } else if (in({"000032", "000036"})) {
            ld = QStringLiteral("F");
            zdxz = QStringLiteral("F");
        } else if (in({"000059"})) {
            where = granted(QStringLiteral("substr(fds_zbbm, 1, 6)"));
        } else if (in({"000030"})) {
            where = {QStringLiteral("fdn_mk = 0"), {}};
        } else if (in({"000086"})) {
            where = {QStringLiteral("fdn_mk = 1"), {}};
        }
    } else {
        // Date columns compared from the start date up to the end date or the day after it.
        struct DateRow { const char *codes[2]; const char *column; bool nextDay; const char *label; };
        static const DateRow dateRows[] = {
            {{"000043"}, "fdd_bzrq", false, "统计日期："}, {{"000044"}, "fdd_byrq", false, "统计日期："},
            {{"000045", "000057"}, "fdd_jcrq", false, "统计日期："}, {{"000046"}, "fdd_tzrq", true, "统计日期："},
            {{"000047"}, "fdd_jlrq", false, "统计日期："}, {{"000048"}, "fdd_tzrq", false, "统计日期："},
            {{"000049"}, "fdd_wxrq", false, "统计日期："}, {{"000050"}, "fdd_xcrq", true, "统计日期："},
            {{"000051"}, "fdd_jcsj", true, "统计日期："}, {{"000052"}, "fdd_lcsj", true, "收费日期："},
            {{"000055"}, "fdd_skrq", false, "收费日期："}, {{"000065"}, "fdd_ksrq", false, "统计日期："},
            {{"000070"}, "fdd_fsrq", false, "统计日期："}, {{"000072"}, "fdd_yxsj", false, "统计日期："},
            {{"000074"}, "fdd_dbrq", false, "当班日期："}, {{"000075", "000076"}, "fdd_rcrq", false, "入库日期："},
            {{"000077"}, "fdd_rcrq", false, "退库日期："}, {{"000078", "000079"}, "fdd_ltrq", false, "领料日期："},
            {{"000097"}, "fdd_lfsj", true, "来访日期："},
        };
        // Date-time columns over the whole end day.
        struct MomentRow { const char *codes[2]; const char *column; const char *label; };
        static const MomentRow momentRows[] = {
            {{"000089"}, "fdt_jjsj", "交接时间： "}, {{"000090", "000091"}, "fdd_djsj", "登记时间： "},
        };
        // The project level with the operator's projects, then a date range.
        struct ProjectDateRow { const char *code; const char *column; };
        static const ProjectDateRow projectDateRows[] = {
            {"000060", "fdd_zzrq"}, {"000061", "fdd_jlrq"}, {"000062", "fdd_jcrq"}, {"000063", "fdd_fsrq"},
        };
        const auto listed = [&code](const char *const (&list)[2]) {
            return code == QLatin1String(list[0]) || (list[1] && code == QLatin1String(list[1]));
        };
        bool done = false;
        for (const DateRow &r : dateRows)
            if (!done && listed(r.codes)) {
                where = range(QString::fromLatin1(r.column), from, r.nextDay ? "<" : "<=", r.nextDay ? nextDay : to);
                header = QString::fromUtf8(r.label) + dates;
                done = true;
            }
        for (const MomentRow &r : momentRows)
            if (!done && listed(r.codes)) {
                where = range(QString::fromLatin1(r.column), from, "<=", lastMoment);
                header = QString::fromUtf8(r.label) + dates;
                done = true;
            }
        for (const ProjectDateRow &r : projectDateRows)
            if (!done && code == QLatin1String(r.code)) {
                where = both(both(projectScope, granted(QStringLiteral("fds_xmbm"))), range(QString::fromLatin1(r.column), from, "<=", to));
                header = QStringLiteral("统计日期：") + dates;
                done = true;
            }
        if (done) {
            // one of the tables above
        } else if (in({"000002", "000020", "000056", "000058", "000064"})) {
            if (!projectScope.sql.isEmpty())
                where = both(projectScope, granted(QStringLiteral("fds_xmbm")));
        } else if (in({"000003", "000026", "000083", "000084"})) {
            if (!plainScope.sql.isEmpty())
                where = both(plainScope, granted(QStringLiteral("fds_xmbm")));
        } else if (in({"000004", "000005", "000006", "000007", "000008", "000010", "000011", "000013", "000021", "000022",
                       "000023", "000092", "000096", "000106", "000016"})) {
            if (in({"000004", "000106"}))
                zdxz = QStringLiteral("F");
            if (!roomScope.sql.isEmpty())
                where = both(roomScope, granted(kRoom + QStringLiteral("fds_xmbm")));
        } else if (in({"000059"})) {
            const QString head = QStringLiteral("substr(fds_zbbm, 1, 6)");
            const BoundCondition s = wf_getfilter(head, QString(), QString());
            if (!s.sql.isEmpty())
                where = both(s, granted(head));
        } else if (in({"000009", "000100", "000082"})) {
            where = both(both(roomScope, range(QStringLiteral("v_cw_qkmxb.fds_yf"), ks, "<=", js)), granted(kRoom + QStringLiteral("fds_xmbm")));
            header = (code == u"000082" ? QStringLiteral("统计月份： ") : QStringLiteral("应收月份： ")) + months;
            if (code == u"000082") {
                zdxz = QStringLiteral("F");
                ld = QStringLiteral("F");
            }
        } else if (in({"000014"})) {
            filter = joinFilter(asFilter(plainScope),
                                QStringLiteral("fds_yf <> '000000' and string(fdd_sfrq, 'yyyy-mm-dd') >= %1 and string(fdd_sfrq, 'yyyy-mm-dd') <= %2")
                                    .arg(dw::Expression::literal(ls_ksrq), dw::Expression::literal(ls_jsrq)));
            filter = joinFilter(filter, grantedFilter(QStringLiteral("fds_xmbm")));
            header = QStringLiteral("收款日期：") + dates;
        } else if (in({"000015"})) {
            filter = joinFilter(asFilter(plainScope), QStringLiteral("fds_yf >= %1 and fds_yf <= %2")
                                                          .arg(dw::Expression::literal(ls_fds_ksyf), dw::Expression::literal(ls_fds_jsyf)));
            filter = joinFilter(filter, grantedFilter(QStringLiteral("fds_xmbm")));
            where = {QStringLiteral("***"), {}};
            header = QStringLiteral("收入月份： ") + months;
        } else if (in({"000018", "000019", "000117", "000118"})) {
            const QString table = code == u"000117" ? QStringLiteral("tb_cw_ysmxb") : QStringLiteral("tb_cw_cbjlb");
            where = both(both(roomScope, granted(kRoom + QStringLiteral("fds_xmbm"))), range(table + QStringLiteral(".fds_yf"), ks, "<=", js));
            header = QStringLiteral("月份： ") + months;
            if (in({"000018", "000019"}))
                header += QStringLiteral("   打印日期：") + f_getsysdate().date().toString(QStringLiteral("yyyy年MM月dd日"));
        } else if (in({"000024", "000025"})) {
            // Date literals of the expression language against the date column.
            filter = joinFilter(asFilter(plainScope), QStringLiteral("fds_yf <> '000000' and fdd_sfrq >= %1 and fdd_sfrq <= %2").arg(ls_ksrq, ls_jsrq));
            filter = joinFilter(filter, grantedFilter(QStringLiteral("fds_xmbm")));
            where = {QStringLiteral("***"), {}};
            header = QStringLiteral("收款日期：") + dates;
        } else if (in({"000027", "000085"})) {
            filter = joinFilter(asFilter(plainScope), grantedFilter(QStringLiteral("fds_xmbm")));
            where = {QStringLiteral("***"), {}};
            header = (code == u"000027" ? QStringLiteral("统计月份： ") : QStringLiteral("收入月份： ")) + months;
        } else if (in({"000080"})) {
            const BoundCondition s = wf_getfilter(QStringLiteral("tb_zl_fczlb.fds_xmbm"), QStringLiteral("tb_zl_fczlb.fds_wylx"),
                                                  QStringLiteral("tb_zl_dlb.fds_dlbm"));
            where = both(both(s, range(QStringLiteral("tb_cw_cbjlb.fds_yf"), ks, "<=", js)), granted(QStringLiteral("tb_zl_fczlb.fds_xmbm")));
            header = QStringLiteral("统计月份： ") + months;
            zdxz = QStringLiteral("F");
            ld = QStringLiteral("F");
        } else if (in({"000031"})) {
            if (dw_1->getItemString(1, QStringLiteral("fds_xmbm")).isEmpty()) {
                ui::messageBox(gs_ts, QStringLiteral("请选择项目!"));
                return false;
            }
            filter = joinFilter(asFilter(wf_getfilter(QStringLiteral("fds_xmbm"), QString(), QStringLiteral("fds_dlbm"))),
                                grantedFilter(QStringLiteral("fds_xmbm")));
            header = QStringLiteral("月份：") + months;
        } else if (in({"000054"})) {
            where = range(QStringLiteral("fds_yf"), ks, "<=", js);
            header = QStringLiteral("办理月份： ") + months;
        } else if (in({"000067", "000068"})) {
            where = both(roomScope, code == u"000067" ? range(QStringLiteral("fdd_tssj"), from, "<", nextDay)
                                                       : range(QStringLiteral("fdd_wzrq"), from, "<=", to));
            header = QStringLiteral("统计日期：") + dates;
        } else if (in({"000081"})) {
            zdxz = QStringLiteral("F");
            const QString year = ls_fds_ksyf.left(4);
            filter = joinFilter(asFilter(plainScope), QStringLiteral("nd = ") + dw::Expression::literal(year));
            where = {QStringLiteral("***"), {}};
            header = QStringLiteral("年度：") + year + QStringLiteral("年");
        } else if (in({"000087"})) {
            filter = joinFilter(asFilter(projectScope), grantedFilter(QStringLiteral("fds_xmbm")));
            where = {QStringLiteral("***"), {}};
            zdxz = QStringLiteral("F");
            ld = QStringLiteral("F");
            header = QStringLiteral("收款月份： ") + months;
        } else if (in({"000088"})) {
            where = both(both(projectScope, range(QStringLiteral("fdd_lfrq"), from, "<=", lastMoment)), granted(QStringLiteral("fds_xmbm")));
            header = QStringLiteral("来访日期： ") + dates;
        } else if (in({"000094", "000095"})) {
            where = both(both(roomScope, granted(kRoom + QStringLiteral("fds_xmbm"))), range(QStringLiteral("tb_zl_zljlb.fdd_htrq"), from, "<=", to));
            header = QStringLiteral("合同日期：") + dates;
        } else if (in({"000101"})) {
            // The period and scope, or an empty room number.
            const BoundCondition inside = both(both(plainScope, granted(QStringLiteral("fds_xmbm"))), range(QStringLiteral("fdd_sfrq"), from, "<=", to));
            where = {QStringLiteral("((%1) or fds_fjh = '')").arg(inside.sql), inside.values};
            header = QStringLiteral("统计日期：") + dates;
            zdxz = QStringLiteral("F");
        } else if (in({"000102"})) {
            if (projectScope.sql.isEmpty()) {
                ui::messageBox(gs_ts, QStringLiteral("请选择项目!"));
                return false;
            }
            filter = joinFilter(asFilter(projectScope), grantedFilter(QStringLiteral("fds_xmbm")));
            header = QStringLiteral("月份： ") + months;
        } else if (in({"000103", "000119", "000141"})) {
            where = {QStringLiteral("***"), {}};
            header = QStringLiteral("日期：") + dates;
        }
        if (where.sql.isEmpty() && filter.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请选择过滤条件！"));
            return false;
        }
    }
    if (code == u"000040")
        zdxz = QStringLiteral("F");

    ls_cs = gstru_cs();
    const QString s[] = {zdxz, ld, is_bbmc, where.sql, is_bbsm, is_bbbm, header, filter, QStringLiteral("T")};
    for (int i = 0; i < 9; ++i)
        ls_cs.s[i + 1] = s[i];
    ls_cs.values = where.values;
    return true;
}

void w_tjbb::cb_1_clicked()
{
    gstru_cs ls_cs;
    if (wf_run(ls_cs))
        ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(ls_cs), this);
}

} // namespace vq
