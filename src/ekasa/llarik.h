#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "ekasa/register_operations.h"

namespace ravik {

/// `llarik`: a register whose agent program takes requests and leaves replies as files in an
/// exchange folder, the row's `rport`. Each operation is one exchange; no link is kept.
///
/// A request is written whole, under a temporary name, so the agent never reads half of one; a
/// request that the agent has not taken when the wait ends is deleted, so nothing is registered
/// after the caller was told that it failed.
class Llarik : public FiskZariadenie {
public:
    explicit Llarik(FiskInputs inputs);

    static constexpr auto vstup = "vstup.csv";    ///< The request.
    static constexpr auto vystup = "vystup.csv";  ///< The reply.

    /// What the register's window offers for this device.
    static RegisterOperations operations();

    bool test_pripojenia(bool report = true) override {
        return operation([&] { return device_status(report); });
    }
    bool tlacfis(bool reprint = false) override;
    bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H") override;
    bool vklad(const Decimal& suma, const QString& popis = {}) override;
    bool vyber(const Decimal& suma, const QString& popis = {}) override;
    bool x_duzaver() override {
        return operation([&] { return closure("X"); });
    }
    bool z_duzaver() override {
        return operation([&] { return closure("Z"); });
    }
    bool kopia_doklad() override { return tlacfis(true); }
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool x_datastate() override;
    bool tlacnonfiskal() override;

    /// The connection test; `report` also tells when it succeeds.
    bool device_status(bool report = true);
    /// Asks for the device's state and does not wait for the answer.
    bool zististatus();
    /// A test print.
    bool print_content();
    /// Exchanges `txtbatch`, leaving the reply in `txtresponse`; true when the register took it.
    bool send_to_iskfile();
    /// The value after "KEY;" at a line's start in `reply`, without the CRs that end it.
    static QString reply_value(const QString& reply, const QString& key);

    QString rport;                       ///< The exchange folder.
    QString isk_kp;                      ///< The register's eKasa code.
    QString isk_tcp;                     ///< The register's address, as the agent reaches it.
    QString isk_username, isk_password;  ///< The agent's account; the password in the clear.
    QString pata1, pata2;                ///< Footer lines of receipts.
    QString polia_tl;     ///< "T" adds the additional text, "S" the stock number, "E" the EAN.
    QString cuser;        ///< Who is named on closures.
    QString txtbatch;     ///< The request of the current operation.
    QString txtresponse;  ///< The reply of the last exchange.

    /// The name of the register system in the driver's messages.
    static constexpr auto system_name = "eKasa";

private:
    QString set_line(const QString& password) const;
    QString head(const QString& job) const;
    QString now() const;
    QString reply_value(const QString& key) const { return reply_value(txtresponse, key); }
    /// Exchanges `request`; where the register takes it, its reply is waited for until it holds
    /// each of the `awaited` keys with its whole value.
    bool registered(const QString& request, const QStringList& awaited = {});
    bool holds_awaited(const QString& reply) const;
    bool closure(const QString& type);
    bool exchange_failed(const QString& text);
    /// Waits for the reply at `reply` and reads it into `txtresponse` once it is whole; false when
    /// none came in time, or one too long to be the agent's (`txtresponse` then says so).
    bool take_reply(const QString& reply);

    QString unseal_failure_;  ///< Why the password could not be read.
    QStringList awaited_;     ///< What the reply of the current exchange must hold to be whole.
};

}  // namespace ravik
