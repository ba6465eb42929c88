#pragma once
// The fee calculator, as far as the formula recalculation of room fees needs it. The fee
// calculation library brings its full form by registering a factory; until then the form here
// serves: the standard's fixed amount or formula text, evaluated as an expression.

#include "fun/amounts/usp_zdreplace.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Registry.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace vq {

namespace dw { class ExprContext; class DataStore; }

class uo_cwcal {
public:
    virtual ~uo_cwcal() = default;

    QString is_fybm;  // the fee item being computed
    QString is_yf;    // the value after "&&" in the room argument of wf_cal
    bool ib_failed = false;  // the last wf_cal could not compute its charge (its 0 is no amount)
    bool ib_quiet = false;   // an uncomputable charge is left to the caller to tell (a run tells it once)

    // The charge text of the room's fee item: the fixed amount as text, the amount expression its
    // rule text gives for the quantity, or "" without a standard. The rent item asks the lease.
    virtual QString wf_getgs(const Decimal &adec_yl, const QString &as_fybm, const QString &as_zhbm,
                             const QString &as_fcbm);
    // The rent form: the rule text's amount expression for a standard charging by rule text, else
    // the rent of the lease of the account's customer ("0" without a leased registration).
    virtual QString wf_getgs(const QString &as_fadm, const QString &as_zh, const Decimal &as_yl);
    // The charge text of a standard for the quantity 1: the rent item (or no item) by the rent form,
    // an empty standard code "", a null one "0", a rule text its expression, else the fixed amount.
    virtual QString wf_getgs(const QString &as_bzbm, const QString &as_dm, const QString &as_zh, const QString &as_fcbm);
    // The amount of a charge text for a usage; `as_fcbm` is the room code, optionally "&&" and a value.
    // 0 for an empty text and, after a message, for one that cannot be computed.
    virtual Decimal wf_cal(const QString &as_gs, const QString &as_yl, const Decimal &adec_yl, const QString &as_fcbm);

    // Prices row `row` of a move-out's final readings (fdn_bb, fds_ejfybm, fds_zhbm, fds_fcbm read;
    // the billed usage, loss, usage and amount written) from its previous and current readings and
    // shared amount, at the fee-entry sheet's prices, the loss what the billed usage holds beyond
    // the readings' difference and the shared quantity: 0 done, -1 the current reading below the
    // previous (not told), -2 refused (told). This form knows no reading rule: -2, told.
    virtual int uf_reading(dw::DataStore &ds, int row, const std::optional<Decimal> &syds, const std::optional<Decimal> &byds,
                           const std::optional<Decimal> &gtl);

    // The standard the room uses for the fee item ("" when none); the account plays no part.
    virtual QString uf_getbz(const QString &as_dm, const QString &as_zh, const QString &as_fcbm);
    // The due date of a standard in the server's current month; null in this form (the fee
    // calculation library's form works it out).
    virtual QDateTime uf_getjkrq(const QString &as_bzbm);
    // The same in year `ai_y`, month `ai_m` (the server's month read once by the caller); null in
    // this form.
    virtual QDateTime uf_getjkrq(const QString &as_bzbm, int ai_y, int ai_m);

    // The expression with the room's own names replaced (usp_zdreplace), "0" when nothing is
    // charged; "0" after the failure message when the substitution gives nothing.
    virtual QString uf_getcalexpress(const QString &as_gs, const Decimal &adec_yl, const QString &as_roombh);
    // The value of a substituted expression; 0 after the failure message when it cannot be computed.
    virtual Decimal uf_getcalnum(const QString &as_gs);

