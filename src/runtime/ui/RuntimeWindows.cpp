// The windows the runtime itself provides, registered on first use of the window registry so that
// a program linking the runtime plainly still finds them by name.
#include "ProgramPrinter.h"
#include "w_dw_print_options.h"
#include "wroot_dw_query.h"

namespace vq::ui {

namespace {

// The printer set-up as a window opened without a parameter: the program's printer chosen in the
// printer dialog, the window gone once the dialog answers.
class w_print : public Window {
public:
    w_print() : Window(QStringLiteral("w_print"), WindowType::Response)
    {
        setTitle(QStringLiteral("打印机设置"));
        on(QStringLiteral("open"), [this] {
            printerSetup();
            close();
        });
    }
};

} // namespace

void registerRuntimeWindows()
{
    registerWindow(QStringLiteral("wroot_dw_query"), [] { return new wroot_dw_query; });
    registerWindow(QStringLiteral("w_dw_print_options"), [] { return new w_dw_print_options; });
    registerWindow(QStringLiteral("w_print"), [] { return new w_print; });
}

} // namespace vq::ui
