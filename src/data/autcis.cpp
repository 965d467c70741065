// The part of `Autcis` that reads the template and makes numbers.

#include "data/autcis.h"

#include "data/aliases.h"
#include "data/series.h"
#include "data/stored_numbers.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/records.h"
#include "schema/table_lists.h"

namespace ravik {
namespace {

/// The document register, whose numbers run by document type.
namespace document_register {
constexpr const char* table = "doklady";
constexpr Column<QString> typobratu{"typobratu", types::text(6)};
constexpr Column<QString> zakltyp{"zakltyp", types::text(6)};
}  // namespace document_register

}  // namespace

// The base takes over the host's settings first, so the checks in the body read the members and
// not the parameter, which has been moved from.
Autcis::Autcis(const Context& context, Numbering numbering)
    : Numbering(std::move(numbering)), datum(context.clock.today()), context_(context),
      reservations_(context) {
    if (casnuluj > 0)
        reservations_.expire(std::chrono::seconds(casnuluj));
    // Without a numbered table there is nothing to search, so the base number comes from the
    // template instead.
    if (cnacisdbf.isEmpty())
        lhladajmax = false;
}

// Ties the members of each series together under common names. The entries refer to the members,
// so writing through a `const Series&` changes this object, and a change to a member shows in
// entries made before it. The document series must stay first, as `najdimaxdok` takes the front
// one.
std::array<Autcis::Series, 3> Autcis::all_series() {
    return {{
        {"dok", u'D', dokautcis, dokpred, dokza, dokpocnul, dokvpravo, cdbfdoklad, poledokcislo,
         csdokcislo, cndokcislo, "chyba pri najdimaxdok", autcisl::doklad},
        {"ine", u'I', ineautcis, inepred, ineza, inepocnul, inevpravo, cdbfine, poleinecislo,
         csinecislo, cninecislo, "chyba pri najdimaxine", autcisl::ine},
        {"oth", u'O', othautcis, othpred, othza, othpocnul, othvpravo, cdbfoth, poleothcislo,
         csothcislo, cnothcislo, "chyba pri najdimaxoth", autcisl::oth},
    }};
}

void Autcis::autcis() {
    if (lbloksiet) {
        // From the template on: another workstation's confirmation moves the last number.
        const NamedLock alone = reservations_.lock();
        draw();
    } else {
        draw();
    }
    // Only now, so that nobody waits for the lock while a person here reads a message.
    for (const QString& failure : std::exchange(failures_, {}))
        context_.dialogs.show({failure});
}

void Autcis::draw() {
    // Results are emptied before anything can end the drawing early, so that no number of the
    // previous drawing is taken for a new one.
    lnotblok = false;
    for (const Series& series : all_series())
        series.result.clear();
    const Cursor* row = template_row();
    // A template that is named but not found ends the drawing. With no template named, the series
    // run on what the host has set.
    if (!row && !cdbpredloha.isEmpty())
        return;

    for (const Series& series : all_series()) {
        if (row)
            take_settings(series, *row);
        // Follows the settings, because the prefix just read is needed both for its placeholders
        // and for the search.
        if (series.is_on)
            set_base(series, row);
    }
    if (!dokautcis && !ineautcis && !othautcis)
        return;
    if (lbloksiet)
        hladajblokcis();
    else
        pridajcislo();
}

/// The template, read afresh, on the row of `ckey`. An equal key wins over one that only begins
/// with it, and among equals the row that the host stands on.
Cursor* Autcis::template_row() const {
    if (cdbpredloha.isEmpty())
        return nullptr;
    Cursor& rows = opened(context_, cdbpredloha, Buffering::None);
    const Column<QString> key{cpolekey};
    // Captured before the first `find`, which moves the cursor off the host's row.
    const Sql is_current = id_riadok == rows.record();
    for (const Sql& is_wanted : {key.equals_trimmed(ckey),
                                 compare_beginning("LTRIM(" + key.sql() + ")", ckey.trimmed())}) {
        // Four tries in all: equal key on the current row, equal key anywhere, then the same two
        // for a key that begins with `ckey`.
        if (rows.find(is_wanted && is_current) || rows.find(is_wanted))
            return &rows;
    }
    return nullptr;
}

// Overlays the host's settings with the template's columns, such as "dokautcis" or "inepred". A
// column the template lacks gives an empty value.
void Autcis::take_settings(const Series& series, const Cursor& row) const {
    const auto setting = [&](const char* ending) {
        const QString column = QString(series.name) + ending;
        return row.has(column) ? row.value(column) : Value();
    };
    // The template can switch on only a series whose letter is in `cktore`; with "DI" the third
    // one runs only if the host sets `othautcis` itself.
    if (cktore.contains(series.letter) && setting("autcis") == Value(true))
        series.is_on = true;
    if (!series.is_on)
        return;
    series.digits = setting("pocnul").as<int>();
    if (!series.is_document() || !lbldokpred)
        series.prefix = setting("pred").as<QString>();
    series.suffix = setting("za").as<QString>();
    // Anything but a logical value, such as a missing column, leaves the host's alignment; a blank
    // column name below likewise.
    if (const Value right = setting("vpravo"); right.is(Value::Type::Logical))
        series.right_aligned = right.as<bool>();
    if (const Value column = setting("prem"); column.is(Value::Type::Text) && !column.is_empty())
        series.column = column.as<QString>().trimmed();
}

void Autcis::set_base(const Series& series, const Cursor* row) {
    // Placeholders have to be replaced before the search, which looks for stored numbers with this
    // very prefix and suffix.
    series.prefix = alltrim(zamenprefix(series.prefix));
    series.suffix = alltrim(zamenprefix(series.suffix));
    if (lhladajmax)
        najdimax(series);
    else if (row && !series.last_column.isEmpty())
        series.base = row->value(series.last_column).as<QString>();
}

QString Autcis::zamenprefix(const QString& text) {
    const QString year = QString::number(lprefrok ? context_[e_rok] : datum.year());
    const std::pair<QString, QString> placeholders[] = {
        {"rrrr", year}, {"rr", year.right(2)}, {"mm", datum.toString("MM")}};
    // The order matters, since "rr" is also found within "rrrr". Only the first placeholder that
    // matches is replaced: in 2024 "Frrrr/" becomes "F2024/", while "rrmm" becomes "24mm".
    for (const auto& [placeholder, value] : placeholders) {
        if (const qsizetype place = text.indexOf(placeholder); place >= 0) {
            lzmenaprefixu = true;
            return text.left(place) + value + alltrim(text.mid(place + placeholder.size()));
        }
    }
    return text;
}

/// Runs a question on a series' stored numbers. When a server fails it, the drawing goes on without
/// the answer, and the user is told `failure` if there is one.
void Autcis::ask(const Series& series, const QString& failure,
                 const std::function<void(const StoredNumbers&)>& question) {
    try {
        const Cursor& target = opened(context_, cnacisdbf, Buffering::OptimisticTable);
        question({target.database(), target.structure().name, series.column.trimmed(),
                  series.prefix, series.suffix});
    } catch (const StoreError&) {
        // With a local company the failure goes on to the caller and ends the drawing; only a
        // server's is turned into a message.
        if (!context_.database().is_server())
            throw;
        // Collected and not shown, because the network lock may be held here; `autcis` shows it
        // after the release.
        if (!failure.isEmpty())
            failures_ << failure;
    }
}

void Autcis::najdimax(const Series& series) {
    if (series.is_document())
        return najdimaxdok();
    search_highest(series);
}

void Autcis::najdimaxdok() {
    // Replaced before the search, which then looks under the new prefix; the series refers to
    // `dokpred` and sees the change.
    if (const QString prefix = own_prefix ? alltrim(own_prefix()) : QString(); !prefix.isEmpty())
        dokpred = prefix;
    search_highest(all_series().front());
}

void Autcis::search_highest(const Series& series) {
    Sql of_type;
    // Only the document register divides its numbers by type; in other tables the search covers
    // every type.
    if (cnacisdbf == document_register::table && !ctypobratu.isEmpty())
        of_type =
            document_register::typobratu == ctypobratu && document_register::zakltyp.is_empty();
    ask(series, series.search_failure, [&](const StoredNumbers& stored) {
        // Written as a whole number again, because `count_on` cuts prefix and suffix off by
        // length. Zeros are not needed: counter 41 under "FA" gives "FA41", from which "FA0042" is
        // made with four digits. When the question fails the base stays as it was.
        series.base = series.prefix + stored.highest_counter(of_type).text() + series.suffix;
    });
}

// False means not found, but also that no table is named or that a server could not answer.
bool Autcis::is_stored(const Series& series, const QString& failure) {
    bool found = false;
    if (!cnacisdbf.isEmpty())
        ask(series, failure,
            [&](const StoredNumbers& stored) { found = stored.has(series.result); });
    return found;
}

/// Makes the number after the base number, of which only the lengths of prefix and suffix count.
void Autcis::count_on(const Series& series) {
    // As only the lengths count, a base from last year still works: "2023/0041" under the prefix
    // "2024/" gives 41, and with four digits the result is "2024/0042".
    const Decimal counter = read_counter(counter_text(alltrim(series.base), series.prefix.size(),
                                                      series.suffix.size())) +
                            1;
    if (series.is_document())
        ndokcislo = counter;
    series.result =
        series.prefix + counter.text().rightJustified(series.digits, '0') + series.suffix;
    // The padding needs the column's width, so without a numbered table the number stays
    // unaligned.
    if (series.right_aligned && !cnacisdbf.isEmpty()) {
        const Table& target = opened(context_, cnacisdbf, Buffering::OptimisticTable).structure();
        series.result =
            series.result.rightJustified(target.field(series.column.trimmed()).type.width);
    }
}

void Autcis::pridajcislo() {
    for (const Series& series : all_series()) {
        if (!series.is_on)
            continue;
        count_on(series);
        // A number already taken shows that the base lags behind the table, so the search for the
        // highest one sets a new base and the count is repeated once. For a document number this
        // asks `own_prefix` again.
        if (lspatnakontrola && is_stored(series, "chyba pri vytvoreni SQl prikazu")) {
            najdimax(series);
            count_on(series);
        }
    }
}

void Autcis::zapiscisla() {
    if (!dokautcis && !ineautcis)
        return;
    // Without network reservations there is nothing to release and no lock to take.
    if (!lbloksiet)
        return write_last_numbers();
    // Or a drawing could find the number neither held nor in the template.
    const NamedLock alone = reservations_.lock();
    zrusblok(true);
    write_last_numbers();
}

void Autcis::write_last_numbers() const {
    // Looked up anew, as the cursor may have been moved since the drawing.
    Cursor* row = template_row();
    if (!row)
        return;
    Record last;
    if (dokautcis)
        last.set(dabacis::dokpdoklad, cndokcislo);
    if (ineautcis)
        last.set(dabacis::inepdoklad, cninecislo);
    row->set(last);
    // Overwrites, so a change made to the template row meanwhile does not make the confirmation
    // fail.
    row->commit(OnConflict::Overwrite);
}

bool Autcis::zisticiexist(const QString& number) const {
    try {
        return StoredNumbers(context_.database(), document_register::table, "faktura", {}, {})
            .has(number);
    } catch (const StoreError&) {
        return false;  // A register that cannot be asked holds nothing.
    }
}

}  // namespace ravik
