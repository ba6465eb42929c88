// The formula check of w_gscustom: the window functions that each test one aspect of a formula
// (or of one clause) with its own message, and the whole-formula check that runs them in a fixed
// order on the space-free text and then asks the evaluator that bills the formula whether it can
// compute it. The first fault found is the only one told.
#include "finlib/fees/w_gscustom.h"

#include "finlib/fees/uo_command.h"
#include "finlib/charges/uo_cwcal.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kResult = QStringLiteral("公式检测结果");
const QString kInfo = QStringLiteral("信息提示");
const QString kExpression = QStringLiteral("表达式错误");
const QString kTouch = QStringLiteral("错误的字符：\r\n");
// A comparison or condition may neither begin nor end with one of these.
const QStringList kSigns = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                            QStringLiteral(">"), QStringLiteral("="), QStringLiteral("<")};

int stop(const QString &title, const QString &text)
{
    ui::messageBox(title, text, ui::Icon::StopSign);
    return -1;
}

int plain(const QString &title, const QString &text)
{
    ui::messageBox(title, text, ui::Icon::Information);
    return -1;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool hasSign(const QString &s)
{
    for (const QString &g : kSigns)
        if (s.contains(g))
            return true;
    return false;
}

bool edgeSign(const QString &s)
{
    for (const QString &g : kSigns)
        if (s.startsWith(g) || s.endsWith(g))
            return true;
    return false;
}

// The pieces of a side text that touch the word: its last n characters (flag 1) or its first n.
QString piece(const QString &side, qsizetype n, int flag)
{
    return flag == 1 ? side.right(n) : side.left(n);
}

// Calls `each` with the text before and after every occurrence of `word`, left to right, the
// search going on after the occurrence; stops at the first -1.
int aroundEach(const QString &text, const QString &word, const std::function<int(const QString &, const QString &)> &each)
{
    if (word.isEmpty())
        return 1;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size()))
        if (each(text.left(at), text.mid(at + word.size())) == -1)
            return -1;
    return 1;
}

QString firstPlaceText(QChar c)
{
    switch (c.unicode()) {
    case '+': return QStringLiteral("加号'+'不能出现在第一位 !");
    case '-': return QStringLiteral("减号'-'不能出现在第一位 !");
    case '*': return QStringLiteral("乘号'*'不能出现在第一位 !");
    case '/': return QStringLiteral("除号'/'不能出现在第一位 !");
    case '>': return QStringLiteral("大于号'>'不能出现在第一位 !");
    case '<': return QStringLiteral("小于号'<'不能出现在第一位 !");
    default: return QString();
    }
}

} // namespace

int w_gscustom::wf_getcharnum(const QString &as_string, const QString &as_child)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype at = as_string.indexOf(as_child); at >= 0; at = as_string.indexOf(as_child, at + as_child.size()))
        ++n;
    return n;
}

int w_gscustom::wf_zyysf(const QString &as_gs, const QString &as_mid)
{
    const QString comparisons = QStringLiteral("><=");
    return aroundEach(as_gs, as_mid, [&](const QString &before, const QString &after) {
        if (!before.isEmpty() && !after.isEmpty() && comparisons.contains(before.back()) && comparisons.contains(after.front()))
            return stop(kResult, QStringLiteral("条件值：'") + as_mid + QStringLiteral("'左右不能同时存在运算符!"));
        return 1;
    });
}

QString w_gscustom::wf_delchar(const QString &as_string, const QString &as_child)
{
    return finlib::uo_cwcal::wf_delchar(as_string, as_child);
}

int w_gscustom::wf_xsd(const QString &as_gs)
{
    if (!as_gs.isEmpty() && QStringLiteral("+-*/>=<.").contains(as_gs.back()))
        return stop(kResult, QStringLiteral("运算符") + as_gs.back() + QStringLiteral("不应出现在公式最后!"));
    for (qsizetype at = as_gs.indexOf(QLatin1Char('.')); at >= 0; at = as_gs.indexOf(QLatin1Char('.'), at + 1)) {
        if (at == 0 || !isDigit(as_gs.at(at - 1)))
            return stop(kResult, QStringLiteral("小数点前应是数字!"));
        if (at + 1 >= as_gs.size() || !isDigit(as_gs.at(at + 1)))
            return stop(kResult, QStringLiteral("小数点后应是数字!"));
        const qsizetype next = as_gs.indexOf(QLatin1Char('.'), at + 1);
        if (next >= 0 && !hasSign(as_gs.mid(at, next - at + 1)))
            return stop(kResult, QStringLiteral("错误的表达式：\r\n") + as_gs.mid(at, next - at + 1));
    }
    return 1;
}

