#pragma once

// Every table and every setting is declared once, in this folder. A subject's header names its
// columns and settings, each with a line of English; its source file has one `declare_` function
// that hands them to the catalogue, and is listed in catalogue.cpp.

#include "platform/core/settings.h"
#include "platform/store/column.h"
#include "platform/store/record.h"
#include "platform/store/table.h"

#include <span>

namespace ravik {

/// Where a table lives.
enum class Home {
    Company,        ///< In the company's database: its folder, or the server.
    CompanyFolder,  ///< In the company's folder even on a server company; never business data.
    Program,        ///< In the program folder, for all companies.
};

/// The modules of the suite that own tables, by their letters.
enum class Module : char {
    Shared = ' ',  ///< Every module needs the table.
    Service = 'V',
    Stock = 'S',
    Accounting = 'U',
};

struct TableDeclaration {
    Table structure;
    QString caption;  ///< Slovak, for people.
    Home home = Home::Company;
    Module module = Module::Service;
    bool is_code_table = false;  ///< Administrators fill it in the code-table editor.
    QString default_order;       ///< `orderby` in `master_proc`.
    Record dabacis;              ///< Its row in `dabacis`, beyond what follows from the above.
    Record datazal;              ///< Its row in `datazal`, likewise.
    Records starting_rows;       ///< What a new table holds.
    QStringList secret_columns;  ///< Stored enciphered, shown masked.
};

/// A definition table with its INI file, or a file of saved variables.
struct SettingsDeclaration {
    QString name;                     ///< "serviini", or with its extension "v_wwwzak.mem".
    QString caption;                  ///< Slovak, for people.
    Home home = Home::CompanyFolder;  ///< Where the editor and `ravik set` write it by default.
    std::vector<const SettingInfo*> settings;

    bool is_saved_variables() const { return name.endsWith(".mem"); }
    QString file_name() const {
        return is_saved_variables() ? name : name == "firmaini" ? "FIRMA.INI" : name + ".ini";
    }
    const SettingInfo* find(const QString& setting) const;
};

struct Catalogue {
    std::vector<TableDeclaration> tables;
    std::vector<SettingsDeclaration> settings_files;

    /// Adds to a file that is declared already.
    void add_settings(const QString& file, const std::vector<const SettingInfo*>& settings);

    const TableDeclaration* find_table(const QString& name) const;
    const SettingsDeclaration* find_settings_file(const QString& name) const;
};

/// Everything that this build declares.
const Catalogue& catalogue();

/// `fields` followed by `more`, for a table whose further columns are declared as a list.
Fields with_columns(Fields fields, std::span<const ColumnInfo> more);

}  // namespace ravik
