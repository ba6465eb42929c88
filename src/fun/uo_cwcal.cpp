#include "fun/uo_cwcal.h"

#include "fun/f_round.h"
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

QString uo_cwcal::uf_midgs(const QString &as_mid, const Decimal &adec_yl)
{
    for (const Rule &r : rules(as_mid)) {
        if (!r.charges)
            continue;
        if (r.condition.isEmpty())
            return r.amount;
        const dw::Expression e = dw::Expression::parse(withValues(r.condition, adec_yl.toString()));
        if (e.isValid() && e.test(dw::EmptyContext(), 0))
            return r.amount;
    }
    return QString(QLatin1String(""));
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

QString uo_cwcal::wf_getgs(const Decimal &adec_yl, const QString &as_fybm, const QString &as_zhbm, const QString &as_fcbm)
{
    is_fybm = as_fybm;
    QVariantList row;
    const bool assigned =
        sqlca().selectInto(QStringLiteral("select fds_fybzbm from tb_zl_fcfyb where fds_ejfybm = ? and fds_fcbm = ?"),
                           {as_fybm, as_fcbm}, row) == 0 && !row.isEmpty() && !row.first().isNull();
    const QString standard = assigned ? row.first().toString().trimmed() : QString(QLatin1String(""));
    if (as_fybm.isNull() || as_fybm == QLatin1String(kRentItem))
        return rentCharge(standard, as_zhbm, adec_yl, as_fcbm);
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
    if (as_bzbm.trimmed().isEmpty())
        return QString(QLatin1String(""));
    const Standard s = readStandard(*this, as_bzbm.trimmed());
    // A way of charging left null charges by the rule text.
    if (s.way.isNull() || !Decimal::fromVariant(s.way).value_or(Decimal(0)).isZero())
        return uf_midgs(s.formula, Decimal(1));
    return text(s.amount);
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
    const std::optional<Decimal> amount = uf_getcalnum(formula);
    if (ib_failed)
        return Decimal(0);

    // Metered items and items without a charge type keep the exact amount; an item without a row
    // is rounded like a periodic one.
    QVariantList kind;
    const bool found = referenceRow(kFeeItemSql, {is_fybm}, kind) == 0 && kind.size() == 2;
    const QString type = found ? kind.first().toString().trimmed() : QString();
    if ((found && (type.isEmpty() || type == QStringLiteral("走表类"))) || is_yf == QLatin1String("3"))
        return *amount;
    return f_qz_rule(f_qz_places(found, kind.value(1)), amount).value_or(*amount);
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

std::optional<Decimal> uo_cwcal::roundByItem(const QString &as_fybm, const std::optional<Decimal> &an_je)
{
    QVariantList row;
    const bool found = referenceRow(kFeeItemSql, {as_fybm}, row) == 0 && row.size() == 2;
    return f_qz_rule(f_qz_places(found, row.value(1)), an_je);
}

Decimal uo_cwcal::failed()
{
    ib_failed = true;
    if (!ib_quiet)
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("计算费用失败!"));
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
        if (FormulaVariables *v = runVariables())
            out = v->replace(sqlca(), v->ownUsage(formula, is_fybm.trimmed()), as_roombh.trimmed(), adec_yl)
                      .value_or(QString())
                      .trimmed();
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
