// The part of `Data` that posts the internal documents of the stock and asset modules.

#include "data/data.h"
#include "platform/core/text.h"
#include "platform/store/inserter.h"
#include "schema/books.h"
#include "schema/stock.h"

#include <array>
#include <unordered_set>

namespace ravik {
namespace {

QString kind_of(const QString& pr_vyd, bool into_stock_journal) {
    if (!into_stock_journal)
        return "IDIM";
    const QString kind = pr_vyd.trimmed().toUpper();
    if (kind == "P")
        return "IDSP";
    if (kind == "V")
        return "IDSV";
    if (kind == "R")
        return "IDSR";
    return "IDIM";
}

/// The columns of `posting` that `table` has too, which its rows carry over.
Record carried(const Record& posting, const Table& table) {
    Record values;
    for (const Cell& cell : posting.cells())
        if (table.find_field(cell.name()))
            values.set(cell);
    return values;
}

/// Journal lines with keys of their own: a carried key stands unless it is 0 or taken; the others
/// count on one by one from the key drawn for the posting, as a merge of lines does.
class Keys {
public:
    Keys(Database& database, QString journal, qint64 first_new)
        : database_(database), journal_(std::move(journal)), next_(first_new) {}

    qint64 for_line(qint64 carried) {
        if (carried != 0 && !used_.contains(carried) &&
            !database_.exists(journal_, pdennik::primkey == carried))
            return take(carried);
        // New keys lie above every stored one, so only those of this posting can be in the way:
        // the ones not yet stored, and carried ones above the next new key.
        while (used_.contains(next_) ||
               (next_ <= highest_stored_ && database_.exists(journal_, pdennik::primkey == next_)))
            ++next_;
        return take(next_++);
    }

    /// Once the lines that took the keys are stored, the journal itself tells which are taken.
    void forget_stored() {
        for (const qint64 key : used_)
            highest_stored_ = std::max(highest_stored_, key);
        used_.clear();
    }

private:
    qint64 take(qint64 key) {
        used_.insert(key);
        return key;
    }

    Database& database_;
    QString journal_;
    qint64 next_;
    qint64 highest_stored_ = 0;
    std::unordered_set<qint64> used_;
};

/// Removes the rows read, by record number: rows added to the table since are left for the next
/// posting. A row that is no longer there was posted by somebody else, and so is everything of
/// this posting: it throws, and the posting is rolled back.
void erase_rows_read(Cursor& postings, const Values& read) {
    constexpr qsizetype at_once = 500;  // Well within every engine's limit of bound values.
    qint64 erased = 0;
    for (qsizetype from = 0; from < qsizetype(read.size()); from += at_once) {
        const Values some(read.begin() + from,
                          read.begin() + std::min(from + at_once, qsizetype(read.size())));
        erased += postings.database().erase(
            postings.structure().name,
            Sql(quoted("id_riadok") + " IN (" + marks(qsizetype(some.size())) + ")", some));
    }
    if (erased != qint64(read.size()))
        throw Error("Niektoré predpisy medzitým zaúčtoval niekto iný; nič sa nezaúčtovalo.");
}

/// The rows of one document that lie next to each other are posted together.
struct Run {
    QString document;
    std::vector<Record> rows;
};

/// The postings, read a batch of whole runs at a time, so that what a posting holds does not grow
/// with the table. The record numbers of a batch's rows are what it erases.
class Batches {
public:
    static constexpr std::size_t rows_each = 2'000;

    explicit Batches(Cursor& postings) : postings_(postings), more_(postings.first()) {}

    /// The next runs, the record numbers of their rows in `read`; none at the end.
    std::vector<Run> next(Values& read) {
        read.clear();
        std::vector<Run> runs;
        for (; more_; more_ = postings_.next()) {
            Record posting = postings_.to_record();
            posting.remove(ColumnInfo("id_riadok"));
            const QString document = posting.value(predpis::pdoklad).text();
            const bool starts_run = runs.empty() || runs.back().document != document;
            if (starts_run && read.size() >= rows_each)
                break;  // This row begins the next batch.
            read.push_back(postings_.record());
            if (starts_run)
                runs.push_back({document, {}});
            runs.back().rows.push_back(std::move(posting));
        }
        return runs;
    }

private:
    Cursor& postings_;
    bool more_;
};

/// The documents that a posting has given a register row. A document seldom comes back in a later
/// run, so the rows need not be held: what the filter has never seen is new for certain, and what
/// it may have seen is looked up among the register rows of this posting.
class Registered {
public:
    Registered(Database& database, QString register_of_documents)
        : database_(database), register_(std::move(register_of_documents)), seen_(bits) {}

