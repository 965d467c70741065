// One editor for every declared settings file: a field for each declared setting, under its
// caption, of the editor that its type needs.

#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/look.h"
#include "install/settings_editing.h"
#include "suite/suite_windows.h"

namespace ravik {
namespace {

constexpr int settings_in_one_group = 14;

FieldType type_of(const SettingInfo& setting) {
    switch (setting.kind) {
    case Kind::Logical: return {Kind::Logical};
    case Kind::Integer: return types::number(9);
    case Kind::Number: return types::number(18, 4);
    case Kind::Date: return {Kind::Date};
    default: return types::text(0);
    }
}

Editor* editor_of(const SettingInfo& setting, const Clock& clock) {
    if (setting.kind == Kind::Memo || setting.kind == Kind::Text)
        return new Txttextbox(0, setting.secret ? InputRule::Password : InputRule::Any);
    return make_editor(type_of(setting), clock);
}

QString folder_of(const Startapp& oapp, const SettingsDeclaration& file) {
    require_home(oapp, file.home, "Súbor " + file.file_name());
    return file.home == Home::Program ? oapp.program_folder() : oapp.caktadr;
}

}  // namespace

void edit_settings(const Context& caller, const QString& name) {
    require_administrator(caller);
    const SettingsDeclaration& file = settings_file(name);
    Startapp& oapp = caller.oapp;
    const QString folder = folder_of(oapp, file);
    Settings values = oapp.read_settings(file, folder);

    const DataWorkspace own(caller);
    Frm_dialog form(own, file.caption.isEmpty() ? file.file_name() : file.caption);
    form.setObjectName("nastavenia");
    Binder& f = form.fields();
    std::vector<QWidget*> groups;
    Group* group = nullptr;
    int in_group = 0;
    for (const SettingInfo* setting : file.settings) {
        if (!group || in_group == settings_in_one_group) {
            groups.push_back(group = new Group);
            in_group = 0;
        }
        const QString caption = *setting->caption ? setting->caption : setting->name;
        group->row({f.bind(
            setting->name, editor_of(*setting, caller.clock),
            [&values, setting] { return values.value_of(*setting); },
            [&values, setting](const Value& value) { values.set(setting->name, value); },
            {.label = caption,
             .width = setting->kind == Kind::Memo ? 30 : 0,
             .tooltip = setting->name})});
        ++in_group;
    }
    if (groups.empty())
        form.add(make_label(translated("Tento súbor nemá žiadne nastavenia.")));
    else
        form.add(scrolling(groups.size() > 1 ? stacked(groups) : groups.front()), 1);
    form.add_ok("Uložiť", [&] {
        oapp.write_settings(file, values, folder);
        rvmessagebox(own, {"Nastavenia sú uložené. Platia od ďalšieho prihlásenia.", file.caption,
                           Icon::Information});
        return true;
    });
    form.add_cancel("Zrušiť");
    form.resize(720, 640);
    form.remember_position(own, "nastavenia");
    form.run();
}

}  // namespace ravik
