#include "frame/startapp.h"

#include "frame/error_handling.h"
#include "frame/getsystem.h"
#include "frame/login_register.h"
#include "frame/self_update.h"
#include "frame/tmrapl.h"
#include "frame/translations.h"
#include "platform/core/text.h"
#include "platform/core/version.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"
#include "platform/os/system.h"
#include "platform/store/odbc.h"

namespace ravik {
namespace {

constexpr const char* search_folders[] = {"",         "FORMS/", "PROGRAMY/", "KNIZNICE/",
                                          "OBRAZKY/", "MENUS/", "ZOSTAVY/",  "DBRVTABINI/"};
constexpr int local_help_pages = 2;  ///< Of `e_updhlp`.

/// "5.0.11" is shown as "5.0.1.1".
QString four_part_version(const QString& file_version) {
    return file_version.left(5) + '.' + file_version.mid(5).leftJustified(1, u'0');
}

void declare_run_time_variables(Startapp& oapp) {
    Settings& settings = oapp.settings;
    for (const SettingInfo* variable : run_time_variables())
        settings.set(variable->name, variable->default_value());
    settings.set(e_cesta, oapp.program_folder());
    settings.set(cdabaini, alltrim(oapp.caktappl.left(5)) + "INI");

    const QDate today = oapp.clock.today();
    settings.set(e_rok, today.year());
    for (const auto* start : {&zac_ob, &zac_ob2})
        settings.set(*start, QDate(today.year(), 1, 1));
    for (const auto* end : {&kon_ob, &kon_ob2})
        settings.set(*end, today);
}

/// The desktop's browser is the help viewer, so web help needs only an address.
void find_help(Startapp& oapp) {
    oapp.chelpdir = oapp.settings[e_updhlp] == local_help_pages
                        ? "file://" + resolve_path(oapp.program_folder(), "HTMHELP") + '/'
                        : oapp.settings[e_helpurl];
    oapp.lwebhelp = !oapp.chelpdir.isEmpty();
}

}  // namespace

Startapp::Startapp(const QString& program_folder, const QString& program_name, Clock& clock,
                   Dialogs& dialogs, Progress& progress)
    : clock(clock), dialogs(dialogs), progress(progress),
      program_folder_(resolve_path(QDir(program_folder).absolutePath())),
      translations_(std::make_unique<Translations>()) {
    // A damaged key stops every program before it reads a secret: a new key would hide that the
    // old one is lost. A missing one is made when the first secret is sealed; one that this
    // account may not read leaves its secrets unreadable, and says so where they are read.
    try {
        if (file_exists(key_path()))
            key_ = SecretKey::open(key_path());
    } catch (const FileError&) {
    }
    caktappl = upper(program_name);
    ccaption = "RAVIK";
    caktver_cis = four_part_version(version());
    caktver_dat = QFileInfo(executable_path()).lastModified().date();
    declare_run_time_variables(*this);
    learn_machine();
    deklarpublic("ravikini");
    load_machine_settings();
    sql_client = is_blank(settings[e_sqldriver])
                     ? Getsystem::getnativeclient(installed_odbc_drivers())
                     : settings[e_sqldriver];
    quietly(*this, [&] { apply_waiting_update(program_folder_); });
    if (is_blank(settings[e_expdrive]))
        settings.set(e_expdrive, settings[e_mech]);
    find_help(*this);
}

Startapp::~Startapp() {
    leave_company();
}

void Startapp::learn_machine() {
    cwinusername = Getsystem::getusername();
    cwinmachinename = Getsystem::getcomputername();
    cwindefaultprinter = Getsystem::getdefaultprinter();
    cwintempadr = Getsystem::getwintempdir();
    cdirhwprofil = resolve_path(program_folder_, "hwprofily/" + cwinmachinename);
}

void Startapp::load_machine_settings() {
    QStringList files;
    for (const QString& folder : {Getsystem::getwinsysdir(), cdirhwprofil})
        files << folder + "/e_expdrive.mem" << folder + "/e_eprinters.mem";
    files << program_folder_ + "/e_updwar.mem";
    for (const QString& file : files) {
        quietly(*this, [&] {
            const Settings saved = read_variables_if_any(file).values;
            for (const QString& name : saved.names())
                settings.set(name, *saved.find(name));
        });
    }
}

QString Startapp::current_folder() const {
    return caktadr.isEmpty() ? program_folder_ : caktadr;
}

QString Startapp::profile_folder() const {
    return path_inside(program_folder_, "PROFILY/" + alltrim(cusername));
}

std::optional<QString> Startapp::find_on_path(const QString& file) const {
    for (const QString& base : {current_folder(), program_folder_})
        for (const char* folder : search_folders)
            if (const auto found = find_path(base, folder + file); found && file_exists(*found))
                return found;
    return {};
}

Startapp::Formats Startapp::setup() const {
    const bool comma = alltrim(settings[e_desbod]) != "B" && !lsql;
    return {.century = settings[e_centur], .decimal_point = comma ? u',' : u'.'};
}

const Context& Startapp::context() {
    if (!workspace_)
        workspace_.emplace(*this);
    return *workspace_;
}

}  // namespace ravik
