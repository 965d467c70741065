/*
 * Merges one table of a backup into the live table by key, reading from a workspace copy of the
 * backup's rows. The constructor makes the copy, ask may walk it to collect the user's answers,
 * and run walks it from the start and stores each row or group in a transaction. Answers are tied
 * to rows by their position in the copy, so they fit another Merge only if its copy has the same
 * rows in the same order.
 */
#include "backup/merge.h"

#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/inserter.h"
#include "schema/records.h"

namespace ravik {
namespace {

constexpr int subordinate = 1;

constexpr Column<QString> document{"pdoklad", types::text(10)};
constexpr Column<QString> order{"id_obj", types::text(10)};
constexpr Column<QString> work_type{"typprace", types::text(1)};
constexpr Column<bool> blocked{"blok", types::logical};

// A column of the same name but another kind of type counts as absent, so its values are never
// compared as if they were the expected ones.
bool has_kind(const Cursor& rows, const ColumnInfo& column) {
    const Field* field = rows.structure().find_field(column.name());
    return field && field->type.kind == column.type().kind;
}

// The name must not touch another letter or digit: "ab" is not found in "abc,de", but "de" is. An
// empty name would match anywhere, hence the separate test.
bool names_whole(const QString& list, const QString& name) {
    const QRegularExpression whole(R"((?<![\p{L}\p{N}]))" + QRegularExpression::escape(name) +
                                   R"((?![\p{L}\p{N}]))");
    return !name.isEmpty() && whole.match(list).hasMatch();
}

}  // namespace

// Members are initialised in the order the class declares them, and working_copy already uses
// context_, table_ and key_column_, so these must stay declared before zdroj_. The options and the
// table are held by reference and must outlive the merge.
Merge::Merge(const Context& context, const BackupOptions& options, const ListedTable& table,
             BackupTable& backup, Answers answers)
    : own_(context), context_(own_), options_(options), table_(table),
      key_column_(table.nkluc.isEmpty() ? table.kluc : table.nkluc),
      ciel_(context_.workspace.open(database_of(context, table.alias), table.alias)),
      zdroj_(working_copy(backup)), not_taken_(columns_not_taken()),
      counter_(table.primkey ? largest_counter(ciel_.database(), table.alias) : 0),
      answers_(std::move(answers)) {}

Cursor& Merge::working_copy(BackupTable& backup) {
    backup.require_counter();
    if (context_.oapp.npmpartner == 6)
        backup.widen_partner_codes();
    Cursor& copy = context_.workspace.create({"zdroj", backup.fields()});
    const int key = index_of(copy.fields(), copy.structure().field(key_column_).name);

    Transaction copying(copy.database());
    Inserter inserter(copy.database(), copy.alias(), names_of(backup.fields()));
    // Rows with a null key are dropped, as they could be neither matched with a live row nor
    // grouped.
    while (const auto row = backup.next()) {
        if (!row->at(key).is_null())
            inserter.add(*row);
    }
    inserter.finish();
    copying.commit();
    // take_document reads on only while the shared value stays the same, so the rows of a group
    // have to lie together.
    copy.set_order(table_.nkluc);
    return copy;
}

bool Merge::is_named(const char* beginning) const {
    return table_.file_name().startsWith(beginning, Qt::CaseInsensitive);
}

/// The stock levels of a card are this installation's own.
QStringList Merge::columns_not_taken() const {
    if (!is_named("DRUH_SKL") || options_.lsklstavy)
        return {};
    // Names are built in lower case because values_to_take looks them up as they stand: a
    // warehouse " A1 " holds back the column "stava1".
    QStringList levels{"stav"};
    if (table_exists(context_, "sklady")) {
        for (const Record& warehouse : database_of(context_, "sklady").select("sklady"))
            levels << lower("stav" + warehouse.value("sklad").text().trimmed());
    }
    return levels;
}

bool Merge::asks(const BackupOptions& options, const ListedTable& table) {
    // Only a row of its own, found live, is ever asked about, and only by a superior installation.
    return options.lkontrolaverzie && !options.laktlennove && table.nkluc.isEmpty() &&
           options.ntypterminalu != subordinate;
}

Merge::Answers Merge::ask() {
    if (!asks(options_, table_))
        return answers_;
    // While this is set, kontrolaverzie asks and records the answer itself, which is why its
    // result is not used in the loop. Rows are picked by the same test as in merge_next.
    asking_ = true;
    for (zdroj_.first(); !zdroj_.at_end(); zdroj_.next()) {
        const Value key = zdroj_.value(key_column_);
        if (ciel_.find(holds_key(ciel_.structure().field(key_column_), key) && !replaced_by(key)))
            kontrolaverzie();
    }
    asking_ = false;
    return answers_;
}

QString Merge::run() {
    const ProgressScope progress(context_.progress, table_.file_name(), zdroj_.count());
    // The loop has no step of its own: each path through merge_next must move the copy on, or the
    // loop would not end.
    for (zdroj_.first(); !zdroj_.at_end();)
        merge_next();
    if (refusals_.isEmpty())
        return {};
    return QString("Do tabuľky %1 sa nedalo prevziať dokladov: %2. Prvý z nich: %3")
        .arg(table_.alias, QString::number(refusals_.size()), refusals_.front());
}

/// Merges the current row of the copy, or the document that begins there, and moves past it.
void Merge::merge_next() {
    const Value key = zdroj_.value(key_column_);
    context_.progress.set(
        {true, key.text(), zdroj_.position() + 1, context_.progress.state().total});
    const bool is_grouped = !table_.nkluc.isEmpty();
    const Sql same_key = holds_key(ciel_.structure().field(key_column_), key);

    // A live row that replaced_by covers does not count as found here; it is removed further down
    // and the incoming row is appended in its stead.
    if (!is_grouped && ciel_.find(same_key && !replaced_by(key))) {
        const bool overwrites =
            !options_.laktlennove && (!options_.lkontrolaverzie || kontrolaverzie());
        // Read before zdroj_ moves on, since both the values and the version check depend on its
        // current row and position.
        const Record values = values_to_take();
        zdroj_.next();
        if (overwrites) {
            store(key, [&] {
                remove_replaced(key);
                ciel_.set(values);
                ciel_.commit(OnConflict::Overwrite);
            });
        }
        return;
    }

    const Records rows = take_document();
    // This test has to follow take_document, which has already moved past the whole group;
    // returning earlier would leave the copy where it was.
    if (options_.laktlennove && is_grouped && ciel_.find(same_key))
        return;
    store(key, [&] {
        remove_replaced(key);
        for (const Record& row : rows) {
            ciel_.append(row);
            ciel_.commit();
        }
    });
}

/// The current row of the copy and those after it that belong to the same document.
Records Merge::take_document() {
    // Order lines are grouped by order, journal rows by document, and others by the group key.
    // Where that key is empty, each call takes a single row.
    const bool is_order = is_named("O_POLOZKY");
    const QString shared = is_order              ? order.name()
                           : is_named("PDENNIK") ? document.name()
                                                 : table_.nkluc;
    const Value first = shared.isEmpty() ? Value() : zdroj_.value(shared);
    Records rows;
    // next() is evaluated first, so the copy always moves. With shared values A, A, B the first
    // call returns two rows and stops on B.
    do {
        rows.push_back(values_to_take());
        // Every line of an order takes the work type of its first line.
        if (is_order && rows.front().has(work_type))
            rows.back().set({work_type.name(), rows.front().value(work_type)});
    } while (zdroj_.next() && !shared.isEmpty() && zdroj_.value(shared) == first);
    return rows;
}

/// The live rows that give way to the incoming document: its own older version, or its order's lines.
Sql Merge::replaced_by(const Value& key) const {
    // With laktlennove on nothing gives way, so no column is added. The columns tested must stay
    // the same as in remove_replaced, or searches would pass over rows that are never removed.
    Sql rows = !Sql();
    if (options_.laktlennove)
        return rows;
    if (has_kind(ciel_, document))
        rows = rows || holds_key(ciel_.structure().field(document.name()), key);
    return is_named("O_POLOZKY") ? rows || holds_key(ciel_.structure().field(order.name()), key)
                                 : rows;
}

void Merge::remove_replaced(const Value& key) {
    if (options_.laktlennove)
        return;
    // For a document, last_change rewrites its number: FA12345678 becomes del2345678, still ten
    // characters, the width of the column.
    const auto remove = [&](const ColumnInfo& column, const Record& last_change) {
        remove_rows(ciel_.database(), table_.alias,
                    holds_key(ciel_.structure().field(column.name()), key), last_change);
    };
    // A deleted row must not keep the number of the incoming document.
    if (has_kind(ciel_, document))
        remove(document, {{document, "del" + key.text().mid(3)}});
    if (is_named("O_POLOZKY"))
        remove(order, {});
}

Record Merge::values_to_take() const {
    std::vector<Cell> cells;
    for (const Field& field : zdroj_.fields()) {
        if (ciel_.has(field.name) && !not_taken_.contains(field.name) &&
            !field.name.startsWith("f_timestam"))
            cells.emplace_back(field.name, zdroj_.value(field.name));
    }
    Record values(std::move(cells));
    // New counter keys follow the largest live one by position: with 500 as the largest, the row
    // at position 0 gets 501 and the one at position 3 gets 504. Rows that are not stored leave
    // gaps.
    if (table_.primkey)
        values.set(counter_key, counter_ + zdroj_.position() + 1);
    return values;
}

bool Merge::kontrolaverzie() {
    if (!has_kind(zdroj_, stamps::caszmeny))
        return true;
    if (options_.lkontrolujblok && has_kind(ciel_, blocked) && ciel_.get(blocked))
        return false;
    // The stamp pairs the time with the user, trimmed so that padding makes no difference. Equal
    // times by two users are therefore not the same version, though neither is later.
    const auto stamp_of = [](const Cursor& row) {
        return std::pair(row.get_or(stamps::caszmeny, {}),
                         alltrim(row.get_or(stamps::uzivatel, {})));
    };
    const auto remote = stamp_of(zdroj_);
    const auto local = stamp_of(ciel_);
    if (remote == local)
        return false;
    // With a local change at 10:00, an incoming one of 11:00 wins on a subordinate installation
    // and is put to the user elsewhere. One of 9:00 wins only on a subordinate, and only if its
    // user is named in cuseradmin.
    const bool is_later = remote.first > local.first;
    if (options_.ntypterminalu == subordinate)
        return is_later || names_whole(options_.cuseradmin, remote.second);
    if (!is_later)
        return false;
    if (asking_)
        return answers_[zdroj_.position()] = e_aktkolizia();
    const auto answered = answers_.find(zdroj_.position());
    return answered != answers_.end() && answered->second;
}

bool Merge::e_aktkolizia() {
    const auto describe = [](const Cursor& row) {
        return date_time_text(row.get_or(stamps::caszmeny, {})) + ' ' +
               row.get_or(stamps::uzivatel, {});
    };
    QStringList differences;
    const Record incoming = values_to_take();
    for (const Cell& cell : incoming.cells()) {
        // Whole values are compared but only 40 characters of each are shown, so two texts that
        // differ further on look alike in the message. The list stops at 12 columns.
        if (const Value own = ciel_.value(cell.name());
            own != cell.value && differences.size() < 12)
            differences << QString("%1: %2 → %3")
                               .arg(cell.name(), own.text().simplified().left(40),
                                    cell.value.text().simplified().left(40));
    }
    // All five values go in through one arg call, so a percent sign with a digit inside the data
    // is not taken for a place to fill.
    const QString text =
        QString(
            "Záznam %1 v tabuľke %2 bol zmenený aj inde.\n\nTu: %3\nInde: %4\n\n%5\n\nChcete prevziať zmenený záznam ?")
            .arg(zdroj_.value(table_.kluc).text(), table_.alias, describe(ciel_), describe(zdroj_),
                 differences.join('\n'));
    return rvmessagebox(context_, {text, "Kolízia údajov", Icon::Question, Buttons::YesNo,
                                   Answer::No}) == Answer::Yes;
}

void Merge::store(const Value& key, const std::function<void()>& change) {
    try {
        Transaction whole_document(ciel_.database());
        change();
        whole_document.commit();
    } catch (const LostConnection&) {
        // Must be caught before Error: a lost connection ends the merge, where the handler below
        // would note it as a refusal of this one document and go on to the next.
        throw;
    } catch (const Error& error) {
        refusals_ << key.text() + ". " + error.text();
    }
}

}  // namespace ravik
