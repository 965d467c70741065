/*
 * Turns the device type code of a register's row into a driver object, a device kind and a list of
 * operations, and supplies default answers for the driver base class. The lookups share one table
 * of known codes: a function named in the table wins, then one registered through
 * `plug_in_driver`, then a fallback. A registration therefore has to come before the first lookup
 * that relies on it. The operations defined here that a driver does not override show a message
 * and answer false.
 */
#include "ekasa/fisk_zariadenie.h"

#include "ekasa/eefox.h"
#include "ekasa/euro.h"
#include "ekasa/fiskalpro.h"
#include "ekasa/llarik.h"
#include "ekasa/register_operations.h"
#include "frame/opendbf.h"
#include "schema/cash_registers.h"

namespace ravik {
namespace {

using Maker = std::unique_ptr<FiskZariadenie> (*)(FiskInputs);

// A null `make` or `operations` is not an error: it sends the lookup on to the plugged-in drivers
// and then to the fallback.
struct DeviceType {
    const char* typfm;
    DeviceKind kind;
    Maker make = nullptr;
    RegisterOperations (*operations)() = nullptr;  ///< By default the common ones and closures.
};

/// Refuses everything: the device's driver is not part of this program.
class Unavailable : public FiskZariadenie {
public:
    using FiskZariadenie::FiskZariadenie;

    bool test_pripojenia(bool) override { return refuse(); }
    bool tlacfis(bool) override { return refuse(); }
    bool uhrada_fa(const QString&, const Decimal&, const QString&) override { return refuse(); }
    bool vklad(const Decimal&, const QString&) override { return refuse(); }
    bool vyber(const Decimal&, const QString&) override { return refuse(); }
    bool x_duzaver() override { return refuse(); }
    bool z_duzaver() override { return refuse(); }
    bool kopia_doklad() override { return refuse(); }
    bool otvor_zasuvku(const QString&) override { return refuse(); }
    bool getstate(Ekasa&) override { return refuse(); }
    bool stav_zasuvky(DrawerFigures&) override { return refuse(); }
    bool x_datastate() override { return refuse(); }
    bool tlacnonfiskal() override { return refuse(); }
    bool nastav_cas() override { return refuse(); }
    bool display_text(const QStringList&) override { return refuse(); }
    bool rozpis_platidiel() override { return refuse(); }

private:
    // The code in the message comes from the register row, so one class serves every type that has
    // no driver.
    bool refuse() {
        dialogs().stop(QString("Fiškálne zariadenie typu %1 tento program neovláda, operácia sa "
                               "neuskutočnila.")
                           .arg(typfm()),
                       "Pokladnica");
        return false;
    }
};

// Gives each driver class a plain function with the signature of `Maker`, since a constructor has
// no address that the table could hold.
template <class Driver>
std::unique_ptr<FiskZariadenie> make(FiskInputs inputs) {
    return std::make_unique<Driver>(std::move(inputs));
}

// "EETCZ", "NO" and every other code mean no device.
constexpr DeviceType device_types[] = {
    {"LLARIK", DeviceKind::Driver, make<Llarik>, Llarik::operations},
    {"E_EFOX", DeviceKind::Driver, make<Eefox>, Eefox::operations},
    {"FISPRO", DeviceKind::Driver, make<Fiskalpro>, Fiskalpro::operations},
    {"E_EURO", DeviceKind::Driver, make<Euro>, Euro::operations},
    {"VAR4000", DeviceKind::Driver},
    {"EUROEFOX", DeviceKind::Unavailable},
    {"EUROFISA", DeviceKind::OutsideForm},
    {"FM2000", DeviceKind::Driver},
    {"FM3000", DeviceKind::Driver},
};

/// The drivers whose folders lie above this one, which the program plugs in.
struct Plugged {
    DriverMaker make = nullptr;
    RegisterOperations (*operations)() = nullptr;
};

/// Process-wide: the program fills it before its first window and again only after its loop has
/// ended; in between it is only read (docs/architecture.md says why it is not handed in).
std::map<QString, Plugged>& plugged_in() {
    static std::map<QString, Plugged> drivers;
    return drivers;
}

// Blanks around the code are ignored but letter case counts: " FISPRO " finds its row, "fispro"
// does not. The pointer stays valid for the whole run because it points into a static table.
const DeviceType* find_type(const QString& typfm) {
    const QString code = typfm.trimmed();
    for (const DeviceType& type : device_types)
        if (code == type.typfm)
            return &type;
    return nullptr;
}

}  // namespace

FiskZariadenie::FiskZariadenie(FiskInputs inputs) : inputs_(std::move(inputs)) {}

QString FiskZariadenie::typfm() const {
    return inputs_.kasa.get(s_kasy::typfm).trimmed();
}

bool FiskZariadenie::not_offered() {
    dialogs().stop(QString("Fiškálne zariadenie typu %1 túto operáciu neposkytuje.").arg(typfm()),
                   "Pokladnica");
    return false;
}

// Only `Error` and types derived from it become a message; any other exception passes on to the
// caller. A false from `work` is returned without a further message, so the work has to tell its
// own refusals.
bool FiskZariadenie::operation(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const Error& error) {
        dialogs().stop(error.text(), "Pokladnica");
        return false;
    }
}

