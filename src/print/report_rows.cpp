/*
 * Picks the records that pass a condition once, in the constructor, and later serves each by
 * moving the cursor back to it, while one shared scope resolves names against whichever record is
 * then current.
 */
#include "print/report_rows.h"

#include "platform/report/layout.h"

#include <QFile>

namespace ravik {

// An unknown `rvar` name gives an empty value and ends the lookup there, whereas a text that is
// missing falls through to the row.
std::optional<Value> PrintScope::value(const QString& alias, const QString& name) const {
    if (alias == u"rvar")
        return rvar_.find(name).value_or(Value());
    // The texts have names of their own, which no column of an order has.
    if (alias.isEmpty() || alias == u"m")
        if (std::optional<Value> text = texts_.find(name))
            return text;
    return row_.value(alias, name);
}

CursorRows::CursorRows(Cursor& cursor, const QString& condition, const Settings& texts,
                       const Settings& rvar)
    : cursor_(cursor), scope_(cursor.scope(), texts, rvar) {
    // An empty condition lets every row through.
    const Expression test(condition);
    for (Cursor& row : cursor_)
        if (test.is_empty() || test.evaluate(row.scope()).as<bool>())
            records_.push_back(row.record());
}

const Scope& CursorRows::row(qsizetype index) {
    cursor_.go_to(records_.at(index));
    return scope_;
}

ReportLayout layout_of(const QString& path) {
    if (!path.startsWith(":/"))
        return load_layout(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Zostava " + path.mid(2) + " sa nedá čítať.");
    return parse_layout(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

}  // namespace ravik