int w_gscustom::wf_bdschecked(const QString &as_left, const QString &as_mid, int as_bz)
{
    for (const QString &entry : entries(lb_2)) {
        for (qsizetype n = 1; n <= as_left.size(); ++n) {
            const QString p = piece(as_left, n, as_bz);
            // "|" and "如果" may touch a keyword: "|如果" is how a clause begins.
            if (p == as_mid || (p == entry && entry != QLatin1String("|") && entry != u"如果"))
                return stop(kResult, kTouch + p + as_mid);
        }
    }
    return 1;
}

int w_gscustom::wf_expresschecked(const QString &as_gs)
{
    if (as_gs.isEmpty())
        return -1;
    if (edgeSign(as_gs))
        return stop(kResult, QStringLiteral("错误的条件不能在表达式:\r\n") + as_gs);
    QString left = as_gs;
    for (const QString &v : entries(lb_1))
        left = wf_delchar(left, v);
    // The last token, 金额, has no place in a comparison and is left over.
    const QStringList tokens = entries(lb_4);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
        left = wf_delchar(left, tokens.at(i));
    if (!left.isEmpty())
        return stop(kExpression, QStringLiteral("表达式：\r\n") + as_gs + QStringLiteral("中不能有以下非法字符\r\n") + left);
    if (!as_gs.contains(QLatin1Char('=')) && !as_gs.contains(QLatin1Char('>')) && !as_gs.contains(QLatin1Char('<')))
        return stop(kExpression, QStringLiteral("表达式：\r\n") + as_gs
                                     + QStringLiteral("中必须要有下列比较运算符之一:\r\n=,>,<,>=,<=,<>"));
    return 1;
}

int w_gscustom::wf_zzychecked(const QString &as_left, const QString &as_mid, int as_bz)
{
    auto touching = [&](const QString &p) { return kTouch + (as_bz == 1 ? p + as_mid : as_mid + p); };
    for (const QString &entry : entries(lb_1)) {
        for (qsizetype n = 1; n <= as_left.size(); ++n) {
            const QString p = piece(as_left, n, as_bz);
            if (p == as_mid)
                return stop(kResult, kTouch + as_mid + as_mid);
            if (p == entry)
                return stop(kResult, touching(p));
        }
    }
    for (const QString &d : entries(lb_5))
        for (qsizetype n = 1; n <= as_left.size(); ++n)
            if (piece(as_left, n, as_bz) == d)
                return stop(kResult, touching(d));
    if (as_bz == 1 && as_left.endsWith(QLatin1Char(')')))
        return stop(kResult, kTouch + QStringLiteral(" )") + as_mid);
    if (as_bz != 1 && as_left.startsWith(QLatin1Char('(')))
        return stop(kResult, kTouch + QStringLiteral(" (") + as_mid);
    return 1;
}

