#pragma once

#include "platform/store/connection.h"
#include "platform/store/database.h"

namespace ravik {

/// Connects at once, and again at the first statement after the connection was lost.
std::unique_ptr<Connection> connect_odbc(const ServerLogin& login, const Dialect& dialect);

/// The names of the ODBC drivers installed on this computer.
QStringList installed_odbc_drivers();

}  // namespace ravik
