#include "ekasa/vendor_libraries.h"

#include "frame/opendbf.h"
#include "platform/core/code_page.h"
#include "schema/environment.h"

#include <QDir>

namespace ravik {

QString library_path(const Context& context, const Setting<QString>& setting) {
    const QString named = context[setting].trimmed();
    if (named.contains('/') || named.contains('\\'))
        return named;
    return QDir(context[e_cesta]).filePath(named);
}

EuroLibrary::EuroLibrary(const QString& path) : library(path) {
    // Connect first: the driver names it when the library is not the one it expects.
    library.bind(Connect, "Connect");
    library.bind(Initialize, "Initialize");
    library.bind(SetActiveCashRegister, "SetActiveCashRegister");
    library.bind(SetConfigValue, "SetConfigValue");
    library.bind(Disconnect, "Disconnect");
    library.bind(GetDeviceInfo, "GetDeviceInfo");
    library.bind(OpenTable, "OpenTable");
    library.bind(CloseTable, "CloseTable");
    library.bind(GetTableInfo, "GetTableInfo");
    library.bind(GetHeader, "GetHeader");
    library.bind(SetHeader, "SetHeader");
    library.bind(SetRecord, "SetRecord");
    library.bind(GetRecord, "GetRecord");
    library.bind(MakeReport, "MakeReport");
    library.bind(OpenReceipt, "OpenReceipt");
    library.bind(ReceiptCommand, "ReceiptCommand");
    library.bind(CloseReceipt, "CloseReceipt");
}

EfoxLibrary::EfoxLibrary(const QString& path) : library(path) {
    library.bind(ConnectUSB, "ConnectUSB");
    library.bind(ConnectTCP, "ConnectTCP");
    library.bind(Disconnect, "Disconnect");
    library.bind(SendCommand, "SendCommand");
    library.bind(GetLastCommandResponse, "GetLastCommandResponse");
    library.bind(PrintRecMessage, "PrintRecMessage");
    library.bind(EndFiscalReceipt, "EndFiscalReceipt");
    library.bind(BeginNonFiscal, "BeginNonFiscal");
    library.bind(PrintNormal, "PrintNormal");
    library.bind(EndNonFiscal, "EndNonFiscal");
    library.bind(PaymentNum, "PaymentNum");
}

std::optional<Record> library_error(const Context& context, const QString& table, int number) {
    if (!table_exists(context, table))
        return {};
    const Column<int> err_id{"err_id", types::number(6)};
    return database_of(context, table).select_first(table, err_id == number);
}

QByteArray library_field(const QString& value, QChar separator) {
    QString text = value;
    for (QChar& c : text)
        if (c == separator || c.category() == QChar::Other_Control)
            c = u' ';
    return encode(text).bytes;
}

}  // namespace ravik