    bool contains(const QString& document) {
        if (!std::ranges::all_of(places(document), [&](std::size_t place) { return seen_[place]; }))
            return false;
        return database_.exists(register_,
                                Sql(quoted("pdoklad") + " = ?", {document}) && id_riadok >= first_);
    }

    void insert(const QString& document, qint64 record) {
        if (first_ == 0)
            first_ = record;
        for (const std::size_t place : places(document))
            seen_[place] = true;
    }

private:
    static constexpr std::size_t bits = std::size_t(1) << 25;  // 4 MB.

    static std::array<std::size_t, 3> places(const QString& document) {
        const std::size_t hash = qHash(document, 0x5eed);
        const std::size_t other = qHash(document, 0xf11e) | 1;
        return {hash % bits, (hash + other) % bits, (hash + 2 * other) % bits};
    }

    Database& database_;
    QString register_;
    std::vector<bool> seen_;
    qint64 first_ = 0;  ///< The first register row of this posting.
};

/// The columns of a journal line: those carried over from the posting, then those set here.
struct LineColumns {
    static inline const QStringList set_here{"ucet",   "suv_ucet", "nazov",
                                             "ma_dat", "dal",      "primkey"};

    LineColumns(const Fields& posting, const Table& journal) {
        for (const Field& field : posting)
            if (journal.find_field(field.name) && !set_here.contains(field.name) &&
                field.name != "id_riadok")
                names << field.name;
        names += set_here;
        for (const QString& column : names)
            targets.push_back(&journal.field(column));
    }

    QStringList names;
    std::vector<const Field*> targets;
};

/// The journal lines of a posting, in one insert.
class JournalLines {
public:
    JournalLines(Database& database, const QString& journal, const LineColumns& columns, Keys& keys)
        : columns_(columns), keys_(keys), inserter_(database, journal, columns.names) {}

    void add(const Record& from, const QString& ucet, const QString& suv_ucet, bool debit,
             const Decimal& amount, const QString& text) {
        const QStringList& names = columns_.names;
        Values line;
        line.reserve(names.size());
        for (qsizetype at = 0; at < names.size() - LineColumns::set_here.size(); ++at)
            line.push_back(from.value(names[at]));
        line.insert(line.end(),
                    {ucet, suv_ucet, text, debit ? amount : Decimal(), debit ? Decimal() : amount,
                     keys_.for_line(from.get_or(predpis::primkey, 0))});
        // Fitted here, so that a value that does not fit is told with its own document.
        for (std::size_t at = 0; at < line.size(); ++at)
            line[at] = columns_.targets[at]->fit(line[at]);
        inserter_.add(line);
    }

