#pragma once

// Keys for the items of a menu, so that every item can be chosen with its letter.

class QMenu;

namespace ravik {

/// Gives each item of `menu`, and of its submenus, that has no mnemonic the first letter of its
/// caption that no other item of the same menu has taken. Letters with diacritics are passed over,
/// since not every keyboard types them alone.
void give_mnemonics(QMenu& menu);

}  // namespace ravik
