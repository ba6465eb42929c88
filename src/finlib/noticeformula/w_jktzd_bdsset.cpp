#include "finlib/noticeformula/w_jktzd_bdsset.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutSafety.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QSet>

namespace vq {

namespace {

// The formula's texts are trimmed of the blank only.
QString trimBlanks(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

QString trimRight(const QString &s)
{
    qsizetype b = s.size();
    while (b > 0 && s[b - 1] == u' ')
        --b;
    return s.left(b);
}

QString trimLeft(const QString &s)
{
    qsizetype a = 0;
    while (a < s.size() && s[a] == u' ')
        ++a;
    return s.mid(a);
}

bool endsWithOneOf(const QString &text, QStringView chars)
{
    return !text.isEmpty() && chars.contains(text.back());
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with at most one decimal point among them; "." alone is no number.
bool isNumber(QStringView s)
{
    int digits = 0, points = 0;
    for (QChar c : s) {
        if (isDigit(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// The 13 characters that end a name.
const QString separators = QStringLiteral("+-*/() ><='\",");

QString kindWord(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case 'A': return QStringLiteral("金额");
    case 'B': return QStringLiteral("起始读数");
    case 'C': return QStringLiteral("终止读数");
    case 'D': return QStringLiteral("用量");
    case 'F': return QStringLiteral("单价");
    case 'G': return QStringLiteral("公摊量");
    case 'H': return QStringLiteral("抄表日期");
    default: return QString();
    }
}

// A fee-item column's readable name: the item's name, or a metered item's meter name, and the
// word of its letter; the word alone when the item is gone.
QString feeColumnName(const QString &column)
{
    QString item, meter, kind;
    QVariantList got;
    if (sqlca().selectInto(QStringLiteral("select fds_ejfymc, fds_cbmc, fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"),
                           {column.mid(1)}, got) == 0) {
        item = got.value(0).toString().trimmed();
        meter = got.value(1).toString().trimmed();
        kind = got.value(2).toString().trimmed();
    }
    return (kind == u"走表类" ? meter : item) + kindWord(column.at(0));
}

QString catalogueName(const QString &name)
{
    QVariantList got;
    if (sqlca().selectInto(QStringLiteral("select fds_zdc from tb_gy_jktzd where fds_zde = ?"), {name}, got) == 0)
        return got.value(0).toString().trimmed();
    return QString();
}

// The placeholder of a function's caption: between its first "(" and the next ")".
QString placeholder(const QString &caption)
{
    const qsizetype open = caption.indexOf(u'(');
    if (open < 0)
        return QString();
    const qsizetype close = caption.indexOf(u')', open + 1);
    return close < 0 ? QString() : caption.mid(open + 1, close - open - 1);
}

const QString checkTitle = QStringLiteral("公式检测结果");

} // namespace

w_jktzd_bdsset::w_jktzd_bdsset() : ui::wroot_response(QStringLiteral("w_jktzd_bdsset"))
{
    declarePicker(this, "the expression is handed back to the opener");
    setTitle(QStringLiteral("编辑表达式"));
    setSize(2775, 1840);
    setFixedSize(size());
    const QFont face(QStringLiteral("宋体"), 9);
    setFont(face);

    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("说明"));
    st_2->setPosition(1929, 148, 128, 48);
    QFont link = face;
    link.setUnderline(true);
    st_2->setFont(link);
    st_2->setStyleSheet(QStringLiteral("color: blue"));
    st_2->setCursor(Qt::PointingHandCursor);
    sle_4 = new ui::SingleLineEdit(this, QStringLiteral("sle_4"));
    sle_4->setPosition(23, 1664, 2702, 72);
    sle_4->setDisplayOnly(true);

    // The keypad: upper row + - * / ( ) > = < 点 逗号, lower row 0 to 9 and 如果.
    auto key = [this, &face](const char *name, const char *caption, int column, int row, bool wide = false) {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(27 + column * 110, 1444 + row * 112, wide ? 210 : 100, 96);
        b->setFont(face);
        return b;
    };
    cb_4 = key("cb_4", "+", 0, 0);
    cb_5 = key("cb_5", "-", 1, 0);
    cb_6 = key("cb_6", "*", 2, 0);
    cb_7 = key("cb_7", "/", 3, 0);
    cb_8 = key("cb_8", "(", 4, 0);
    cb_9 = key("cb_9", ")", 5, 0);
    cb_21 = key("cb_21", ">", 6, 0);
    cb_22 = key("cb_22", "=", 7, 0);
    cb_23 = key("cb_23", "<", 8, 0);
    cb_24 = key("cb_24", "点", 9, 0);
    cb_25 = key("cb_25", "逗号", 10, 0, true);
    cb_11 = key("cb_11", "0", 0, 1);
    cb_12 = key("cb_12", "1", 1, 1);
    cb_13 = key("cb_13", "2", 2, 1);
    cb_14 = key("cb_14", "3", 3, 1);
    cb_15 = key("cb_15", "4", 4, 1);
    cb_16 = key("cb_16", "5", 5, 1);
    cb_17 = key("cb_17", "6", 6, 1);
    cb_18 = key("cb_18", "7", 7, 1);
    cb_19 = key("cb_19", "8", 8, 1);
    cb_20 = key("cb_20", "9", 9, 1);
    cb_26 = key("cb_26", "如果", 10, 1, true);

    sle_3 = new ui::SingleLineEdit(this, QStringLiteral("sle_3"));
    sle_3->setPosition(530, 24, 2194, 84);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("校验(&J)"));
    cb_3->setPosition(1490, 1444, 402, 84);
    cb_10 = new ui::CommandButton(this, QStringLiteral("cb_10"), QStringLiteral("撤消(&U)"));
    cb_10->setPosition(1900, 1444, 402, 84);
    // sle_2 lies under sle_3, where the readable line hides it.
    sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
    sle_2->setPosition(530, 24, 2194, 84);
    sle_2->setDisplayOnly(true);
    sle_2->lower();
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("="));
    st_1->setPosition(448, 4, 101, 116);
    st_1->setFont(QFont(QStringLiteral("宋体"), 22, QFont::Bold));
    st_1->setAlignment(Qt::AlignCenter);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(41, 24, 402, 84);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2313, 1556, 402, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
    cb_1->setPosition(2313, 1444, 402, 84);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setTitle(QStringLiteral("取值字段"));
    gb_1->setPosition(27, 152, 1733, 1268);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(55, 200, 1678, 1200);
    dw_1->setDataObject(QStringLiteral("d_cw_jktzd_zdxz"));
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"));
    gb_2->setTitle(QStringLiteral("函数"));
    gb_2->setPosition(1765, 152, 960, 1268);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(1787, 204, 923, 1196);
    dw_2->setDataObject(QStringLiteral("d_cw_jktzd_hs"));
    dw_2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gb_1->lower();
    gb_2->lower();
    st_2->raise();
    for (QWidget *w : std::initializer_list<QWidget *>{sle_4, sle_3, cb_3, cb_10, sle_2, sle_1, cb_2, cb_1, gb_1, dw_1, gb_2, dw_2})
        w->setFont(face);

    on(QStringLiteral("open"), [this] { opening(); });
    on(QStringLiteral("close"), [] { message().StringParm.clear(); });
    declare(QStringLiteral("ue_sz"));
    on(QStringLiteral("ue_sz"), [this](const QVariantList &a) { ue_sz(a.value(0).toString()); });

    // Keys that append to the readable line alone, each refused after what may not precede it.
    struct Token {
        ui::CommandButton *button;
        QString text;       // what is appended
        QString refusedAfter;
        bool blank;         // one blank before it
    };
    const Token tokens[] = {
        {cb_25, QStringLiteral(","), QStringLiteral("+-*/(=><.^"), true},
        {cb_23, QStringLiteral("<"), QStringLiteral("+-*/(<"), true},
        {cb_22, QStringLiteral("="), QStringLiteral("+-*/("), true},
        {cb_21, QStringLiteral(">"), QStringLiteral("+-*/(="), true},
    };
    for (const Token &t : tokens)
        t.button->on(QStringLiteral("clicked"), [this, t] {
            const QString judged = trimBlanks(sle_3->text());
            if (judged.isEmpty() || endsWithOneOf(judged, t.refusedAfter)) {
                ui::beep();
                return;
            }
            sle_3->setText(sle_3->text() + (t.blank ? QStringLiteral(" ") : QString()) + t.text);
            is_add = t.text;
            sle_3->setFocus();
        });
    cb_24->on(QStringLiteral("clicked"), [this] {
        const QString judged = trimBlanks(sle_3->text());
        if (judged.isEmpty()) {
            ui::beep();
            sle_3->setFocus();
            return;
        }
        if (!isDigit(judged.back())) {
            ui::beep();
            return;
        }
        sle_3->setText(sle_3->text() + u'.');
        is_add = QStringLiteral(".");
        sle_3->setFocus();
    });
    cb_26->on(QStringLiteral("clicked"), [this] {
        const QString judged = trimBlanks(sle_3->text());
        if (!judged.isEmpty() && judged.back() != u',') {
            ui::beep();
            return;
        }
        sle_3->setText(judged.isEmpty() ? QStringLiteral("如果") : sle_3->text() + QStringLiteral(" 如果"));
        is_add = QStringLiteral("如果");
        sle_3->setFocus();
    });
    // Brackets and operators write both lines and judge by the one with the layout's names.
    cb_9->on(QStringLiteral("clicked"), [this] {
        const QString judged = trimBlanks(sle_2->text());
        if (judged.isEmpty() || judged.back() == u'(') {
            ui::beep();
            return;
        }
        sle_2->setText(sle_2->text() + u')');
        sle_3->setText(sle_3->text() + u')');
        is_add = QStringLiteral(")");
        sle_3->setFocus();
    });
    cb_8->on(QStringLiteral("clicked"), [this] {
        const QString judged = trimBlanks(sle_2->text());
        if (!judged.isEmpty() && judged.back() == u')') {
            ui::beep();
            return;
        }
        if (judged.isEmpty()) {
            sle_2->setText(QStringLiteral("("));
            sle_3->setText(QStringLiteral("("));
        } else {
            sle_2->setText(sle_2->text() + u'(');
            sle_3->setText(sle_3->text() + u'(');
        }
        is_add = QStringLiteral("(");
        sle_3->setFocus();
    });
    for (ui::CommandButton *op : {cb_4, cb_5, cb_6, cb_7})
        op->on(QStringLiteral("clicked"), [this, op] {
            const QString judged = trimBlanks(sle_2->text());
            if (judged.isEmpty() || endsWithOneOf(judged, u"+-*/(")) {
                ui::beep();
                return;
            }
            sle_2->setText(sle_2->text() + op->text());
            sle_3->setText(sle_3->text() + op->text());
            is_add = op->text();
            sle_3->setFocus();
        });
    for (ui::CommandButton *digit : {cb_20, cb_19, cb_18, cb_17, cb_16, cb_15, cb_14, cb_13, cb_12, cb_11})
        digit->on(QStringLiteral("clicked"), [this, digit] { trigger(QStringLiteral("ue_sz"), {digit->text()}); });
    cb_10->on(QStringLiteral("clicked"), [this] { undo(); });
    cb_3->on(QStringLiteral("clicked"), [this] { check(); });
    cb_1->on(QStringLiteral("clicked"), [this] { confirm(); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    sle_3->on(QStringLiteral("modified"), [this] { is_add.clear(); });
    sle_1->on(QStringLiteral("modified"), [this] { rename(); });
    st_2->on(QStringLiteral("clicked"), [this] { showHelpText(); });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) { insertFromList(dw_1, a.value(2).toInt(), false); });
    dw_2->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) { insertFromList(dw_2, a.value(2).toInt(), true); });
    for (ui::DwControl *list : {dw_1, dw_2})
        list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                list->setRow(a.value(2).toInt());
        });
}

