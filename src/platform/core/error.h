#pragma once

#include <QString>
#include <stdexcept>

namespace ravik {

/// The root of everything RAVIK throws. Its text is for people: one Slovak sentence that names the
/// file, table or value at fault, and never a secret.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()) {}

    QString text() const { return QString::fromUtf8(what()); }
};

/// A value of the wrong type, one that does not fit, or arithmetic without a result.
class BadValue : public Error {
public:
    using Error::Error;
};

/// A file or folder cannot be read or written: it is missing, forbidden, or the disk is full.
class FileError : public Error {
public:
    using Error::Error;
};

/// A file is there, but it does not hold what its format promises.
class Damaged : public Error {
public:
    using Error::Error;
};

}  // namespace ravik
