#include "fun/amounts/uo_cwcal.h"

#include "fun/amounts/f_round.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Dialogs.h"

#include <QRegularExpression>

namespace vq {

namespace {

// A fee item's charge type and rounding rule.
const QString kFeeItemSql = QStringLiteral("select fds_fylx, fdn_qz from tb_zl_ejfyb where fds_ejfybm = ?");

NameRegistry<uo_cwcal::Factory> &forms()
{
    static NameRegistry<uo_cwcal::Factory> r(QStringLiteral("Fee calculator"));
    return r;
}

QString text(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (const std::optional<Decimal> d = Decimal::fromVariant(v); d && v.metaType().id() != QMetaType::QString)
        return d->toString();
    return v.toString();
}

struct Rule {
    QString condition;   // empty: always
    QString amount;
    bool charges = true;  // a clause without "金额=" never applies
};

QVector<Rule> rules(const QString &formula)
{
    QString text = formula;
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QVector<Rule> out;
    for (const QString &clause : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!clause.startsWith(QStringLiteral("如果"))) {
            // A bare "金额=<amount>" charges its amount; a text without it is its own amount.
            const qsizetype bare = clause.indexOf(QStringLiteral("金额="));
            out.append({QString(), bare < 0 ? clause : clause.mid(bare + 3)});
            continue;
        }
        const qsizetype at = clause.indexOf(QStringLiteral("金额="));
        if (at < 0)
            out.append({clause.mid(2), QString(), false});
        else
            out.append({clause.mid(2, at - 2), clause.mid(at + 3)});
    }
    return out;
}

// A condition or amount as our evaluator reads it, each name standing for `value`.
QString withValues(QString text, const QString &value)
{
    text.replace(QStringLiteral("并且"), QStringLiteral(" and ")).replace(QStringLiteral("或者"), QStringLiteral(" or "));
    static const QRegularExpression name(QStringLiteral("[\\x{3400}-\\x{9fff}]+"));
    return text.replace(name, QLatin1Char('(') + value + QLatin1Char(')'));
}

// How a charge standard charges; a code without a row charges a fixed 0.
struct Standard {
    QVariant way;      // fdb_sffs: 0 fixed amount, else the rule text
    QVariant amount;   // fdn_qfje
    QString formula;   // fds_qfgs
};

Standard readStandard(uo_cwcal &calculator, const QString &code)
{
    QVariantList row;
    if (calculator.referenceRow(QStringLiteral("select fdb_sffs, fdn_qfje, fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?"),
                                {code}, row) != 0 || row.size() < 3)
        return {QVariant(0), QVariant::fromValue(Decimal(0)), QString()};
    return {row[0], row[1], row[2].toString()};
}

} // namespace

QString uo_cwcal::wf_delchar(const QString &as_string, const QString &as_child)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return QString(QLatin1String(""));
    QString s = as_string;
    for (qsizetype at = s.indexOf(as_child); at >= 0; at = s.indexOf(as_child))
        s.remove(at, as_child.size());
    return s;
}

QString uo_cwcal::uf_midgs(const QString &as_mid, const Decimal &adec_yl)
{
    static const QString kIf = QStringLiteral("如果"), kAmount = QStringLiteral("金额=");
    QString text = as_mid.trimmed();
    if (text.isEmpty())
        return QString(QLatin1String(""));
    text = wf_delchar(text, QStringLiteral(" "));
    QString chosen(QLatin1String(""));
    bool last = false;
    for (;;) {
        const qsizetype at = text.indexOf(kIf);
        if (last) {
            chosen = QString(QLatin1String(""));
            break;
        }
        if (at < 0) {
            // No clause left: a bare amount is what follows its "金额=".
            if (const qsizetype a = text.indexOf(kAmount); a >= 0)
                chosen = text.mid(a + kAmount.size());
            break;
        }
        QString clause;
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            // A "|" before the "如果" leaves the clause empty, and it never applies.
            clause = bar > at ? text.mid(at + kIf.size(), bar - at - kIf.size()) : QString();
            text = text.mid(bar + 1);
        } else {
            clause = text.mid(at + kIf.size());
            text = clause;
            last = true;
        }
        // A clause without "金额=" has an empty condition, which never holds.
        const qsizetype a = clause.indexOf(kAmount);
        const QString condition = a < 0 ? QString() : clause.left(a);
        const QString amount = a < 0 ? QString() : clause.mid(a);
        const int both = wf_bjtj(adec_yl, condition, QStringLiteral("并且"));
        if (both == 1) {
            chosen = amount;
            break;
        }
        const int either = wf_bjtj(adec_yl, condition, QStringLiteral("或者"));
        if (either == 1) {
            chosen = amount;
            break;
        }
        if (both == -1 && either == -1 && wf_db(adec_yl, condition) == 1) {
            chosen = amount;
            break;
        }
    }
    if (const qsizetype a = chosen.indexOf(kAmount); a >= 0)
        return chosen.mid(a + kAmount.size());
    return chosen;
}

