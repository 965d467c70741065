#pragma once

#include "platform/store/cursor.h"

namespace ravik {

/// This login's row in `userlog`. It is locked for as long as the object or its process lives,
/// which is how others tell it from a row left behind.
class LoginRegister {
public:
    /// Takes over a row that the same user, application, computer and company left, or adds one.
    /// `login` has every column; those that an older register lacks are passed over.
    LoginRegister(Database& program, const Record& login);

    void update(const Record& values);
    void log_out();
    qint64 record() const { return row_.record(); }
    Record row() const { return row_.to_record(); }

private:
    bool take_left_row(const Record& login);

    Cursor row_;
};

/// The rows of the register that another connection holds.
Records rows_held_by_others(Database& program, qint64 own_record);

/// Ten characters beginning with "_", for a login or a message.
QString new_identifier();

}  // namespace ravik
