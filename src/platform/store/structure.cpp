// The part of `Database` that reads and changes the structure of tables.

#include "platform/core/text.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/layout.h"
#include "platform/store/locks.h"
#include "platform/store/transaction.h"

#include <QRegularExpression>

namespace ravik {
namespace {

namespace tags {
using namespace types;
// The name columns are bounded text and the key and filter are memos, so a long key or filter
// expression is not cut to 64 characters.
constexpr Column<QString> table_name{"table_name", text(64)};
constexpr Column<QString> tag_name{"tag_name", text(64)};
constexpr Column<QString> tag_key{"tag_key", memo};
// Holds the number of the enumerator, so moving an entry of TagKind would change the meaning of
// rows already stored.
constexpr Column<int> kind{"kind", integer};
constexpr Column<bool> descending{"descending", logical};
constexpr Column<QString> tag_filter{"tag_filter", memo};
constexpr Column<QString> parent_table{"parent_table", text(64)};
constexpr Column<QString> parent_tag{"parent_tag", text(64)};

// This order is also the column list of insert, whose eight values follow it one by one. A new
// column needs a place here, in both parts of insert, and in read.
Fields fields() {
    return {table_name, tag_name, tag_key, kind, descending, tag_filter, parent_table, parent_tag};
}

Tag read(const Record& row) {
    return {row.get(tag_name),   row.get(tag_key),    static_cast<TagKind>(row.get(kind)),
            row.get(descending), row.get(tag_filter), row.get(parent_table),
            row.get(parent_tag)};
}

// The parent's name is lowered because read_layout finds the children of a table by comparing this
// column with a lowered name.
Sql insert(const QString& table, const Tag& tag) {
    return {"INSERT INTO " + quoted(Layout::tag_catalogue) + " (" + quoted(names_of(fields())) +
                ") VALUES (" + marks(8) + ")",
            {table, tag.name, tag.key, static_cast<int>(tag.kind), tag.descending, tag.filter,
             lower(tag.parent_table), tag.parent_tag}};
}
}  // namespace tags

// The form under which tables are cached and looked up in the engine, so " Faktury" and "faktury"
// lead to the same layout.
QString plain(const QString& name) {
    return lower(name.trimmed());
}

/// Short enough that the names made from it fit every engine.
void check_name(const QString& name) {
    // Accepts 1 to 40 letters of any alphabet, digits, underscores or hyphens: "zákazník_2"
    // passes, while an empty name or one with a space, dot or quote does not.
    static const QRegularExpression form(R"(^[\p{L}\d_-]{1,40}$)");
    if (!form.match(name).hasMatch())
        throw BadValue(QString("„%1“ nemôže byť názov tabuľky, stĺpca ani indexu.").arg(name));
}

// Refuses a column before any statement is built from it. A text must be 1 to 4000 wide. A number
// must have fewer decimals than its width, so 10 with 2 decimals passes, 2 with 2 does not, and a
// width of 0 fails as well, since no count of decimals from 0 up is below it.
void check_field(const Field& field) {
    check_name(field.name);
    const auto [kind, width, decimals] = field.type;
    const bool is_sound =
        kind == Kind::Text ? width > 0 && width <= 4000
        : kind == Kind::Number
            ? width <= 38 && decimals >= 0 && decimals < width && decimals <= Decimal::max_decimals
            : true;
    // The record number's own name is refused because create_statement already puts that column
    // first in the table.
    if (!is_sound || field.name.startsWith('_') || plain(field.name) == id_riadok.name())
        throw BadValue(QString("Stĺpec %1 nemôže mať taký názov alebo šírku.").arg(field.name));
}

// The type of the record number is a parameter because the two tables of a pair differ in it: the
// live table takes the dialect's own type, the table of deleted rows a plain BIGINT key.
Sql create_statement(const Dialect& dialect, const QString& table,
                     const QString& record_number_type, const Fields& fields) {
    QStringList columns{id_riadok.sql() + ' ' + record_number_type};
    for (const Field& field : fields)
        columns << dialect.column_definition(field);
    return Sql("CREATE TABLE " + quoted(table) + " (" + columns.join(", ") + ")");
}

// Turns a condition with placeholders into text that stands alone, for use inside CREATE INDEX.
// With the values 1 and 'x', "a = ? AND b = ?" splits into "a = ", " AND b = " and "", each value
// is appended to the piece before its mark, and joining gives "a = 1 AND b = 'x'". Every question
// mark in the text must be a placeholder, with one value for each.
QString with_literals(const Sql& condition, const Dialect& dialect) {
    QStringList pieces = condition.text.split('?');
    for (qsizetype place = 0; const Value& value : condition.values)
        pieces[place++] += dialect.literal(value);
    return pieces.join("");
}

}  // namespace

// Answers from the cache while the engine's stamp is the one stored with the layout, and reads the
// structure again when it differs. Returns null for a table that the engine does not know.
std::shared_ptr<const Layout> Database::find_layout(const QString& table) {
    const QString name = plain(table);
    // Another program may have changed the table, so the engine is asked one short question.
    const Value stamp = query_value(dialect_.structure_stamp(name));
    if (stamp.is_null())
        return nullptr;
    if (const auto known = layouts_.find(name);
        known != layouts_.end() && known->second.first == stamp)
        return known->second.second;
    // The stamp was taken before this reading. If the table changes in between, the new layout is
    // kept under the old stamp and the next call reads it again; the other order could keep an old
    // layout under a new stamp.
    auto fresh = read_layout(name);
    layouts_[name] = {stamp, fresh};
    return fresh;
}

std::shared_ptr<const Layout> Database::layout(const QString& table) {
    if (auto found = find_layout(table))
        return found;
    throw NotFound(QString("Tabuľka %1 neexistuje.").arg(table));
}

// Puts a layout together from the engine's column list and the tag catalogue. The name must
// already be in lower case, as it is compared with stored names as it stands.
std::shared_ptr<const Layout> Database::read_layout(const QString& table) {
    Fields columns;
    for (const Record& row : query(dialect_.list_columns(table)))
        columns.push_back(dialect_.read_column(row));
    if (columns.empty())
        return nullptr;

    std::vector<Tag> own_tags;
    std::vector<Layout::Child> children;
    // A database in which no table has been created through here, nor any tag added, may lack the
    // catalogue, and selecting from it would fail.
    if (engine_has(Layout::tag_catalogue)) {
        // One query fetches both the table's own tags and the tags of others that point to it. A
        // table related to itself has a row that meets both tests below and goes into both lists.
        const Sql about_table = tags::table_name == table || tags::parent_table == table;
        for (const Record& row : query(Sql("SELECT * FROM " + quoted(Layout::tag_catalogue)) +
                                       where(about_table) + " ORDER BY \"id_riadok\"")) {
            if (row.get(tags::table_name) == table)
                own_tags.push_back(tags::read(row));
            if (row.get(tags::parent_table) == table)
                children.push_back({row.get(tags::table_name), tags::read(row)});
        }
    }
    return std::make_shared<Layout>(table, columns, own_tags, children,
                                    engine_has(Layout::deleted_table(table)));
}

bool Database::engine_has(const QString& table) {
    return !query_value(dialect_.find_table(plain(table))).is_null();
}

// Structure changes go through here so that no cached layout outlives them. The flag is set before
// the statement runs, so even after a failure roll_back_level knows that layouts read meanwhile
// may describe a structure that was taken back.
void Database::alter(const Sql& statement) {
    altered_ = true;
    layouts_.clear();
    execute(statement);
}

QStringList Database::table_names() {
    QStringList names;
    for (const Record& row : query(dialect_.list_tables())) {
        // The name made for an empty table name serves as the prefix by which the tables of
        // deleted rows are recognised and left out.
        const QString name = lower(row.value_at(0).as<QString>());
        if (name != Layout::tag_catalogue && !name.startsWith(Layout::deleted_table({})))
            names << name;
    }
    names.sort();
    return names;
}

bool Database::has_table(const QString& table) {
    return engine_has(table);
}

Table Database::structure(const QString& table) {
    return layout(table)->table;
}

// Makes the table, its companion for deleted rows, and the indexes with their catalogue rows, in
// one transaction. The checks come first, so a bad name or column is refused before anything is
// stored.
void Database::create_table(const Table& table) {
    const QString name = plain(table.name);
    check_name(name);
    if (table.fields.empty())
        throw BadValue(QString("Tabuľka %1 nemá žiadny stĺpec.").arg(name));
    std::ranges::for_each(table.fields, check_field);

    // The folded columns come with the table, which saves altering it for each tag.
    Fields columns = table.fields;
    for (Field& column : columns)
        column.name = plain(column.name);
    // Two tags such as "UPPER(nazov)" and "UPPER(nazov)+datum" need the same folded column, so it
    // is added only if the list does not have it yet.
    for (const Tag& tag : table.tags) {
        for (const KeyPart& part : parse_key(tag.key)) {
            if (part.folded && index_of(columns, Layout::folded_column(part.column)) < 0)
                columns.push_back(
                    {Layout::folded_column(part.column), table.field(part.column).type});
        }
    }
    for (const QString& column : table.searched)
        columns.push_back({Layout::plain_column(plain(column)), table.field(column).type});

    Transaction creating(*this);
    alter(create_statement(dialect_, name, dialect_.record_number_type(), columns));
    // A table that was dropped by hand can leave its deleted rows and tags behind. They belong to
    // no table now, and would keep it from being made again.
    if (engine_has(Layout::deleted_table(name)))
        alter(Sql("DROP TABLE " + quoted(Layout::deleted_table(name))));
    // Only the caller's own fields go here, without the folded and plain twins. The key is a plain
    // BIGINT, so the record number has to be supplied with the row.
    alter(create_statement(dialect_, Layout::deleted_table(name), "BIGINT NOT NULL PRIMARY KEY",
                           table.fields));
    ensure_tag_catalogue();
    // Rows left in the catalogue under this name would otherwise show up as tags of the new table,
    // next to those added below.
    erase(Layout::tag_catalogue, tags::table_name == plain(name));
    // The layout is built by hand from the columns just created, which spares reading it back. The
    // twins need no refold and the relations no check_relation, as the table has no rows yet.
    const Layout shape(name, columns, {}, {}, true);
    for (const Tag& tag : table.tags)
        create_index(shape, tag);
    creating.commit();
}

void Database::drop_table(const QString& table) {
    // Declared before the transaction and so destroyed after it: the table stays reserved until
    // the change is committed or taken back.
    const ExclusiveUse alone(*this, table);
    Transaction dropping(*this);
    // Read before the drop, since afterwards the table could not be found. The shared pointer
    // keeps the layout alive when alter empties the cache.
    const auto shape = layout(table);
    alter(Sql("DROP TABLE " + quoted(table)));
    if (shape->keeps_deleted)
        alter(Sql("DROP TABLE " + quoted(Layout::deleted_table(shape->name()))));
    // Tags in the layout prove that the catalogue exists; without them there may be no catalogue
    // to erase from.
    if (!shape->table.tags.empty())
        erase(Layout::tag_catalogue, tags::table_name == shape->name());
    dropping.commit();
}

void Database::add_column(const QString& table, const Field& field) {
    check_field(field);
    Transaction adding(*this);
    const auto shape = layout(table);
    const QString column = " ADD " + dialect_.column_definition(field);
    // Each of the two tables gets it only where it lacks it: the deleted rows' table of an older
    // company can be ahead of its table.
    const auto add_to = [&](const QString& name, const Fields& has) {
        // Where the column is already present the table is passed over, so calling add_column for
        // a column that both tables have changes nothing.
        if (index_of(has, field.name) < 0)
            alter(Sql("ALTER TABLE " + quoted(name) + column));
    };
    add_to(shape->name(), shape->table.fields);
    if (shape->keeps_deleted) {
        const QString deleted = Layout::deleted_table(shape->name());
        // The layout describes the live table only, so the columns of the companion are read from
        // the engine.
        Fields has;
        for (const Record& row : query(dialect_.list_columns(deleted)))
            has.push_back(dialect_.read_column(row));
        add_to(deleted, has);
    }
    adding.commit();
}

void Database::ensure_tag_catalogue() {
    if (!engine_has(Layout::tag_catalogue))
        alter(create_statement(dialect_, Layout::tag_catalogue, dialect_.record_number_type(),
                               tags::fields()));
}

// Creates the index in the engine and records the tag in the catalogue. The caller must have the
// catalogue and the folded columns ready and, for a table with rows, the folded columns filled. It
// opens no transaction, so the caller's must hold the two steps together.
void Database::create_index(const Layout& table, const Tag& tag) {
    check_name(tag.name);
    QStringList terms;
    for (const KeyPart& part : parse_key(tag.key))
        terms << dialect_.order_term(table.operand(part), false,
                                     table.table.field(part.column).type.is_date());
    // A regular index ends with the record number, which gives rows with equal keys a fixed order.
    // A unique one must not have it, because the number would make every key different and no
    // duplicate would be refused.
    if (!tag.refuses_duplicates() && !dialect_.indexes_record_number())
        terms << id_riadok.sql();
    // The five texts are put in by one call of arg, so a percent sign in a filter's literal is not
    // taken for another place to fill.
    alter(
        Sql(QString("CREATE %1INDEX %2 ON %3 (%4)%5")
                .arg(tag.refuses_duplicates() ? "UNIQUE " : "",
                     quoted(Layout::index_name(table.name(), tag.name)), quoted(table.name()),
                     terms.join(", "), with_literals(where(table.tag_condition(tag)), dialect_))));
    execute(tags::insert(table.name(), tag));
}

// Adds a tag, or replaces the one of that name. The drop runs as a savepoint inside this
// transaction, so if the new tag fails, the old one comes back.
void Database::add_tag(const QString& table, const Tag& tag) {
    Transaction adding(*this);
    if (layout(table)->table.find_tag(tag.name))
        drop_tag(table, tag.name);
    // Has to come before index_rows, which ends by writing the tag into the catalogue.
    ensure_tag_catalogue();
    index_rows(table, tag);
    // Checked last; a row without a parent throws, and the transaction then takes back the index
    // and its catalogue row too.
    if (!tag.parent_table.isEmpty())
        check_relation(structure(table), tag);
    adding.commit();
}

// Brings the table to the state that create_index needs: first the missing folded columns, then
// their values, then the index over them.
void Database::index_rows(const QString& table, const Tag& tag) {
    for (const KeyPart& part : parse_key(tag.key)) {
        // Read anew for each part, because alter has emptied the cache. A column folded twice in
        // one key therefore gets a single twin.
        const auto shape = layout(table);
        const int place = shape->require(part.column);
        if (part.folded && std::ranges::count(shape->folded, place) == 0) {
            const Field twin{Layout::folded_column(part.column), shape->table.fields[place].type};
            alter(Sql("ALTER TABLE " + quoted(table) + " ADD " + dialect_.column_definition(twin)));
        }
    }
    // Must precede the index, so that a unique one is built over the real capitals and not over
    // the initial value of a new column.
    refold(table);
    create_index(*layout(table), tag);
}

// Throws if the child has a row with a non-empty key that no parent row matches. The parts of both
// keys are paired by position, and at throws when the child's key has more parts than the
// parent's.
void Database::check_relation(const Table& child, const Tag& tag) {
    const auto parent = layout(tag.parent_table);
    if (!parent->table.find_tag(tag.parent_tag))
        throw NotFound(QString("Tabuľka %1 nemá index %2.").arg(parent->name(), tag.parent_tag));
    const auto parent_key = parent->order_key(tag.parent_tag);

    Sql is_empty;
    Sql joined;
    for (std::size_t place = 0; const KeyPart& part : parse_key(tag.key)) {
        const KeyPart& other = parent_key.at(place++);
        // Inside the subquery a bare column name would be sought in the parent first, so the
        // child's columns carry the prefix.
        const QString own = "c." + quoted(part.column);
        // The parts are joined by AND, so only a key that is empty in every part is excused. With
        // the key "rok+cislo", an empty rok with cislo 5 still needs a parent.
        is_empty = is_empty &&
                   compare(own, Comparison::Equal, child.field(part.column).type.empty_value());
        joined = joined &&
                 Sql(parent->operand(other) + " = " + (other.folded ? "UPPER(" + own + ")" : own));
    }
    const Sql has_parent =
        Sql("EXISTS (SELECT 1 FROM " + quoted(parent->name()) + " p") + where(joined) + ")";
    // A single row is enough to prove the relation broken, so no more than one is asked for.
    if (!query(Sql("SELECT 1 FROM " + quoted(child.name) + " c") + where(!is_empty && !has_parent),
               1)
             .empty())
        throw BrokenReference(QString("Tabuľka %1 má záznamy bez záznamu v tabuľke %2.")
                                  .arg(child.name, parent->name()));
}

void Database::drop_tag(const QString& table, const QString& tag) {
    const ExclusiveUse alone(*this, table);
    Transaction dropping(*this);
    const auto shape = layout(table);
    // Points into shape, which stays alive although alter empties the cache. From here on the
    // stored spelling of the tag's name is used instead of the caller's.
    const Tag* found = shape->table.find_tag(tag);
    if (!found)
        throw NotFound(QString("Tabuľka %1 nemá index %2.").arg(table, tag));
    alter(dialect_.drop_index(shape->name(), Layout::index_name(shape->name(), found->name)));
    erase(Layout::tag_catalogue,
          tags::table_name == shape->name() && tags::tag_name == found->name);
    dropping.commit();
}

// Looks for the index by name only, so calling it again costs one query, and an existing index is
// kept even if the terms given now are different. No tag is recorded for it.
void Database::ensure_index(const QString& table, const QString& name, const QStringList& terms) {
    const QString index = Layout::index_name(plain(table), plain(name));
    if (!query_value(dialect_.find_index(index)).is_null())
        return;
    Transaction indexing(*this);
    for (const Sql& statement : dialect_.index_expressions(table, index, terms))
        alter(statement);
    indexing.commit();
}

// Brings the hidden twins in line with their columns, for rows stored before the twin existed. A
// twin that already matches is not written, so a second run changes no rows.
void Database::refold(const QString& table) {
    const auto shape = layout(table);
    for (const int place : shape->folded) {
        const QString& column = shape->table.fields[place].name;
        write(shape->name(),
              Sql(QString("UPDATE %1 SET %2 = UPPER(%3) WHERE %2 <> UPPER(%3)")
                      .arg(quoted(table), quoted(Layout::folded_column(column)), quoted(column))));
    }
    for (const int place : shape->plain) {
        const QString& column = shape->table.fields[place].name;
        const QString twin = quoted(Layout::plain_column(column));
        const QString folded = plain_upper_sql(quoted(column));
        write(shape->name(), Sql(QString("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL OR %2 <> %3")
                                     .arg(quoted(table), twin, folded)));
    }
}

// Gives each column a plain twin unless it has one. The layout is read again for every column, so
// one that is listed twice is passed over the second time.
void Database::make_searchable(const QString& table, const QStringList& columns) {
    Transaction adding(*this);
    bool added = false;
    for (const QString& column : columns) {
        const auto shape = layout(table);
        if (std::ranges::count(shape->plain, shape->require(column)) > 0)
            continue;
        const Field twin{Layout::plain_column(shape->table.field(column).name),
                         shape->table.field(column).type};
        alter(Sql("ALTER TABLE " + quoted(table) + " ADD " + dialect_.column_definition(twin)));
        added = true;
    }
    // One refold after the loop fills all the new twins, and is saved when nothing was added.
    if (added)
        refold(table);
    adding.commit();
}

// Removes the kept deleted rows for good; the live rows are not touched.
void Database::pack(const QString& table) {
    const ExclusiveUse alone(*this, table);
    const auto shape = layout(table);
    if (shape->keeps_deleted)
        write(shape->name(), Sql("DELETE FROM " + quoted(Layout::deleted_table(shape->name()))));
}

// The transaction joins both deletions, so if erasing the live rows fails, the deleted rows that
// pack removed come back too.
void Database::clear(const QString& table) {
    const ExclusiveUse alone(*this, table);
    Transaction clearing(*this);
    pack(table);
    erase(table);
    clearing.commit();
}

}  // namespace ravik