int uo_cwcal::wf_bjtj(const Decimal &as_yl, const QString &as_mid, const QString &as_child)
{
    const qsizetype at = as_child.isEmpty() ? -1 : as_mid.indexOf(as_child);
    if (at < 0)
        return -1;
    const int l = wf_db(as_yl, as_mid.left(at).trimmed());
    const int r = wf_db(as_yl, as_mid.mid(at + as_child.size()).trimmed());
    if (as_child == QStringLiteral("并且"))
        return l == 1 && r == 1 ? 1 : 2;
    if (as_child == QStringLiteral("或者"))
        return l == 1 || r == 1 ? 1 : 2;
    return -1;
}

int uo_cwcal::wf_db(const Decimal &as_yl, const QString &as_mid)
{
    static const char *const ops[] = {">=", "<=", "<>", ">", "<", "="};
    for (const char *op : ops) {
        const QString o = QString::fromLatin1(op);
        const qsizetype at = as_mid.indexOf(o);
        if (at < 0)
            continue;
        QString v = as_mid.mid(at + o.size()).trimmed();
        for (const QChar bracket : {QLatin1Char('('), QLatin1Char(')')}) {
            const qsizetype b = v.indexOf(bracket);
            if (b >= 0)
                v = v.left(b).trimmed() + v.mid(b + 1).trimmed();
        }
        if (const qsizetype eq = v.indexOf(QLatin1Char('=')); eq >= 0)
            v = v.mid(eq + 1).trimmed();
        const Decimal n = Decimal::parse(v).value_or(Decimal(0));
        const std::strong_ordering c = as_yl <=> n;
        const bool holds = o == QLatin1String(">=") ? c >= 0 : o == QLatin1String("<=") ? c <= 0
                         : o == QLatin1String("<>") ? c != 0 : o == QLatin1String(">") ? c > 0
                         : o == QLatin1String("<")  ? c < 0  : c == 0;
        if (holds)
            return 1;
    }
    return 0;
}

