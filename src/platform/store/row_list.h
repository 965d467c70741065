#pragma once

#include "platform/store/cursor.h"

namespace ravik {

/// The rows that one selection finds, by position.
///
/// It keeps their record numbers and one page of their values. The first page comes from one short
/// query, so a first screen or a search costs the same in any table. Beyond it the stored order is
/// read on by record number; any other order is listed once, as record numbers, so that the engine
/// sorts only once.
class RowList {
public:
    /// Record numbers by position. Those of the stored order rise, and are kept as runs of
    /// consecutive numbers: a table read so is mostly a few runs, however many rows it has.
    class Records {
    public:
        explicit Records(bool rising) : rising_(rising) {}
        qint64 size() const { return size_; }
        void push_back(qint64 record);
        qint64 at(qint64 position) const;
        std::vector<qint64> slice(qint64 start, qint64 count) const;
        qint64 position_of(qint64 record) const;  ///< -1 when it is not there.

    private:
        struct Run {
            qint64 first_record;
            qint64 first_position;
            qint64 length;
        };
        bool rising_;
        std::vector<Run> runs_;
        std::vector<qint64> listed_;  ///< In any other order.
        qint64 size_ = 0;
    };

    using Stored = Cursor::Stored;

    struct Selection {
        Sql condition;
        QString order_by;
        bool in_stored_order = false;
        bool with_deleted = false;
        std::vector<int> columns;                 ///< The places of the fields to read; empty: all.
        std::function<bool(const Stored&)> test;  ///< What the engine could not test, if anything.
    };

    RowList(Database& database, std::shared_ptr<const Layout> layout, Selection selection,
            int first_page);

    /// What a selection reads from: the table, or the table together with its deleted rows.
    static QString source(const Layout& layout, bool with_deleted);
    /// The condition that holds for the deleted rows of a selection.
    static Sql is_deleted(bool with_deleted);

    bool reads_all_columns() const { return selection_.columns.empty(); }
    /// Whether this connection has written to the table since the list was begun.
    bool is_stale() const;
    qint64 listed() const { return records_.size(); }  ///< So far.
    /// Whether there are that many rows; it reads as far as it must.
    bool reaches(qint64 position);
    /// Of a position within reach. Null when the row has since gone, or no longer matches.
    const Stored* at(qint64 position);
    qint64 size();
    qint64 position_of(qint64 record);  ///< -1 when it is not listed.

private:
    void read_on();
    std::vector<Stored> fetch(const Sql& condition, int at_most);
    std::vector<Stored> fetch(std::span<const qint64> records);
    void list_rest(const std::function<void(qint64)>& each);
    Sql after_last() const;
    bool passes(const Stored& row) const { return !selection_.test || selection_.test(row); }
    int next_page_size();

    Database& database_;
    std::shared_ptr<const Layout> layout_;
    Selection selection_;
    QString from_;
    QString select_;

    Records records_{selection_.in_stored_order};
    quint64 begun_at_;
    bool started_ = false;
    bool complete_ = false;
    qint64 last_seen_ = 0;  ///< In the stored order: the last record read, and the last to read.
    qint64 last_to_see_ = 0;
    std::optional<std::vector<qint64>> untested_;  ///< In any other: the rest, last first.

    std::vector<Stored> page_;  ///< A row that is gone has record 0.
    qint64 page_start_ = 0;
    quint64 page_read_at_ = 0;
    int page_size_;
};

}  // namespace ravik
