// The register of documents, the stock documents and the payroll master that the DOS edition did
// not keep, built from the converted tables in the conversion folder.

#include "install/dos_conversion.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QHash>

namespace ravik {
namespace {

using namespace types;

// The width of faktura comes from the caller, the other widths are fixed. pdoklad has the 14
// characters to which _doszapisid pads its running number.
Fields register_fields(int invoice_width) {
    return {{"doklad", text(10)},
            {"datum", date},
            {"datumzdpln", date},
            {"partner", text(4)},
            {"faktura", text(invoice_width)},
            {"typobratu", text(5)},
            {"zakltyp", text(1)},
            {"pdoklad", text(14)},
            {"odkial", text(20)}};
}

/// The document number as its column shows it, so that "PS" and blanks can be seen.
bool is_opening_balance(const WorkTable& table, qsizetype row) {
    // Padding to the column's width lets a bare "PS" match: in a column of 10 it becomes "PS" and
    // eight blanks. "PS12" and "PS 1" do not match.
    const Field& doklad = table.field(u"doklad");
    return table.text(row, u"doklad").leftJustified(doklad.type.width).startsWith("PS  ");
}

/// An empty date is the earliest one.
bool in_open_years(const WorkTable& table, qsizetype row, int aktrok) {
    // With aktrok 2005, 2005-01-01 is open, while 2004-12-31 and an empty date count as closed.
    const QDate date = table.date(row, u"datum");
    return date.isValid() && date.year() >= aktrok;
}

// Numbers from 1 in the present order and overwrites earlier numbers, so callers run it once no
// more rows will be appended.
void number_rows(WorkTable& table) {
    for (qsizetype row = 0; row < table.size(); ++row)
        table.set(row, u"primkey", row + 1);
}

/// A book's columns of the register, for a book that has not got them yet.
void add_book_columns(WorkTable& book, bool is_journal) {
    // In an invoice book a text column pdoklad is the sign that the whole set is there. The
    // journal goes on regardless, and add_column passes over what it already has.
    if (!is_journal && book.has_text(u"pdoklad"))
        return;
    book.add_column({"pdoklad", text(14)});
    book.add_column({"typobratu", text(5)});
    book.add_column({"primkey", integer});
    if (is_journal)
        book.add_column({"zakltyp", text(1)});
}

/// The old payments of invoices reach the journal as documents of the closed years.
void prepare_payments(WorkTable& payments, const char* account, const char* text, int aktrok) {
    // Such of the columns as the book has already stay as they are.
    payments.add_column({"ucet", types::text(6)});
    // types:: is spelled out because the parameter named text hides the function of that name.
    payments.add_column({"zakltyp", types::text(1)});
    payments.add_column({"nazov", types::text(30)});
    for (qsizetype row = 0; row < payments.size(); ++row) {
        // These three values overwrite what the payment had, even in columns that were there
        // before.
        payments.set(row, u"ucet", account);
        payments.set(row, u"zakltyp", "U");
        payments.set(row, u"nazov", text);
    }
    // Payments of the open years are dropped; undated ones stay, because in_open_years answers
    // false for them.
    payments.keep_rows([&](qsizetype row) { return !in_open_years(payments, row, aktrok); });
}

// number() gives zero for a value that is not a number, so an empty column adds nothing.
Decimal sum(const WorkTable& table, qsizetype row, std::initializer_list<const char16_t*> columns) {
    Decimal total;
    for (const char16_t* column : columns)
        total += table.number(row, column);
    return total;
}

// The length before each part keeps the borders in the key: "AB" and "C" give "2:AB1:C", while "A"
// and "BC" give "1:A2:BC". Plain joining would make both "ABC".
QString joined(std::initializer_list<QString> parts) {
    QString key;
    for (const QString& part : parts)
        key += QString::number(part.size()) + ':' + part;
    return key;
}

/// The document of a book's row as the register knows it; `with_date` but for the VAT book.
QString document_of(const WorkTable& table, qsizetype row, bool with_date, bool trimmed_partner) {
    // Two keys can be compared only if both were built with the same flags. Without the date an
    // empty part "0:" still stands in its place. _doszapisdokladu compares partners with their
    // blanks, _doszapisid without them.
    const QString partner = table.text(row, u"partner");
    return joined({table.text(row, u"doklad"), trimmed_partner ? partner.trimmed() : partner,
                   table.text(row, u"faktura"),
                   with_date ? table.date(row, u"datum").toString(Qt::ISODate) : QString()});
}

/// The lines of a stock note: its date, number and partner.
QString note_of(const WorkTable& table, qsizetype row) {
    // The direction is not in this key, so callers either hold the directions apart or put pr_vyd
    // in front.
    return joined({table.date(row, u"datum").toString(Qt::ISODate), table.text(row, u"dod_list"),
                   table.text(row, u"partner")});
}

/// The id of the stock note: the note number, "_" and the running number, in 14 characters. A
/// long note number loses its end, so that the running number always keeps the ids apart.
QString note_id(const QString& number, qsizetype running) {
    constexpr int width = 14;
    const QString count = QString::number(running);
    // Room is kept for the "_" and the whole count: "1234567890" with running number 12345 is cut
    // to 14 - 1 - 5 = 8 characters and gives "12345678_12345". A short note number is kept whole
    // and the count is padded with zeros instead.
    const QString note = number.trimmed().left(std::max<qsizetype>(0, width - 1 - count.size()));
    return note + "_" + count.rightJustified(width - 1 - note.size(), '0');
}

// Totals over the lines of one note: gather_notes adds up the movements, price_issue_notes adds
// ncena, and write_notes turns them into a row.
struct Note {
    // The latest line met, as a row of the movements; its date, partner and other head data stand
    // for the whole note.
    qsizetype last_line = 0;
    // nak_cena is the cost of all the note's movements, zap_vydaj the part of it with a negative
    // quantity, and ncena the cost by the table of purchase prices.
    Decimal nak_cena, zap_vydaj, pr_cena, pr_cenadph, dph, ncena;
    bool has_purchase_prices = false;
};

/// The columns of the journal lines that the conversion makes of invoices.
Fields journal_line_fields(FieldType invoice, FieldType partner) {
    // faktura and partner take the types that the caller hands over, so lines made from a book
    // hold these two as the book does.
    return {{"datum", date},           {"doklad", text(10)},   {"faktura", invoice},
            {"partner", partner},      {"nazov", text(30)},    {"ucet", text(6)},
            {"ma_dat", number(12, 2)}, {"dal", number(12, 2)}, {"stredisko", text(3)},
            {"typobratu", text(5)}};
}

/// The single-entry journal's lines: their kind of turnover, and the opening balance.
void mark_cash_book_lines(WorkTable& journal) {
    for (qsizetype row = 0; row < journal.size(); ++row) {
        if (!sum(journal, row, {u"hot_pr", u"hot_vyd"}).is_zero())
            journal.set(row, u"typobratu", "PK01");
        // This test comes second, so a line with amounts in both pairs of columns ends as "VU01".
        // A line with neither keeps the typobratu it had.
        if (!sum(journal, row, {u"ucet_pr", u"ucet_vyd"}).is_zero())
            journal.set(row, u"typobratu", "VU01");
        if (is_opening_balance(journal, row) ||
            upper(journal.text(row, u"nazov").trimmed()).startsWith("POCIATOCNY STAV"))
            journal.set(row, u"zakltyp", "P");
    }
}

/// A row of the VAT book with amounts is "V", one without "Y".
void mark_vat_types(WorkTable& vat) {
    for (qsizetype row = 0; row < vat.size(); ++row) {
        // The two tax amounts count twice, as they always have.
        const Decimal amounts = sum(vat, row,
                                    {u"psum5t", u"psum5d", u"psum23t", u"psum23d", u"pdan5t",
                                     u"pdan23t", u"pdan5t", u"pdan23t"});
        // psum0 is tested by itself, so opposite amounts cannot cancel it: a sum of -100 beside a
        // psum0 of 100 still gives "V".
        vat.set(row, u"typ",
                !amounts.is_zero() || !vat.number(row, u"psum0").is_zero() ? "V" : "Y");
    }
}

/// An invoice whose tax was claimed on another document and date gets a row "Q" of that one.
void add_claimed_copies(WorkTable& vat) {
    // The end is fixed before the loop, because the copies go to the end of the same table and
    // must not be visited themselves.
    for (qsizetype row = 0, end = vat.size(); row < end; ++row) {
        const QString claimed_on = vat.text(row, u"f_doklad");
        // Number and date must both differ; a row that shares either of them with its claim gets
        // no copy.
        if (vat.text(row, u"typ") != "V" || vat.text(row, u"faktura").isEmpty() ||
            claimed_on.isEmpty() || claimed_on == vat.text(row, u"doklad") ||
            vat.get(row, u"f_datum") == vat.get(row, u"datum"))
            continue;
        // A vector may push back one of its own elements even when it has to grow. The copy takes
        // over the amounts and the primkey too, so the rows have to be numbered afterwards.
        vat.rows().push_back(vat.rows()[row]);
        const qsizetype copy = vat.size() - 1;
        vat.set(copy, u"doklad", claimed_on);
        vat.set(copy, u"datum", vat.get(row, u"f_datum"));
        vat.set(copy, u"datumzdpln", vat.get(row, u"f_datum"));
        vat.set(copy, u"typ", "Q");
    }
}

// id_dl is exactly as wide as the ids that note_id makes, so none is cut on the way in.
WorkTable note_table(int invoice_width) {
    return WorkTable({{"id_dl", text(14)},
                      {"dod_list", text(10)},
                      {"datum", date},
                      {"partner", text(4)},
                      {"faktura", text(invoice_width)},
                      {"stredisko", text(3)},
                      {"zakazka", text(8)},
                      {"rozvoz", text(2)},
                      {"kasa", text(2)},
                      {"pr_vyd", text(1)},
                      {"druh_poh", text(2)},
                      {"nak_cena", number(14, 2)},
                      {"pr_cena", number(14, 2)},
                      {"pr_cenadph", number(14, 2)},
                      {"zlava", number(6, 2)}});
}

/// The notes of each direction, by date, note number and partner, in the order first met.
using NotesByDirection = std::map<QString, std::pair<QStringList, QHash<QString, Note>>>;

// One pass sums up the notes. The list beside the hash remembers the order of first sight, which a
// QHash does not keep.
NotesByDirection gather_notes(const WorkTable& movements) {
    NotesByDirection by_direction;
    for (qsizetype row = 0; row < movements.size(); ++row) {
        const QString direction = movements.text(row, u"pr_vyd");
        // A line of another direction joins no note, so order_lines finds no id for it and puts it
        // at the end.
        if (direction != "P" && direction != "V")
            continue;
        auto& [order, groups] = by_direction[direction];
        const QString key = note_of(movements, row);
        // The test must come before groups[key], which inserts the key and would make each note
        // look known.
        if (!groups.contains(key))
            order << key;
        Note& note = groups[key];
        const Decimal quantity = movements.number(row, u"mnozstvo");
        const Decimal cost = movements.number(row, u"nak_cena") * quantity;
        note.last_line = row;
        note.nak_cena += cost;
        // A negative quantity counts in nak_cena and once more by itself: 10 pieces at 5 and -2
        // pieces at 5 give a nak_cena of 40 and a zap_vydaj of -10.
        if (quantity < Decimal())
            note.zap_vydaj += cost;
        note.pr_cena += quantity * movements.number(row, u"pr_cena");
        note.pr_cenadph += quantity * movements.number(row, u"pr_cenadph");
    }
    return by_direction;
}

/// The issue notes, which take the value of their purchase prices.
void price_issue_notes(const WorkTable& purchases, QHash<QString, Note>& dlisty) {
    for (qsizetype row = 0; row < purchases.size(); ++row) {
        if (purchases.text(row, u"pr_vyd") != "V")
            continue;
        // Purchases add to notes that the movements have already made; a purchase line without
        // such a note is passed over.
        if (const auto found = dlisty.find(note_of(purchases, row)); found != dlisty.end()) {
            found->ncena += purchases.number(row, u"nak_cena") * purchases.number(row, u"mnozstvo");
            found->has_purchase_prices = true;
        }
    }
}

struct Consolidated {
    // Eight digits of the date, then the direction, then the note number, such as "20050131P12".
    QString sort_key;
    QString note_key;
    QString direction;
    // Points into the hash of by_direction, which must outlive this and stay unchanged, since an
    // insertion could move the notes.
    const Note* note;
};

/// The notes of both directions by the date, direction and number of their last line.
std::vector<Consolidated> consolidated(const NotesByDirection& by_direction,
                                       const WorkTable& movements) {
    std::vector<Consolidated> all;
    for (const auto& [direction, notes_of] : by_direction) {
        for (const QString& key : notes_of.first) {
            const Note& note = *notes_of.second.constFind(key);
            const qsizetype line = note.last_line;
            const QDate date = movements.date(line, u"datum");
            // An undated note gets eight zeros and sorts before the dated ones. On the same day
            // "P" comes before "V".
            all.push_back({(date.isValid() ? date.toString("yyyyMMdd") : "00000000") + direction +
                               movements.text(line, u"dod_list"),
                           key, direction, &note});
        }
    }
    // The numbers compare as text, "10" before "9". Notes with equal keys, such as those of two
    // partners, keep the order in which they were first met.
    std::ranges::stable_sort(all, {}, &Consolidated::sort_key);
    return all;
}

/// Adds the notes to `notes` and answers their ids, by direction and note.
QHash<QString, QString> write_notes(const std::vector<Consolidated>& all,
                                    const WorkTable& movements, WorkTable& notes) {
    QHash<QString, QString> ids;
    for (const Consolidated& each : all) {
        const qsizetype line = each.note->last_line;
        const qsizetype row = notes.add_row();
        for (const char16_t* column : {u"dod_list", u"datum", u"partner", u"faktura", u"stredisko",
                                       u"zakazka", u"rozvoz", u"pr_vyd"}) {
            // A column that the movements lack stays empty in the note.
            if (movements.has(column))
                notes.set(row, column, movements.get(line, column));
        }
        notes.set(row, u"zlava", movements.number(line, u"zlavap"));
        // A kind "1" becomes "01".
        notes.set(row, u"druh_poh", "0" + movements.text(line, u"druh_poh").trimmed());
        // An issue's value is that of its purchase prices, and its returns count at their own.
        const Decimal value =
            each.direction == "P" ? each.note->nak_cena : each.note->ncena + each.note->zap_vydaj;
        // An issue with an ncena of 80 and a zap_vydaj of -10 is worth 70, whatever its own
        // nak_cena says.
        notes.set(row, u"nak_cena", value);
        // A receipt keeps the empty values from add_row in these two columns.
        if (each.direction == "V") {
            notes.set(row, u"pr_cena", each.note->pr_cena);
            notes.set(row, u"pr_cenadph", each.note->pr_cenadph);
        }
        // The notes arrive sorted, so the running number is the note's place in that order,
        // counted from 1.
        const QString id = note_id(movements.text(line, u"dod_list"), row + 1);
        notes.set(row, u"id_dl", id);
        // A receipt and an issue may share date, number and partner, so the direction goes in
        // front. order_lines has to build its key in the same way.
        ids.insert(each.direction + each.note_key, id);
    }
    return ids;
}

/// The lines in the order of their notes; a line of no note keeps its place at the end.
void order_lines(WorkTable& lines, const WorkTable& notes, const QHash<QString, QString>& ids) {
    QHash<QString, qsizetype> place_of_note;
    for (qsizetype row = 0; row < notes.size(); ++row)
        place_of_note.insert(notes.text(row, u"id_dl"), row);
    // A line whose key is not among the ids gets an empty id_dl, and the sort below relies on
    // that.
    for (qsizetype row = 0; row < lines.size(); ++row)
        lines.set(row, u"id_dl", ids.value(lines.text(row, u"pr_vyd") + note_of(lines, row)));
    // Leading zeros make the order of text follow that of numbers: 9 is "0000000009" and comes
    // before "0000000010". "~" sorts after the digits. The sort is stable, so lines within a note
    // keep their order.
    lines.sort_by([&](qsizetype row) {
        const QString id = lines.text(row, u"id_dl");
        return id.isEmpty() ? QString("~")
                            : QString::number(place_of_note.value(id)).rightJustified(10, '0');
    });
}

}  // namespace

// The book must have its typobratu by now, since it is copied here. `side` names the column that
// takes cena; the opposite one stays empty.
WorkTable Pdata::closed_invoices(const WorkTable& book, const char* account, const char* side) {
    WorkTable lines(journal_line_fields(book.field(u"faktura").type, book.field(u"partner").type));
    for (qsizetype row = 0; row < book.size(); ++row) {
        if (in_open_years(book, row, aktrok))
            continue;
        const qsizetype line = lines.add_row();
        for (const char16_t* column :
             {u"datum", u"doklad", u"faktura", u"partner", u"nazov", u"stredisko", u"typobratu"}) {
            if (book.has(column))
                lines.set(line, column, book.get(row, column));
        }
        lines.set(line, u"ucet", account);
        lines.set(line, QString(side), book.number(row, u"cena"));
    }
    return lines;
}

// Adds those documents of the book that the register does not have yet. The books come one after
// another, so odkial names the one that brought the document first.
void Pdata::_doszapisdokladu(const WorkTable& book, const QString& name) {
    static const QHash<QString, QString> texts{
        {"pdennik", "Prevod čísiel dokladov - denník..."},
        {"jdennik", "Prevod čísiel dokladov - denník..."},
        {"pdodfakt", "Prevod čísiel dokladov - kniha DF..."},
        {"podbfakt", "Prevod čísiel dokladov - kniha OF..."},
        {"pdph", "Prevod čísiel dokladov - kniha DPH..."},
    };
    start(texts.value(name), book.size());
    const bool is_vat = name == "pdph";
    QHash<QString, qsizetype> known;
    // QHash::insert overwrites, so walking backwards leaves the lowest row for each key. This
    // matters for the VAT book, where documents that differ only in date share a key.
    for (qsizetype row = doklady_.size() - 1; row >= 0; --row)  // The first row of a document.
        known.insert(document_of(doklady_, row, !is_vat, false), row);
    for (qsizetype row = 0; row < book.size(); ++row) {
        set_nteplomer(nteplomer_ + 1);
        const QString document = document_of(book, row, !is_vat, false);
        if (const auto found = known.find(document); found != known.end()) {
            // The register takes over the VAT date; with several VAT rows for one document, that
            // of the last row stays.
            if (is_vat)
                doklady_.set(*found, u"datumzdpln", book.get(row, u"datum"));
            continue;
        }
        const qsizetype entry = doklady_.add_row();
        // pdoklad is not copied, because _doszapisid numbers the documents once all books are in.
        for (const char16_t* column : {u"doklad", u"datum", u"datumzdpln", u"partner", u"faktura",
                                       u"typobratu", u"zakltyp"}) {
            if (book.has(column))
                doklady_.set(entry, column, book.get(row, column));
        }
        doklady_.set(entry, u"odkial", name);
        if (is_vat)
            doklady_.set(entry, u"datumzdpln", book.get(row, u"datum"));
        // The rows that follow join this document, a VAT row whatever its date.
        known.insert(document_of(doklady_, entry, !is_vat, false), entry);
    }
}

// The order is fixed: the second step loads the register and the books that the first one saved.
void Pdata::_dosimport() {
    _dosdoklconv();
    _doszapisid();
}

void Pdata::_dosdoklconv() {
    doklady_ = WorkTable(register_fields(context_.oapp.npmfa));
    const std::optional<WorkTable> uhradydf = converted_payments("uhradydf", "321", "Úhrada DF");
    const std::optional<WorkTable> uhradyof = converted_payments("uhradyof", "311", "Úhrada OF");
    // Invoices enter the register before the journal does, and their closed lines are part of what
    // the journal is made from.
    const std::vector<WorkTable> closed = convert_invoice_books();
    // An empty optional stands for a payment book that is not there, and convert_journal passes
    // over it.
    convert_journal(closed, {&uhradyof, &uhradydf});
    // The VAT book comes last, because its rows look for the documents of the other books and pass
    // their dates on to them.
    if (_dosdph && has_book("pdph"))
        convert_vat_book();
    doklady_.save(conversion(), "doklady");
}

std::optional<WorkTable> Pdata::converted_payments(const QString& name, const char* account,
                                                   const char* text) {
    if (!has_book(name))
        return std::nullopt;
    WorkTable payments = book(name);
    // The filter runs before the save, so the saved table too holds just the payments of the
    // closed years.
    prepare_payments(payments, account, text, aktrok);
    payments.save(conversion(), name);
    return payments;
}

std::vector<WorkTable> Pdata::convert_invoice_books() {
    struct InvoiceBook {
        const char* name;
        const char* kind;
        const char* account;
        const char* side;
        const char* journal_lines;
    };
    // For each book: its kind of turnover, the account and side for its closed lines, and the
    // table that keeps those lines.
    const InvoiceBook invoice_books[] = {{"podbfakt", "OF01", "311", "ma_dat", "pp_of"},
                                         {"pdodfakt", "DF01", "321", "dal", "pp_df"}};
    std::vector<WorkTable> closed;
    for (const auto& [name, kind, account, side, journal_lines] : invoice_books) {
        // An empty book of the DOS edition leaves no copy.
        if (!has_book(name))
            continue;
        WorkTable invoices = book(name);
        add_book_columns(invoices, false);
        number_rows(invoices);
        // This has to come before closed_invoices and _doszapisdokladu, which both copy typobratu.
        for (qsizetype row = 0; row < invoices.size(); ++row)
            invoices.set(row, u"typobratu", kind);
        // Without lpodv_ the answer stays empty and the journal gets no lines from invoices.
        if (lpodv_) {
            closed.push_back(closed_invoices(invoices, account, side));
            closed.back().save(conversion(), journal_lines);
        }
        _doszapisdokladu(invoices, name);
        // The links in pdoklad are set later, when _doszapisid loads this table again.
        invoices.save(conversion(), name);
    }
    return closed;
}

void Pdata::convert_journal(const std::vector<WorkTable>& closed,
                            std::initializer_list<const std::optional<WorkTable>*> payments) {
    const QString journal_name = lpodv_ ? "pdennik" : "jdennik";
    // An empty journal of the DOS edition left no copy; the lines of the closed years make one.
    const bool had_journal = has_book(journal_name);
    WorkTable journal = had_journal
                            ? book(journal_name)
                            : WorkTable(journal_line_fields(text(context_.oapp.npmfa), text(4)));
    // append fills just the columns that the journal has, so typobratu and zakltyp must be there
    // before lines come in.
    add_book_columns(journal, true);
    if (lpodv_) {
        for (const WorkTable& lines : closed)
            journal.append(lines);
    } else if (had_journal) {
        // The marks are set before the payments are appended, so those keep their "U". The table
        // made above for a missing journal has no hot_pr or ucet_pr to read.
        mark_cash_book_lines(journal);
    }
    for (const auto* each : payments) {
        if (*each)
            journal.append(**each);
    }
    number_rows(journal);
    _doszapisdokladu(journal, journal_name);
    // With neither a journal nor added lines, no table is written.
    if (had_journal || !journal.empty())
        journal.save(conversion(), journal_name);
}

void Pdata::convert_vat_book() {
    WorkTable vat = book("pdph");
    if (!vat.has_text(u"pdoklad")) {
        vat.add_column({"pdoklad", text(14)});
        vat.add_column({"primkey", integer});
        vat.add_column({"typ", text(1)});
        vat.add_column({"datumzdpln", date});
    }
    // This runs before the rows of pdfdph are appended, so that they keep a typ of their own.
    mark_vat_types(vat);
    if (has_book("pdfdph"))
        vat.append(book("pdfdph"));
    for (qsizetype row = 0; row < vat.size(); ++row) {
        // mark_vat_types leaves no typ empty, so "N" goes just to rows of pdfdph that came without
        // one.
        if (vat.text(row, u"typ").isEmpty())
            vat.set(row, u"typ", "N");
        vat.set(row, u"datumzdpln", vat.get(row, u"datum"));
    }
    // The copies need typ to be set already, and come before the numbering so that they get
    // numbers of their own.
    add_claimed_copies(vat);
    number_rows(vat);
    _doszapisdokladu(vat, "pdph");
    vat.save(conversion(), "pdph");
}

void Pdata::_doszapisid() {
    const QString journal_name = lpodv_ ? "pdennik" : "jdennik";
    QStringList books{journal_name, "pdodfakt", "podbfakt", "pdph"};
    books.removeIf([&](const QString& name) { return !has_book(name); });
    doklady_ = book("doklady");
    for (qsizetype row = 0; row < doklady_.size(); ++row) {
        // The first document gets 13 blanks and "1"; the blanks keep the numbers in order when
        // they are compared as text.
        doklady_.set(row, u"pdoklad", QString::number(row + 1).rightJustified(14));
        if (lpodv_ && !in_open_years(doklady_, row, aktrok))
            doklady_.set(row, u"zakltyp", "U");
        // This fills an empty mark only, so with lpodv_ set an opening balance of a closed year
        // stays "U" from the step before.
        if (is_opening_balance(doklady_, row) && doklady_.text(row, u"zakltyp").isEmpty())
            doklady_.set(row, u"zakltyp", "P");
    }

    start("Vytváranie väzieb...", doklady_.size());
    // Of the documents that a line matches, the last one gives it its id.
    QHash<QString, qsizetype> dated, undated;
    for (qsizetype row = 0; row < doklady_.size(); ++row) {
        set_nteplomer(nteplomer_ + 1);
        dated.insert(document_of(doklady_, row, true, true), row);
        undated.insert(document_of(doklady_, row, false, true), row);
    }
    for (const QString& name : books) {
        WorkTable lines = book(name);
        // The index and the date flag of the key belong together: a VAT line has no date in its
        // key and would find nothing in `dated`.
        const auto& index = name == "pdph" ? undated : dated;
        for (qsizetype row = 0; row < lines.size(); ++row) {
            const auto found = index.find(document_of(lines, row, name != "pdph", true));
            // A line that matches no document keeps the pdoklad it had.
            if (found != index.end())
                lines.set(row, u"pdoklad", doklady_.get(*found, u"pdoklad"));
        }
        lines.save(conversion(), name);
    }
    doklady_.save(conversion(), "doklady");
}

void Pdata::_dossklad() {
    WorkTable notes = note_table(context_.oapp.npmfa);
    WorkTable movements = book("skl_poh");
    // Without issues the DOS edition's table of their purchase prices is empty, and has no copy.
    WorkTable purchases = has_book("skl_pnc") ? book("skl_pnc")
                                              : WorkTable({{"datum", date},
                                                           {"dod_list", text(10)},
                                                           {"partner", text(4)},
                                                           {"pr_vyd", text(1)},
                                                           {"mnozstvo", number(10, 3)},
                                                           {"nak_cena", number(12, 2)}});
    // order_lines writes id_dl in both tables, and set throws for a column that is not there.
    movements.add_column({"id_dl", text(14)});
    purchases.add_column({"id_dl", text(14)});

    NotesByDirection by_direction = gather_notes(movements);
    // The brackets make an empty group when there are no issues, so there is still a hash to
    // search.
    price_issue_notes(purchases, by_direction["V"].second);
    const QHash<QString, QString> ids =
        write_notes(consolidated(by_direction, movements), movements, notes);
    notes.save(conversion(), "konsdokl");

    for (auto* lines : {&movements, &purchases})
        order_lines(*lines, notes, ids);
    // The same sorted lines go under both names, and save replaces a table that is already there.
    movements.save(conversion(), "p_poh");
    movements.save(conversion(), "skl_poh");
    purchases.save(conversion(), "p_pnc");
    purchases.save(conversion(), "skl_pnc");
    notes.save(conversion(), "skl_dokl");
}

void Pdata::_dosmzdy(const QString& folder) {
    std::shared_ptr<Database> elsewhere;
    // Another folder is opened as a database of its own, and `elsewhere` keeps it alive for as
    // long as `own` refers to it.
    Database& own = resolve_path(folder) == resolve_path(_dosconvadr)
                        ? conversion()
                        : *(elsewhere = Database::open_local(folder));
    WorkTable staff = WorkTable::load(own, "m_kmen");
    const WorkTable more = WorkTable::load(own, "p_kmen");
    // The first column of p_kmen serves as the key whatever its name is, and is matched with
    // cis_prac. The loops over the columns therefore start at 1.
    const QString number = more.fields().front().name;
    for (qsizetype at = 1; at < std::ssize(more.fields()); ++at)
        staff.add_column(more.fields()[at]);
    QHash<QString, qsizetype> first_of;
    // Walking backwards lets the first row of a repeated number win, as insert overwrites.
    for (qsizetype row = more.size() - 1; row >= 0; --row)
        first_of.insert(more.text(row, number), row);
    for (qsizetype row = 0; row < staff.size(); ++row) {
        const auto found = first_of.find(staff.text(row, u"cis_prac"));
        // Staff without a row in p_kmen keep empty values in the added columns.
        if (found == first_of.end())
            continue;
        // A column that both tables have is not added twice, but its value in m_kmen is
        // overwritten here.
        for (qsizetype at = 1; at < std::ssize(more.fields()); ++at)
            staff.set(row, more.fields()[at].name, more.rows()[*found][at]);
    }
    staff.save(own, "m_kmen");
}

}  // namespace ravik
