#pragma once

#include "frame/context.h"
#include "platform/store/database.h"
#include "sqlproc/sqlweb.h"

#include <memory>

namespace ravik {

/// One exchange at a time with one peer: a named lock of the peer's database, or of the company's
/// where the link is all there is, held from the choice of the peer to the end of the run. It ends
/// with the connection, so a run that was killed leaves none behind.
class ExchangeLock {
public:
    ExchangeLock(Database& database, const QString& name);
    ~ExchangeLock();
    Q_DISABLE_COPY_MOVE(ExchangeLock)
    bool held() const { return held_; }

private:
    Database& database_;
    QString name_;
    bool held_ = false;
    bool locks_ = false;
};

/// The lock of the peer's database where the exchange reaches it directly, else of the company's;
/// none, after a message, where the exchange cannot run now: `busy` under `title` where another
/// run holds it.
std::unique_ptr<ExchangeLock> lock_exchange(const Context& context, Sqlweb* peer_connection,
                                            Database& company, const QString& name,
                                            const QString& busy, const QString& title);

}  // namespace ravik
