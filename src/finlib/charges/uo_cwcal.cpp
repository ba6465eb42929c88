#include "finlib/charges/uo_cwcal.h"

#include "finlib/charges/reading_amount.h"
#include "runtime/dw/DataStore.h"
#include "fun/transactions/f_getsysdate.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/Expression.h"

#include <QDate>

namespace vq::finlib {

namespace {

QString text(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (const std::optional<Decimal> d = Decimal::fromVariant(v); d && v.metaType().id() != QMetaType::QString)
        return d->toString();
    return v.toString();
}

std::optional<int> whole(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    if (!d)
        return std::nullopt;
    return d->round(0).toString(0).toInt();
}

// The one row of the system parameters, its columns by name, for the charge texts that name them.
class ParameterRow : public dw::ExprContext {
public:
    ParameterRow()
    {
        std::unique_ptr<Cursor> c = sqlca().open(QStringLiteral("select * from tb_gy_xtcsb"));
        if (c->fetch() != 0)
            return;
        for (int i = 0; i < c->columnCount(); ++i) {
            m_names.append(c->column(i).name.toLower());
            m_values.append(c->value(i));
        }
        m_rows = 1;
    }
    int columnIndex(const QString &name) const override { return int(m_names.indexOf(name.toLower())) + 1; }
    QVariant columnValue(int column, int row) const override
    {
        if (row != 1 || column < 1 || column > m_values.size())
            return {};
        const QVariant &v = m_values[column - 1];
        // Numbers as exact decimals, whatever the backend gives.
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong
            || v.metaType().id() == QMetaType::Int)
            return Decimal::fromVariant(v).value_or(Decimal(0)).toVariant();
        return v;
    }
    int rowCount() const override { return m_rows; }

private:
    QStringList m_names;
    QVariantList m_values;
    int m_rows = 0;
};

// The four operators of wf_jjxc, in the order the reduction takes them.
const QString kOps = QStringLiteral("*/+-");

} // namespace

int uo_cwcal::wf_getcharnum(const QString &as_string, const QString &as_child)
{
    if (as_string.isEmpty() || as_child.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype at = as_string.indexOf(as_child); at >= 0; at = as_string.indexOf(as_child, at + 1))
        ++n;
    return n;
}

QDateTime uo_cwcal::uf_getjkrq(const QString &as_bzbm, const QString &as_fcbm)
{
    const QVariant project = sqlca().selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {as_fcbm});
    const QString month = project.isNull()
        ? QString()
        : sqlca().selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project.toString().trimmed()})
              .toString().trimmed();
    return uf_getjkrq(as_bzbm, month.left(4).toInt(), month.size() >= 6 ? month.right(2).toInt() : 0);
}

QDateTime uo_cwcal::uf_getjkrq(const QString &as_bzbm)
{
    const QDate today = f_getsysdate().date();
    return today.isValid() ? uf_getjkrq(as_bzbm, today.year(), today.month()) : QDateTime();
}

QDateTime uo_cwcal::uf_getjkrq(const QString &as_bzbm, int ai_y, int ai_m)
{
    // Within a run a standard has one due date a month: the rooms sharing it take it as made. A run
    // prices one month, so the dates kept are those of the month last asked.
    if (inRun()) {
        if (ai_y != m_dueYear || ai_m != m_dueMonth) {
            m_dueDates.clear();
            m_dueYear = ai_y;
            m_dueMonth = ai_m;
        }
        if (const auto hit = m_dueDates.constFind(as_bzbm); hit != m_dueDates.cend())
            return *hit;
    }
    QVariantList row;
    std::optional<int> offset = 0, day = 0;
    const int rc = referenceRow(QStringLiteral("select fdn_ysyf, fdn_ysrq from tb_zl_fybzb where fds_fybzbm = ?"), {as_bzbm}, row);
    if (rc == 0 && row.size() == 2) {
        offset = whole(row[0]);
        day = whole(row[1]);
    }
    const QDateTime due = dueDate(offset, day, ai_y, ai_m);
    if (inRun() && rc != -1)
        m_dueDates.insert(as_bzbm, due);
    return due;
}

