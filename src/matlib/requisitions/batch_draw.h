#pragma once
// Material drawn from the open receipt batches: the requisition's confirm and the stock
// adjustment's losses take quantities out of the batches read, oldest receipt first, and write
// back only the batches whose issued quantity is still the one read.

#include "runtime/core/Decimal.h"

#include <QHash>
#include <QString>
#include <QVariantList>

namespace vq {

namespace ui {
class DwControl;
}

class BatchDraw {
public:
    enum Outcome { Drawn, NoBatch, UsedUpAtLast, NoFurther };

    // The confirmed open batches (kind R) of the materials that `materialsIn` lists or selects, its
    // `?` bound to `values`, read into `pool` oldest receipt first; read() false when that failed.
    BatchDraw(ui::DwControl *pool, const QString &materialsIn, const QVariantList &values);
    bool read() const { return m_read; }

    // `quantity` of `material` taken from its batches in their order; a batch that returns have
    // emptied gives nothing. Taken quantities stay for the next draw of the same material.
    Outcome draw(const QString &material, Decimal quantity);
    // Each batch drawn from written where its issued quantity is still as read; false when a write
    // failed, or when a batch had changed meanwhile (`changed` then set, SQLCode -1).
    bool write(bool *changed = nullptr) const;

private:
    int nextOf(const QString &material, int from) const;

    ui::DwControl *m_pool;
    bool m_read = false;
    QHash<int, Decimal> m_readIssued;
};

} // namespace vq
