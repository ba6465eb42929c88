// The report browser's layout: the title fit over the columns, the stored column layout (field
// choice and saving the sizes) and the cross-tab title widths with the counts they need.
#include "syslib/reports/w_rept_borw.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/field_labels.h"
#include "fun/forms/layout_names.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

bool isField(const ui::DwControl *dw, const QString &name)
{
    const QString type = lowerLatin(dw->describe(name + QStringLiteral(".Type")));
    return type == u"column" || type == u"compute";
}

long wholeNumber(const QVariant &v)
{
    if (v.isNull())
        return 0;
    return long(Decimal::parse(v.toString().trimmed()).value_or(Decimal(0)).toLongLong());
}

// The counting statements of the cross-tab reports; the opener's condition follows them.
const char *const kCountFeeItems =
    "SELECT Count(distinct tb_zl_ejfyb.fds_ejfymc) FROM tb_zl_ejfyb,v_cw_qkmxb,v_tb_zl_fczlb,v_zl_khzhb WHERE ( "
    "tb_zl_ejfyb.fds_ejfybm = v_cw_qkmxb.fds_ejfybm ) and ( v_cw_qkmxb.fds_fcbm = v_tb_zl_fczlb.fds_fcbm ) and ( "
    "v_zl_khzhb.fds_fcbm = v_cw_qkmxb.fds_fcbm ) and ( v_zl_khzhb.fds_zhbm = v_cw_qkmxb.fds_zhbm )";
const char *const kCountOwedFeeItems =
    "SELECT Count(distinct tb_zl_ejfyb.fds_ejfymc) FROM tb_zl_ejfyb,v_cw_qkmxb,v_tb_zl_fczlb,v_zl_khzhb WHERE "
    "v_cw_qkmxb.fdn_sqje > 0 and ( tb_zl_ejfyb.fds_ejfybm = v_cw_qkmxb.fds_ejfybm ) and ( v_cw_qkmxb.fds_fcbm = "
    "v_tb_zl_fczlb.fds_fcbm ) and ( v_zl_khzhb.fds_fcbm = v_cw_qkmxb.fds_fcbm ) and ( v_zl_khzhb.fds_zhbm = "
    "v_cw_qkmxb.fds_zhbm )";
const char *const kCountChargedItems =
    "SELECT Count(distinct tb_zl_ejfyb.fds_ejfymc) FROM tb_cw_ysmxb,v_tb_zl_fczlb,tb_zl_ejfyb   WHERE ( "
    "tb_cw_ysmxb.fds_fcbm = v_tb_zl_fczlb.fds_fcbm )  AND  tb_cw_ysmxb.fds_ejfybm = tb_zl_ejfyb.fds_ejfybm";
const char *const kCountMeteredItems =
    "SELECT Count(distinct tb_zl_ejfyb.fds_ejfymc) FROM tb_cw_cbjlb,v_tb_zl_fczlb,tb_zl_ejfyb   WHERE ( "
    "tb_cw_cbjlb.fds_fcbm = v_tb_zl_fczlb.fds_fcbm )  AND  tb_cw_cbjlb.fds_ejfybm = tb_zl_ejfyb.fds_ejfybm";

// One whole number from a statement run read-only, its values bound; 0 when it fails or gives null.
long countOf(const QString &sql, const QVariantList &values)
{
    QVariant v;
    dw::runReadOnly(sqlca(), [&] {
        v = sqlca().selectValue(sql, values);
        return sqlca().SQLCode == -1 ? -1 : 0;
    });
    return sqlca().SQLCode == 0 ? wholeNumber(v) : 0;
}

} // namespace

