// The windows the runtime itself provides, registered on first use of the window registry so that
// a program linking the runtime plainly still finds them by name.
#include "w_dw_print_options.h"
#include "wroot_dw_query.h"

namespace vq::ui {

void registerRuntimeWindows()
{
    registerWindow(QStringLiteral("wroot_dw_query"), [] { return new wroot_dw_query; });
    registerWindow(QStringLiteral("w_dw_print_options"), [] { return new w_dw_print_options; });
}

} // namespace vq::ui
