/*
 * Stores a register and a customer in a test's database and joins the driver to a scripted agent
 * through one temporary folder. Each pause of the test clock ticks the agent, so a waiting driver
 * gets its answers without threads or real time.
 */
#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "frame/startapp.h"
#include "schema/cash_registers.h"
#include "schema/partner.h"
#include "support/ekasa/llarik_agent.h"
#include "support/files.h"
#include "support/frame/company_test.h"

namespace ravik {

/// This computer's register "1", an exchange-file register served by `agent`, and a customer.
class RegisterDesk {
public:
    explicit RegisterDesk(Workstation& desk) : desk_(desk) {
        // Captures this object, so it must stay in place for as long as the clock may pause.
        desk.clock.on_pause = [this] { agent.tick(); };
        desk.settings.set(r_kasa, "1");
        // The password is stored sealed, while head() expects it in plain form.
        desk.database.insert(s_kasy::table, {{s_kasy::kasa, "1"},
                                             {s_kasy::typfm, "LLARIK"},
                                             {s_kasy::rport, exchange.path()},
                                             {s_kasy::kp, "88812345678900001"},
                                             {s_kasy::ip_adresa, "10.0.0.5:5000"},
                                             {s_kasy::username, "pokladna"},
                                             {s_kasy::password, desk.oapp.seal("tajné")}});
        desk.database.insert(partner::table, {{partner::partner, "0001"},
                                              {partner::nazov, "Novák s.r.o."},
                                              {partner::adresa, "Hlavná 1"},
                                              {partner::psc, "811 01"},
                                              {partner::mesto, "Bratislava"},
                                              {partner::ico, "12345678"},
                                              {partner::drc, "SK2020123456"}});
    }

    void set_register(const Record& values) {
        desk_.database.update(s_kasy::table, values, s_kasy::kasa == QString("1"));
    }
    // Needs a stored row for the register chosen in r_kasa, as the result is dereferenced
    // unchecked.
    FiskInputs inputs() const {
        return {.context = desk_.context, .kasa = *register_row(desk_.context)};
    }

    // Declared before the agent, which is initialised with its path.
    TempFolder exchange;
    LlarikAgent agent{exchange.path()};

    /// The head of every request, as the agent must receive it.
    static QByteArray head(const QByteArray& job) {
        return "ENC;windows-1250\r\nSET;88812345678900001;http://10.0.0.5:5000;pokladna;"
               "tajn\xe9\r\nJOB;" +
               job;
    }

private:
    Workstation& desk_;
};

}  // namespace ravik
