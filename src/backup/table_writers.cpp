/*
 * Hands tables from callers to worker threads through one queue guarded by a mutex. write() queues
 * a name, a path and a promise and returns the future; a worker takes the oldest entry, copies the
 * rows and settles the promise with the result or the exception. The destructor sets stopped,
 * wakes the workers and joins them before the queue is destroyed.
 */
#include "backup/table_writers.h"

#include "platform/dbf/dbf.h"
#include "platform/store/cursor.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace ravik {
namespace {

/// Every row of the table, in the stored order, into the DBF file at `path`. Answers what the code
/// page could not hold; nothing is committed once `stopped` is set.
Replaced write_table(Database& source, const QString& table, const QString& path,
                     const std::atomic<bool>& stopped) {
    Cursor rows(source, table);
    DbfWriter file(path, rows.fields());
    for (const Cursor& row : rows) {
        // Tested before each row, so that a long table does not hold up the destructor; returning
        // here skips commit().
        if (stopped.load(std::memory_order_relaxed))
            return {};
        file.add(row.values());
    }
    file.commit();
    return file.replaced();
}

}  // namespace

struct TableWriters::Queue {
    struct Table {
        QString name;
        QString path;
        std::promise<Replaced> written;
    };

    void work(Database& source) {
        for (;;) {
            Table table;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !waiting.empty() || stopped; });
                // Stopping wins over waiting entries: tables still queued are not started, and
                // their futures throw a broken promise once the queue is destroyed.
                if (stopped)
                    return;
                table = std::move(waiting.front());
                waiting.pop_front();
            }
            try {
                table.written.set_value(write_table(source, table.name, table.path, stopped));
            } catch (...) {
                table.written.set_exception(std::current_exception());
            }
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Table> waiting;
    std::atomic<bool> stopped = false;
};

TableWriters::TableWriters(std::vector<std::shared_ptr<Database>> connections)
    : queue_(std::make_unique<Queue>()) {
    for (std::shared_ptr<Database>& connection : connections)
        threads_.emplace_back(
            [queue = queue_.get(), source = std::move(connection)] { queue->work(*source); });
}

TableWriters::~TableWriters() {
    {
        const std::lock_guard lock(queue_->mutex);
        // Set under the mutex, although atomic, so that a worker between testing the condition and
        // falling asleep cannot miss the wake-up.
        queue_->stopped = true;
    }
    queue_->changed.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::future<Replaced> TableWriters::write(const QString& table, const QString& path) {
    std::future<Replaced> written;
    {
        const std::lock_guard lock(queue_->mutex);
        // The future is taken under the lock, because a worker may move the entry away as soon as
        // it is released.
        written = queue_->waiting.emplace_back(table, path).written.get_future();
    }
    queue_->changed.notify_one();
    return written;
}

}  // namespace ravik
