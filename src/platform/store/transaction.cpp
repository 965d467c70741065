/*
 * Keeps a stack of levels on each database: the first is a real transaction, the ones above are
 * savepoints. A Transaction opens a level on its database, and include adds further databases.
 * Each level also holds undo actions, which pass to the level below on commit and run on rollback.
 */
#include "platform/store/transaction.h"

#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/workspace.h"

namespace ravik {
namespace {

QString savepoint_name(std::size_t level) {
    return "level" + QString::number(level);
}

}  // namespace

Transaction::Transaction(Database& database) {
    database.begin_level();
    open_.push_back(database.shared_from_this());
}

Transaction::Transaction(Workspace& workspace)
    : workspace_(&workspace), outer_(workspace.transaction_) {
    workspace.database().begin_level();
    open_.push_back(workspace.database_);
    workspace.transaction_ = this;
}

Transaction::~Transaction() {
    for (const auto& database : open_)
        database->roll_back_level();
    leave_workspace();
}

void Transaction::commit() {
    // A database leaves the list only once its commit has succeeded, so when one throws, the
    // destructor rolls back that one and those after it.
    for (; !open_.empty(); open_.erase(open_.begin()))
        open_.front()->commit_level();
    leave_workspace();
}

void Transaction::leave_workspace() {
    if (workspace_)
        std::exchange(workspace_, nullptr)->transaction_ = outer_;
}

bool Transaction::include(Database& database) {
    if (std::ranges::count(open_, &database, &std::shared_ptr<Database>::get) > 0)
        return true;
    // A transaction that somebody began on that database alone ends before this one does.
    if (outer_ ? !outer_->include(database) : database.in_transaction())
        return false;
    database.begin_level();
    open_.push_back(database.shared_from_this());
    return true;
}

void Database::begin_level() {
    run(levels_.empty() ? dialect_.begin() : dialect_.savepoint(savepoint_name(levels_.size())));
    connection_->mark_transaction(true);
    levels_.emplace_back();
}

void Database::commit_level() {
    const std::size_t level = levels_.size() - 1;
    // After a failed return to a savepoint there is nothing left to commit, so every enclosing
    // commit fails until the outermost rollback clears this.
    if (doom_)
        std::rethrow_exception(doom_);
    run(level == 0 ? "COMMIT" : dialect_.release(savepoint_name(level)));
    if (level == 0)
        connection_->mark_transaction(false);
    else
        levels_[level - 1].merge(levels_[level]);  // Where both know an owner, the older stays.
    levels_.pop_back();
}

void Database::roll_back_level() noexcept {
    const std::size_t level = levels_.size() - 1;
    try {
        run(level == 0 ? "ROLLBACK" : dialect_.roll_back_to(savepoint_name(level)));
        // Rolling back to a savepoint leaves it in place, so it is released as well.
        if (level > 0)
            run(dialect_.release(savepoint_name(level)));
    } catch (const Error&) {
        doom_ = std::current_exception();  // The engine has rolled everything back by itself.
    }
    if (level == 0) {
        connection_->mark_transaction(false);
        doom_ = nullptr;
    }
    ++plain_writes_;
    // The flag survives an inner rollback, since an outer level may have altered tables too.
    if (std::exchange(altered_, altered_ && level > 0))
        layouts_.clear();

    // The level is taken off before the actions run, so they see the stack without it.
    const Undo undo = std::move(levels_.back());
    levels_.pop_back();
    for (const auto& [owner, put_back] : undo)
        put_back();
}

}  // namespace ravik
