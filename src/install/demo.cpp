/*
 * Sets up the demo company in an empty installation and fills it. The company must be registered
 * before it can be opened, and open before its details and orders are written, as these go to the
 * current folder and to `sqlhndl`.
 */
#include "install/demo.h"

#include "frame/startapp.h"
#include "install/administration.h"
#include "install/settings_editing.h"

namespace ravik {
namespace {

void describe_firm(Startapp& oapp) {
    const auto is = [](const SettingInfo& setting, const char* value) {
        return std::pair<QString, QString>(setting.name, value);
    };
    change_settings(oapp, settings_file("firmaini"),
                    {is(f_nazov, "Servis Javorina, s.r.o."),
                     is(f_dopna, "Opravy elektroniky a spotrebičov"),
                     is(f_ulica, "Remeselnícka 12"), is(f_psc, "010 01"), is(f_sidlo, "Žilina"),
                     is(f_ico, "99100099"), is(f_dic, "2099100099"), is(f_drc, "SK2099100099")},
                    oapp.current_folder());
}

}  // namespace

bool add_demo(Startapp& oapp, int orders) {
    Registers registers(oapp);
    // One company or one user is enough to refuse, and this is asked before anything is written.
    if (!registers.nacitajzoznam().empty() || !registers.nacitajuser().empty())
        throw BadValue(
            "Ukážka patrí len do novej inštalácie, v ktorej ešte nie je firma ani používateľ.");
    if (!add_company(oapp, {{firmy::adresar, demo_name},
                            {firmy::firma, "Servis Javorina"},
                            {firmy::uzivatelia, demo_name}}))
        return false;

    oapp.open_company(facts_of(registered_company(oapp, demo_name)));
    describe_firm(oapp);
    add_demo_web_export(oapp);
    fill_demo_company(oapp.sqlhndl(), oapp.clock.today(), orders, oapp.progress);
    // The user comes last, so that the login exists only once the tables are filled.
    add_user(oapp,
             {{uzivatel::username, demo_name},
              {uzivatel::meno, "Dana Evinová"},
              {uzivatel::cuserinic, "DE"}},
             true);
    return true;
}

}  // namespace ravik
