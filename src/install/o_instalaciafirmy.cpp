// The runs on a local company, and what they share with those on a server.

#include "install/o_instalaciafirmy.h"

#include "frame/startapp.h"
#include "install/index.h"
#include "install/predlohy.h"
#include "install/row_copy.h"
#include "install/structures.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "platform/store/locks.h"
#include "schema/creation.h"
#include "schema/table_lists.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <list>

namespace ravik {
namespace {

/// Every module that has archives, which is all but "K", with the prefix of their folders.
const QMap<QChar, QString> archive_prefixes{{'V', "SER"}, {'S', "SKL"}, {'U', "UCT"}, {'H', "HIM"},
                                            {'M', "MZD"}, {'J', "JAZ"}, {'Q', "JED"}};

QString every_module() {
    const QList<QChar> letters = archive_prefixes.keys();
    return QString(letters.constData(), letters.size());
}

void require_archivable(QChar module, const QString& period) {
    static const QRegularExpression four_digits("^[0-9]{4}\\z");
    if (!archive_prefixes.contains(module) || !four_digits.match(period).hasMatch())
        throw BadValue(QString("Modul %1 nemôže mať archív obdobia „%2“.").arg(module).arg(period));
}

/// The rows of a table cannot be carried into its fresh structure.
class DamagedTable : public Error {
public:
    DamagedTable(const Database& company, const QString& table, const Error& cause)
        : Error("Tabuľka " + company.name() + '/' + table +
                " je porušená a nedá sa automaticky opraviť. Volajte servis"),
          cause(cause.text()) {}

    QString cause;
};

bool is_same_structure(const Table& a, const Table& b) {
    const auto shape = [](const Field& field) { return std::pair(field.name, field.type); };
    return std::ranges::equal(a.fields, b.fields, {}, shape, shape) && a.tags == b.tags;
}

/// The key that duplicates are told by: the column that the table's row in `dabacis` names.
Tag duplicate_key(const Catalogue& declared, const Table& fresh) {
    Tag key;
    for (const Record& row : declared.find_table(dabacis::table)->starting_rows) {
        if (same_name(row.get(dabacis::alias), fresh.name))
            key.key = row.get(dabacis::primkey);
    }
    // Only the primary key knows of letter case, of a filter and of further columns.
    const Tag* primary = fresh.primary_key();
    const bool is_primary = primary && (key.key.isEmpty() ||
                                        same_name(parse_key(primary->key).front().column, key.key));
    return is_primary ? *primary : key;
}

void recreate(Database& database, const Table& table) {
    if (database.has_table(table.name))
        database.drop_table(table.name);
    database.create_table(table);
}

/// Fills the fresh table in `target` with the company's rows. Those that it refuses go to `keeper`.
void carry_rows(Database& company, Database& target, const QString& table, const Tag& key,
                Database& keeper) {
    try {
        Transaction whole(target);
        copy_table(company, target, table);
        whole.commit();
    } catch (const DuplicateKey&) {
        if (key.key.isEmpty())
            throw;
        copy_without_duplicates(company, target, table, key, keeper);
    }
}

/// The database in which an upgrade builds its fresh tables, one upgrade at a time. Nothing stays
/// in it, since it would be a second copy of a company's data.
class WorkFolder {
public:
    WorkFolder(Startapp& oapp, bool single_entry)
        : database_(oapp.database_in(
              make_folder(oapp.program_folder() + (single_entry ? "/insttempj" : "/insttempp")))) {}

