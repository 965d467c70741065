#pragma once

// The makers' libraries through which the EURO and EFOX registers are reached: exactly the
// functions that our drivers call, bound from the library that a setting names. Texts pass as
// bytes in Windows-1250; a buffer for an answer comes with its size.

#include "frame/context.h"
#include "platform/core/settings.h"
#include "platform/os/shared_library.h"
#include "schema/cash_registers.h"

namespace ravik {

/// The library that `setting` names: a name without a folder lies in the program folder.
QString library_path(const Context& context, const Setting<QString>& setting);

struct EuroLibrary {
    /// Opens and binds; throws `LibraryMissing` or `FunctionMissing`.
    explicit EuroLibrary(const QString& path);

    SharedLibrary library;
    int (*Initialize)(const char* language) = nullptr;
    int (*SetActiveCashRegister)(int model) = nullptr;
    int (*SetConfigValue)(const char* key, const char* value) = nullptr;
    int (*Connect)(const char*, const char*) = nullptr;
    int (*Disconnect)() = nullptr;
    int (*GetDeviceInfo)(const char* key, char* answer, int size) = nullptr;
    int (*OpenTable)(const char* table) = nullptr;
    int (*CloseTable)(const char* table) = nullptr;
    int (*GetTableInfo)(const char* key, char* answer, int size) = nullptr;
    int (*GetHeader)(char* fields, int size) = nullptr;
    int (*SetHeader)(const char* fields) = nullptr;
    int (*SetRecord)(const char* key, const char* values) = nullptr;
    int (*GetRecord)(const char* key, char* values, int size) = nullptr;
    int (*MakeReport)(const char* table, const char* mode, const char*, const char*) = nullptr;
    int (*OpenReceipt)(const char* mode, const char* kind) = nullptr;
    int (*ReceiptCommand)(const char* command, const char* data) = nullptr;
    int (*CloseReceipt)() = nullptr;
};

struct EfoxLibrary {
    /// Opens and binds; throws `LibraryMissing` or `FunctionMissing`.
    explicit EfoxLibrary(const QString& path);

    SharedLibrary library;
    int (*ConnectUSB)(const char* port) = nullptr;     ///< A handle; 0 when it failed.
    int (*ConnectTCP)(const char* address) = nullptr;  ///< A handle; 0 when it failed.
    int (*Disconnect)(int handle) = nullptr;
    /// 0, or an error number. `arguments` are the command's fields joined by TAB.
    int (*SendCommand)(int handle, const char* command, const char* arguments) = nullptr;
    /// The last command's reply into `buffer`; its length, or below 0 when it failed.
    int (*GetLastCommandResponse)(int handle, char* buffer, int size) = nullptr;
    int (*PrintRecMessage)(int handle, int kind, const char* text) = nullptr;
    int (*EndFiscalReceipt)(int handle, const char* text) = nullptr;
    int (*BeginNonFiscal)(int handle) = nullptr;
    int (*PrintNormal)(int handle, const char* text) = nullptr;
    int (*EndNonFiscal)(int handle, const char* text) = nullptr;
    /// Amounts in thousandths.
    int (*PaymentNum)(int handle, long long total, long long paid, const char* means, const char*,
                      const char*) = nullptr;
};

/// The row of `number` in the table of a library's errors (`err_id`), when the company has that
/// table; nothing otherwise.
std::optional<Record> library_error(const Context& context, const QString& table, int number);

/// A value in the library's code page, with every character that would end or split one of its
/// fields (`separator`, a line break, any control character) made a blank.
QByteArray library_field(const QString& value, QChar separator);

}  // namespace ravik