int w_gscustom::wf_jegschecked(const QString &as_gs)
{
    const QString gs = blankTrimmed(as_gs);
    if (gs.isEmpty())
        return plain(kResult, QStringLiteral("必须输入金额表达式!"));
    const qsizetype eq = gs.indexOf(QLatin1Char('='));
    if (eq < 0)
        return stop(kResult, QStringLiteral("金额表达式中必须有等号: '='!"));
    if (gs.contains(QStringLiteral(">=")) || gs.contains(QStringLiteral("<=")))
        return stop(kResult, QStringLiteral("金额表达式中只能是等号 '='!"));
    const QString between = eq > 2 ? blankTrimmed(gs.mid(2, eq - 2)) : QString();
    if (!between.isEmpty())
        return stop(kResult, QStringLiteral("在 '金额' 与等号 '=' 之间不能有其他非空字符") + between + QStringLiteral("!"));
    const QString expr = blankTrimmed(gs.mid(eq + 1));
    if (expr.isEmpty())
        return stop(kResult, QStringLiteral("等号后的金额计算表达式必须输入!"));
    if (wf_getcharnum(gs, QStringLiteral("(")) != wf_getcharnum(gs, QStringLiteral(")")))
        return stop(kResult, QStringLiteral("金额计算表达式:\r\n") + gs + QStringLiteral("\r\n中左括号'('和右括号')'个数不等!"));
    QString left = expr;
    const QStringList variables = entries(lb_1);
    for (qsizetype i = variables.size() - 1; i >= 0; --i)
        left = wf_delchar(left, variables.at(i));
    const QStringList tokens = entries(lb_4);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
        left = wf_delchar(left, tokens.at(i));
    if (!left.isEmpty())
        return stop(kResult + QStringLiteral("dddd"),
                    QStringLiteral("金额计算表达式:\r\n") + gs + QStringLiteral("\r\n中不应该有以下字符\r\n") + left);
    if (const QString first = firstPlaceText(expr.front()); !first.isEmpty())
        return plain(kInfo, first);
    for (const QString &v : variables)
        if (aroundEach(expr, v, [&](const QString &before, const QString &after) {
                return wf_zzychecked(before, v, 1) == -1 ? -1 : wf_zzychecked(after, v, 2);
            }) == -1)
            return -1;
    return 1;
}

int w_gscustom::wf_rgcheck(const QString &as_tj)
{
    const qsizetype at = as_tj.indexOf(QStringLiteral("金额"));
    if (at < 0)
        return stop(kInfo, QStringLiteral("每一个'如果'后必须有金额计算公式!"));
    QString condition = as_tj.left(at);
    if (const qsizetype k = condition.indexOf(QStringLiteral("如果")); k >= 0)
        condition.remove(k, 2);
    if (wf_tjgschecked(condition) == -1)
        return -1;
    return wf_jegschecked(as_tj.mid(at)) == -1 ? -1 : 1;
}

int w_gscustom::wf_tjgschecked(const QString &as_gs)
{
    if (as_gs.isEmpty())
        return stop(kResult, QStringLiteral("'如果' 后的条件表达式必须输入 \r\n正确的'如果'表达式为：\r\n"
                                            "如果 <条件表达式> 金额 = <金额计算表达式>"));
    if (wf_getcharnum(as_gs, QStringLiteral("(")) != wf_getcharnum(as_gs, QStringLiteral(")")))
        return stop(kResult, QStringLiteral("表达式：\r\n") + as_gs + QStringLiteral("'如果'后条件表达式中左括号'('和右括号')'个数不等!"));
    if (edgeSign(as_gs))
        return stop(kResult, QStringLiteral("错误的条件不能在表达式:\r\n") + as_gs);
    // Two comparisons at most, joined by one 并且 (looked for first) or one 或者.
    for (const QString &joint : {QStringLiteral("并且"), QStringLiteral("或者")}) {
        const qsizetype at = as_gs.indexOf(joint);
        if (at < 0)
            continue;
        if (at == 0)
            return stop(kResult, QStringLiteral("'如果' 后不能直接跟 '") + joint + QStringLiteral("' ！"));
        const QString right = as_gs.mid(at + joint.size());
        if (right.isEmpty()) {
            const QString shape = QStringLiteral("' 后必须输入表达式\r\n正确的表达式格式为：\r\n如果 <比较表达式一> ") + joint
                                  + QStringLiteral(" <比较表达式二>");
            return stop(kResult, joint == u"并且" ? QStringLiteral("'并且") + shape
                                                                 : QStringLiteral("表达式") + as_gs + QStringLiteral("'或者") + shape);
        }
        if (wf_expresschecked(as_gs.left(at)) == -1)
            return -1;
        return wf_expresschecked(right) == -1 ? -1 : 1;
    }
    return wf_expresschecked(as_gs) == -1 ? -1 : 1;
}

// ---- the whole-formula check -------------------------------------------------------------------

void w_gscustom::check()
{
    ii_check = 1;
    cb_19->setEnabled(false);
    ii_check = runCheck(wf_delchar(blankTrimmed(mle_gs->text()), QStringLiteral(" ")));
    cb_19->setEnabled(true);
    if (ii_check != -1)
        ui::messageBox(kResult, QStringLiteral("正确 !"), ui::Icon::Information);
}

