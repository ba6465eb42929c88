// Import of text: the input as a file (its encoding found as importFile finds it) and as a string,
// into a layout of text, number, date and integer columns. Either every line goes in or none.

#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vq::dw;
    static const QString file = QDir::tempPath() + QStringLiteral("/vq-fuzz-import-%1.txt").arg(getpid());
    DataStore ds;
    if (ds.create(QStringLiteral(
            "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
            "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
            "column=(type=datetime name=fdt_rq dbname=\"t.fdt_rq\" )\n"
            "column=(type=long name=fdi_n dbname=\"t.fdi_n\" )\n"
            "retrieve=\"select fds_bm, fdn_je, fdt_rq, fdi_n from t\" )\n")) != 1)
        abort();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            abort();
    }
    QString error;
    const int n = importFile(ds, file, &error);
    if (n >= 0 ? ds.rowCount() != n : ds.rowCount() != 0 || error.isEmpty())
        abort();
    const int m = importString(ds, QString::fromUtf8(bytes), &error);
    if (m >= 0 ? ds.rowCount() != std::max(n, 0) + m : ds.rowCount() != std::max(n, 0))
        abort();
    QFile::remove(file);
    return 0;
}
