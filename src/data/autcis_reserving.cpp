// The part of `Autcis` that holds numbers against other workstations.

#include "data/series.h"
#include "schema/records.h"

namespace ravik {

// Prefers a released number, which closes the gap an abandoned document would leave.
void Autcis::hladajblokcis() {
    lnotblok = !take_released();
    if (!lnotblok)
        return;
    // Numbers held by others are not in the template yet, so counting goes on from the latest of
    // them: with 41 in the template and 42 held, the next is 43.
    if (const auto latest = reservations_.latest_held(ctypobratu)) {
        for (const Series& series : all_series())
            series.base = latest->get_or(series.reserved, series.base);
    }
    pridajcislo();
    hold(reservations_.reserve(
        ctypobratu,
        {{autcisl::doklad, cndokcislo}, {autcisl::ine, cninecislo}, {autcisl::oth, cnothcislo}}));
}

bool Autcis::take_released() {
    for (const Record& released : reservations_.released(ctypobratu)) {
        // The results are filled first because `is_any_stored` looks up exactly these.
        for (const Series& series : all_series())
            series.result = series.is_on ? released.get_or(series.reserved, {}) : QString();
        if (!is_any_stored()) {
            reservations_.set_held(released, true);
            hold(released);
            return true;
        }
        // One of its numbers has been stored meanwhile, so the reservation is of no more use and
        // the next is tried.
        reservations_.erase(released);
    }
    return false;
}

/// A server is asked about every series; a local company about the first one that is on.
bool Autcis::is_any_stored() {
    const auto [dok, ine, oth] = all_series();
    for (const Series& series : {dok, oth, ine}) {
        if (!series.is_on)
            continue;
        const bool found = is_stored(series, {});
        // A local company gets its answer from the first series that is on, found or not.
        if (found || !context_.database().is_server())
            return found;
    }
    return false;
}

void Autcis::hold(const Record& reservation) {
    reservation_ = reservation;
    aktprimcislo = reservation.get(autcisl::primcislo);
}

void Autcis::zrusblok(bool drop) {
    // Makes a second call harmless, as does a call after a drawing without reservations.
    if (!reservation_)
        return;
    if (drop)
        reservations_.erase(*reservation_);
    else
        reservations_.set_held(*reservation_, false);
    reservation_.reset();
    aktprimcislo = 0;
}

}  // namespace ravik
