#pragma once

#include <QString>

namespace ravik {

/// Opens documents with the program that the desktop has for them.
struct Shellexecute {
    QString cfilename;  ///< The last one asked for.

    /// `file` may be relative to `folder`, or a web address. False when it could not be handed to
    /// the desktop, which knows no operation but "Open".
    bool rundoc(const QString& file, const QString& folder = {}, const QString& operation = {});
};

}  // namespace ravik
