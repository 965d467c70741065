#pragma once

namespace ravik {

class FormRegistry;
class OrderDialogs;

/// "zaloha_kasa": the deposit of the form's order through the register. Its arguments are those
/// of `s_penfauhr`; it answers the amount taken, 0 when the register took nothing, and null when
/// the user left without paying.
void register_ekasa_dialogs(OrderDialogs& dialogs);

/// "s_penfauhr": an invoice's payment or a deposit, with the arguments of that dialog.
/// "fisk_pokladnica": the register's operations, without arguments.
void register_ekasa_forms(FormRegistry& forms);

}  // namespace ravik
