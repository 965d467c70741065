#pragma once

#include "platform/os/shared_library.h"
#include "support/ekasa/simulated_register.h"
#include "support/files.h"

namespace ravik {

/// A simulated maker's library, copied into a folder of its own under the name that the driver
/// looks for, and the register inside it. Each copy is a library of its own, so a test starts
/// with a register that has seen nothing.
class SimulatedLibrary {
public:
    /// `maker` is "euro" or "efox".
    SimulatedLibrary(const char* maker, const QString& file_name);

    QString path() const { return path_; }
    SimulatedRegister& device() const { return *device_; }

    TempFolder folder;

private:
    QString path_;
    SharedLibrary library_;
    SimulatedRegister* device_;
};

}  // namespace ravik
