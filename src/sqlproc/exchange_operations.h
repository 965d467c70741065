#pragma once

// The dispatchers' tables of operations: what each code runs, for which calls, and what it says
// when it succeeded. The e-shop and the head-office exchange read theirs alike.

#include "sqlproc/s_sqlproc.h"

#include <span>

namespace ravik {

/// What the caller asked of an operation.
struct OperationCall {
    QString cpol;              ///< What the e-shop's codes narrow to, trimmed: a card, a group, ...
    QString ckon;              ///< A second item, as given: a contact, a deletion, a status.
    bool all = false;          ///< `cpol` asks for everything.
    bool head_office = false;  ///< This side plays the head office.
};

using Transfer = bool (*)(S_sqlproc& exchange, const OperationCall& call);

/// Which e-shops a row serves.
enum class Shops { All, Wholesale };

/// A row of a dispatcher's table. The first row whose code, e-shop and test of the call fit is
/// the one that runs.
struct Operation {
    const char* code;
    /// Run in order: the first one brings what the others need, so they run only once it
    /// succeeded, and then all of them, whatever each answers.
    std::vector<Transfer> transfers;
    const char* success = nullptr;  ///< None: the operation tells nothing of its own on success.
    /// Whether the row serves the call; none: every call of its code.
    bool (*serves)(const OperationCall& call) = nullptr;
    /// A wholesale e-shop has tables of its own, and its rows come first.
    Shops shops = Shops::All;
};

enum class OperationOutcome { Done, Failed, FollowUpFailed };

/// Runs the row of `operations` that serves `code` and `call`; `success` becomes its text once its
/// transfers ran. An unknown code fails.
OperationOutcome run_operation(std::span<const Operation> operations, const QString& code,
                               bool wholesale, S_sqlproc& exchange, const OperationCall& call,
                               QString& success);

/// A transfer that hears only the head-office flag.
template <bool (S_sqlproc::*method)(bool)>
bool flagged(S_sqlproc& exchange, const OperationCall& call) {
    return (exchange.*method)(call.head_office);
}

/// A transfer that runs with the head-office flag false, whichever side calls.
template <bool (S_sqlproc::*method)(bool)>
bool unflagged(S_sqlproc& exchange, const OperationCall&) {
    return (exchange.*method)(false);
}

/// A transfer that hears nothing of the call.
template <bool (S_sqlproc::*method)()>
bool plain(S_sqlproc& exchange, const OperationCall&) {
    return (exchange.*method)();
}

}  // namespace ravik