QDateTime uo_cwcal::dueDate(std::optional<int> offset, std::optional<int> day, int ai_y, int ai_m)
{
    // No base month, or a standard without its offset or day: no due date.
    if (!offset || !day || ai_y < 1 || ai_m < 1 || ai_m > 12 || *offset < 0)
        return QDateTime();
    int y = ai_y, m = ai_m + *offset;
    while (m > 12) {
        m -= 12;
        ++y;
    }
    const int length = QDate(y, m, 1).daysInMonth();
    const int d = *day <= 0 || *day > length ? length : *day;
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

QString uo_cwcal::uf_getbz(const QString &as_dm, const QString &as_zh, const QString &as_fcbm)
{
    const QVariant v = sqlca().selectValue(
        QStringLiteral("select fds_fybzbm from tb_zl_fcfyb where fds_ejfybm = ? and fds_fcbm = ?"), {as_dm, as_fcbm});
    return v.isNull() ? QString(QLatin1String("")) : v.toString().trimmed();
}

int uo_cwcal::uf_sccheck(const QString &as_fcbm, const QString &as_zhbm, const QString &as_fybm, const QString &as_yf)
{
    const QString standard = uf_getbz(as_fybm, as_zhbm, as_fcbm);
    if (standard.isEmpty())
        return -1;
    const int m = as_yf.trimmed().right(2).toInt();
    QVariantList row;
    if (referenceRow(QStringLiteral("select fdn_sfzq, fdn_sfkqy from tb_zl_fybzb where fds_fybzbm = ?"), {standard}, row) != 0
        || row.size() != 2)
        return -1;
    const std::optional<int> cycle = whole(row[0]), start = whole(row[1]);
    // A cycle of 0 or none never falls due (the rule would divide by it).
    if (!cycle || *cycle <= 0 || !start)
        return -1;
    int x = *start + (m / *cycle) * *cycle;
    if (x > 12)
        x -= 12;
    return x == m ? *cycle : -1;
}

uo_cwcal::Prepaid uo_cwcal::uf_getyjje(const QString &as_fcbm, const QString &as_zhbm, const QString &as_fybm, const QString &as_yf)
{
    const QString standard = uf_getbz(as_fybm, as_zhbm, as_fcbm);
    const int cycle = standard.isEmpty()
        ? 0
        : whole(sqlca().selectValue(QStringLiteral("select fdn_sfzq from tb_zl_fybzb where fds_fybzbm = ?"), {standard})).value_or(0);
    const QString first = as_yf.trimmed();
    int y = first.left(4).toInt(), m = first.mid(4, 2).toInt() + cycle - 1;
    if (m > 12) {
        m -= 12;
        ++y;
    }
    const QString last = QStringLiteral("%1%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    // Only the cycle's own months: counting the months before it too billed an earlier cycle's
    // prepayment again in every later cycle.
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select sum(fdn_ysje), max(fds_mxbm) from tb_cw_ysjlb where fdb_scbs = 0 "
                                          "and fds_fcbm = ? and fds_zhbm = ? and fds_ejfybm = ? and fds_yjyf >= ? and fds_yjyf <= ?"),
                           {as_fcbm, as_zhbm, as_fybm, first, last}, row) != 0
        || row.size() != 2 || row[0].isNull() || row[1].isNull())
        return {};
    return {Decimal::fromVariant(row[0]).value_or(Decimal(0)).rescaled(2), row[1].toString().trimmed()};
}

QString uo_cwcal::wf_getgs(const Decimal &as_yl, const QString &as_fadm)
{
    // Within a run a standard's text for a quantity is made once.
    const QString key = m_run ? as_fadm + QChar(0x1f) + as_yl.toString() : QString();
    if (m_run)
        if (const auto hit = m_run->charges.constFind(key); hit != m_run->charges.cend())
            return *hit;
    QVariantList row;
    QVariant way = 0, amount = QVariant::fromValue(Decimal(0));
    QString formula;
    if (referenceRow(QStringLiteral("select fdb_sffs, fdn_qfje, fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?"), {as_fadm}, row) == 0
        && row.size() == 3) {
        way = row[0];
        amount = row[1];
        formula = row[2].toString();
    }
    const QString charge = way.isNull() || !Decimal::fromVariant(way).value_or(Decimal(0)).isZero() ? uf_midgs(formula, as_yl)
                                                                                                     : text(amount);
    if (m_run)
        m_run->charges.insert(key, charge);
    return charge;
}

