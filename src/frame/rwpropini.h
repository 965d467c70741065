#pragma once

#include "frame/context.h"

namespace ravik {

/// Keeps chosen properties of a form or control between runs, in a section of an INI file. The
/// properties are numbers, logicals and texts by name, and a list of them is divided by ";".
class O_rwpropini {
public:
    enum class Place { Profile = 1, Program = 2, Current = 3 };

    explicit O_rwpropini(const Context& context) : oapp_(context.oapp) {}

    QString cmenoini = "USER.INI";    ///< Name of the file.
    Place nkdeuloz = Place::Profile;  ///< Where it lies.

    /// Writes the listed properties, but none whose name begins with "_". A failure is only logged.
    void zapisprop(const QString& section, const Settings& object, const QString& properties) const;
    /// Reads them back, each by its present type; one that the file lacks stays as it is.
    void nacitprop(const QString& section, Settings& object, const QString& properties) const;

private:
    QString path() const;

    Startapp& oapp_;
};

}  // namespace ravik
