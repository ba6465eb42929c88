#include "main/kit/f_getbackcolor.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"

namespace vq {

long f_getbackcolor()
{
    return gl_backcolor;
}

namespace {

// The current-row markers of the layouts call it for every row they draw.
const bool registered = [] {
    dw::registerFunction(QStringLiteral("f_getbackcolor"),
                         [](const QVariantList &) { return Decimal(qlonglong(f_getbackcolor())).toVariant(); });
    return true;
}();

} // namespace

} // namespace vq
