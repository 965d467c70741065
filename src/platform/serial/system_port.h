#pragma once

#include "platform/serial/serial_port.h"

#include <memory>

namespace ravik {

/// The device behind a port name, by a mapping such as "COM1=/dev/ttyUSB0; COM3=/dev/ttyACM0". A
/// "COMn" that it lacks is the machine's own n-th port, and any other name is a device already.
/// Letter case and a closing ":" do not count.
QString serial_device(const QString& name, const QString& mapping);

/// A real port of this machine, still closed, which finds its devices by `mapping`.
std::unique_ptr<SerialPort> make_system_port(const QString& mapping);

}  // namespace ravik
