#include "PutBack.h"

#include "DataStore.h"

namespace vq::dw {

int putBackAsStored(DataStore &store)
{
    while (store.deletedCount() > 0)
        if (store.rowsMove(1, 1, Buffer::Delete, &store, 0, Buffer::Primary) != 1)
            return -1;
    for (int row = store.rowCount(); row >= 1; --row) {
        const ItemStatus status = store.getItemStatus(row, 0);
        if (status == ItemStatus::NewModified) {
            const bool only = store.rowCount() == 1;
            if (store.rowsDiscard(row, row, Buffer::Primary) != 1 || (only && store.insertRow(0) < 1))
                return -1;
            continue;
        }
        if (status != ItemStatus::DataModified)
            continue;
        for (int c = 1; c <= store.columnCount(); ++c)
            if (store.getItemStatus(row, c) == ItemStatus::DataModified)
                store.setItem(row, c, store.getItem(row, c, Buffer::Primary, true));
        store.setItemStatus(row, 0, Buffer::Primary, ItemStatus::NotModified);
    }
    return 1;
}

} // namespace vq::dw
