#include "hlavna/frm_dialog.h"
#include "install/settings_editing.h"
#include "schema/serviini.h"
#include "suite/suite_forms.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

using testing::ElementsAre;

class Editors : public LocalCompanyTest {
protected:
    Editors() {
        register_suite(registry);
        oapp.cpristup = 9;
    }

    static void type_into(QWidget& window, const QString& id, const QString& keys) {
        auto& form = dynamic_cast<Frm_dialog&>(window);
        form.fields()[id].widget->setFocus();
        type_keys(keys);
    }

    FormRegistry registry;
};

TEST_F(Editors, ASettingsFileIsEditedUnderItsCaptionsAndAChangeIsNotDroppedUnasked) {
    ModalUser user;
    user.then([&](QWidget& window) {
        screenshot(window, "settings");
        type_into(window, v_termin.name, "{Ctrl+A}30{Tab}");
        type_keys("{Esc}");
        EXPECT_THAT(dialogs.take(),
                    ElementsAre("Skutočne chcete opustiť formulár bez uloženia zmien ?"));
        EXPECT_TRUE(window.isVisible());
        click(window, "Uložiť");
    });
    registry.open(forms::nastavenia, context, {"SERVIINI"});
    EXPECT_EQ(oapp.read_settings(settings_file("serviini"))[v_termin], 30);
}

TEST_F(Editors, OnlyAnAdministratorOpensThem) {
    oapp.cpristup = 5;
    for (const auto& [name, argument] :
         std::initializer_list<std::pair<const char*, QString>>{{forms::nastavenia, "serviini"},
                                                                {forms::ciselnik, "v_activity"},
                                                                {forms::uzivatelia, {}},
                                                                {forms::firmy, {}},
                                                                {forms::cislovanie, {}}}) {
        try {
            registry.open(name, context, {argument});
            ADD_FAILURE() << name;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), "Túto prácu môže robiť iba správca.") << name;
        }
    }
}

TEST_F(Editors, OnlyADeclaredCodeTableIsEdited) {
    try {
        registry.open(forms::ciselnik, context, {"zakazka"});
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.text(), "zakazka nie je číselník.");
    }
}

}  // namespace
}  // namespace ravik
