// The makers of the family's drivers, and their plugging in for the register's device types.

#include "skl_fm/drivers.h"

#include "ekasa/register_operations.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "schema/environment.h"

namespace ravik {
namespace {

// The port is made while `inputs` is still whole, since its name comes from the context inside;
// only then are the inputs moved into the driver.
template <class Driver>
std::unique_ptr<FiskZariadenie> make(FiskInputs inputs, KeyReader keys) {
    auto port = make_system_port(inputs.context[e_comporty]);
    return std::make_unique<Driver>(std::move(inputs), std::move(port), std::move(keys));
}

}  // namespace

std::unique_ptr<FiskZariadenie> make_fmvaros2000(FiskInputs inputs, KeyReader keys) {
    return make<Fmvaros2000>(std::move(inputs), std::move(keys));
}

std::unique_ptr<FiskZariadenie> make_fmvaros3000(FiskInputs inputs, KeyReader keys) {
    return make<Fmvaros3000>(std::move(inputs), std::move(keys));
}

std::unique_ptr<FiskZariadenie> make_ft4000(FiskInputs inputs, KeyReader keys) {
    return make<Ft4000>(std::move(inputs), std::move(keys));
}

// A plugged-in maker is called with the inputs alone, so each one carries its own copy of `keys`.
// The copy is passed on anew at every call, which lets one maker serve any number of drivers.
void plug_in_fiscal_modules(KeyReader keys) {
    const auto reading = [keys](auto make) {
        return [keys, make](FiskInputs inputs) { return make(std::move(inputs), keys); };
    };
    plug_in_driver("FM2000", reading(make_fmvaros2000), fmvaros2000_operations);
    plug_in_driver("FM3000", reading(make_fmvaros3000), fmvaros3000_operations);
    // The device type differs from the driver's name here: "VAR4000" is served by `Ft4000`.
    plug_in_driver("VAR4000", reading(make_ft4000), ft4000_operations);
}

}  // namespace ravik
