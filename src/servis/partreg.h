#pragma once

// `partreg` and `irisst`: what the two controls of a receipt line's row call.

#include "ekasa/fisk_zariadenie.h"

#include <optional>

namespace ravik {

/// The portal of the spare parts' registration.
inline constexpr auto parts_portal = "EXPDIR3CS";

/// "reg": the portal call that registers the line's part, or withdraws a registration that
/// nothing else has used; none for a line without a registration reference.
std::optional<QStringList> partreg_reg(const ReceiptLine& line);
/// "rma": the return of a registered part; none for a line not registered.
std::optional<QStringList> partreg_rma(const ReceiptLine& line);

/// The picker that `irisst` opens for its code kind `cco`, and what it is handed.
struct CodePicker {
    QString form;
    Values arguments;
    QString ccodeiris;            ///< For the IRIS picker: the set's letter, blank for IRIS itself.
    bool answers_ir_sym = false;  ///< Its answer goes into the line's `ir_sym`.
};

/// None for a code kind that has no picker.
std::optional<CodePicker> irisst_picker(const QString& cco, const ReceiptLine& line,
                                        bool lkontiris);

}  // namespace ravik
