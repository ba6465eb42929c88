// Object names and lists, tags and captions, expression display, the sample row.
#include "finlib/designer/w_jktzd.h"
#include "finlib/designer/w_jktzd_tags.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace jktzd {

QString describedTag(ui::DwControl *adw, const QString &object)
{
    const QString t = adw ? adw->describe(object + QStringLiteral(".tag")) : QString();
    return t == u"!" || t == u"?" ? QString() : t.toLower();
}

TagEntry findEntry(const QString &t, const QString &marker)
{
    TagEntry e;
    if (marker.isEmpty())
        return e;
    e.p = int(t.indexOf(marker));
    if (e.p >= 0)
        e.q = int(t.indexOf(u'&', e.p + 1));
    return e;
}

QString withEntry(const QString &t, const QString &marker, const QString &value)
{
    const TagEntry e = findEntry(t, marker);
    if (e.p < 0)
        return t + marker + value;
    return t.left(e.p + 2) + value + (e.q >= 0 ? t.mid(e.q) : QString());
}

bool refusesAmpersand(const QString &value)
{
    if (!value.contains(u'&'))
        return false;
    ui::messageBox(gs_ts, QStringLiteral("名称中不能含有字符‘&’!"));
    return true;
}

bool isNumber(QStringView s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    bool digit = false, dot = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128)
            digit = true;
        else if (s[i] == u'.' && !dot)
            dot = true;
        else
            return false;
    }
    return digit;
}

bool isFeeColumn(const QString &name)
{
    return isNumber(QStringView(name).right(6));
}

namespace {

// One text of a single-row read; a missing row, a null or a failed read (a table not there yet)
// leaves it empty.
QStringList readRow(const QString &sql, const QVariantList &params, int columns)
{
    QStringList out;
    for (int i = 0; i < columns; ++i)
        out << QString();
    QVariantList row;
    if (sqlca().selectInto(sql, params, row) == 0)
        for (int i = 0; i < columns && i < row.size(); ++i)
            out[i] = row[i].isNull() ? QString() : row[i].toString();
    return out;
}

} // namespace

QString catalogueCaption(const QString &name)
{
    return readRow(QStringLiteral("select fds_zdc from tb_gy_jktzd where fds_zde = ?"), {name}, 1).first();
}

FeeItem feeItem(const QString &code)
{
    const QStringList r = readRow(QStringLiteral("select fds_ejfymc, fds_cbmc, fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"),
                                  {code}, 3);
    return {r[0], r[1], r[2]};
}

QString feeSuffix(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case u'A': return QStringLiteral("金额");
    case u'B': return QStringLiteral("起始读数");
    case u'C': return QStringLiteral("终止读数");
    case u'D': return QStringLiteral("用量");
    case u'F': return QStringLiteral("单价");
    case u'G': return QStringLiteral("公摊量");
    case u'H': return QStringLiteral("抄表日期");
    default: return QString();
    }
}

// Metered items are known by their meter, the others by their name; the letter says which figure.
QString feeCaption(const QString &reference)
{
    if (reference.isEmpty())
        return QString();
    const FeeItem f = feeItem(reference.mid(1));
    return (f.kind == u"走表类" ? f.meter : f.name) + feeSuffix(reference.at(0));
}

} // namespace jktzd

using namespace jktzd;

void w_jktzd::wireNames()
{
    declare(QStringLiteral("ue_title"));
    on(QStringLiteral("ue_title"), [this] { ue_title(); });
}

// ---- name lists ---------------------------------------------------------------------------------

void w_jktzd::wf_dwzd()
{
    bool ok = false;
    const int n = dw_1->describe(QStringLiteral("DataWindow.Column.Count")).toInt(&ok);
    QStringList columns;
    for (int i = 1; ok && i <= n; ++i)
        columns << dw_1->describe(QStringLiteral("#%1.Name").arg(i));
    is_sel = columns;
}

void w_jktzd::wf_delxz(const QString &as_zd, QStringList &as_sx)
{
    const qsizetype i = as_sx.indexOf(as_zd);
    if (i >= 0)
        as_sx.removeAt(i);
}

