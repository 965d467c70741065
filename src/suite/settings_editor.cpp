// One editor for every declared settings file: a field for each declared setting, under its
// caption, of the editor that its type needs.

#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "install/settings_editing.h"
#include "suite/editing_form.h"
#include "suite/suite_windows.h"

#include <QCheckBox>
#include <QGridLayout>

namespace ravik {
namespace {

// Serves only settings without choices that are neither memo nor text, since `editor_of` deals
// with those before it calls this.
FieldType type_of(const SettingInfo& setting) {
    switch (setting.kind) {
    case Kind::Logical: return {Kind::Logical};
    case Kind::Integer: return types::number(9);
    case Kind::Number: return types::number(18, 4);
    case Kind::Date: return {Kind::Date};
    default: return types::text(0);
    }
}

/// A text of letter codes, such as "NPS", as a box for each letter under its meaning. Letters that
/// the declaration does not know stay in the value, after the known ones.
class LetterSet : public QWidget, public Editor {
public:
    // The boxes keep the order of the declaration, and `value` writes the letters in that same
    // order. With two to a row, the fourth box (place 3) lands in row 1, column 1, counted from 0.
    explicit LetterSet(std::span<const SettingChoice> choices) : Editor(this) {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        constexpr int per_row = 2;
        for (const SettingChoice& choice : choices) {
            auto* box = new QCheckBox(translated(choice.meaning) + "  (" + choice.code + ')');
            box->setObjectName(QString("pismeno_") + choice.code);
            const int place = static_cast<int>(boxes_.size());
            grid->addWidget(box, place / per_row, place % per_row);
            boxes_.emplace_back(QString(choice.code), box);
            // `clicked` comes from the user and not from `setChecked`, so filling the boxes in
            // `display` does not count as an edit.
            connect(box, &QCheckBox::clicked, this, [this] {
                edited();
                finish();
            });
        }
    }

    Value value() const override {
        QString letters;
        for (const auto& [code, box] : boxes_)
            if (box->isChecked())
                letters += code;
        return letters + unknown_;
    }

private:
    // Splits a value into ticked boxes and a rest. With the codes N, P and S, the text "SXN" ticks
    // N and S and leaves "X", and `value` then gives "NSX": the same letters, in the declared
    // order.
    void display(const Value& value) override {
        QString rest = value.text().trimmed();
        for (const auto& [code, box] : boxes_) {
            box->setChecked(rest.contains(code, Qt::CaseInsensitive));
            // Removes every occurrence in either case, so a doubled or lower-case letter comes
            // back once, as its code is declared.
            rest.remove(code, Qt::CaseInsensitive);
        }
        unknown_ = rest;
    }
    void display_editable(bool editable) override {
        for (const auto& [code, box] : boxes_)
            box->setEnabled(editable);
    }

    std::vector<std::pair<QString, QCheckBox*>> boxes_;
    // What `display` found no box for. `value` appends it, so that an edit does not lose it.
    QString unknown_;
};

/// One code of a short list, each under its meaning.
Choices choices_of(const SettingInfo& setting) {
    Choices choices;
    for (const SettingChoice& choice : setting.choices)
        choices.push_back({QString(choice.code) + " – " + translated(choice.meaning), choice.code});
    return choices;
}

// Choices are tested before the kind, so a text setting with choices gets boxes or a list and not
// a free field. Only the free text field heeds `secret`.
Editor* editor_of(const SettingInfo& setting, const Clock& clock) {
    if (!setting.choices.empty() && setting.letter_set)
        return new LetterSet(setting.choices);
    if (!setting.choices.empty())
        return new Cbocombobox(choices_of(setting));
    if (setting.kind == Kind::Memo || setting.kind == Kind::Text)
        return new Txttextbox(0, setting.secret ? InputRule::Password : InputRule::Any);
    return make_editor(type_of(setting), clock);
}

// The home is checked before a folder is picked. Reading and saving both use the folder returned
// here, so the values go back to where they came from.
QString folder_of(const Startapp& oapp, const SettingsDeclaration& file) {
    require_home(oapp, file.home, "Súbor " + file.file_name());
    return file.home == Home::Program ? oapp.program_folder() : oapp.caktadr;
}

}  // namespace

void edit_settings(const Context& caller, const QString& name) {
    // Comes before the file is looked up or read, so a refused user causes no access to the
    // settings.
    require_administrator(caller);
    const SettingsDeclaration& file = settings_file(name);
    Startapp& oapp = caller.oapp;
    const QString folder = folder_of(oapp, file);
    // A working copy that the fields read and change by reference. It is declared before the form,
    // so it outlives it, and nothing reaches the file until the save callback writes it.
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
        // A setting declared with an empty caption is labelled by its name.
        const QString caption = *setting->caption ? setting->caption : setting->name;
        // The callbacks hold a pointer to the declared setting and a reference to `values`, so
        // both must stay in place while the form lives. The extra width goes only to memos without
        // choices, as those with choices get boxes or a list.
        group->row({f.bind(
            setting->name, editor_of(*setting, caller.clock),
            [&values, setting] { return values.value_of(*setting); },
            [&values, setting](const Value& value) { values.set(setting->name, value); },
            {.label = caption,
             .width = setting->kind == Kind::Memo && setting->choices.empty() ? 30 : 0,
             .tooltip = setting->name})});
    }
    // Tests the declaration and not the rows made, so a file that declares nothing but arrays
    // shows an empty card without this text.
    if (file.settings.empty())
        form.add(make_label(translated("Tento súbor nemá žiadne nastavenia.")));
    form.add(scrolling(group), 1);
    // If writing throws, neither the message nor the `true` is reached, so success is reported
    // only after the file was written.
    form.add_save("Uložiť", [&] {
        oapp.write_settings(file, values, folder);
        rvmessagebox(own, {"Nastavenia sú uložené. Platia od ďalšieho prihlásenia.", file.caption,
                           Icon::Information});
        return true;
    });
    form.add_cancel("Zrušiť");
    form.resize(720, 640);
    // The key is the same for every settings file, so they share one remembered position.
    form.remember_position(own, "nastavenia");
    form.run();
}

}  // namespace ravik