    // The amount expression of a rule text for a quantity, blanks removed: of the clauses
    // "如果 <condition> 金额=<amount>" separated by "|", the amount of the first whose condition
    // holds (wf_bjtj, wf_db); a text without clauses gives what follows its "金额=". "" for an
    // empty text, when no clause holds and for a text with neither "如果" nor "金额=".
    static QString uf_midgs(const QString &as_mid, const Decimal &adec_yl);
    // A condition of two comparisons joined by `as_child` ("并且", "或者"), split at its first
    // connector: 1 holds, 2 does not, -1 when the connector is not there.
    static int wf_bjtj(const Decimal &as_yl, const QString &as_mid, const QString &as_child);
    // One comparison of the quantity with the number after an operator: each of ">=", "<=", "<>",
    // ">", "<", "=" that the text holds is tried in that order, and the first that holds gives 1;
    // else 0. The text before the operator is not read; a number that is none counts as 0.
    static int wf_db(const Decimal &as_yl, const QString &as_mid);
    // The text without every occurrence of `as_child`, one formed by a cut included.
    static QString wf_delchar(const QString &as_string, const QString &as_child);
    // Whether every condition and amount of a formula is an expression our evaluator computes,
    // its names (formula variables) standing for numbers; else false with the reason in *error.
    static bool uf_checkgs(const QString &as_gs, QString *error);

    static constexpr const char *kRentItem = "001001005";

    // A run prices many rooms at once (the month's generation): while it lasts, what does not
    // change from room to room is read once: standards, fee types and rounding rules, the formula
    // variables, the system parameters, due dates. The rooms' own values are read per room.
    virtual void beginRun();
    virtual void endRun();
    bool inRun() const { return m_run != nullptr; }
    // The rooms of the run (a condition on fds_fcbm, its values bound): their own values are read
    // at once. False when that read fails; the rooms are then read one by one.
    bool runRooms(const QString &condition, const QVariantList &values);
    // A row of reference data (standards, fee items): 0 found, 100 none, -1 a failed read; within
    // a run each statement and values are read once (a failed read is not kept).
    int referenceRow(const QString &sql, const QVariantList &args, QVariantList &row);
    // f_qz by the item's rounding rule, read once within a run.
    std::optional<Decimal> roundByItem(const QString &as_fybm, const std::optional<Decimal> &an_je);

    // A new calculator of the registered form.
    static std::unique_ptr<uo_cwcal> create();
    // The full form, registered once (by the fee calculation library); a second is a RegistryError
    // naming both places, unless a test replaces it.
    using Factory = std::function<std::unique_ptr<uo_cwcal>()>;
    static void setFactory(Factory factory, Registration how = Registration::Refuse,
                           std::source_location where = std::source_location::current());

protected:
    // What the amounts of a fee item need of its row: whether it is there, whether its charge type
    // keeps the exact amount (metered or none), and the decimals its rounding rule keeps.
    struct ItemRule {
        bool found = false;
        bool exact = false;
        int places = 0;
    };
    // The fee item's rule, read once within a run (a failed read is not kept).
    ItemRule itemRule(const QString &as_fybm);
    struct RunCache {
        QHash<QString, std::pair<int, QVariantList>> rows;
        QHash<QString, QString> charges;   // charge texts by standard and quantity
        QHash<QString, Decimal> amounts;   // amounts by item, month flag and substituted text
        QHash<QString, QString> owned;     // formulas with the item's own usage as 用量, by item and formula
        QHash<QString, ItemRule> items;    // fee items' charge type and rounding rule, by code
        std::optional<FormulaVariables> variables;
    };
    std::shared_ptr<RunCache> m_run;
    // The run's formula variables, read at its first need; null outside a run or when the read fails.
    FormulaVariables *runVariables();

    // Tells the operator (unless ib_quiet) that a charge cannot be computed; its amount is 0.
    Decimal failed();
    // The expression evaluated exactly, names taking their values from `context`; nullopt when it
    // cannot be computed.
    static std::optional<Decimal> evaluate(const QString &expression, const dw::ExprContext &context);
    // The rent form, preferring the lease on room `as_fcbm` when the customer has several.
    QString rentCharge(const QString &as_fadm, const QString &as_zh, const Decimal &as_yl, const QString &as_fcbm);
};

} // namespace vq
