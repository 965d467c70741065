#pragma once

#include "platform/store/database.h"

namespace ravik {

/// SQL Server cannot run here. This stands where it would: a database in its dialect that records
/// each statement, and answers just enough for the caller to go on. Every table has the columns of
/// `table` and one row of empty values.
class RecordedSqlServer {
public:
    explicit RecordedSqlServer(const Table& table, const QString& lock_folder);

    /// What sqlfluff finds wrong with the statements as T-SQL; empty when they all parse.
    QString parse_errors() const;

    const std::shared_ptr<QStringList> statements = std::make_shared<QStringList>();
    /// A statement that holds this text is recorded and then refused, as the server refuses one;
    /// none is when it is empty.
    const std::shared_ptr<QString> refused = std::make_shared<QString>();
    const std::shared_ptr<Database> database;
};

}  // namespace ravik
