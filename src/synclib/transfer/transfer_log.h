#pragma once
// The transfer log tb_gy_synclib in the central database: per site and upload kind (0 all kinds,
// 1 to 3 one kind) the start of the last completed upload. Every statement goes through the
// central connection, the site's code bound.

#include <QDateTime>
#include <QString>

#include <optional>

namespace vq {

class Transaction;

namespace transfer_log {

// Rows of the site, of any kind; 0 when the log cannot be read.
long siteCount(Transaction &centre, const QString &ywdbm);
// The order of first uploads, over every site: property data after base data, finance data after
// both. Empty when kind `k` may go, else the refusal's text.
QString orderRefusal(Transaction &centre, int k);

// Where an incremental upload of kind `k` starts: `rows` 0 sends the kind in full; otherwise the
// rows changed after `since`, or every row with an entry time when there is no single time.
struct Start {
    long rows = 0;
    std::optional<QDateTime> since;
};
Start incrementalStart(Transaction &centre, const QString &ywdbm, int k);

// A completed upload of kind `k` that began at `began`: kind 0 leaves the site one row; a single
// kind sets or adds its row, and with all four kinds recorded the kind-0 time becomes the earliest.
void record(Transaction &centre, const QString &ywdbm, int k, const QDateTime &began);

} // namespace transfer_log

} // namespace vq