// The title over the columns: from the leftmost column's X (0 at most) to the right edge of the
// column that starts furthest right, and zdr at its right end.
void w_rept_borw::titleWidth()
{
    if (has(2) && s(2) != QLatin1String("T"))
        return;
    long rightX = 0, leastX = 0;
    QString rightmost;
    for (const QString &name : layoutObjects(dw_1)) {
        if (!isField(dw_1, name) || dw_1->describe(name + QStringLiteral(".Width")) == u"0")
            continue;
        const long x = number(name + QStringLiteral(".X"));
        if (x > rightX) {
            rightX = x;
            rightmost = name;
        }
        leastX = std::min(leastX, x);
    }
    const long total = rightX + (rightmost.isEmpty() ? 0 : number(rightmost + QStringLiteral(".Width"))) + 5;
    const QString title = QStringLiteral("rept_title");
    dw_1->setObjectProperty(title, QStringLiteral("x"), QString::number(leastX));
    dw_1->setObjectProperty(title, QStringLiteral("y"), QStringLiteral("0"));
    if (number(QStringLiteral("rept_title.Width")) == total)
        return;
    dw_1->setObjectProperty(title, QStringLiteral("width"), QString::number(total));
    const QString zdr = dw_1->describe(QStringLiteral("zdr.width"));
    if (!zdr.isEmpty() && zdr != u"!")
        dw_1->setObjectProperty(QStringLiteral("zdr"), QStringLiteral("x"), QString::number(total - number(QStringLiteral("zdr.width")) - 40));
}

void w_rept_borw::wf_zd(ui::DwControl *dw, const QString &code)
{
    if (!dw || code == QStringLiteral("报价表"))
        return;
    Transaction &t = sqlca();
    const QVariant counted = t.selectValue(QStringLiteral("select count(fdb_xs) from tb_gy_zdxz where fds_bbbm = ?"), {code});
    if (t.SQLCode != 0 || wholeNumber(counted) == 0)
        return;
    dw->setRedraw(false);
    QStringList skipped;
    auto cursor = t.open(QStringLiteral("select fds_zdmc, fdb_xs, fdn_zdcd from tb_gy_zdxz where fds_bbbm = ? order by fdn_zdpx"), {code});
    while (cursor && cursor->fetch() == 0) {
        const QString n = cursor->value(0).toString().trimmed();
        // A stored name reaches the layout only as one of its own names, through the object API.
        if (!isLayoutName(*dw->dataStore(), n)) {
            if (!skipped.contains(n))
                skipped << n;
            continue;
        }
        const QVariant shown = cursor->value(1);
        const bool hidden = !shown.isNull() && wholeNumber(shown) == 0;
        const QString width = hidden ? QStringLiteral("0") : QString::number(wholeNumber(cursor->value(2)));
        for (const QString &object : {n, n + QStringLiteral("_t"), n + QStringLiteral("_c")}) {
            dw->setObjectProperty(object, QStringLiteral("visible"), hidden ? QStringLiteral("0") : QStringLiteral("1"));
            dw->setObjectProperty(object, QStringLiteral("width"), width);
        }
    }
    cursor.reset();
    reportSkippedNames(skipped);
    dw_1->trigger(QStringLiteral("ue_titlewidth"));
    dw->setRedraw(true);
}

void w_rept_borw::ue_zdxz()
{
    gstru_cs parm;
    parm.s[1] = s(5);
    parm.s[2] = s(6);
    parm.dw[1] = dw_1;
    parm.dw[2] = dw_1;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zdchoose"), QVariant::fromValue(parm), this);
    if (message().StringParm == QLatin1String("no"))
        return;
    wf_zd(dw_1, s(6));
    dw_1->trigger(QStringLiteral("ue_titlewidth"));
}

