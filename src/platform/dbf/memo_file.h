#pragma once

#include "platform/os/files.h"

namespace ravik {

// The file of a table's memos. A cell holds the number of its memo's first block; 0 is no memo.

class MemoReader {
public:
    /// Opens the FPT file beside `table`, or the DBT file for a table of dBASE.
    MemoReader(const QString& table, bool is_dbase);

    /// Throws `BadValue` for a memo that the file does not hold whole.
    QByteArray read(qint64 block) const;

private:
    QByteArray read_to_end_mark(qint64 offset) const;
    QByteArrayView window_at(qint64 offset, qint64 size) const;

    InputFile file_;
    bool is_dbase_;
    int block_size_ = 512;
    mutable QByteArray window_;  ///< Of the file, from `window_start_` on.
    mutable qint64 window_start_ = 0;
};

class MemoWriter {
public:
    enum class Content { Binary = 0, Text = 1 };

    /// The FPT file beside `table`, or the DBT file of dBASE III, whose memos end in a mark and
    /// so cannot hold it.
    MemoWriter(const QString& table, bool is_dbase);

    /// Throws `BadValue` for a memo of dBASE III that holds its end mark.
    quint32 add(const QByteArray& memo, Content content);
    void finish();
    void commit() { file_.commit(); }

private:
    quint32 add_dbase(const QByteArray& memo);

    AtomicFile file_;
    bool is_dbase_;
};

}  // namespace ravik