QString uo_cwcal::wf_getgs(const QString &as_bzbm, const QString &as_dm, const QString &as_zh, const QString &as_fcbm)
{
    is_fybm = as_dm;
    if (as_dm.isNull() || as_dm == QLatin1String(kRentItem))
        return rentCharge(as_bzbm, as_zh, Decimal(1), as_fcbm);
    // No standard at all charges nothing; only a code given empty gives the empty text.
    if (as_bzbm.isNull())
        return QStringLiteral("0");
    if (as_bzbm.isEmpty())
        return QString(QLatin1String(""));
    return wf_getgs(Decimal(1), as_bzbm);
}

int uo_cwcal::uf_reading(dw::DataStore &ds, int row, const std::optional<Decimal> &syds, const std::optional<Decimal> &byds,
                         const std::optional<Decimal> &gtl)
{
    if (row < 1 || row > ds.rowCount())
        return -1;
    const ReadingCharge bz = readingCharge(*this, ds.getItemString(row, QStringLiteral("fds_ejfybm")).trimmed(),
                                           ds.getItemString(row, QStringLiteral("fds_zhbm")).trimmed(),
                                           ds.getItemString(row, QStringLiteral("fds_fcbm")).trimmed());
    return recomputeReading(ds, row, syds, byds, gtl, bz, *this, std::nullopt, false, ReadingRule::MoveOut);
}

QString uo_cwcal::wf_jjxc(QString &as_je)
{
    // Numbers and operators in turn; a leading "-" signs the first number.
    QVector<Decimal> numbers;
    QVector<QChar> ops;
    const QString s = QString(as_je).remove(QLatin1Char(' '));
    qsizetype i = 0;
    bool ok = !s.isEmpty();
    while (ok && i < s.size()) {
        qsizetype j = i;
        if (numbers.isEmpty() && s[j] == QLatin1Char('-'))
            ++j;
        while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.')))
            ++j;
        const std::optional<Decimal> n = Decimal::parse(QStringView(s).mid(i, j - i).toString());
        if (!n || j == i) {
            ok = false;
            break;
        }
        numbers.append(*n);
        if (j == s.size())
            break;
        if (!kOps.contains(s[j]) || j + 1 == s.size()) {
            ok = false;
            break;
        }
        ops.append(s[j]);
        i = j + 1;
    }
    if (!ok || numbers.size() != ops.size() + 1)
        return as_je;
    for (const QChar op : kOps) {
        for (qsizetype k = ops.indexOf(op); k >= 0; k = ops.indexOf(op)) {
            const Decimal &a = numbers[k], &b = numbers[k + 1];
            Decimal r;
            switch (op.unicode()) {
            case '*': r = a * b; break;
            case '/':
                if (b.isZero())
                    return as_je;
                r = (a / b).round(2);
                break;
            case '+': r = a + b; break;
            default: r = a - b; break;
            }
            numbers[k] = r;
            numbers.remove(k + 1);
            ops.remove(k);
        }
    }
    as_je = numbers.first().normalized().toString();
    return as_je;
}

Decimal uo_cwcal::uf_getcalnum(const QString &as_gs)
{
    if (as_gs.trimmed().isEmpty())
        return Decimal(0);
    std::optional<Decimal> v;
    if (inRun()) {
        // The parameters stand still during a run: their row is read once.
        if (!m_parameters)
            m_parameters = std::make_shared<ParameterRow>();
        v = evaluate(as_gs, *m_parameters);
    } else {
        v = evaluate(as_gs, ParameterRow());
    }
    return v ? *v : failed();
}

void uo_cwcal::beginRun()
{
    vq::uo_cwcal::beginRun();
    m_parameters.reset();
    m_dueDates.clear();
}

void uo_cwcal::endRun()
{
    vq::uo_cwcal::endRun();
    m_parameters.reset();
    m_dueDates.clear();
}

Decimal uo_cwcal::uf_gtcal(int, const QString &, const QString &, const Decimal &)
{
    return Decimal(1);
}

Decimal uo_cwcal::wf_cal(const QString &as_gs, QString &as_zd, const Decimal &as_yl, QString &roombh)
{
    as_zd = as_zd.trimmed();
    const Decimal amount = vq::uo_cwcal::wf_cal(as_gs, as_zd, as_yl, roombh);
    if (const qsizetype amp = roombh.indexOf(QLatin1String("&&")); amp >= 0)
        roombh = roombh.left(amp);
    return amount;
}

namespace {
const bool registered = [] {
    vq::uo_cwcal::setFactory([] { return std::make_unique<uo_cwcal>(); });
    return true;
}();
} // namespace

} // namespace vq::finlib