// Names are compared whole (and, as the engine finds objects, without regard to case): "t_1" is
// free beside "t_10".
QString w_jktzd::wf_getnum(const QString &as_lx)
{
    const QStringList names = dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t');
    for (int i = 1; i <= 100; ++i) {
        const QString candidate = as_lx + QString::number(i);
        if (!names.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return QString();
}

int w_jktzd::wf_getnum(const QString &as_parent, const QString &as_child)
{
    if (as_parent.isEmpty() || as_child.isEmpty())
        return 0;
    // The next search starts on the last character of the occurrence found; a one-character word
    // still moves on by one.
    const qsizetype step = std::max<qsizetype>(1, as_child.size() - 1);
    int count = 0;
    qsizetype at = 0;
    while (at < as_parent.size()) {
        at = as_parent.indexOf(as_child, at);
        if (at < 0)
            break;
        ++count;
        at += step;
    }
    return count;
}

// ---- tags -----------------------------------------------------------------------------------------

QString w_jktzd::wf_getcs(ui::DwControl *adw, const QString &as_col, const QString &as_cs)
{
    const QString t = describedTag(adw, as_col);
    const QString m = as_cs.toLower();
    if (m.isEmpty())
        return QString();
    const qsizetype p = t.indexOf(m);
    if (p < 0)
        return QString();
    const qsizetype q = t.indexOf(u'&', p + 2);
    return q >= 0 ? t.mid(p + 2, q - p - 2) : t.mid(p + 2);
}

// The tag goes in through the object's property, so an apostrophe in the value stays as typed; a
// value holding "&" would start a further entry and is refused.
bool w_jktzd::wf_setname(const QString &as_zd, const QString &as_setname, const QString &as_cs)
{
    if (as_zd.isEmpty())
        return false;
    const QString v = as_setname.trimmed();
    if (refusesAmpersand(v))
        return false;
    dw_1->setObjectProperty(as_zd, QStringLiteral("tag"), withEntry(describedTag(dw_1, as_zd), as_cs, v));
    return true;
}

void w_jktzd::wf_resetvalue()
{
    for (const QString &name : std::as_const(is_dwo)) {
        if (dw_1->describe(name + QStringLiteral(".Type")) != u"column")
            continue;
        const QString caption = isFeeColumn(name) ? feeCaption(name) : catalogueCaption(name);
        // A caption holding "&" cannot be one entry: the column keeps its tag, and nobody is asked at open.
        if (!caption.isEmpty() && !caption.contains(u'&'))
            wf_setname(name, caption, QStringLiteral("&n"));
    }
}

void w_jktzd::wf_zdjx(ui::DwControl *adw, const QString &as_zd)
{
    if (!adw)
        return;
    const QString type = adw->describe(as_zd + QStringLiteral(".type"));
    sle_bds->setText(QString());
    sle_hhbds->setText(QString());
    cb_2->setEnabled(type == u"compute");
    if (type == u"compute") {
        const QString expression = adw->describe(as_zd + QStringLiteral(".Expression"));
        sle_bds->setText(expression);
        sle_hhbds->setText(wf_bdsjx(expression));
        sle_4->setText(wf_getcs(adw, as_zd, QStringLiteral("&n")));
        sle_4->setEnabled(true);
    } else if (type == u"column") {
        sle_4->setText(wf_getcs(adw, as_zd, QStringLiteral("&n")));
        sle_4->setEnabled(false);
    } else if (type == u"text") {
        sle_4->setText(adw->describe(as_zd + QStringLiteral(".text")));
        sle_4->setEnabled(true);
    } else {
        sle_4->setEnabled(false);
    }
    if (type == u"compute" || type == u"column") {
        sle_5->setText(QString());
        cbx_1->setChecked(false);
        cbx_1->setEnabled(false);
    }
    if (type != u"column" || isFeeColumn(as_zd) || !catalogueCaption(as_zd).isEmpty())
        return;
    // A column of the operator's own: its initial value is shown, the box ticked without its clicked.
    sle_5->setText(wf_getcs(adw, as_zd, QStringLiteral("&i")));
    cbx_1->setChecked(true);
    cbx_1->setEnabled(true);
}

// ---- expressions ------------------------------------------------------------------------------

namespace {

bool isOperator(QChar c)
{
    static const QString operators = QStringLiteral("+-*/() ><='\",");
    return operators.contains(c);
}

} // namespace

QString w_jktzd::wf_getcol(const QString &as_zd)
{
    if (as_zd.trimmed().isEmpty())
        return QString();
    for (qsizetype i = 0; i < as_zd.size(); ++i)
        if (isOperator(as_zd.at(i)))
            return as_zd.left(i);
    return as_zd;
}

QString w_jktzd::wf_bdsjx(const QString &as_bds)
{
    if (as_bds.isEmpty())
        return QString();
    const QString s = as_bds.trimmed();
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isOperator(c)) {
            out += c;
            ++i;
            continue;
        }
        const QString token = wf_getcol(s.mid(i));
        if (token.isEmpty()) {   // cannot happen: c is no operator; kept so the loop always moves
            out += c;
            ++i;
            continue;
        }
        i += token.size();
        // A number stands for itself; a letter and a number is a fee-item reference.
        if (isNumber(token)) {
            out += token;
        } else if (isNumber(QStringView(token).mid(1))) {
            out += feeCaption(token);
        } else {
            QString caption = catalogueCaption(token);
            if (caption.isEmpty())
                caption = wf_getcs(dw_1, token, QStringLiteral("&N"));
            if (!caption.isEmpty())
                out += caption;
            else if (token.toUpper() == u"IF")
                out += QStringLiteral("如果");
            else
                out += token;
        }
    }
    return out;
}

