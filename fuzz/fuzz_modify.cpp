// Modify statements and Describe paths on a report layout. A Modify that succeeds leaves a layout
// that prints and parses back the same; one that fails leaves the layout as it was.

#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/DwModify.h"

#include <cstdint>
#include <cstdlib>

namespace {

const char *const Base =
    "datawindow(units=0 processing=0 print.margin.left=10 )\n"
    "header(height=40 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=60 )\n"
    "group(level=1 header.height=20 trailer.height=20 by=(\"fds_bm\") )\n"
    "table(column=(type=char(20) updatewhereclause=yes name=fds_bm dbname=\"t.fds_bm\" key=yes )\n"
    "column=(type=decimal(2) updatewhereclause=yes name=fdn_je dbname=\"t.fdn_je\" values=\"a\t1/b\t2/\" )\n"
    "retrieve=\"SELECT t.fds_bm, t.fdn_je FROM t WHERE t.fds_bm = :as_bm\" update=\"t\" updatewhere=1 "
    "arguments=((\"as_bm\", string)) )\n"
    "text(name=t_1 band=header x=10 y=10 width=100 height=20 text=\"编码\" )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=10 width=100 height=20 edit.limit=20 )\n"
    "column(name=fdn_je band=detail id=2 x=120 y=10 width=100 height=20 format=\"#,##0.00\" )\n"
    "compute(name=c_sum band=summary x=120 y=10 width=100 height=20 expression=\"sum(fdn_je for all)\" )\n"
    "htmltable(border=1 )\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vq::dw;
    static const DwLayout base = *parseSyntax(QString::fromUtf8(Base));
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    DwLayout l = base;
    const QString error = modify(l, input);
    if (!error.isEmpty() && l != base)
        abort();
    const QString printed = printSyntax(l);
    const auto again = parseSyntax(printed);
    if (!again || *again != l)
        abort();
    describe(l, input);
    for (const QString &line : input.split(u'\n'))
        describe(base, line);
    const qsizetype dot = input.indexOf(u'.'), eq = input.indexOf(u'=');
    if (dot > 0 && eq > dot) {
        DwLayout p = base;
        setProperty(p, QStringView(input).left(dot), QStringView(input).mid(dot + 1, eq - dot - 1), input.mid(eq + 1));
    }
    return 0;
}
