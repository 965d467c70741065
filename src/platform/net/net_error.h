#pragma once

#include "platform/core/error.h"

namespace ravik {

/// An exchange with a server failed. The text names the server, and never a password.
class NetError : public Error {
public:
    using Error::Error;
};

/// The name is unknown, or nobody took the call.
class Unreachable : public NetError {
public:
    using NetError::NetError;
};

class LoginRefused : public NetError {
public:
    using NetError::NetError;
};

/// The server offers no encryption, or cannot prove who it is.
class Untrusted : public NetError {
public:
    using NetError::NetError;
};

/// The server offers no encryption where it is required.
class NoEncryption : public Untrusted {
public:
    using Untrusted::Untrusted;
};

/// The server said no: to a file, a folder or a recipient.
class RequestRefused : public NetError {
public:
    using NetError::NetError;
};

/// The server fell silent, hung up, or did not see a transfer through.
class Interrupted : public NetError {
public:
    using NetError::NetError;
};

}  // namespace ravik
