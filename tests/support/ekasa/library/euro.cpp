// The EURO register's library, simulated.

#include "support/ekasa/simulated_register.h"

#include <cstring>

using ravik::SimulatedRegister;

namespace {

SimulatedRegister the_register;

std::string text(const char* value) {
    return value ? value : "(null)";
}

int answer(const std::string& name, const std::vector<std::string>& arguments,
           char* buffer = nullptr, int size = 0) {
    SimulatedRegister::Answer given = the_register.call(name, arguments);
    if (buffer && size > 0) {
        const std::size_t length = std::min<std::size_t>(given.text.size(), size - 1);
        std::memcpy(buffer, given.text.data(), length);
        buffer[length] = '\0';
    }
    return given.result;
}

}  // namespace

extern "C" {

SimulatedRegister* simulated_register() {
    return &the_register;
}

int Initialize(const char* language) {
    return answer("Initialize", {text(language)});
}
int SetActiveCashRegister(int model) {
    return answer("SetActiveCashRegister", {std::to_string(model)});
}
int SetConfigValue(const char* key, const char* value) {
    return answer("SetConfigValue", {text(key), text(value)});
}
int Connect(const char* first, const char* second) {
    return answer("Connect", {text(first), text(second)});
}
int Disconnect() {
    return answer("Disconnect", {});
}
int GetDeviceInfo(const char* key, char* buffer, int size) {
    return answer("GetDeviceInfo", {text(key)}, buffer, size);
}
int OpenTable(const char* table) {
    return answer("OpenTable", {text(table)});
}
int CloseTable(const char* table) {
    return answer("CloseTable", {text(table)});
}
int GetTableInfo(const char* key, char* buffer, int size) {
    return answer("GetTableInfo", {text(key)}, buffer, size);
}
int GetHeader(char* buffer, int size) {
    return answer("GetHeader", {}, buffer, size);
}
int SetHeader(const char* fields) {
    return answer("SetHeader", {text(fields)});
}
int SetRecord(const char* key, const char* values) {
    return answer("SetRecord", {text(key), text(values)});
}
int GetRecord(const char* key, char* buffer, int size) {
    return answer("GetRecord", {text(key)}, buffer, size);
}
int MakeReport(const char* table, const char* mode, const char* third, const char* fourth) {
    return answer("MakeReport", {text(table), text(mode), text(third), text(fourth)});
}
int OpenReceipt(const char* mode, const char* kind) {
    return answer("OpenReceipt", {text(mode), text(kind)});
}
int ReceiptCommand(const char* command, const char* data) {
    return answer("ReceiptCommand", {text(command), text(data)});
}
int CloseReceipt() {
    return answer("CloseReceipt", {});
}
}
