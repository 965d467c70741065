/*
 * Answers the names in an expression about one cursor row and hands on what belongs elsewhere. The
 * cursor's own alias is looked up among its columns, while another alias, or a bare name it has no
 * column for, goes to the workspace's scope. A tried row, where given, stands in for the current
 * one.
 */
#include "platform/store/row_scope.h"

#include "platform/core/text.h"
#include "platform/store/layout.h"
#include "platform/store/workspace.h"

namespace ravik {

std::optional<Value> Cursor::RowScope::value(const QString& alias, const QString& name) const {
    if (!is_own(alias))
        return outer().value(alias, name);
    if (name == id_riadok.name())
        return row_state(alias)->record;
    const int place = cursor_.layout_->place_of(ColumnInfo(name).key());
    // An own alias without such a column ends the search, so nothing outside can answer for it.
    if (place < 0)
        return alias.isEmpty() ? outer().value(alias, name) : std::nullopt;

    const Value value = tried_ ? tried_->values[place] : cursor_.value_at(place);
    const FieldType type = cursor_.fields()[place].type;
    return type.kind == Kind::Text ? pad_right(value.as<QString>(), type.width) : value;
}

std::optional<Scope::RowState> Cursor::RowScope::row_state(const QString& alias) const {
    if (!is_own(alias))
        return outer().row_state(alias);
    return tried_ ? RowState{tried_->record, tried_->deleted, false}
                  : RowState{cursor_.record(), cursor_.is_deleted(), cursor_.at_end()};
}

const Scope& Cursor::RowScope::outer() const {
    static const Scope nothing;
    return cursor_.workspace_ ? cursor_.workspace_->scope() : nothing;
}

}  // namespace ravik
