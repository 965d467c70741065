#pragma once

#include "backup/backup_table.h"
#include "backup/options.h"
#include "frame/data_workspace.h"

namespace ravik {

/// The merge of one table of a backup into the live one, by key.
class Merge {
public:
    /// Whether the incoming row may overwrite the live one, by the row of the backup's table, as
    /// the user answered when both had been changed.
    using Answers = std::map<qint64, bool>;

    Merge(const Context& context, const BackupOptions& options, const ListedTable& table,
          BackupTable& backup, Answers answers = {});

    /// Whether a merge of that table with those options may ask anything.
    static bool asks(const BackupOptions& options, const ListedTable& table);
    /// Asks about every row that was changed here and there, and writes nothing, so that the
    /// merge itself can run within one transaction.
    Answers ask();
    /// Each document is taken whole or not at all. One that is refused does not stop the others;
    /// the answer then names it, and is empty when every document was taken. A row changed on both
    /// sides that nobody was asked about keeps the live values.
    QString run();

private:
    Cursor& working_copy(BackupTable& backup);
    QStringList columns_not_taken() const;
    bool is_named(const char* beginning) const;

    void merge_next();
    Records take_document();
    Sql replaced_by(const Value& key) const;
    void remove_replaced(const Value& key);
    Record values_to_take() const;
    /// "Check the version": whether the incoming row may overwrite the live one, by their
    /// change stamps.
    bool kontrolaverzie();
    /// "Update collision": shows how the two rows differ and answers whether the user takes the
    /// incoming one.
    bool e_aktkolizia();
    void store(const Value& key, const std::function<void()>& change);

    DataWorkspace own_;
    const Context& context_;
    const BackupOptions& options_;
    const ListedTable& table_;
    QString key_column_;  ///< The group key where there is one.
    Cursor& ciel_;        ///< The live table.
    Cursor& zdroj_;       ///< A copy of the backup's, sorted by the group key.
    QStringList not_taken_;
    qint64 counter_;  ///< The largest counter key before the merge.

    Answers answers_;
    bool asking_ = false;
    QStringList refusals_;
};

}  // namespace ravik