// ---- opening ------------------------------------------------------------------------------------

void w_jktzd_bdsset::opening()
{
    // Only its two buttons close it: "确定(&Y)" with the formula, "关闭(&C)" without. Set here, as
    // opening a response window gives it a dialog's own title bar first.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    const QVariant parm = message().PowerObjectParm;
    if (parm.canConvert<gstru_cs>())
        is_cs = parm.value<gstru_cs>();
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
    dw_2->retrieve();
    wf_addcol(is_cs.dw.value(1));
    dw_1->setSort(QStringLiteral("fds_zdc a"));
    dw_1->sort();
    const int last = dw_1->insertRow(0);
    dw_1->setItem(last, QStringLiteral("fds_zde"), QStringLiteral("fds_yf"));
    dw_1->setItem(last, QStringLiteral("fds_zdc"), QStringLiteral("缴款月份"));
    dw_1->setItem(last, QStringLiteral("fdb_csbs"), 0);
    const QString expression = is_cs.s.value(2);
    if (!expression.isNull() && !expression.contains(QStringLiteral("'表达式"))) {
        sle_1->setText(is_cs.s.value(1));
        sle_2->setText(expression);
        sle_3->setText(wf_jsbds(expression));
    }
    f_center(this);
}

void w_jktzd_bdsset::wf_addcol(ui::DwControl *adw)
{
    if (!adw)
        return;
    QStringList names;
    for (const QString &name : adw->describe(QStringLiteral("datawindow.objects")).split(u'\t', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int width = adw->describe(name + QStringLiteral(".width")).toInt(&ok);
        if (adw->describe(name + QStringLiteral(".Type")) == u"compute" && ok && width >= 1)
            names << name;
    }
    const int columns = adw->describe(QStringLiteral("Datawindow.Column.Count")).toInt();
    for (int i = 1; i <= columns; ++i)
        names << adw->describe(QStringLiteral("#%1.Name").arg(i));
    // Which layout name each display name belongs to, so that no two fields read alike.
    QHash<QString, QString> owner;
    for (const QString &name : std::as_const(names)) {
        QString shown;
        if (adw->describe(name + QStringLiteral(".Type")) == u"compute")
            shown = wf_getcs(adw, name, QStringLiteral("&n"));
        else if (name.size() >= 6 && isNumber(QStringView(name).right(6)))
            shown = feeColumnName(name);
        else
            shown = catalogueName(name);
        if (shown.isEmpty() || shown == u"?")
            continue;
        const auto taken = owner.constFind(shown);
        if (taken != owner.constEnd() && taken->compare(name, Qt::CaseInsensitive) != 0)
            shown += QStringLiteral("·") + name;
        else
            owner.insert(shown, name);
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, QStringLiteral("fds_zde"), name);
        dw_1->setItem(row, QStringLiteral("fds_zdc"), shown);
        dw_1->setItem(row, QStringLiteral("fdb_csbs"), 0);
    }
}