bool uo_cwcal::uf_checkgs(const QString &as_gs, QString *error)
{
    const QVector<Rule> all = rules(as_gs);
    if (all.isEmpty()) {
        *error = QStringLiteral("必须输入金额表达式!");
        return false;
    }
    for (const Rule &r : all) {
        for (int i = 0; i < 2; ++i) {
            const bool condition = i == 0;
            const QString &part = condition ? r.condition : r.amount;
            if (condition && part.isEmpty())
                continue;
            QString why;
            const dw::Expression e = dw::Expression::parse(withValues(part, QStringLiteral("1")), &why);
            const QVariant v = e.isValid() ? e.evaluate(dw::EmptyContext(), 0, &why) : QVariant();
            const bool fits = condition || Decimal::fromVariant(v).has_value();
            if (part.isEmpty() || !e.isValid() || !why.isEmpty() || v.isNull() || !fits) {
                *error = part.isEmpty() ? QStringLiteral("必须输入金额表达式!") : QStringLiteral("表达式错误: ") + part;
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<uo_cwcal> uo_cwcal::create()
{
    const Factory *f = forms().find(QStringLiteral("uo_cwcal"));
    return f && *f ? (*f)() : std::make_unique<uo_cwcal>();
}

void uo_cwcal::setFactory(Factory f, Registration how, std::source_location where)
{
    forms().add(QStringLiteral("uo_cwcal"), std::move(f), how, registrationPlace(where));
}

QString uo_cwcal::uf_getbz(const QString &as_dm, const QString &, const QString &as_fcbm)
{
    const QVariant v = sqlca().selectValue(
        QStringLiteral("select fds_fybzbm from tb_zl_fcfyb where fds_ejfybm = ? and fds_fcbm = ?"), {as_dm, as_fcbm});
    return v.isNull() ? QString(QLatin1String("")) : v.toString().trimmed();
}

QDateTime uo_cwcal::uf_getjkrq(const QString &)
{
    return QDateTime();
}

QDateTime uo_cwcal::uf_getjkrq(const QString &, int, int)
{
    return QDateTime();
}

QString uo_cwcal::wf_getgs(const Decimal &adec_yl, const QString &as_fybm, const QString &as_zhbm, const QString &as_fcbm)
{
    is_fybm = as_fybm;
    QVariantList row;
    const bool assigned =
        sqlca().selectInto(QStringLiteral("select fds_fybzbm from tb_zl_fcfyb where fds_ejfybm = ? and fds_fcbm = ?"),
                           {as_fybm, as_fcbm}, row) == 0 && !row.isEmpty();
    // No fee row gives the empty code; a fee row without a standard a null one, which reads no
    // standard below and so charges the fixed 0.
    const bool none = assigned && row.first().isNull();
    const QString standard = !assigned ? QString(QLatin1String("")) : none ? QString() : row.first().toString().trimmed();
    if (as_fybm.isNull() || as_fybm == QLatin1String(kRentItem))
        return rentCharge(standard, as_zhbm, adec_yl, as_fcbm);
    if (none)
        return QStringLiteral("0");
    if (standard.isEmpty())
        return QString(QLatin1String(""));
    const Standard s = readStandard(*this, standard);
    // A way of charging left null charges by the rule text.
    if (s.way.isNull() || !Decimal::fromVariant(s.way).value_or(Decimal(0)).isZero())
        return uf_midgs(s.formula, adec_yl);
    return text(s.amount);
}

QString uo_cwcal::wf_getgs(const QString &as_fadm, const QString &as_zh, const Decimal &as_yl)
{
    return rentCharge(as_fadm, as_zh, as_yl, QString());
}

QString uo_cwcal::rentCharge(const QString &as_fadm, const QString &as_zh, const Decimal &adec_yl, const QString &as_fcbm)
{
    const Standard s = readStandard(*this, as_fadm);
    // Here a null way of charging is no rule text: the rent comes from the lease.
    if (!Decimal::fromVariant(s.way).value_or(Decimal(0)).isZero())
        return uf_midgs(s.formula, adec_yl);
    const QVariant customer =
        sqlca().selectValue(QStringLiteral("select fds_khbm from tb_zl_khzhb where fds_zhbm = ?"), {as_zh});
    if (customer.isNull())
        return QStringLiteral("0");
    // One live leased registration is expected; should there be more, the one on this room, then the
    // greatest lease code.
    const QVariant lease = sqlca().selectValue(
        QStringLiteral("select fds_zlbm from tb_zl_rzdjb where fds_khbm = ? and fdb_scbs = 0 and fds_zlbm is not null "
                       "and trim(fds_zlbm) <> '' order by case when fds_fcbm = ? then 0 else 1 end, fds_zlbm desc"),
        {customer.toString().trimmed(), as_fcbm});
    if (lease.isNull() || lease.toString().trimmed().isEmpty())
        return QStringLiteral("0");
    const QVariant rent = sqlca().selectValue(QStringLiteral("select fdn_fzje from tb_zl_zljlb where fds_zlbm = ?"),
                                              {lease.toString().trimmed()});
    return rent.isNull() ? QStringLiteral("0") : text(rent);
}

QString uo_cwcal::wf_getgs(const QString &as_bzbm, const QString &as_dm, const QString &as_zh, const QString &as_fcbm)
{
    is_fybm = as_dm;
    if (as_dm.isNull() || as_dm.trimmed() == QLatin1String(kRentItem))
        return rentCharge(as_bzbm, as_zh, Decimal(1), as_fcbm);
    // No standard at all charges nothing; only a code given empty gives the empty text.
    if (as_bzbm.isNull())
        return QStringLiteral("0");
    if (as_bzbm.trimmed().isEmpty())
        return QString(QLatin1String(""));
    // Within a run a standard's text for the quantity 1 is made once.
    const QString key = m_run ? as_bzbm.trimmed() + QChar(0x1f) + Decimal(1).toString() : QString();
    if (m_run)
        if (const auto hit = m_run->charges.constFind(key); hit != m_run->charges.cend())
            return *hit;
    const Standard s = readStandard(*this, as_bzbm.trimmed());
    // A way of charging left null charges by the rule text.
    const QString charge = s.way.isNull() || !Decimal::fromVariant(s.way).value_or(Decimal(0)).isZero() ? uf_midgs(s.formula, Decimal(1))
                                                                                                         : text(s.amount);
    if (m_run)
        m_run->charges.insert(key, charge);
    return charge;
}

Decimal uo_cwcal::wf_cal(const QString &as_gs, const QString &as_yl, const Decimal &adec_yl, const QString &as_fcbm)
{
    ib_failed = false;
    QString formula = as_gs.trimmed();
    if (formula.isEmpty())
        return Decimal(0);
    // Every variable named for the usage ("水用量" for "用量") takes its value.
    if (!as_yl.isEmpty()) {
        static const QRegularExpression name(QStringLiteral("[\\x{3400}-\\x{9fff}]+"));
        QString valued;
        qsizetype from = 0;
        for (auto it = name.globalMatch(formula); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            valued += formula.mid(from, m.capturedStart() - from);
            valued += m.captured().contains(as_yl) ? QLatin1Char('(') + adec_yl.toString() + QLatin1Char(')') : m.captured();
            from = m.capturedEnd();
        }
        formula = valued + formula.mid(from);
    }
    QString room = as_fcbm;
    const qsizetype amp = as_fcbm.indexOf(QLatin1String("&&"));
    if (amp >= 0) {
        is_yf = as_fcbm.mid(amp + 2);
        room = as_fcbm.left(amp);
    }
    formula = uf_getcalexpress(formula, adec_yl, room);
    if (ib_failed || formula == QLatin1String("0"))
        return Decimal(0);
    // Within a run the parameters stand still, so a substituted text has one amount for an item:
    // rooms of one size (a batch fill gives every room the same areas) are computed once.
    const QString known = m_run ? is_fybm + QChar(0x1f) + is_yf + QChar(0x1f) + formula : QString();
    if (m_run)
        if (const auto hit = m_run->amounts.constFind(known); hit != m_run->amounts.cend())
            return *hit;
    const std::optional<Decimal> amount = uf_getcalnum(formula);
    if (ib_failed)
        return Decimal(0);

    const ItemRule rule = itemRule(is_fybm);
    const Decimal result = rule.exact || is_yf == QLatin1String("3") ? *amount : f_qz_rule(rule.places, amount).value_or(*amount);
    if (m_run)
        m_run->amounts.insert(known, result);
    return result;
}

void uo_cwcal::beginRun()
{
    m_run = std::make_shared<RunCache>();
}

void uo_cwcal::endRun()
{
    m_run.reset();
}

FormulaVariables *uo_cwcal::runVariables()
{
    if (!m_run)
        return nullptr;
    if (!m_run->variables) {
        FormulaVariables v;
        if (!v.load(sqlca()))
            return nullptr;
        m_run->variables = std::move(v);
    }
    return &*m_run->variables;
}

bool uo_cwcal::runRooms(const QString &condition, const QVariantList &values)
{
    FormulaVariables *v = runVariables();
    return v && v->preload(sqlca(), condition, values);
}

int uo_cwcal::referenceRow(const QString &sql, const QVariantList &args, QVariantList &row)
{
    QString key;
    if (m_run) {
        key = sql;
        for (const QVariant &a : args)
            key += QChar(0x1f) + a.toString();
        if (const auto hit = m_run->rows.constFind(key); hit != m_run->rows.cend()) {
            row = hit->second;
            return hit->first;
        }
    }
    row.clear();
    const int rc = sqlca().selectInto(sql, args, row);
    if (m_run && rc != -1)
        m_run->rows.insert(key, {rc, row});
    return rc;
}

uo_cwcal::ItemRule uo_cwcal::itemRule(const QString &as_fybm)
{
    if (m_run)
        if (const auto hit = m_run->items.constFind(as_fybm); hit != m_run->items.cend())
            return *hit;
    QVariantList row;
    const int rc = referenceRow(kFeeItemSql, {as_fybm}, row);
    ItemRule rule;
    rule.found = rc == 0 && row.size() == 2;
    // Metered items and items whose charge type is null keep the exact amount; any other type, an
    // empty one included, and an item without a row are rounded like a periodic one.
    rule.exact = rule.found && (row.first().isNull() || row.first().toString().trimmed() == QStringLiteral("走表类"));
    rule.places = f_qz_places(rule.found, row.value(1));
    if (m_run && rc != -1)
        m_run->items.insert(as_fybm, rule);
    return rule;
}

std::optional<Decimal> uo_cwcal::roundByItem(const QString &as_fybm, const std::optional<Decimal> &an_je)
{
    return f_qz_rule(itemRule(as_fybm).places, an_je);
}

int uo_cwcal::uf_reading(dw::DataStore &, int, const std::optional<Decimal> &, const std::optional<Decimal> &,
                         const std::optional<Decimal> &)
{
    failed();
    return -2;
}

Decimal uo_cwcal::failed()
{
    ib_failed = true;
    // Inside a save the box waits for its commit or rollback: it must not hold the save's locks.
    if (!ib_quiet)
        sqlca().tellOutside([] { ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("计算费用失败!")); });
    return Decimal(0);
}

QString uo_cwcal::uf_getcalexpress(const QString &as_gs, const Decimal &adec_yl, const QString &as_roombh)
{
    QString formula = as_gs.trimmed();
    if (formula.isEmpty())
        return QStringLiteral("0");
    // The item's own usage variables are its quantity: the substitution gives them the quantity
    // handed in, as it gives 用量; any other item's usage fails the charge.
    QString out;
    if (m_run) {
        if (FormulaVariables *v = runVariables()) {
            const QString item = is_fybm.trimmed();
            const QString key = item + QChar(0x1f) + formula;
            auto owned = m_run->owned.constFind(key);
            if (owned == m_run->owned.cend())
                owned = m_run->owned.insert(key, v->ownUsage(formula, item));
            out = v->replace(sqlca(), *owned, as_roombh.trimmed(), adec_yl).value_or(QString()).trimmed();
        }
    } else {
        FormulaVariables variables;
        if (variables.load(sqlca())) {
            formula = variables.ownUsage(formula, is_fybm.trimmed());
            const QVector<QVariantList> rows =
                sqlca().callProcedure(QStringLiteral("usp_zdreplace"), {formula, as_roombh, adec_yl.toVariant(), is_yf});
            out = rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first().toString().trimmed();
        }
    }
    if (out.isEmpty()) {
        failed();
        return QStringLiteral("0");
    }
    return out;
}

std::optional<Decimal> uo_cwcal::evaluate(const QString &expression, const dw::ExprContext &context)
{
    // Computed as an expression, never as SQL text.
    QString error;
    const dw::Expression e = dw::Expression::parse(expression, &error);
    if (!e.isValid() || !error.isEmpty())
        return std::nullopt;
    const QVariant v = e.evaluate(context, context.rowCount() > 0 ? 1 : 0, &error);
    if (!error.isEmpty() || v.isNull())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

Decimal uo_cwcal::uf_getcalnum(const QString &as_gs)
{
    if (as_gs.trimmed().isEmpty())
        return Decimal(0);
    const std::optional<Decimal> v = evaluate(as_gs, dw::EmptyContext());
    return v ? *v : failed();
}

} // namespace vq
