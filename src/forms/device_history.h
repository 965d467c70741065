#pragma once

// `V_ZARDET`, "Údaje o servisovanom zariadení": every order ever taken for one device, from the
// current orders, the archive table and the period archives of a local company.

#include "frame/context.h"

namespace ravik {

/// A row of the list `v_zozsl`. Each carries only what its source gave.
struct DeviceHistoryRow {
    QString zakazka;       ///< The order's number.
    QDate datum;           ///< The day of the intake.
    QString typopravy;     ///< The type of repair.
    QDate dat_ukon;        ///< The day the repair was finished.
    QString popis;         ///< The fault, as described at the intake.
    QString popisoprav;    ///< The repair, as described by the technician.
    QString id_technik;    ///< The technician.
    QString archiv;        ///< Empty for an order of the current period.
    bool lfiserp = false;  ///< The device is a fiscal cash register.
};

/// `vytvorzoznam`: the current orders, then the archive table, then each archive folder, without
/// merging. `key` is a serial number, or a device type when `by_type`. A failed server query for
/// current orders leaves the list empty.
std::vector<DeviceHistoryRow> vytvorzoznam(const Context& context, const QString& key,
                                           bool by_type = false);

/// What the form "zakazka" is to show an archived order from: the folder of a local archive, or
/// the database of a server's. Nothing, after a message, when that archive cannot be reached.
std::optional<QString> archive_of(const Context& context, const QString& archiv);

/// The arguments of the form "zakazka" that show the row's order; nothing, after a message, when
/// its archive is missing. The form shows a stored order in the configuration it was taken in.
std::optional<Values> opening_of(const Context& context, const DeviceHistoryRow& row);

}  // namespace ravik