    void finish() { inserter_.finish(); }

private:
    const LineColumns& columns_;
    Keys& keys_;
    Inserter inserter_;
};

/// A run summed into one line of the document, against a line of each row.
void post_summed(const Run& run, const QString& kind, JournalLines& lines) {
    const Record& first = run.rows.front();
    Decimal total;
    for (const Record& row : run.rows)
        total = total + row.get_or(predpis::suma, {});
    QString ucet = first.value(predpis::ucet).text();
    QString suv_ucet = first.value(predpis::suv_ucet).text();
    QString text = first.value(predpis::nazov).text();
    if (kind == "IDSV") {
        std::swap(ucet, suv_ucet);
        text = "Výdaj zo skladu";
    } else if (kind == "IDSP") {
        text = "Príjem do skladu";
    }
    lines.add(first, ucet, suv_ucet, kind == "IDSP", total, text);
    for (const Record& row : run.rows) {
        const QString row_ucet = row.value(predpis::ucet).text();
        const QString row_suv = row.value(predpis::suv_ucet).text();
        const Decimal suma = row.get_or(predpis::suma, {});
        const QString row_text = row.value(predpis::nazov).text();
        if (kind == "IDSP")
            lines.add(row, row_suv, row_ucet, false, suma, row_text);
        else
            lines.add(row, row_ucet, row_suv, true, suma, row_text);
    }
}

/// Each row of a run as a debit and a credit line.
void post_each(const Run& run, JournalLines& lines) {
    for (const Record& row : run.rows) {
        const QString ucet = row.value(predpis::ucet).text();
        const QString suv_ucet = row.value(predpis::suv_ucet).text();
        const Decimal suma = row.get_or(predpis::suma, {});
        const QString text = row.value(predpis::nazov).text();
        lines.add(row, ucet, suv_ucet, true, suma, text);
        lines.add(row, suv_ucet, ucet, false, suma, text);
    }
}

}  // namespace

bool Data::can_post(const Cursor* postings) {
    if (!postings) {
        // The notice stays until the next one: the host's work ends here.
        context_.dialogs.notice("Chýba tabuľka predpisov !");
        return false;
    }
    Database& database = context_.database();
    if (!database.has_table(pdennik) || !database.has_table(pdoklady)) {
        context_.workspace.close(predpis::table);
        return false;
    }
    // The rows handed over go in the posting's transaction, which covers the company's database.
    if (erase_posted && &postings->database() != &database) {
        context_.dialogs.stop(
            "Predpisy nie sú v databáze firmy; zaúčtované by sa nedali odstrániť.");
        return false;
    }
    return true;
}

bool Data::vytvordenine() {
    posted = 0;
    Cursor* postings = context_.workspace.find(predpis::table);
    if (!can_post(postings))
        return false;
    Database& database = context_.database();
    const bool into_stock_journal = pdennik.trimmed().toUpper() == "S_DENNIK";
    const Table journal = database.structure(pdennik);
    const Table register_of_documents = database.structure(pdoklady);
    const std::optional<qint64> first_key = zistiprimarnykluc(pdennik);
    if (!first_key)
        return false;
    Keys keys(database, pdennik, *first_key);
    // The rows to post are those listed now: what is handed over meanwhile waits for the next.
    Batches batches{*postings};
    const qint64 total = postings->count();
    ProgressScope progress(context_.progress, {}, total);
    const LineColumns columns(postings->fields(), journal);
    QString document;
    try {
        Transaction posting{database};
        JournalLines lines{database, pdennik, columns, keys};
        Registered registered{database, pdoklady};
        Values read;  // The record numbers of a batch's rows, and of no other.
        qint64 done = 0;
        for (std::vector<Run> runs = batches.next(read); !runs.empty(); runs = batches.next(read)) {
            std::unordered_set<QString> marked;
            for (const Run& run : runs) {
                document = run.document;
                const Record& first = run.rows.front();
                const QString kind =
                    kind_of(first.value(predpis::pr_vyd).text(), into_stock_journal);
                // A document whose rows lie in several runs has one register row all the same.
                if (!registered.contains(document)) {
                    Record entry = carried(first, register_of_documents);
                    entry.set(Cell("typobratu", kind));
                    registered.insert(document, database.insert(pdoklady, entry));
                }
                if (into_stock_journal)
                    marked.insert(document);
                if (lsumvydaj && run.rows.size() > 1)
                    post_summed(run, kind, lines);
                else
                    post_each(run, lines);
                done += qint64(run.rows.size());
                context_.progress.set({true, {}, done, total});
            }
            lines.finish();
            keys.forget_stored();
            // The marks go after the lines, so that a document counts as posted only with them.
            document.clear();
            for (const QString& id : marked)
                database.update(skl_dokl::table, {{skl_dokl::zauct, true}}, skl_dokl::id_dl == id);
            if (erase_posted)
                erase_rows_read(*postings, read);
            posted += qint64(read.size());
        }
        posting.commit();
    } catch (const Error& error) {
        posted = 0;
        context_.dialogs.stop(
            (document.isEmpty() ? QString() : "Doklad " + document.trimmed() + ": ") +
            error.text());
        return false;
    }
    return true;
}

}  // namespace ravik
