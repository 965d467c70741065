#include "controls/rules/sources.h"

#include "frame/opendbf.h"
#include "platform/core/text.h"
#include "schema/environment.h"

namespace ravik {

Cursor* find_source(const Context& context, const QString& name) {
    const bool is_there =
        context.workspace.is_open(name) || (!name.isEmpty() && table_exists(context, name));
    return is_there ? &open_source(context, name) : nullptr;
}

Cursor& open_source(const Context& context, const QString& name) {
    // Opening it again would lift the host's restriction and change its buffering.
    Cursor* open = context.workspace.find(name);
    return open ? *open : opendbf(context, name);
}

std::optional<QString> in_language(const Context& context, const Row& row,
                                   const ColumnInfo& column) {
    const QString language = lower(context[e_jazyk].trimmed());
    const QString text = alltrim(row.get_or(Column<QString>{column.name() + '_' + language}, {}));
    return language == u"sk" || text.isEmpty() ? std::nullopt : std::optional(text);
}

bool is_offered(const Context& context, const QString& podmienka) {
    try {
        return Expression(podmienka).holds(context.workspace.scope());
    } catch (const ExpressionError&) {
        return false;  // It may name a setting of a module that this installation lacks.
    }
}

std::pair<QDate, QDate> working_period(const Context& context) {
    return {context[zac_ob], context[kon_ob]};
}

KeptRow::~KeptRow() {
    try {
        if (record_ == 0 || !cursor_.go_to(record_))
            cursor_.first();
    } catch (const Error&) {
        // The cursor's next use meets the same failure, where it can be reported.
    }
}

}  // namespace ravik
