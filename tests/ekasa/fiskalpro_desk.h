#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "frame/startapp.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "support/ekasa/fiskalpro_register.h"
#include "support/files.h"
#include "support/frame/company_test.h"

namespace ravik {

/// This computer's register "1", a FiskalPro register on the network played by `device`. The
/// register's PLU files go to `plu_folder`, the driver's logs to `logs`.
class FiskalproDesk {
public:
    explicit FiskalproDesk(Workstation& desk) : desk_(desk) {
        desk.clock.on_pause = [this] { device.tick(); };
        desk.settings.set(fispro_tcp, "127.0.0.1");
        desk.settings.set(fispro_tcpport, device.port());
        desk.settings.set(e_cesta, logs.path());
        desk.settings.set(r_kasa, "1");
        desk.database.insert(
            s_kasy::table,
            {{s_kasy::kasa, "1"}, {s_kasy::typfm, "FISPRO"}, {s_kasy::rport, plu_folder.path()}});
    }

    FiskInputs inputs(Skv skv = {}) const {
        return {.context = desk_.context, .kasa = *register_row(desk_.context), .skv = skv};
    }
    void set_register_folder(const QString& folder) {
        desk_.database.update(s_kasy::table, {{s_kasy::rport, folder}},
                              s_kasy::kasa == QString("1"));
    }
    /// The command texts that came since the last look.
    QByteArrayList commands() {
        QByteArrayList texts;
        for (const auto& [connection, text] : std::exchange(device.received, {}))
            texts << text;
        return texts;
    }

    FiskalproRegister device;
    TempFolder logs, plu_folder;

private:
    Workstation& desk_;
};

}  // namespace ravik