    Database& database() const { return *database_; }

private:
    std::shared_ptr<Database> database_;
    Transaction never_committed_{*database_};
};

}  // namespace

O_instalaciafirmy::O_instalaciafirmy(Startapp& oapp, Dialogs& dialogs, Progress& progress,
                                     const Catalogue& declared)
    : server(oapp), oapp_(oapp), dialogs_(dialogs), progress_(progress), declared_(declared) {}

bool O_instalaciafirmy::instaluj(const QString& folder, bool lupgrade) {
    lupgrade = lupgrade || folder_exists(folder);
    return prepare_folder(folder) && attempt([&] {
               const auto company = oapp_.database_in(resolve_path(folder));
               Transaction whole(*company);
               if (lupgrade)
                   upgrade(*company);
               else
                   create_tables(*company);
               predlohy(*company, Home::CompanyFolder, declared_);
               whole.commit();
               save_edition(folder);
               return true;
           });
}

bool O_instalaciafirmy::instaluj_archive(const QString& folder) {
    const Message overwrite{
        "Archívny adresár už existuje !!!\r\n"
        "Ak budete pokračovať, všetky informácie v archívnom adresári budú stratené.\r\n\r\n"
        "Skutočne chcete pokračovať vo vykonaní uzávierky ?",
        "Kontrola archívu", Icon::Stop, Buttons::YesNo, Answer::No};
    if (folder_exists(folder) && dialogs_.show(overwrite) != Answer::Yes)
        return false;
    return prepare_folder(folder, true) && attempt([&] {
               Database& company = oapp_.sqlhndl();
               const auto archive = oapp_.database_in(resolve_path(folder));
               if (!oapp_.has_company() || archive.get() == &company)
                   throw BadValue("Adresare nie su nastavene spravne");

               const Transaction unchanging(company);
               Transaction whole(*archive);
               const QString letters = cktoreapl.isEmpty() ? every_module() : cktoreapl;
               presundata(company, *archive, fresh_tables(company, {letters, true}));
               ini_export(oapp_.caktadr, folder);
               whole.commit();
               save_edition(oapp_.caktadr);
               return true;
           });
}

bool O_instalaciafirmy::attempt(const std::function<bool()>& step) {
    try {
        return step();
    } catch (const DamagedTable& damage) {
        text_chyby = damage.cause;
        dialogs_.stop(damage.text(), "Inovácia štruktúr");
    } catch (const Error& error) {
        dialogs_.stop(error.text());
    }
    return false;
}

bool O_instalaciafirmy::prepare_folder(const QString& folder, bool is_archive) {
    try {
        make_folder(folder);
        return true;
    } catch (const FileError& error) {
        text_chyby = error.text();
        // What keeps an archive from being made tells the person what to mend before a closing.
        dialogs_.show({is_archive ? error.text() : "Adresare nie su nastavene spravne",
                       is_archive ? "Kontrola archívu" : QString(),
                       is_archive ? Icon::Stop : Icon::None});
        return false;
    }
}

/// Records which build made the tables. They are declared in the running program itself.
void O_instalaciafirmy::save_edition(const QString& folder) const {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    if (!program.exists())
        return;
    SavedVariables edition;
    edition.values.set("rvtabsize", program.size());
    edition.values.set("rvtabdate", program.lastModified().date());
    write_variables(resolve_path(folder, "rvtabid.mem"), edition);
}

void O_instalaciafirmy::create_tables(Database& company) {
    const Tables tables = company_tables(declared_, lkonstruarc ? cktoreapl : QString());
    const ProgressScope working(progress_, "Tvorba databáz - " + lower(company.name()),
                                std::ssize(tables));
    for (const TableDeclaration& table : tables) {
        create_declared_table(company, table);
        progress_.advance();
    }
    Index(company, progress_).vytvorzoznamindexov(tables);
}

void O_instalaciafirmy::upgrade(Database& company) {
    const bool is_partial = lkonstruarc && !cktoreapl.isEmpty();
    const Tables fresh = fresh_tables(company, {is_partial ? cktoreapl : every_module()});
    std::list<ExclusiveUse> alone;
    for (const TableDeclaration& table : fresh)
        alone.emplace_back(company, table.structure.name);
    if (lkonstru)
        check_structures(company, fresh);
    else
        presundata(company, company, fresh);
}

O_instalaciafirmy::Tables O_instalaciafirmy::fresh_tables(Database& company,
                                                          const Coverage& coverage) {
    Tables fresh = company_tables(declared_, coverage.letters);
    carry_key_widths(company, fresh, widths, coverage);
    add_company_columns(company, fresh);
    for (TableDeclaration& table : fresh) {
        if (company.has_table(table.structure.name))
            take_over_columns(table.structure, company.structure(table.structure.name));
    }
    return fresh;
}

void O_instalaciafirmy::check_structures(Database& company, const Tables& fresh) {
    const ProgressScope working(progress_, "Kontrola štruktúr", std::ssize(fresh));
    for (const TableDeclaration& table : fresh) {
        progress_.advance("Kontrola štruktúr - " + table.structure.name);
        konstrutable(company, {.structure = table.structure});  // A missing table comes empty.
    }
    complete_dabacis(company, declared_);
    Index(company, progress_).vytvorzoznamindexov(fresh);
}

void O_instalaciafirmy::presundata(Database& company, Database& target, const Tables& fresh) {
    const bool in_place = &company == &target;
    std::optional<WorkFolder> work;
    if (in_place)
        work.emplace(oapp_, ljedno || oapp_.settings[druc] == "J");
    Database& stage = work ? work->database() : target;

    const ProgressScope working(progress_, "Prevod údajov", std::ssize(fresh));
    for (const TableDeclaration& declaration : fresh) {
        const Table& table = declaration.structure;
        progress_.advance("Prevod údajov - " + table.name);
        if (!company.has_table(table.name)) {
            recreate(target, table);  // Without its starting rows, which a new company gets.
            continue;
        }
        if (in_place && is_same_structure(company.structure(table.name), table))
            continue;

        recreate(stage, table);
        try {
            carry_rows(company, stage, table.name, duplicate_key(declared_, table), target);
        } catch (const InUse&) {
            throw;
        } catch (const FileError&) {
            throw;  // Neither this nor a table in use is the table's fault.
        } catch (const Error& error) {
            throw DamagedTable(company, table.name, error);
        }
        if (in_place) {
            recreate(company, table);
            copy_table(stage, company, table.name);
        }
    }
    complete_dabacis(target, declared_);
    Index(target, progress_).vytvorzoznamindexov(fresh);
}

void O_instalaciafirmy::ini_export(const QString& company_folder,
                                   const QString& archive_folder) const {
    for (const Record& file : declared_.find_table(datakfg::table)->starting_rows) {
        const QString applications = file.get_or(datakfg::trieda, {});
        const auto path = find_path(company_folder, file.get(datakfg::subor));
        if (path && (applications.isEmpty() || applications.contains(oapp_.ctypapl)))
            copy_file(*path, resolve_path(archive_folder, QFileInfo(*path).fileName()));
    }
}

QString archive_folder(const QString& company_folder, QChar module, const QString& period) {
    require_archivable(module, period);
    return resolve_path(company_folder, "ARCHIV/" + archive_prefixes[module] + period);
}

QString archive_database(const QString& company, QChar module, const QString& period) {
    require_archivable(module, period);
    return company.trimmed() + '_' + module + period.left(2);
}

}  // namespace ravik
