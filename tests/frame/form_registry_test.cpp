/*
 * Checks that a registered form is found and opened whatever the case of its name, with blanks
 * around it ignored, and that its arguments reach the registered function.
 */
#include "frame/form_registry.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using FormRegistryTest = LocalCompanyTest;

TEST_F(FormRegistryTest, FindsAFormByItsNameInAnyCaseAndRefusesAnUnknownOne) {
    FormRegistry forms;
    forms.add("V_OprUkon", [](const Context&, const Values& arguments) {
        return Value(arguments.at(0).as<QString>() + " hotová");
    });
    EXPECT_TRUE(forms.has(" v_oprukon"));
    EXPECT_EQ(forms.open("V_OPRUKON", oapp.context(), {"000123"}), Value("000123 hotová"));
    // Names are kept in lower case.
    EXPECT_THAT(forms.names(), ElementsAre("v_oprukon"));

    EXPECT_FALSE(forms.has("e_kasa"));
    // An unknown name is an error that repeats the name.
    EXPECT_EQ(error_of([&] { forms.open("e_kasa", oapp.context()); }),
              "Formulár e_kasa nie je dostupný.");
}

}  // namespace
}  // namespace ravik
