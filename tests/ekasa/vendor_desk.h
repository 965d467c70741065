/*
 * Sets up register "1" with a simulated maker's library, so that tests can run a real driver and
 * read which calls it made. The constructor writes the settings and the register's row;
 * set_register later changes that row, and device() gives access to the replies and the recorded
 * calls.
 */
#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "ekasa/vendor_libraries.h"
#include "frame/startapp.h"
#include "schema/cash_registers.h"
#include "support/ekasa/simulated_library.h"
#include "support/frame/company_test.h"

namespace ravik {

/// This computer's register "1", of `typfm`, reached through a simulated maker's library.
class VendorDesk {
public:
    VendorDesk(Workstation& desk, const QString& typfm) : desk_(desk) {
        const bool euro = typfm == "E_EURO";
        library.emplace(euro ? "euro" : "efox", euro ? "Elcomm.so" : "eKasaEFoxComm.so");
        // The device database has to lie in the same folder as the library.
        if (euro)
            library->folder.write("Elcomm.bdc", "device database");
        desk.settings.set(euro ? r_eurolib : r_efoxlib, library->path());
        desk.settings.set(r_kasa, "1");
        desk.database.insert(s_kasy::table, {{s_kasy::kasa, "1"}, {s_kasy::typfm, typfm}});
    }

    void set_register(const Record& values) {
        desk_.database.update(s_kasy::table, values, s_kasy::kasa == QString("1"));
    }
    FiskInputs inputs(Skv skv = {}) const {
        // The row is dereferenced unchecked, so it must still exist.
        return {.context = desk_.context, .kasa = *register_row(desk_.context), .skv = skv};
    }
    SimulatedRegister& device() const { return library->device(); }
    /// The calls since the last look.
    std::vector<std::string> calls() const { return std::exchange(device().calls, {}); }

    // Filled in the constructor's body, hence optional; device() relies on it being set.
    std::optional<SimulatedLibrary> library;

private:
    // Not owned: the workstation must outlive this object.
    Workstation& desk_;
};

}  // namespace ravik
