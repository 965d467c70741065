#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

namespace ravik {

class Database;
class Workspace;

/// All or nothing. Unless `commit` is reached, the end of the scope takes back what was stored and
/// puts the buffer and position of each cursor back as they were at the start, so typed data
/// survive. Inside another transaction it is a savepoint. Show no dialog while one is open.
class Transaction {
public:
    explicit Transaction(Database& database);
    /// Covers the workspace's own database, and every other one that its cursors change. The
    /// workspace's own commits first.
    explicit Transaction(Workspace& workspace);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    friend class Cursor;

    /// False when the database is in a transaction that is none of ours.
    bool include(Database& database);
    void leave_workspace();

    std::vector<std::shared_ptr<Database>> open_;
    Workspace* workspace_ = nullptr;
    Transaction* outer_ = nullptr;
};

}  // namespace ravik