// ---- translation and the text routines -------------------------------------------------------------

QString w_jktzd_bdsset::wf_getcol(const QString &as_zd)
{
    if (as_zd.isNull() || trimBlanks(as_zd).isEmpty())
        return QString();
    for (qsizetype i = 0; i < as_zd.size(); ++i)
        if (separators.contains(as_zd[i]))
            return as_zd.left(i);
    return as_zd;
}

QString w_jktzd_bdsset::wf_getcs(ui::DwControl *adw, const QString &as_col, const QString &as_cs)
{
    if (!adw || as_cs.isEmpty())
        return QString();
    const QString tag = adw->describe(as_col + QStringLiteral(".tag")).toLower();
    const qsizetype at = tag.indexOf(as_cs.toLower());
    if (at < 0)
        return QString();
    const qsizetype from = at + as_cs.size();
    const qsizetype end = tag.indexOf(u'&', from);
    return end < 0 ? tag.mid(from) : tag.mid(from, end - from);
}

QString w_jktzd_bdsset::displayName(const QString &token)
{
    // A field of the list reads as the list shows it.
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        if (dw_1->getItemString(r, QStringLiteral("fds_zde")).trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return dw_1->getItemString(r, QStringLiteral("fds_zdc"));
    if (token.size() >= 2 && isNumber(QStringView(token).mid(1)))
        return feeColumnName(token);
    QString shown = catalogueName(token);
    if (shown.isEmpty())
        shown = wf_getcs(is_cs.dw.value(1), token, QStringLiteral("&N"));
    if (shown.isEmpty() && token.toUpper() == u"IF")
        shown = QStringLiteral("如果");
    return shown;
}

QString w_jktzd_bdsset::wf_jsbds(const QString &as_bds)
{
    if (as_bds.isEmpty())
        return QString();
    const QString s = trimBlanks(as_bds);
    QString out;
    qsizetype at = 0;
    while (at < s.size()) {
        if (separators.contains(s[at])) {
            out += s[at++];
            continue;
        }
        const QString token = wf_getcol(s.mid(at));
        at += token.size();
        if (isNumber(token)) {
            out += token;
            continue;
        }
        const QString shown = displayName(token);
        // A name with nothing to show for it stays as the layout writes it.
        out += shown.isEmpty() ? token : shown;
    }
    return out;
}

QString w_jktzd_bdsset::wf_replace(const QString &as_string, const QString &as_child, const QString &as_rep)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return QString();
    QString t = as_string;
    qsizetype p = t.indexOf(as_child);
    while (p >= 0) {
        const QString before = trimRight(t.left(p));
        const QString after = trimLeft(t.mid(p + as_child.size()));
        const bool whole = (before.isEmpty() || endsWithOneOf(before, u"+-*/>=<,(^"))
                        && (after.isEmpty() || QStringView(u"+-*/>=<,)^(").contains(after.front()));
        if (whole) {
            t = t.left(p) + as_rep + t.mid(p + as_child.size());
            // On behind the inserted text: a replacement holding the name is not searched again.
            p = t.indexOf(as_child, p + as_rep.size());
        } else {
            p = t.indexOf(as_child, p + as_child.size());
        }
    }
    return t;
}

