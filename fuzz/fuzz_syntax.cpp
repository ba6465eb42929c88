// Layout syntax text: parse, print, parse again. What parses must print to a text that parses to
// the same layout, and a text that does not parse must say where.

#include "runtime/dw/DwCreate.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/DataStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vq::dw;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto layout = parseSyntax(text, &error);
    if (!layout) {
        if (!error.startsWith(QLatin1String("line ")))
            abort();
        return 0;
    }
    const QString printed = printSyntax(*layout);
    const auto again = parseSyntax(printed, &error);
    if (!again || *again != *layout || printSyntax(*again) != printed)
        abort();
    // What the windows do with a layout next: create checks it, a DataStore compiles it.
    layoutFromText(text, &error);
    DataStore ds;
    ds.create(*layout);
    return 0;
}
