/*
 * Holds open cursors by alias and makes them visible to expressions. Opening, creating and
 * selecting into an alias all end in adopt, which stores the cursor and ties it to the workspace.
 * Aliases are trimmed and lowered when they are looked up or closed. Work cursors live in scratch
 * databases, while SELECTs over aliases go through AliasQuery.
 */
#include "platform/store/workspace.h"

#include "platform/core/text.h"
#include "platform/store/alias_query.h"

namespace ravik {
namespace {

QString plain(const QString& alias) {
    return lower(alias.trimmed());
}

}  // namespace

// An open alias is answered by its cursor alone, even when the cursor has no such name; only other
// aliases go on to the names given at construction.
class Workspace::AliasScope final : public InnerScope {
public:
    AliasScope(const Workspace& workspace, const Scope& names)
        : InnerScope(names), workspace_(workspace) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override {
        const Cursor* cursor = workspace_.find(alias);
        return cursor ? cursor->scope().value(alias, name) : InnerScope::value(alias, name);
    }
    std::optional<RowState> row_state(const QString& alias) const override {
        const Cursor* cursor = workspace_.find(alias);
        return cursor ? cursor->scope().row_state(alias) : InnerScope::row_state(alias);
    }

private:
    const Workspace& workspace_;
};

Workspace::Workspace(Database& database, const Scope& names)
    : database_(database.shared_from_this()), scope_(std::make_unique<AliasScope>(*this, names)) {}

// Members are destroyed in reverse order, so the cursors go before the scope and the workspace's
// hold on its database.
Workspace::~Workspace() = default;

Cursor& Workspace::open(const QString& table, const CursorOptions& options) {
    return open(*database_, table, options);
}

Cursor& Workspace::open(Database& database, const QString& table, const CursorOptions& options) {
    const auto kept =
        database.shared_from_this();  // The alias being replaced may be its last user.
    const QString name = table;       // And may own this text.
    const QString alias = plain(options.alias.isEmpty() ? table : options.alias);
    close(alias);
    return adopt(std::make_unique<Cursor>(
        database, name, CursorOptions{alias, options.buffering, options.exclusive}));
}

// A cursor already stored under the alias is destroyed here, which ends the references to it.
Cursor& Workspace::adopt(std::unique_ptr<Cursor> cursor) {
    cursor->workspace_ = this;
    const QString alias = cursor->alias();
    return *(cursors_[alias] = std::move(cursor));
}

Cursor& Workspace::create(const Table& structure) {
    // Each has a database of its own, which goes with the last cursor on it.
    const auto scratch = Database::open_scratch();
    scratch->create_table(structure);
    return adopt(std::make_unique<Cursor>(*scratch, structure.name,
                                          CursorOptions{.buffering = Buffering::None}));
}

void Workspace::close(const QString& alias) {
    cursors_.erase(plain(alias));
}

void Workspace::close_all() {
    cursors_.clear();
}

Cursor* Workspace::find(const QString& alias) const {
    const auto found = cursors_.find(plain(alias));
    return found == cursors_.end() ? nullptr : found->second.get();
}

Cursor& Workspace::operator[](const QString& alias) const {
    if (Cursor* cursor = find(alias))
        return *cursor;
    throw NotFound(QString("Tabuľka %1 nie je otvorená.").arg(alias));
}

// The map keeps its keys sorted, so the names come in that order and not in the order of opening.
QStringList Workspace::aliases() const {
    QStringList names;
    for (const auto& [alias, cursor] : cursors_)
        names << alias;
    return names;
}

Records Workspace::select(const Sql& query) {
    Records rows;
    AliasQuery(*this, query).each_row([&](const Fields& fields, Values values) {
        std::vector<Cell> cells;
        // Names and values are paired by position. The values are moved out, as a row is not
        // needed again after its call.
        for (auto field = fields.begin(); Value & value : values)
            cells.emplace_back(field++->name, std::move(value));
        rows.emplace_back(std::move(cells));
    });
    return rows;
}

Cursor& Workspace::select_into(const QString& alias, const Sql& query) {
    const auto scratch = Database::open_scratch();
    // The result is stored before adopt replaces the alias, so the query may read the very cursor
    // whose place it takes. If it fails, that cursor stays open.
    AliasQuery(*this, query).store_in(*scratch, alias);
    return adopt(
        std::make_unique<Cursor>(*scratch, alias, CursorOptions{.buffering = Buffering::None}));
}

}  // namespace ravik
