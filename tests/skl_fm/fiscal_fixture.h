/*
 * Supplies the setup shared by the fiscal driver tests: a simulated device on a scripted serial
 * port, a print manager on a temporary folder, and sample register rows and receipt lines.
 * `driver()` makes a port, attaches a new device and gives the port to the driver, so `port` and
 * `device` belong to the latest driver, and `port` is valid as long as that driver lives.
 */
#pragma once

#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "skl_fm/drivers.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/serial/scripted_port.h"
#include "support/skl_fm/print_manager.h"

namespace ravik {

/// A fiscal device at the other end of a scripted port: it answers ESC "I" with its info record
/// and ESC 17 with its status, and counts the receipts it is sent.
struct Device {
    explicit Device(ScriptedPort& port) : port(port) {
        // The handler keeps `this`, so a Device must stay where it was built; the fixture
        // constructs it in place.
        port.on_write = [this](const QByteArray& bytes) {
            // Requests are recognized at the end of everything heard, so one may arrive in several
            // writes.
            heard += bytes;
            if (heard.endsWith("\x1b"
                               "e\r"))
                ++receipt;
            if (heard.endsWith("\x1bI") && !mute)
                this->port.feed(PrintManager::info_record(receipt));
            if (heard.endsWith("\x1b\x11"))
                this->port.feed(status);
        };
    }
    ScriptedPort& port;
    QByteArray heard;
    // The length is given because a plain literal would end at the first zero byte.
    QByteArray status{"\x02\x00\x00\x00\x03", 5};
    int receipt = 41;
    bool mute = false;
};

class FiscalModules : public LocalCompanyTest {
protected:
    FiscalModules() {
        clock.on_pause = [this] { manager.tick(); };
        settings.set(r_kasa, "1");
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
    }

    Record row(const QString& typfm, Record more = {}) const {
        Record values{{s_kasy::kasa, "1"}, {s_kasy::typfm, typfm}, {s_kasy::rport, "COM4"}};
        values.merge(more);
        return values;
    }
    Record shared(const QString& typfm) const {
        return row(typfm, {{s_kasy::rport, folder.path()}, {s_kasy::share, true}});
    }
    template <class Driver>
    std::unique_ptr<Driver> driver(Record kasa, Skv skv = {}) {
        auto owned = std::make_unique<ScriptedPort>(clock);
        port = owned.get();
        device.emplace(*port);
        return std::make_unique<Driver>(
            FiskInputs{.context = context, .kasa = std::move(kasa), .skv = std::move(skv)},
            std::move(owned));
    }

    static Skv two_lines() {
        return {{.druh = "Kábel HDMI",
                 .mnozstvo = 2,
                 .cenasdph = 1.5_d,
                 .celkomsdph = 3,
                 .dan = 20,
                 .dph_hlad = "2"},
                {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 5, .celkomsdph = 5, .dan = 10}};
    }
    // Matches two_lines(): 2.50 + 0.50 = 3.00 and 4.55 + 0.45 = 5.00.
    static void amounts(Varos& d) {
        d.in.n_cena2 = 2.5_d;
        d.in.n_dan2 = 0.5_d;
        d.in.n_cena1 = 4.55_d;
        d.in.n_dan1 = 0.45_d;
    }

    TempFolder folder;
    PrintManager manager{folder.path()};
    ScriptedPort* port = nullptr;
    std::optional<Device> device;
};

}  // namespace ravik
