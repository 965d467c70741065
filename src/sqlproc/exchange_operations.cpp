/*
 * Picks the first table row that fits the code, the kind of e-shop and the call, runs its
 * transfers in order and reports how far they got; `success` stays untouched unless the first
 * transfer succeeded.
 */
#include "sqlproc/exchange_operations.h"

namespace ravik {

OperationOutcome run_operation(std::span<const Operation> operations, const QString& code,
                               bool wholesale, S_sqlproc& exchange, const OperationCall& call,
                               QString& success) {
    const auto serves = [&](const Operation& operation) {
        return code == operation.code && (wholesale || operation.shops == Shops::All) &&
               (!operation.serves || operation.serves(call));
    };
    const auto found = std::ranges::find_if(operations, serves);
    if (found == operations.end() || found->transfers.empty())
        return OperationOutcome::Failed;
    if (!found->transfers.front()(exchange, call))
        return OperationOutcome::Failed;
    bool all = true;
    // The call stands left of && so that it runs even after an earlier failure: with answers true,
    // false, true all three run and the outcome is FollowUpFailed.
    for (auto next = found->transfers.begin() + 1; next != found->transfers.end(); ++next)
        all = (*next)(exchange, call) && all;
    success = found->success ? QString(found->success) : QString();
    return all ? OperationOutcome::Done : OperationOutcome::FollowUpFailed;
}

}  // namespace ravik
