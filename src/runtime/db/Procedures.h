#pragma once
// Server procedures (usp_*) as C++ code run on the caller's connection, found by name
// without regard to case, so that windows call them as they would call the server's.

#include "runtime/core/Registry.h"
#include "runtime/db/Transaction.h"

#include <functional>

namespace vq {

// Result rows of the procedure. It reports failure by leaving SQLCode -1 on the transaction.
using Procedure = std::function<QVector<QVariantList>(Transaction &, const QVariantList &args)>;

class ProcedureRegistry {
public:
    // A name registered twice is a RegistryError naming both places, unless a test replaces it.
    static void add(const QString &name, Procedure fn, Registration how = Registration::Refuse,
                    std::source_location where = std::source_location::current());
    // Empty when no procedure of that name is registered.
    static Procedure find(const QString &name);
};

} // namespace vq

#define VQ_PROCEDURE_CAT2(a, b) a##b
#define VQ_PROCEDURE_CAT(a, b) VQ_PROCEDURE_CAT2(a, b)
// At namespace scope in a library's file: VQ_PROCEDURE("usp_xxx", [](vq::Transaction &t, const QVariantList &a) {...});
#define VQ_PROCEDURE(name, ...)                                                                                   \
    static const bool VQ_PROCEDURE_CAT(vq_procedure_, __COUNTER__) =                                             \
        (::vq::ProcedureRegistry::add(QStringLiteral(name), __VA_ARGS__), true)
