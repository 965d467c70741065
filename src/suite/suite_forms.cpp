/*
 * Ties form names to the functions that open their windows, and lists the declared code tables and
 * settings files for choosing from. Each opener registered here takes its arguments by position,
 * trims them and calls one window function with the caller's context. The lists are pairs of a
 * caption to show and a declared name, sorted by the caption.
 */
#include "suite/suite_forms.h"

#include "frame/startapp.h"
#include "install/login_check.h"
#include "schema/catalogue.h"
#include "suite/suite_windows.h"

#include <QCollator>

namespace ravik {
namespace {

/// Sorted as Slovak is.
std::vector<std::pair<QString, QString>>& sorted(std::vector<std::pair<QString, QString>>& list) {
    // Comparing plain strings goes by character code and would put "Č" after "Z"; the collator
    // puts it after "C". Only the captions are compared, so entries with equal captions may come
    // in either order.
    QCollator slovak(QLocale(QLocale::Slovak, QLocale::Slovakia));
    std::ranges::sort(
        list, [&](const auto& a, const auto& b) { return slovak.compare(a.first, b.first) < 0; });
    return list;
}

/// An opener with no answer.
FormRegistry::Opener plain(std::function<void(const Context&, const Values&)> open) {
    // The function is moved into the lambda, so the opener owns it after this call has returned.
    // The empty `Value` fills the answer that an opener has to give.
    return [open = std::move(open)](const Context& context, const Values& arguments) {
        open(context, arguments);
        return Value();
    };
}

}  // namespace

// Passes any level that is not below `administrator_level`, and throws otherwise, so a caller can
// put it first and need not test a result.
void require_administrator(const Context& context) {
    if (context.oapp.cpristup < administrator_level)
        throw Error("Túto prácu môže robiť iba správca.");
}

std::vector<std::pair<QString, QString>> code_tables() {
    std::vector<std::pair<QString, QString>> tables;
    // Tables whose home is the program are left out, as are those of modules other than the
    // service and shared ones. A table without a caption is listed under its structure's name.
    for (const TableDeclaration& table : catalogue().tables)
        if (table.is_code_table && table.home != Home::Program &&
            (table.module == Module::Service || table.module == Module::Shared))
            tables.emplace_back(table.caption.isEmpty() ? table.structure.name : table.caption,
                                table.structure.name);
    return sorted(tables);
}

std::vector<std::pair<QString, QString>> settings_files() {
    std::vector<std::pair<QString, QString>> files;
    // Without a caption the file's name on disk is shown, while the second part stays the declared
    // name.
    for (const SettingsDeclaration& file : catalogue().settings_files)
        files.emplace_back(file.caption.isEmpty() ? file.file_name() : file.caption, file.name);
    return sorted(files);
}

void register_suite(FormRegistry& registry) {
    registry.add(forms::e_message, plain([](const Context& context, const Values& arguments) {
                     show_message(context, argument_text(arguments, 0).trimmed(),
                                  argument_text(arguments, 1).trimmed(),
                                  argument_text(arguments, 2).trimmed());
                 }));
    registry.add(forms::e_aktlog,
                 plain([](const Context& context, const Values&) { show_live_logins(context); }));
    registry.add(forms::e_sms,
                 plain([](const Context& context, const Values&) { send_sms(context); }));
    registry.add(forms::ciselnik, plain([](const Context& context, const Values& arguments) {
                     edit_code_table(context, argument_text(arguments, 0).trimmed());
                 }));
    // No user level is checked here: `edit_settings` does that itself, so calling it directly is
    // refused just the same.
    registry.add(forms::nastavenia, plain([](const Context& context, const Values& arguments) {
                     edit_settings(context, argument_text(arguments, 0).trimmed());
                 }));
    registry.add(forms::uzivatelia,
                 plain([](const Context& context, const Values&) { edit_users(context); }));
    registry.add(forms::firmy,
                 plain([](const Context& context, const Values&) { edit_companies(context); }));
    registry.add(forms::cislovanie,
                 plain([](const Context& context, const Values&) { edit_numbering(context); }));
    // The same editor as `forms::nastavenia`, with the form's own name serving as the name of the
    // settings file.
    registry.add(forms::ravikini, plain([](const Context& context, const Values&) {
                     edit_settings(context, forms::ravikini);
                 }));
}

}  // namespace ravik
