/*
 * Splits text into records with a cursor, `place_`, that moves over `text_`. `next` skips line
 * breaks and then takes cells for as long as a separator follows. Each look at the text goes
 * through `at_end`, which fetches another piece when the cursor has used up what is held.
 */
#include "platform/core/csv.h"

#include "platform/core/error.h"

namespace ravik {

CsvReader::CsvReader(QString text, QString name, QChar separator)
    : text_(std::move(text)), name_(std::move(name)), separator_(separator) {
    take(QChar::ByteOrderMark);
}

CsvReader::CsvReader(Pieces pieces, QString name, QChar separator)
    : pieces_(std::move(pieces)), name_(std::move(name)), separator_(separator) {
    take(QChar::ByteOrderMark);
}

bool CsvReader::read_on() {
    // An empty piece is not the end, so the loop asks again; after the real end the source is
    // dropped and never called again.
    while (pieces_) {
        std::optional<QString> piece = pieces_();
        if (!piece)
            pieces_ = nullptr;
        else if (!piece->isEmpty())
            return text_ += *piece, true;
    }
    return false;
}

std::optional<CsvRecord> CsvReader::next() {
    // Done only between records, because the cell readers keep a start index into `text_`.
    if (pieces_) {  // What is read is forgotten.
        text_.remove(0, place_);
        place_ = 0;
    }
    while (take_line_break()) {
    }
    if (at_end())
        return std::nullopt;
    CsvRecord record{.line = line_};
    // A separator always promises another cell: "a,b," gives three, the last one empty.
    do {
        record.cells << (take(u'"') ? quoted_cell() : plain_cell());
    } while (take(separator_));
    return record;
}

bool CsvReader::at_cell_end() {
    if (at_end())
        return true;
    const QChar c = text_.at(place_);
    return c == separator_ || c == u'\r' || c == u'\n';
}

bool CsvReader::take(QChar wanted) {
    const bool is_next = !at_end() && text_.at(place_) == wanted;
    place_ += is_next;
    return is_next;
}

bool CsvReader::take_line_break() {
    const bool had_return = take(u'\r');
    // The order matters: "\r\n" must be taken whole, or it would count as two lines.
    const bool had_break = take(u'\n') || had_return;
    line_ += had_break;
    return had_break;
}

QString CsvReader::plain_cell() {
    const qsizetype start = place_;
    while (!at_cell_end())
        ++place_;
    return text_.sliced(start, place_ - start);
}

QString CsvReader::quoted_cell() {
    const qsizetype start = place_;
    // Kept because `line_` moves on with each break inside the quotes.
    const int first_line = line_;
    for (;;) {
        if (at_end())
            fail(first_line, "úvodzovky nie sú ukončené");
        if (take(u'"')) {
            if (!take(u'"'))
                break;
        } else if (!take_line_break()) {
            ++place_;
        }
    }
    if (!at_cell_end())
        fail(line_, "za úvodzovkami chýba oddeľovač");
    // `place_` is past the closing quote, hence the 1 less: `"a""b"` is cut to `a""b` and becomes
    // `a"b`.
    return text_.sliced(start, place_ - start - 1).replace("\"\"", "\"");
}

void CsvReader::fail(int line, const char* reason) const {
    throw Damaged(QString("Súbor %1, riadok %2: %3.").arg(name_, QString::number(line), reason));
}

}  // namespace ravik
