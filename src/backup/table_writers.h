#pragma once

#include "platform/core/code_page.h"
#include "platform/store/database.h"

#include <future>
#include <thread>

namespace ravik {

/// Writes whole tables into DBF files on threads of their own, each thread reading through a
/// connection of its own to one moment (`Database::snapshots`). The tables are taken in the order
/// given, each by the first thread that is free, and a file holds the same bytes as the table's
/// rows written one after another on one thread. Dropped, it writes nothing more, leaves no file
/// that it has not finished, and waits for its threads.
class TableWriters {
public:
    explicit TableWriters(std::vector<std::shared_ptr<Database>> connections);
    ~TableWriters();
    Q_DISABLE_COPY_MOVE(TableWriters)

    /// The future tells what the code page could not hold, once the file is committed, or throws
    /// what went wrong.
    std::future<Replaced> write(const QString& table, const QString& path);

private:
    struct Queue;
    std::unique_ptr<Queue> queue_;
    std::vector<std::thread> threads_;
};

}  // namespace ravik
