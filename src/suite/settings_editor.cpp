// One editor for every declared settings file: a field for each declared setting, under its
// caption, of the editor that its type needs.

#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "install/settings_editing.h"
#include "suite/editing_form.h"
#include "suite/suite_windows.h"

namespace ravik {
namespace {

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
    EditingForm form(own, file.caption.isEmpty() ? file.file_name() : file.caption);
    form.setObjectName("nastavenia");
    Binder& f = form.fields();
    // One card, so that all the labels line up.
    auto* group = new Group;
    for (const SettingInfo* setting : file.settings) {
        if (setting->is_array() || is_element(setting->name))
            continue;  // Arrays are edited element by element with `ravik set`.
        const QString caption = *setting->caption ? setting->caption : setting->name;
        group->row({f.bind(
            setting->name, editor_of(*setting, caller.clock),
            [&values, setting] { return values.value_of(*setting); },
            [&values, setting](const Value& value) { values.set(setting->name, value); },
            {.label = caption,
             .width = setting->kind == Kind::Memo ? 30 : 0,
             .tooltip = setting->name})});
    }
    if (file.settings.empty())
        form.add(make_label(translated("Tento súbor nemá žiadne nastavenia.")));
    form.add(scrolling(group), 1);
    form.add_save("Uložiť", [&] {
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