int w_gscustom::runCheck(const QString &text)
{
    if (text.isEmpty())
        return plain(kInfo, QStringLiteral("表达式不能为空 !"));
    if (wf_xsd(text) == -1)
        return -1;
    for (int i = 1; i <= lb_3->totalItems(); ++i)
        if (wf_getcharnum(text, lb_3->text(i)) > 0)
            return stop(kInfo, QStringLiteral("非法的比较运算符 '") + lb_3->text(i) + QStringLiteral("'!"));

    // Nothing but variables (the later, longer names first), keywords and signs.
    QString left = text;
    const QStringList variables = entries(lb_1);
    for (qsizetype i = variables.size() - 1; i >= 0; --i)
        left = wf_delchar(left, variables.at(i));
    const QStringList keywords = entries(lb_2);
    for (const QString &k : keywords)
        if (k != u"空格")
            left = wf_delchar(left, k);
    for (const QString &t : entries(lb_4))
        left = wf_delchar(left, t);
    if (!left.isEmpty())
        return stop(kResult, QStringLiteral("表达式中不应该有以下字符\r\n") + left);

    const std::pair<const char *, const char *> firsts[] = {
        {"并且", "'并且'不能出现在第一位 !"}, {"或者", "'或者'不能出现在第一位 !"}, {"|", "'|'不能出现在第一位 !"},
        {"+", "加号'+'不能出现在第一位 !"},   {"-", "减号'-'不能出现在第一位 !"},   {"*", "乘号'*'不能出现在第一位 !"},
        {"/", "除号'/'不能出现在第一位 !"}};
    for (const auto &[start, message] : firsts)
        if (text.startsWith(QString::fromUtf8(start)))
            return plain(kInfo, QString::fromUtf8(message));
    if (variables.contains(text) || keywords.contains(text))
        return plain(kInfo, QStringLiteral("无效的表达式'") + text + QStringLiteral("' !"));
    for (qsizetype bar = text.indexOf(QLatin1Char('|')); bar >= 0; bar = text.indexOf(QLatin1Char('|'), bar + 1))
        if (!text.mid(bar + 1).startsWith(QStringLiteral("如果")))
            return stop(kResult, QStringLiteral("字符 '|' 后必须是 '如果'!"));
    for (const QString &v : variables)
        if (aroundEach(text, v, [&](const QString &before, const QString &after) {
                return wf_zzychecked(before, v, 1) == -1 ? -1 : wf_zzychecked(after, v, 2);
            }) == -1)
            return -1;
    // Every keyword but the list's empty last one.
    for (int i = 1; i < lb_2->totalItems(); ++i) {
        const QString k = blankTrimmed(lb_2->text(i));
        if (aroundEach(text, k, [&](const QString &before, const QString &after) {
                return wf_bdschecked(before, k, 1) == -1 ? -1 : wf_bdschecked(after, k, 2);
            }) == -1)
            return -1;
    }
    for (const QString &v : variables)
        if (wf_zyysf(text, v) == -1)
            return -1;

    const QString when = QStringLiteral("如果");
    qsizetype p = text.indexOf(when);
    if (p < 0) {
        if (!text.contains(QStringLiteral("金额")))
            return plain(kResult, QStringLiteral("金额计算表达式应为：\r\n金额 = <计算表达式>"));
        if (wf_jegschecked(text) == -1)
            return -1;
    }
    // Text before the first 如果 belongs to no clause.
    while (p >= 0) {
        const qsizetype next = text.indexOf(when, p + when.size());
        const QString clause = next >= 0 ? text.mid(p, next - p) : text.mid(p);
        if (next >= 0 && !clause.contains(QLatin1Char('|')))
            return plain(kInfo, QStringLiteral("两'如果'之间必需'|'作分隔 !"));
        if (wf_rgcheck(next >= 0 ? clause.left(clause.indexOf(QLatin1Char('|'))) : clause) == -1)
            return -1;
        p = next;
    }

    // What the rules let through must also be what billing computes.
    QString why;
    if (!uo_cwcal::uf_checkgs(text, &why))
        return stop(kResult, QStringLiteral("金额公式有误...!\r\n") + why);
    return 1;
}

} // namespace vq
