// The EFOX register's library, simulated. A link's handle is what "ConnectUSB" or "ConnectTCP"
// is set to answer; a call on any other handle fails with -1.

#include "support/ekasa/simulated_register.h"

#include <cstring>

using ravik::SimulatedRegister;

namespace {

SimulatedRegister the_register;

std::string text(const char* value) {
    return value ? value : "(null)";
}

/// A call on a link: refused on a handle that is not the open one.
int on_link(int handle, const std::string& name, std::vector<std::string> arguments) {
    if (handle == 0 || handle != the_register.handle) {
        arguments.insert(arguments.begin(), "handle " + std::to_string(handle));
        the_register.call(name, arguments);
        return -1;
    }
    return the_register.call(name, arguments).result;
}

int connect(const std::string& name, const char* where) {
    const int handle = the_register.call(name, {text(where)}).result;
    the_register.handle = handle;
    return handle;
}

}  // namespace

extern "C" {

SimulatedRegister* simulated_register() {
    return &the_register;
}

int ConnectUSB(const char* port) {
    return connect("ConnectUSB", port);
}
int ConnectTCP(const char* address) {
    return connect("ConnectTCP", address);
}
int Disconnect(int handle) {
    const int result = on_link(handle, "Disconnect", {});
    the_register.handle = 0;
    return result;
}
int SendCommand(int handle, const char* command, const char* arguments) {
    if (handle == 0 || handle != the_register.handle)
        return on_link(handle, "SendCommand", {text(command), text(arguments)});
    SimulatedRegister::Answer given =
        the_register.call("SendCommand", {text(command), text(arguments)});
    the_register.last_reply = given.result == 0 ? given.text : std::string();
    return given.result;
}
int GetLastCommandResponse(int handle, char* buffer, int size) {
    if (on_link(handle, "GetLastCommandResponse", {}) < 0)
        return -1;
    const std::string& reply = the_register.last_reply;
    const std::size_t length = size > 0 ? std::min<std::size_t>(reply.size(), size - 1) : 0;
    if (buffer && size > 0) {
        std::memcpy(buffer, reply.data(), length);
        buffer[length] = '\0';
    }
    return static_cast<int>(length);
}
int PrintRecMessage(int handle, int kind, const char* line) {
    return on_link(handle, "PrintRecMessage", {std::to_string(kind), text(line)});
}
int EndFiscalReceipt(int handle, const char* line) {
    return on_link(handle, "EndFiscalReceipt", {text(line)});
}
int BeginNonFiscal(int handle) {
    return on_link(handle, "BeginNonFiscal", {});
}
int PrintNormal(int handle, const char* line) {
    return on_link(handle, "PrintNormal", {text(line)});
}
int EndNonFiscal(int handle, const char* line) {
    return on_link(handle, "EndNonFiscal", {text(line)});
}
int PaymentNum(int handle, long long total, long long paid, const char* means, const char* first,
               const char* second) {
    return on_link(
        handle, "PaymentNum",
        {std::to_string(total), std::to_string(paid), text(means), text(first), text(second)});
}
}
