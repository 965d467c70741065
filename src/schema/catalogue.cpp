/*
 * Builds the catalogue of tables and settings once and answers lookups by name. The first call of
 * `catalogue()` runs `declare_all`, which passes one `Catalogue` through the subjects' `declare_`
 * functions in a fixed order. Subjects that extend an earlier settings file do it through
 * `add_settings`, which throws when that file is not there yet. After that the catalogue is
 * constant, and the find methods share one linear search.
 */
#include "schema/catalogue.h"

#include "platform/core/text.h"
#include "schema/document_types.h"
#include "schema/records.h"
#include "schema/table_lists.h"

namespace ravik {

// A new subject needs both a declaration here and a call in `declare_all`; with the declaration
// alone it builds, but its tables and settings stay out of the catalogue.
void declare_environment(Catalogue& all);
void declare_frame_tables(Catalogue& all);
void declare_cash_registers(Catalogue& all);
void declare_cash_movements(Catalogue& all);
void declare_zakazka(Catalogue& all);
void declare_order_lines(Catalogue& all);
void declare_order_sides(Catalogue& all);
void declare_service_registers(Catalogue& all);
void declare_guarantors(Catalogue& all);
void declare_service_staff(Catalogue& all);
void declare_service_lists(Catalogue& all);
void declare_iris_codes(Catalogue& all);
void declare_partner(Catalogue& all);
void declare_stock(Catalogue& all);
void declare_books(Catalogue& all);
void declare_financial_statements(Catalogue& all);
void declare_serviini(Catalogue& all);
void declare_channels(Catalogue& all);
void declare_browsing(Catalogue& all);
void declare_backups(Catalogue& all);
void declare_dos_edition(Catalogue& all);
void declare_unattended(Catalogue& all);
void declare_web_exchange(Catalogue& all);
void declare_eshop(Catalogue& all);
void declare_versions(Catalogue& all);
void declare_reports(Catalogue& all);
void declare_tax_forms(Catalogue& all);
void declare_charts(Catalogue& all);

namespace {

// Returns the first match, or null when there is none. The pointer leads into the vector itself,
// so it holds only until that vector grows.
template <class Item, class Name>
const Item* find_named(const std::vector<Item>& items, const QString& name, Name name_of) {
    const auto found = std::ranges::find_if(
        items, [&](const Item& item) { return same_name(name_of(item), name); });
    return found == items.end() ? nullptr : &*found;
}

// Every function appends to the same object, so a later one sees what the earlier ones declared.
// Moving a call can break a subject that builds on another.
Catalogue declare_all() {
    Catalogue all;
    declare_environment(all);
    declare_frame_tables(all);
    declare_cash_registers(all);
    declare_cash_movements(all);
    declare_zakazka(all);
    declare_order_lines(all);
    declare_order_sides(all);
    declare_service_registers(all);
    declare_guarantors(all);
    declare_service_staff(all);
    declare_service_lists(all);
    declare_iris_codes(all);
    declare_partner(all);
    declare_stock(all);
    declare_books(all);
    declare_financial_statements(all);
    declare_serviini(all);
    declare_browsing(all);
    declare_channels(all);  // After the environment, to which it adds.
    declare_backups(all);
    declare_dos_edition(all);
    declare_unattended(all);
    declare_web_exchange(all);
    declare_eshop(all);
    declare_versions(all);
    declare_reports(all);  // After serviini, to which it adds.
    declare_tax_forms(all);
    declare_charts(all);
    declare_document_types(all);
    declare_records(all);
    declare_table_lists(all);  // Last: it lists all the others.
    return all;
}

}  // namespace

const SettingInfo* SettingsDeclaration::find(const QString& setting) const {
    // The items are pointers themselves, so the search yields a pointer to a pointer, which is
    // checked for null before it is followed.
    const auto found = find_named(settings, setting, [](auto* s) { return QString(s->name); });
    return found ? *found : nullptr;
}

void Catalogue::add_settings(const QString& file, const std::vector<const SettingInfo*>& settings) {
    // Compares with `==` rather than `same_name`, so callers should spell the file just as it was
    // declared.
    const auto declared = std::ranges::find(settings_files, file, &SettingsDeclaration::name);
    // An order mistake stops the build of the catalogue here. Adding to `retaxini` before
    // `declare_cash_registers` has run, for instance, throws instead of losing the settings.
    if (declared == settings_files.end())
        throw std::logic_error("Settings are added to a file that is not declared yet.");
    // Nothing checks for duplicates; if a name occurs twice, `find` returns the earlier setting.
    std::ranges::copy(settings, std::back_inserter(declared->settings));
}

const TableDeclaration* Catalogue::find_table(const QString& name) const {
    return find_named(tables, name, [](auto& table) { return table.structure.name; });
}

const SettingsDeclaration* Catalogue::find_settings_file(const QString& name) const {
    return find_named(settings_files, name, [](auto& file) { return file.name; });
}

const Catalogue& catalogue() {
    // Initialised on the first call, even with several threads calling. A `declare_` function must
    // work on the `all` it is given: calling `catalogue()` from there would re-enter this
    // initialisation, which is undefined. If a declaration throws, the next call starts again from
    // an empty catalogue.
    static const Catalogue all = declare_all();
    return all;
}

// Works on its own copy of `fields`, so a list passed as an lvalue stays as it was; an empty
// `more` returns the fields unchanged.
Fields with_columns(Fields fields, std::span<const ColumnInfo> more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

}  // namespace ravik
