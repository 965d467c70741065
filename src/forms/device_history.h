#pragma once

// `V_ZARDET`, "Údaje o servisovanom zariadení": every order ever taken for one device, from the
// current orders, the archive table and the period archives of a local company.

#include "frame/context.h"

namespace ravik {

/// A row of the list `v_zozsl`. Each carries only what its source gave.
struct DeviceHistoryRow {
    QString zakazka;
    QDate datum;
    QString typopravy;
    QDate dat_ukon;
    QString popis;
    QString popisoprav;
    QString id_technik;
    QString archiv;  ///< Empty for an order of the current period.
    bool lfiserp = false;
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
/// its archive is missing. Every order opens in the plain form.
std::optional<Values> opening_of(const Context& context, const DeviceHistoryRow& row);

}  // namespace ravik