QString w_jktzd_bdsset::wf_delchar(const QString &as_string, const QString &as_child)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return QString();
    QString t = as_string;
    for (qsizetype p = t.indexOf(as_child); p >= 0; p = t.indexOf(as_child))
        t.remove(p, as_child.size());
    return t;
}

int w_jktzd_bdsset::wf_xsd(const QString &as_gs)
{
    auto refuse = [](const QString &text) {
        ui::messageBox(checkTitle, text, ui::Icon::StopSign);
        return -1;
    };
    if (endsWithOneOf(as_gs, u"+-*/>=<."))
        return refuse(QStringLiteral("运算符") + as_gs.back() + QStringLiteral("不应出现在公式最后!"));
    for (qsizetype i = 0; i < as_gs.size(); ++i) {
        if (as_gs[i] != u'.')
            continue;
        if (i == 0 || !isDigit(as_gs[i - 1]))
            return refuse(QStringLiteral("小数点前应是数字!"));
        if (i + 1 >= as_gs.size() || !isDigit(as_gs[i + 1]))
            return refuse(QStringLiteral("小数点后应是数字!"));
        const qsizetype next = as_gs.indexOf(u'.', i + 1);
        if (next < 0)
            continue;
        const QString stretch = as_gs.mid(i, next - i + 1);
        bool operatorBetween = false;
        for (QChar c : stretch)
            operatorBetween = operatorBetween || QStringView(u"+-*/><=").contains(c);
        if (!operatorBetween)
            return refuse(QStringLiteral("错误的表达式：\r\n") + stretch);
    }
    return 1;
}

