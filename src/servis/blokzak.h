#pragma once

#include "frame/context.h"

namespace ravik {

/// Keeps each technician's queue short: new orders enter it blocked, and only the first few are
/// free. An open order is one that is received or in work, and is not an order of material.
/// The workspace's current order stays where it is, and is read again.
class Blokzak {
public:
    explicit Blokzak(const Context& context) : context_(context) {}

    /// Frees the technician's first `v_pnblok` open orders, by priority and then by age, and blocks
    /// none. With `v_ablok` off it does nothing.
    void odblokuj(const QString& technician);
    /// The same for the technician of the current order.
    void odblokuj();
    /// Blocks every open order, and then frees each technician's first ones.
    void zablokuj_all();
    /// Frees every order, whatever its state or type.
    void odblokuj_all();

private:
    void free_first_orders(const QString& technician);
    void reread_current_order();

    Context context_;
};

}  // namespace ravik