bool FiskZariadenie::test_pripojenia(bool) {
    return not_offered();
}
bool FiskZariadenie::tlacfis(bool) {
    return not_offered();
}
bool FiskZariadenie::uhrada_fa(const QString&, const Decimal&, const QString&) {
    return not_offered();
}
bool FiskZariadenie::vklad(const Decimal&, const QString&) {
    return not_offered();
}
bool FiskZariadenie::vyber(const Decimal&, const QString&) {
    return not_offered();
}
bool FiskZariadenie::x_duzaver() {
    return not_offered();
}
bool FiskZariadenie::z_duzaver() {
    return not_offered();
}
bool FiskZariadenie::kopia_doklad() {
    return not_offered();
}
bool FiskZariadenie::otvor_zasuvku(const QString&) {
    return not_offered();
}
bool FiskZariadenie::getstate(Ekasa&) {
    return not_offered();
}
bool FiskZariadenie::stav_zasuvky(DrawerFigures&) {
    return not_offered();
}
bool FiskZariadenie::x_datastate() {
    return not_offered();
}
bool FiskZariadenie::tlacnonfiskal() {
    return not_offered();
}
bool FiskZariadenie::nastav_cas() {
    return not_offered();
}
bool FiskZariadenie::display_text(const QStringList&) {
    return not_offered();
}
bool FiskZariadenie::rozpis_platidiel() {
    return not_offered();
}

// Zero is refused along with negative amounts: 0.01 passes, 0 and -5 show the message. `deposit`
// only chooses the word in it.
bool cash_amount_given(Dialogs& dialogs, const Decimal& suma, bool deposit) {
    if (suma > Decimal())
        return true;
    dialogs.stop(QString("Suma musí byť väčšia ako nula, %1 sa neuskutočnil.")
                     .arg(deposit ? "vklad" : "výber"),
                 "Pokladnica");
    return false;
}

// An unknown or empty code gives `None` without a message, the same answer as for a register that
// has no device.
DeviceKind device_kind(const QString& typfm) {
    const DeviceType* type = find_type(typfm);
    return type ? type->kind : DeviceKind::None;
}

std::unique_ptr<FiskZariadenie> make_driver(FiskInputs inputs) {
    // The type has to be found before `inputs` is moved into a maker, because the code is read
    // from the row inside it.
    const DeviceType* type = find_type(inputs.kasa.get(s_kasy::typfm));
    if (!type || type->kind == DeviceKind::None)
        return nullptr;
    if (type->make)
        return type->make(std::move(inputs));
    // Reached by types without a maker in the table, for example FM2000. The map is searched by
    // the table's own code, so the key given at registration must match it exactly, without
    // blanks.
    const auto plugged = plugged_in().find(type->typfm);
    if (plugged != plugged_in().end() && plugged->second.make)
        return plugged->second.make(std::move(inputs));
    return std::make_unique<Unavailable>(std::move(inputs));
}

RegisterOperations register_operations(const QString& typfm) {
    const DeviceType* type = find_type(typfm);
    // An `OutsideForm` type such as EUROFISA has no operations to offer here, although
    // `make_driver` returns an object for it.
    if (!type || type->kind == DeviceKind::None || type->kind == DeviceKind::OutsideForm)
        return {};
    if (type->operations)
        return type->operations();
    const auto plugged = plugged_in().find(type->typfm);
    if (plugged != plugged_in().end() && plugged->second.operations)
        return plugged->second.operations();
    // The fallback, for example for VAR4000 with nothing plugged in: the common operations first,
    // then the closures, in that order.
    RegisterOperations all = common_operations();
    for (RegisterOperation& operation : closures())
        all.push_back(std::move(operation));
    return all;
}

// Registering a code again replaces both functions. An entry for a code whose functions stand in
// the table, such as FISPRO, is not consulted, and a null pointer leaves that half to the
// fallback.
void plug_in_driver(const QString& typfm, DriverMaker make, RegisterOperations (*operations)()) {
    plugged_in()[typfm] = {make, operations};
}

// The answer is empty in two cases: the table does not exist, or no row carries this computer's
// register number.
std::optional<Record> register_row(const Context& context) {
    if (!table_exists(context, s_kasy::table))
        return {};
    return database_of(context, s_kasy::table)
        .select_first(s_kasy::table, s_kasy::kasa.equals_trimmed(context[r_kasa].trimmed()));
}

}  // namespace ravik
