#pragma once
// Another workstation saving at the same moment as the one under test, on a connection and a thread
// of its own: its save's transaction is open and written when the constructor returns, and it
// commits once release() is called (from this workstation's first INSERT, say) or `hold` has
// passed. On PostgreSQL a save meeting its uncommitted key is refused and draws its code again; on
// SQLite a save waits for the write lock and then reads what the other one stored.

#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QVariantList>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace vq::test {

class OtherWorkstation {
public:
    // `write` runs inside the other save's transaction on `connection`; false fails that save.
    OtherWorkstation(Transaction &connection, std::function<bool(Transaction &)> write,
                     std::chrono::milliseconds hold = std::chrono::milliseconds(1000))
    {
        std::future<void> written = m_written.get_future();
        std::shared_future<void> released = m_released.get_future().share();
        m_thread = std::thread([this, &connection, write = std::move(write), released, hold] {
            m_result = saveRetrying(connection, [&] {
                const bool ok = write(connection);
                tellWritten();
                released.wait_for(hold);
                return ok;
            });
            tellWritten();
        });
        written.wait();
    }
    ~OtherWorkstation() { finish(); }
    OtherWorkstation(const OtherWorkstation &) = delete;
    OtherWorkstation &operator=(const OtherWorkstation &) = delete;

    void release()
    {
        std::call_once(m_releaseOnce, [this] { m_released.set_value(); });
    }
    // Counts in `inserts` the INSERTs the DataWindow control `dw` sends and releases at the first.
    template <class Control>
    void releaseAtInsert(Control *dw, int &inserts)
    {
        dw->on(QStringLiteral("sqlpreview"), [this, &inserts](const QVariantList &a) {
            if (a.value(1).toInt() == int(dw::SqlKind::Insert)) {
                ++inserts;
                release();
            }
            return 0;
        });
    }
    // Waits for the other save to end: 0 when it committed.
    int finish()
    {
        release();
        if (m_thread.joinable())
            m_thread.join();
        return m_result;
    }

private:
    void tellWritten()
    {
        std::call_once(m_writtenOnce, [this] { m_written.set_value(); });
    }

    std::promise<void> m_written, m_released;
    std::once_flag m_writtenOnce, m_releaseOnce;
    std::thread m_thread;
    int m_result = -1;
};

} // namespace vq::test