// ---- the keys and lists ----------------------------------------------------------------------------

void w_jktzd_bdsset::ue_sz(const QString &as_sz)
{
    const QString judged = trimBlanks(sle_3->text());
    if (judged.isEmpty()) {
        sle_3->setText(as_sz);
    } else if (endsWithOneOf(judged, u"+-*/(0123456789.<=>")) {
        sle_3->setText(judged + as_sz);
    } else {
        ui::beep();
        return;
    }
    is_add = as_sz;
    sle_3->setFocus();
}

void w_jktzd_bdsset::undo()
{
    if (is_add.isEmpty()) {
        sle_3->undo();
        return;
    }
    const QString t = trimBlanks(sle_3->text());
    const QString d = trimBlanks(is_add);
    const qsizetype p = t.indexOf(d);
    if (d.isEmpty() || p < 0)
        return;
    sle_3->setText(trimBlanks(t.left(p) + t.mid(p + d.size())));
}

void w_jktzd_bdsset::insertFromList(ui::DwControl *list, int row, bool function)
{
    if (row < 1 || row > list->rowCount())
        return;
    list->setRow(row);
    const QString code = list->getItemString(row, QStringLiteral("fds_zde")).trimmed();
    const QString shown = function ? code : list->getItemString(row, QStringLiteral("fds_zdc"));
    const QString t = trimBlanks(sle_3->text());
    if (t.isEmpty()) {
        sle_2->setText(code);
        sle_3->setText(shown);
        is_add = shown;
        return;
    }
    if (!endsWithOneOf(t, function ? u"+-*/()^" : u"+-*/(^")) {
        ui::beep();
        return;
    }
    sle_2->setText(trimBlanks(sle_2->text()) + code);
    sle_3->setText(t + shown);
    is_add = shown;
    sle_3->setFocus();
}

