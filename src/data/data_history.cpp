// The part of `Data` that keeps the history of changes.

#include "data/aliases.h"
#include "data/data.h"
#include "frame/error_handling.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/records.h"

namespace ravik {
namespace {

/// Nothing for the kinds of column that a history leaves out.
std::optional<QString> history_text(const Value& value, Kind kind, bool century) {
    switch (kind) {
    case Kind::Text: return alltrim(value.as<QString>());
    case Kind::Number:
    case Kind::Integer: return value.as<Decimal>().text(0);
    case Kind::Logical: return value.as<bool>() ? "Áno" : "Nie";
    case Kind::Date: return date_text(value.as<QDate>(), century);
    case Kind::DateTime: return date_time_text(value.as<DateTime>(), century);
    case Kind::Memo:
    case Kind::Blob: break;
    }
    return std::nullopt;
}

}  // namespace

// The target database decides two things here. On a server the row gets the server's time and
// trimmed texts, otherwise the program's clock and the texts as they came.
void insert_history_row(const Context& context, Database& database, const HistoryEntry& entry) {
    using namespace history;
    const bool on_server = database.is_server();
    Record row{{datum, on_server ? database.server_time() : context.clock.now()},
               {username, context.oapp.cusername},
               {kluc, entry.kluc}};
    const Table table = database.structure(entry.table);
    for (const auto& [column, text] :
         {std::pair{zmeny, entry.zmeny}, {popis, entry.popis}, {dovody, entry.dovody}}) {
        // History tables may lack some of the three text columns. A text whose column is missing
        // is dropped without an error.
        if (holds(table, column))
            row.set(column, on_server ? alltrim(text) : text);
    }
    database.insert(entry.table, row);
}

// Compares each field's current value with its old value, so it must run before the save makes the
// two equal. The result is empty when no reportable field changed.
QString Data::zistihistzmeny(const QString& malias) const {
    const Cursor& rows = cursor(malias);
    // A run without an application type is unattended, and its date form has four-digit years.
    const bool century = context_[e_centur] || context_.oapp.ctypapl.isEmpty();
    QString lines;
    for (const Field& field : rows.fields()) {
        const ColumnInfo column(field.name);
        // The two stamp columns are left out, so a save that changed nothing else yields no text.
        if (rows.value(column) == rows.old_value(column) || field.name == stamps::caszmeny.name() ||
            field.name == stamps::uzivatel.name())
            continue;
        const auto before = history_text(rows.old_value(column), field.type.kind, century);
        const auto after = history_text(rows.value(column), field.type.kind, century);
        // One line per field, with the first letter of its name raised: nazov going from Old to
        // New gives "Nazov,Old,New".
        if (before && after)
            lines += upper(field.name.left(1)) + field.name.mid(1) + ',' + *before + ',' + *after +
                     "\r\n";
    }
    return lines;
}

/// The history row for the save of the current row, taken while its old values are still known.
HistoryEntry Data::note_history(const Cursor& rows) {
    // The host's settings overwrite this object's own and stay in the members, where history_entry
    // and a later zapishistzmeny read them.
    if (host_ && host_->lcihistoria) {
        cdbfhistory = host_->cdbfhistory;
        cklhodnota = rows.alias() + '.' + host_->ckluchistory;
        lhistorypolozky = host_->lhistorypolozky;
        if (!rows.has(host_->ckluchistory))
            return {};  // A table of the set that the form's key does not reach.
    }
    if (cdbfhistory.isEmpty())
        return {};
    if (is_adding() && lzapishistvytv)
        cpopiszmeny = "Vytvorenie záznamu";
    else
        ctextzmeny = lhistorypolozky ? zistihistzmeny(rows.alias()) : QString();
    // With neither changes nor a description the entry stays blank, and its empty table name makes
    // write_history return at once.
    return ctextzmeny.isEmpty() && cpopiszmeny.isEmpty() ? HistoryEntry() : history_entry();
}

HistoryEntry Data::history_entry() const {
    // The key is an expression such as alias.column, evaluated against the workspace, so the
    // cursor must still stand on the row being saved.
    const Value key = Expression(cklhodnota).evaluate(context_.workspace.scope());
    return {cdbfhistory, key.text(), ctextzmeny, cpopiszmeny, cdovodyzmeny};
}

void Data::zapishistzmeny() {
    if (!cdbfhistory.isEmpty())
        write_history(history_entry());
}

void Data::write_history(const HistoryEntry& entry) const {
    if (entry.table.isEmpty())
        return;
    try {
        // When the program's main database is a server, a StoreError is logged and the caller
        // carries on. Otherwise it is thrown on, and the caller has to deal with it.
        insert_history_row(context_, database_of(context_, entry.table), entry);
    } catch (const StoreError& error) {
        if (!context_.database().is_server())
            throw;
        log_error(context_.oapp, error.text());
    }
}

}  // namespace ravik
