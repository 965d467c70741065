/*
 * Runs the login and the start of a module, keeps this login's row in the shared register and
 * leaves messages for other logins. `login` shows the dialog, sets up the company and calls
 * `start_application`. `prihlasuser` creates `logins_`; `update_login` and the methods built on it
 * write through that object and do nothing while it is empty, and `odhlasuser` gives it up.
 * `live_logins` and `fa_checklock` look at the rows that others hold.
 */
#include "frame/error_handling.h"
#include "frame/login_register.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "frame/vat_rates.h"
#include "platform/os/files.h"
#include "platform/os/system.h"
#include "schema/creation.h"
#include "schema/frame_tables.h"

// The register of logins is a convenience: when it fails, that is logged and the work goes on.

namespace ravik {
namespace {

// The table must be in the catalogue, as the result of the lookup is dereferenced unchecked.
Database& with_table(Database& database, const QString& table) {
    create_declared_table(database, *catalogue().find_table(table));
    return database;
}

// Without an own login the record number is 0, which stands for no row to leave out. A register
// not yet created counts as empty.
Records others_logged_in(Database& program, const LoginRegister* own) {
    return program.has_table(userlog::table) ? rows_held_by_others(program, own ? own->record() : 0)
                                             : Records();
}

}  // namespace

bool Startapp::login() {
    if (!shell_->e_login(*this))
        return false;
    if (caktappl == "RAVIK")
        return true;
    deklar();
    setfirma();
    // Without a user name the company is set up but the module is not started, and the login still
    // counts as done.
    if (!cusername.isEmpty())
        start_application();
    return true;
}

void Startapp::start_application() {
    if (!table_exists(context(), paktable::table))
        with_table(folder_database(), paktable::table);
    // A start program that fails is reported to the user, and the start goes on.
    guarded(context(), [&] { dopredstart(); });
    aktivujhelp();  // The module's help file, as its start program left `chelpfile`.
    shell_->show_toolbar();
    if (!cwinmachinename.isEmpty())
        quietly(*this, [&] { make_folder(resolve_path(profile_folder(), cwinmachinename)); });
    scrrightclick();
    quietly(*this, [&] { e_dphset(context()); });
    // Copied after `e_dphset` has run, so that the `u_` settings begin with the rates it left.
    settings.set(u_dph1, settings[dph1]);
    settings.set(u_dph2, settings[dph2]);
    shell_->show_main_window(settings[e_prnofs] ? "_SCREEN_" + ctypapl : QString());
    domenu();
}

void Startapp::prihlasuser() {
    using namespace userlog;
    // The old row is given up first, so that one object never holds two logins. An `idlogin`
    // already present is kept, so a repeated login goes on under the same identifier.
    odhlasuser();
    if (idlogin.isEmpty())
        idlogin = new_identifier();
    const Record login{{username, cuserloginname},  {apl, ctypapl},
                       {machine, cwinmachinename},  {winver, std::min(system_major_version(), 9)},
                       {firma, caktfirma},          {datcas, clock.now()},
                       {userlog::idlogin, idlogin}, {lockfa, false}};
    quietly(*this, [&] {
        // If this throws, `logins_` stays empty and later updates are skipped.
        logins_ = std::make_unique<LoginRegister>(with_table(program_database(), table), login);
    });
}

void Startapp::update_login(const Record& values) {
    if (logins_)
        quietly(*this, [&] { logins_->update(values); });
}

void Startapp::restamp_login() {
    update_login({{userlog::username, cuserloginname}, {userlog::datcas, clock.now()}});
}

void Startapp::odhlasuser() {
    // Moving the pointer out empties `logins_` before `log_out` can fail, so a failed logout
    // leaves no half-closed login behind.
    if (const auto login = std::move(logins_))
        quietly(*this, [&] { login->log_out(); });
}

Records Startapp::live_logins() {
    Records live = others_logged_in(program_database(), logins_.get());
    // The own row was left out above and is added from the object that holds it.
    if (logins_)
        live.push_back(logins_->row());
    return live;
}

void Startapp::fa_lock() {
    update_login({{userlog::lockfa, true}});
}

void Startapp::fa_unlock() {
    update_login({{userlog::lockfa, false}});
}

bool Startapp::fa_checklock() {
    Records others;
    // When the register cannot be read, `others` stays empty and the answer is false, so trouble
    // with the register does not stop the work.
    quietly(*this, [&] { others = others_logged_in(program_database(), logins_.get()); });
    if (std::ranges::none_of(others, [](auto& row) { return row.get_or(userlog::lockfa, false); }))
        return false;
    rvmessagebox(
        *this,
        {"Vystavenie dokladov momentálne nie je možné, prebieha fakturácia na inom počítači...",
         "Kontrola fakturácie", Icon::Stop});
    return true;
}

void Startapp::sendmessage(MessageStatus status, const QString& receiver, const QString& text) {
    using namespace e_usermsg;
    const Record message{{e_usermsg::idlogin, receiver},
                         {idmessage, new_identifier()},
                         {nstatus, static_cast<int>(status)},
                         {uzivatel, cuzivatel},
                         {timesend, clock.now()},
                         {csprava, text}};
    Cursor messages{with_table(program_database(), table), table};
    // Deleted rows are shown because they are reused for new messages; a row is appended only when
    // none can be taken.
    messages.show_deleted(true);
    for (Cursor& row : messages) {
        // Locking reads the row again, and another sender may have taken it meanwhile.
        if (row.is_deleted() && row.lock() && row.is_deleted()) {
            row.recall();
            row.set(message);
            return row.commit();
        }
        // Gives back a lock that was won on a row no longer deleted.
        messages.unlock_all();
    }
    messages.append(message);
    messages.commit();
}

}  // namespace ravik
