#pragma once
// The fee calculator in full: due dates, the billing cycle, prepaid sums, the rule-text
// comparisons, the reduction of plain arithmetic texts and charge texts evaluated against the
// system parameters. Registered as the calculator's form, so uo_cwcal::create() gives it.

#include "fun/amounts/uo_cwcal.h"

#include <QDateTime>
#include <QHash>

namespace vq::finlib {

class uo_cwcal : public vq::uo_cwcal {
public:
    using vq::uo_cwcal::wf_getgs;

    // Occurrences of `as_child`, overlapping ones counted.
    static int wf_getcharnum(const QString &as_string, const QString &as_child);

    // The due date of a standard in the current accounting month of the room's project.
    QDateTime uf_getjkrq(const QString &as_bzbm, const QString &as_fcbm);
    // The due date of a standard in the server's current month.
    QDateTime uf_getjkrq(const QString &as_bzbm) override;
    // The due date of a standard in year `ai_y`, month `ai_m`; null when the month or the
    // standard's offset or day is not there.
    QDateTime uf_getjkrq(const QString &as_bzbm, int ai_y, int ai_m) override;
    // The cycle length when the room's standard for the item falls due in `as_yf` ("yyyymm"),
    // else -1 (also without a standard, or for a cycle of 0 or none).
    int uf_sccheck(const QString &as_fcbm, const QString &as_zhbm, const QString &as_fybm, const QString &as_yf);
    // What is prepaid for the cycle beginning in `as_yf` ("yyyymm"): the live prepayment rows of
    // its months, `as_yf` to the cycle's last, summed (to the fen), and the greatest of their codes.
    // A month of an earlier cycle counts for that cycle only. No sum and no code when none is prepaid.
    struct Prepaid {
        std::optional<Decimal> sum;
        QString code;
    };
    Prepaid uf_getyjje(const QString &as_fcbm, const QString &as_zhbm, const QString &as_fybm, const QString &as_yf);

    // Form A: the charge text of standard `as_fadm` for a quantity.
    QString wf_getgs(const Decimal &as_yl, const QString &as_fadm);
    // Form C: the charge text of standard `as_bzbm` for item `as_dm` and quantity 1; the rent item
    // goes to the rent form; a null code "0", an empty one "".
    QString wf_getgs(const QString &as_bzbm, const QString &as_dm, const QString &as_zh, const QString &as_fcbm);
    // A reading's row priced by the fee-entry sheet's rule (readingCharge, recomputeReading).
    int uf_reading(dw::DataStore &ds, int row, const std::optional<Decimal> &syds, const std::optional<Decimal> &byds,
                   const std::optional<Decimal> &gtl) override;

    // A text of numbers and the four operators reduced to one number (products, then quotients to
    // two places, then sums, then differences, each from the left); `as_je` takes the result. A
    // leading "-" signs the first number; a zero divisor or a text of anything else is left as it is.
    static QString wf_jjxc(QString &as_je);

    // The value of a substituted charge text; the names of the system parameters take the values
    // of its one row.
    Decimal uf_getcalnum(const QString &as_gs) override;
    static Decimal uf_gtcal(int as_bz, const QString &as_roombh, const QString &ls_gs, const Decimal &ldc_yl);

    // The standard the room uses for the fee item ("" when none); the account plays no part.
    QString uf_getbz(const QString &as_dm, const QString &as_zh, const QString &as_fcbm) override;

    // wf_cal as the callers pass it: the placeholder comes back trimmed, the room argument without
    // its "&&" part.
    Decimal wf_cal(const QString &as_gs, QString &as_zd, const Decimal &as_yl, QString &roombh);
    using vq::uo_cwcal::wf_cal;

    void beginRun() override;
    void endRun() override;

private:
    // The due date in year `ai_y`, month `ai_m` of a standard with that offset and day.
    static QDateTime dueDate(std::optional<int> offset, std::optional<int> day, int ai_y, int ai_m);

    std::shared_ptr<dw::ExprContext> m_parameters;   // the system parameters' row, within a run
    QHash<QString, QDateTime> m_dueDates;             // by standard, of one month, within a run
    int m_dueYear = 0, m_dueMonth = 0;                // that month
};

} // namespace vq::finlib
