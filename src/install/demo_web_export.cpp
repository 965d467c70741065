/*
 * Prepares the demo company's web export by changing four settings for its current folder, two
 * naming the output files and two set to "1". It then inserts a transfer row of type "_www" into
 * the program database, with `demo_name` as its folder.
 */
#include "frame/startapp.h"
#include "install/demo.h"
#include "install/settings_editing.h"
#include "schema/unattended.h"

namespace ravik {

void add_demo_web_export(Startapp& oapp) {
    const auto is = [](const SettingInfo& setting, const char* value) {
        return std::pair<QString, QString>(setting.name, value);
    };
    change_settings(oapp, settings_file(v_wwwzak_file),
                    {is(v_wwszak, "stav_zakaziek.txt"), is(v_wwspol, "polozky_zakaziek.txt"),
                     is(v_wwlpol, "1"), is(v_wwspos, "1")},
                    oapp.current_folder());
    oapp.program_database().insert(e_autkom::table, {{e_autkom::typprenosu, "_www"},
                                                     {e_autkom::firma, "Servis Javorina"},
                                                     {e_autkom::adresar, demo_name}});
}

}  // namespace ravik
