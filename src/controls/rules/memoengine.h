#pragma once

#include "frame/context.h"

namespace ravik {

/// A memo whose lines are rows, with their values divided by commas and never quoted.
struct MemoSource {
    QString cmenozdroj;             ///< "alias.column"; empty where there is only a text.
    QString cretazec;               ///< The text, where there is no memo.
    QString ccurmenapoli = "pole";  ///< The cursor's columns.
    QString ccurvelkpoli = "30";    ///< Their widths.
    QString ccurdatapolia;          ///< The leading columns that are stored; by default all.
    QString coddelovac = "\n";      ///< Joins the lines of the result text.
};

/// Shows the lines of a memo as a work cursor, which lives as long as the engine.
class Memoengine {
public:
    Memoengine(const Context& context, MemoSource source);
    ~Memoengine();
    Q_DISABLE_COPY_MOVE(Memoengine)

    const QString& ccursor() const { return ccursor_; }  ///< The cursor's alias.
    Cursor& rows() const { return context_.workspace[ccursor_]; }

    /// Reads the memo into the cursor, in place of what that held.
    void cretaz();
    /// Writes the cursor into the memo and answers its lines. A value that the format cannot hold
    /// is named to the user; the memo then stays as it was, and the answer is nothing.
    std::optional<QString> cursor_to_prem();

private:
    Cursor& memo_table() const;
    QString memo_column() const;

    Context context_;
    MemoSource source_;
    QString ccursor_;
    qsizetype ncurpocpoli_;  ///< How many of the leading columns are stored.
};

}  // namespace ravik