void w_jktzd_bdsset::showHelpText()
{
    const int row = dw_2->getRow();
    if (row < 1 || row > dw_2->rowCount())
        return;
    ui::openWindow(QStringLiteral("w_jktzd_hssm"), dw_2->getItemString(row, QStringLiteral("fds_zde")).trimmed(), this);
}

// ---- check, rename, confirm ------------------------------------------------------------------------

void w_jktzd_bdsset::check()
{
    cb_3->setEnabled(false);
    const QString formula = wf_delchar(trimBlanks(sle_3->text()), QStringLiteral(" "));
    if (formula.isEmpty()) {
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("表达式不能为空 !"));
        cb_3->setEnabled(true);
        return;
    }
    if (wf_xsd(formula) == -1) {
        cb_3->setEnabled(true);
        return;
    }
    for (int r = 1; r <= dw_2->rowCount(); ++r) {
        const QString hole = placeholder(dw_2->getItemString(r, QStringLiteral("fds_zdc")));
        // Empty brackets leave nothing to replace.
        if (!hole.isEmpty() && formula.contains(hole)) {
            cb_3->setEnabled(true);
            ui::messageBox(gs_ts, QStringLiteral("请替换‘") + hole + QStringLiteral("’"));
            return;
        }
    }
    cb_3->setEnabled(true);
    ui::beep();
}

void w_jktzd_bdsset::rename()
{
    ui::DwControl *layout = is_cs.dw.value(1);
    const QString field = is_cs.s.value(3);
    if (!layout)
        return;
    const QString name = trimBlanks(sle_1->text());
    // "&" would start another field of the tag.
    if (name.contains(u'&')) {
        ui::messageBox(gs_ts, QStringLiteral("名称中不能含有字符‘&’!"));
        return;
    }
    QString tag = layout->describe(field + QStringLiteral(".tag")).toLower();
    if (tag == u"!" || tag == u"?")
        tag.clear();
    const qsizetype p = tag.indexOf(QStringLiteral("&n"));
    QString changed;
    if (p < 0) {
        changed = tag + QStringLiteral("&n") + name;
    } else {
        const qsizetype q = tag.indexOf(u'&', p + 1);
        // What stands before the name stays, the print flag among it.
        changed = q < 0 ? tag.left(p) + QStringLiteral("&N") + name : tag.left(p + 2) + name + tag.mid(q);
    }
    layout->setObjectProperty(field, QStringLiteral("tag"), changed);
}

void w_jktzd_bdsset::confirm()
{
    if (trimBlanks(sle_3->text()).isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入表达式"));
        return;
    }
    QString expression = wf_replace(sle_3->text(), QStringLiteral("如果"), QStringLiteral("if"));
    for (int r = 1; r <= dw_1->rowCount(); ++r) {
        const QString shown = dw_1->getItemString(r, QStringLiteral("fds_zdc"));
        if (!shown.isEmpty() && expression.contains(shown))
            expression = wf_replace(expression, shown, dw_1->getItemString(r, QStringLiteral("fds_zde")).trimmed());
    }
    if (trimBlanks(sle_1->text()).isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入表达式的代表意义!"));
        sle_1->setFocus();
        return;
    }
    ui::DwControl *layout = is_cs.dw.value(1);
    const QString field = is_cs.s.value(3);
    if (!layout)
        return;
    // Set as the field's value, never spliced into a statement.
    const QString refused = layout->modify(field + QStringLiteral(".Expression=") + dw::modifyValue(expression));
    if (!refused.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("表达式不正确!"));
        sle_4->setText(refused + QStringLiteral(" |") + field + QStringLiteral(".Expression = '") + expression + u'\'');
        return;
    }
    if (layout->describe(field + QStringLiteral(".coltype")) == u"number")
        layout->setObjectProperty(field, QStringLiteral("format"), QStringLiteral("0.00"));
    sle_4->setText(QString());
    closeWithReturn(expression);
}

VQ_REGISTER_WINDOW(w_jktzd_bdsset);

} // namespace vq