// ---- the sample row -------------------------------------------------------------------------------

void w_jktzd::ue_title()
{
    if (dw_1->rowCount() == 0)
        dw_1->insertRow(0);
    QVariantList row;
    QString title;
    if (sqlca().selectInto(QStringLiteral("select fds_dybt from tb_gy_xtcsb"), {}, row) == 0 && !row.isEmpty() && !row.first().isNull())
        title = row.first().toString();
    if (title.isEmpty())
        title = QStringLiteral("物业公司");
    dw_1->setItem(1, QStringLiteral("tt"), title);
    dw_1->setItem(1, QStringLiteral("fds_yf"), f_getsysdate().toString(QStringLiteral("yyyyMM")));
    static const QStringList textTypes = {QStringLiteral("char"), QStringLiteral("varchar"), QStringLiteral("text"),
                                          QStringLiteral("string")};
    // A column of the data source that no column object shows is skipped: the engine still calls
    // it a column, so the layout's objects tell.
    const QStringList objects = dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t');
    for (int i = 1; i <= dw_1->describe(QStringLiteral("Datawindow.Column.Count")).toInt(); ++i) {
        const QString name = dw_1->describe(QStringLiteral("#%1.Name").arg(i));
        if (dw_1->describe(name + QStringLiteral(".Type")) != u"column" || !objects.contains(name, Qt::CaseInsensitive))
            continue;
        QString type = dw_1->describe(name + QStringLiteral(".Coltype"));
        type = type.left(type.indexOf(u'('));
        if (!textTypes.contains(type.trimmed(), Qt::CaseInsensitive))
            continue;
        QString caption;
        if (name.size() > 1 && isNumber(QStringView(name).mid(1))) {
            // The sample shows the item's name; a text figure shows its meter where it has one.
            const FeeItem f = feeItem(name.mid(1));
            const QChar letter = name.at(0).toUpper();
            caption = f.name;
            if (letter == u'E') {
                if (!f.meter.isEmpty())
                    caption = f.meter;
            } else {
                caption += feeSuffix(letter);
            }
        } else {
            caption = catalogueCaption(name);
            if (caption.isEmpty())
                caption = wf_getcs(dw_1, name, QStringLiteral("&I"));
        }
        dw_1->setItem(1, name, caption);
    }
}

} // namespace vq
