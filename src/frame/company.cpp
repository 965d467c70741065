#include "frame/error_handling.h"
#include "frame/ini_text.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/payment_texts.h"
#include "frame/startapp.h"
#include "frame/vat_rates.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/frame_tables.h"

namespace ravik {
namespace {

// Of `s_otvu`.
constexpr int plain_register_mode = 1;
constexpr int separate_cash_window_mode = 5;

template <class Open>
std::shared_ptr<Database> shared(std::weak_ptr<Database>& known, Open open) {
    auto database = known.lock();
    if (!database)
        known = database = open();
    return database;
}

std::optional<QString> find_company_folder(const Startapp& oapp, const CompanyFacts& company) {
    return is_safe_name(company.caktfirma) ? find_path(oapp.program_folder(), company.caktfirma)
                                           : std::nullopt;
}

/// Takes the driver that the installation's settings name now: a server company, with its driver,
/// may have been added since this program started.
void reread_driver(Startapp& oapp) {
    const SettingsDeclaration& installation = *catalogue().find_settings_file("ravikini");
    quietly(oapp, [&] {
        const auto path = find_path(oapp.program_folder(), installation.file_name());
        for (const IniLine& line : path ? parse_ini(read_shop_text(*path)) : std::vector<IniLine>())
            if (same_name(line.name, QString(e_sqldriver.name)) && line.value.is(Value::Type::Text))
                oapp.settings.set(e_sqldriver, line.value.as<QString>());
    });
}

/// The row of `u_uctobd` for a year, or else for a day.
std::optional<Record> accounting_period(const Context& context, std::optional<int> year,
                                        QDate day) {
    using namespace u_uctobd;
    if (!table_exists(context, table))
        return {};
    for (const Record& period : database_of(context, table).select(table))
        if (year ? Decimal::leading(period.get(rok)) == *year
                 : period.get(zac_uo) <= day && day <= period.get(kon_uo))
            return period;
    return {};
}

}  // namespace

Database& Startapp::program_database() {
    if (!program_database_)
        program_database_ = database_in(program_folder_);
    return *program_database_;
}

Database& Startapp::sqlhndl() {
    return has_company() ? *company_database_ : program_database();
}

Database& Startapp::folder_database() {
    if (!has_company())
        return program_database();
    if (!folder_database_)
        folder_database_ = database_in(caktadr);
    return *folder_database_;
}

Database& Startapp::database_of(Home home) {
    if (home == Home::Program)
        return program_database();
    return home == Home::Company ? sqlhndl() : folder_database();
}

std::shared_ptr<Database> Startapp::database_in(const QString& folder) {
    const QString path = resolve_path(folder);
    return shared(databases_[QFileInfo(path).canonicalFilePath()],
                  [&] { return Database::open_local(path); });
}

ServerLogin Startapp::server_login(const CompanyFacts& company, const QString& database) const {
    return {.driver = is_blank(settings[e_sqldriver]) ? sql_client : settings[e_sqldriver],
            .server = alltrim(company.sqlserver),
            .user = alltrim(company.sqluser),
            .password = company.sqlpassword,
            .trusted = company.sqlwinaut,
            .database = database};
}

std::shared_ptr<Database> Startapp::server_database(const CompanyFacts& company,
                                                    const QString& database) {
    const ServerLogin login = server_login(company, database);
    const QStringList identity{login.server, login.user, login.password, lower(database)};
    return shared(databases_[identity.join(u'\n')], [&] {
        return Database::connect(login, find_company_folder(*this, company).value_or(""));
    });
}

std::shared_ptr<Database> Startapp::create_tmpsqlhandle(const QString& database) {
    try {
        return server_database(*this, database);
    } catch (const StoreError& error) {
        rvmessagebox(*this, {error.text(), "Pripojenie k serveru", Icon::Stop});
        return nullptr;
    }
}

void Startapp::select_company(const CompanyFacts& chosen) {
    CompanyFacts company = chosen;  // It may be this object's own, which are about to be cleared.
    company.caktfirma = alltrim(company.caktfirma);
    leave_company();

    const auto folder = find_company_folder(*this, company);
    if (!folder || !(company.lsql || Database::exists_in(*folder)))
        throw FileError(QString("Údaje firmy %1 sa nenašli.").arg(company.caktfirma));
    if (company.lsql)
        reread_driver(*this);
    company_database_ =
        company.lsql ? server_database(company, company.caktfirma) : database_in(*folder);
    CompanyFacts::operator=(company);
    caktadr = *folder;
    sqldatabaza = lsql ? caktfirma : QString();
}

void Startapp::open_company(const CompanyFacts& company) {
    select_company(company);
    for (const SettingsDeclaration& file : catalogue().settings_files)
        if (!file.is_saved_variables() && file.name != "ravikini")
            deklarpublic(file.name);
    setfirma(CompanyStart::WithoutLogin);
    e_dphset(context());
}

void Startapp::leave_company() {
    workspace_.reset();
    odhlasuser();
    company_database_.reset();
    folder_database_.reset();
    CompanyFacts::operator=({});
    caktadr.clear();
    sqldatabaza.clear();
    larchiv = false;
}

void Startapp::zavrifirmu() {
    if (caktappl.startsWith("MZDY"))
        shell_->run_program("m_shutdown");
    shell_->clear_menus();
    leave_company();
}

void Startapp::setfirma(CompanyStart start) {
    deklarpublic("firmaini");
    settings.set(f_typpr, "V");
    settings.set(ljedn, settings[druc] == "J");
    settings.set(lpodv, !settings[ljedn]);
    if (start == CompanyStart::WithLogin)
        prihlasuser();
    if (start == CompanyStart::SettingsOnly)
        return;
    if (is_blank(settings[f_iban1]) && !is_blank(settings[f_ucet1]))
        settings.set(f_iban1, e_convucettoiban(settings[f_ucet1], settings[f_kod1]));
    read_key_widths();
}

void Startapp::read_key_widths() {
    KeyWidths::operator=({});
    if (!lsql && (ctypapl == "K" || ctypapl == "L"))
        return;
    const struct {
        int& width;
        const char* table;
        const char* column;
        bool is_wanted = true;
    } keys[] = {
        {npmsklcis, "druh_skl", "skl_cislo"},
        {npmkluc, "skl_poh", "kluc"},
        {npmstrd, "stredis", "stredisko", lsql || settings[strd]},
        {npmpartner, "partner", "partner"},
        {npmfa, "doklady", "faktura"},
        {npmucet, "osnova", "ucet", lsql || !settings[ljedn]},
    };
    for (const auto& key : keys) {
        quietly(*this, [&] {
            if (!key.is_wanted || !sqlhndl().has_table(key.table))
                return;
            const Table structure = sqlhndl().structure(key.table);
            if (const Field* field = structure.find_field(key.column))
                key.width = field->type.width;
        });
    }
}

void Startapp::uobd_zackon(std::optional<int> year) {
    const QDate today = clock.today();
    ducto_zac = QDate(year.value_or(today.year()), 1, 1);
    ducto_kon = QDate(ducto_zac.year(), 12, 31);
    const bool has_periods = settings[druc] != "J" && caktappl != "RAVIK";
    if (const auto period =
            has_periods ? accounting_period(context(), year, today) : std::nullopt) {
        ducto_zac = period->get(u_uctobd::zac_uo);
        ducto_kon = period->get(u_uctobd::kon_uo);
    }
    settings.set(zac_ob, ducto_zac);
    settings.set(kon_ob, has_periods ? std::max(today, ducto_zac) : today);
    settings.set(e_rok, year.value_or(ducto_kon.year()));
}

void Startapp::deklarkasy() {
    if (!table_exists(context(), s_kasy::table))
        return;
    Database& database = ravik::database_of(context(), s_kasy::table);
    if (database.count(s_kasy::table) == 0)
        return;
    if (is_blank(settings[r_kasa]))
        return settings.set(r_typfm, "NO");
    const auto row =
        database.select_first(s_kasy::table, s_kasy::kasa.equals_trimmed(settings[r_kasa]));
    if (!row)
        return;
    for (const auto& [setting, column] : register_settings())
        if (row->has(*column) && !(setting == &s_hfstr && row->empty(*column)))
            settings.set(setting->name, row->value(*column));
    if (settings[s_otvu] == plain_register_mode && settings[s_fullsc])
        settings.set(s_otvu, separate_cash_window_mode);
    settings.set(s_fullsc, false);
}

}  // namespace ravik