void w_rept_borw::ue_save()
{
    if (dw_1->dataObject().isEmpty())
        return;
    const QString code = s(6);
    dw::DataStore rows(QStringLiteral("d_print_zdxz"));
    rows.setTransObject(&sqlca());
    if (rows.retrieve({code.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(code)}) <= 0) {
        // First save: one row per column or computed field that has a caption.
        rows.reset();
        if (has(5) && s(5) != QLatin1String("F"))
            ijg_cs.s[5] = wf_char(wf_char(s(5), QStringLiteral("\r")), QStringLiteral("\n"));
        for (const QString &name : layoutObjects(dw_1)) {
            if (!isField(dw_1, name))
                continue;
            QString caption = dw_1->describe(name + QStringLiteral("_t.text"));
            if (caption.isEmpty() || caption == u"?" || caption == u"!")
                caption = dw_1->describe(name + QStringLiteral(".Initial"));
            caption = lowerLatin(caption);
            if (unusableLabel(caption))
                continue;
            const int row = rows.insertRow(0);
            rows.setItem(row, QStringLiteral("fds_zdmc"), name);
            rows.setItem(row, QStringLiteral("fds_bbbm"), code.isNull() ? QVariant() : QVariant(code));
            rows.setItem(row, QStringLiteral("fdn_zdcd"), qlonglong(number(name + QStringLiteral(".Width"))));
            rows.setItem(row, QStringLiteral("fdb_xs"), dw_1->describe(name + QStringLiteral(".Visible")) == u"1" ? 1 : 0);
            rows.setItem(row, QStringLiteral("fdn_zdpx"), qlonglong(number(name + QStringLiteral(".X"))));
            rows.setItem(row, QStringLiteral("fds_zdsm"), withoutTrailingColon(caption));
        }
    }
    // Shown fields take the width and place the grid shows; a stored field the report lacks keeps its own.
    QStringList skipped;
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.isItemNull(row, QStringLiteral("fdb_xs")) || rows.getItemNumber(row, QStringLiteral("fdb_xs")) != Decimal(1))
            continue;
        const QString n = rows.getItemString(row, QStringLiteral("fds_zdmc")).trimmed();
        if (!isLayoutName(*dw_1->dataStore(), n)) {
            if (!skipped.contains(n))
                skipped << n;
            continue;
        }
        rows.setItem(row, QStringLiteral("fdn_zdcd"), qlonglong(number(n + QStringLiteral(".Width"))));
        rows.setItem(row, QStringLiteral("fdn_zdpx"), qlonglong(number(n + QStringLiteral(".X"))));
    }
    reportSkippedNames(skipped);
    if (rows.update() == 1) {
        sqlca().commit();
        ui::messageBox(gs_ts, QStringLiteral("保存成功！"));
    } else {
        sqlca().rollback();
    }
}

QString w_rept_borw::countStatement(const QString &select, const QString &as_select, const QString &condition)
{
    // Clause keywords outside quotes and sub-selects, found in a copy where every other name is blank.
    const QString words = keywordCopy(select);
    auto wordAt = [&words](qsizetype i, QLatin1String w) {
        return words.mid(i, w.size()) == w && (i == 0 || words[i - 1] != u'_')
               && (i + w.size() >= words.size() || !words[i + w.size()].isLetter());
    };
    qsizetype from = -1, cut = -1;
    int depth = 0;
    for (qsizetype i = 0; i < words.size() && cut < 0; ++i) {
        const QChar c = words[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth != 0)
            continue;
        else if (from < 0 && wordAt(i, QLatin1String("from")))
            from = i;
        else if (from >= 0 && (wordAt(i, QLatin1String("group")) || wordAt(i, QLatin1String("order"))))
            cut = i;
    }
    if (from < 0)
        return QString();
    const QString statement =
        QStringLiteral("select ") + as_select + QLatin1Char(' ') + select.mid(from, cut < 0 ? -1 : cut - from).trimmed();
    return condition.trimmed().isEmpty() ? statement : f_setwhere_sql(statement, condition);
}

int w_rept_borw::wf_getjcnum(ui::DwControl *dw, const QString &as_select)
{
    const QString where = condition();
    // The grid's SELECT without the opener's condition, which is added here with its values.
    const QString select = dw == dw_1 && !m_ownSelect.isEmpty() ? m_ownSelect : dw->dataStore()->getSQLSelect();
    const QString sql = countStatement(select, as_select, where);
    if (sql.isNull()) {
        ui::messageBox(gs_ts, QStringLiteral("数据窗口构造语法有错，无法加载指定条件!\r\n\n请检查是否设置事物对象....!"));
        return -1;
    }
    const QVariantList values = where.isEmpty() ? QVariantList() : ijg_cs.values;
    if (!where.isEmpty() && bindCondition(where, values).isNull())
        return 0;
    return qint16(countOf(sql, values));
}

