#pragma once
// The fee calculator, as far as the formula recalculation of room fees needs it. The fee
// calculation library brings its full form by registering a factory; until then the form here
// serves: the standard's fixed amount or formula text, evaluated as an expression.

#include "runtime/core/Decimal.h"
#include "runtime/core/Registry.h"

#include <QString>
#include <functional>
#include <memory>

namespace vq {

class uo_cwcal {
public:
    virtual ~uo_cwcal() = default;

    QString is_fybm;  // the fee item being computed
    QString is_yf;    // the value after "&&" in the room argument of wf_cal

    // The charge text of the room's fee item: the fixed amount as text, the formula, or "" without a standard.
    virtual QString wf_getgs(const Decimal &adec_yl, const QString &as_fybm, const QString &as_zhbm,
                             const QString &as_fcbm);
    // The amount of a charge text for a usage; `as_fcbm` is the room code, optionally "&&" and a value.
    // 0 for an empty text and, after a message, for one that cannot be computed.
    virtual Decimal wf_cal(const QString &as_gs, const QString &as_yl, const Decimal &adec_yl, const QString &as_fcbm);

    // A new calculator of the registered form.
    static std::unique_ptr<uo_cwcal> create();
    // The full form, registered once (by the fee calculation library); a second is a RegistryError
    // naming both places, unless a test replaces it.
    using Factory = std::function<std::unique_ptr<uo_cwcal>()>;
    static void setFactory(Factory factory, Registration how = Registration::Refuse,
                           std::source_location where = std::source_location::current());
};

} // namespace vq