void w_rept_borw::wf_width()
{
    const QString code = s(6);
    auto width = [this](const char *name) { return number(QString::fromLatin1(name) + QStringLiteral(".Width")); };
    auto widths = [&width](std::initializer_list<const char *> names) {
        long sum = 0;
        for (const char *n : names)
            sum += width(n);
        return sum;
    };
    auto zero = [this](std::initializer_list<const char *> names, bool hide) {
        for (const char *n : names) {
            if (hide)
                dw_1->setObjectProperty(QString::fromLatin1(n), QStringLiteral("visible"), QStringLiteral("0"));
            dw_1->setObjectProperty(QString::fromLatin1(n), QStringLiteral("width"), QStringLiteral("0"));
        }
    };
    // A statement with the opener's condition, its values bound; without one it ends at its own.
    auto count = [this](const char *statement) -> long {
        const QString where = condition();
        if (where.isEmpty())
            return countOf(QString::fromLatin1(statement), {});
        if (bindCondition(where, ijg_cs.values).isNull())
            return 0;
        return countOf(QString::fromLatin1(statement) + QStringLiteral(" and ( ") + where + QStringLiteral(" )"), ijg_cs.values);
    };
    auto jcnum = [this](const char *expression) {
        return long(std::max(0, wf_getjcnum(dw_1, QString::fromLatin1(expression))));
    };
    long zw = 0, w = 0, n = 0;
    if (code == u"000082") {
        zw = widths({"fds_xmmc", "fds_dlmc", "fds_khmc", "fds_fjh", "fds_zjm", "fdn_sqje"});
        w = width("fdn_ysje");
        n = 2 * count(kCountFeeItems) + 2;
        zw += n * w + (n + 4) * 10 + 330;
    } else if (code == u"000036") {
        // The pay tables are no part of this system: no pay item to count.
        zw = widths({"fds_ygxm", "fdn_year", "fdn_month"});
        w = width("fdn_ffje");
        zw += n * w + (n + 2) * 10 + 5;
    } else if (code == u"000080") {
        dw_1->setObjectProperty(QStringLiteral("fds_wylx"), QStringLiteral("width"), QStringLiteral("0"));
        dw_1->setObjectProperty(QStringLiteral("fh"), QStringLiteral("width"), QStringLiteral("0"));
        zw = widths({"fds_fjh", "fds_khmc", "fds_yf", "ysze", "wyglf"});
        w = widths({"fdn_syds", "fdn_byds", "fdn_sjyl", "fdn_dj", "fdn_ysje"});
        n = jcnum("count(distinct tb_zl_ejfyb.fds_cbmc)");
        zw += n * w + 50 + (5 * n - 1) * 10 + 5;
    } else if (code == u"000004") {
        zero({"rzrs", "jfrs", "fdn_fjs", "px"}, true);
        zw = number(QStringLiteral("fdn_csds.X"));
        n = jcnum("count(distinct tb_zl_cbdsb.fds_ejfybm)");
        w = width("fdn_csds");
        zw += n * (w + 10) + 5;
    } else if (code == u"000101") {
        zero({"fds_xmmc", "fds_xmmc_t", "fds_dlmc", "fds_dlmc_t", "fds_dldh", "dy", "lc", "fh"}, false);
        zw = number(QStringLiteral("fdn_je.X"));
        n = jcnum("count(distinct fds_ejfymc)");
        w = width("fdn_je");
        zw += n * (w + 10) + width("grand_sum_fdn_je");
    } else if (code == u"000106") {
        zero({"fds_dldh", "dy", "lc", "fh"}, false);
        zw = number(QStringLiteral("fdn_sqje.X"));
        n = count(kCountOwedFeeItems);
        w = width("fdn_sqje");
        zw += n * (w + 10) + width("grand_sum_fdn_sqje");
    } else if (code == u"000117" || code == u"000118") {
        zw = code == u"000117" ? widths({"fds_xmmc", "fds_dlmc", "fds_yf", "fds_dldh", "grand_sum_fdn_hjysje"})
                               : widths({"fds_xmmc", "fds_dlmc", "fds_yf", "fds_dldh"});
        w = width("fdn_hjysje");
        n = count(code == u"000117" ? kCountChargedItems : kCountMeteredItems);
        zw += n * w + (n + 4) * 10 + 5;
    } else {
        return;
    }
    dw_1->setObjectProperty(QStringLiteral("rept_title"), QStringLiteral("width"), QString::number(zw));
}

} // namespace vq
