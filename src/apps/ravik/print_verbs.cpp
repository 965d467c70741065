/*
 * Writes orders' reports, QR labels, the scanner's command sheet and whole tables into files. Each
 * function opens its own DataWorkspace for the run and hands it to the printing or export code,
 * whose result becomes the verb's result. Operands that can be judged without data are checked
 * before the workspace is opened.
 */
#include "apps/ravik/verb.h"
#include "frame/data_workspace.h"
#include "frame/opendbf.h"
#include "print/dataexcel.h"
#include "print/printing.h"
#include "print/qr_labels.h"

namespace ravik {
namespace {

bool print(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    return print_order_to_pdf(workspace, call.arguments["REPORT"], call.arguments["ORDER"],
                              call.arguments["FILE"]);
}

bool export_table(const Call& call) {
    const QString file = call.arguments["FILE"];
    const QString format = format_of(file);
    if (format.isEmpty())
        throw UsageError("the file's extension names no format: xlsx, xls, xml, dbf or csv");
    const DataWorkspace workspace(call.oapp);
    // The cursor lives in `workspace`, and the exporter is given only its alias, so both have to
    // share that workspace.
    Cursor& table = opendbf(workspace, call.arguments["TABLE"]);
    Dataexcel export_data(workspace);
    export_data.ctablealias = table.alias();
    export_data.cmenosub = file;
    // XLSX has no export type of its own: it goes as "XLS" with lopenexcel set. A file ending in
    // .xls has the same type with the flag off, and the other formats pass under their own names.
    export_data.ctypexportu = format == "XLSX" ? "XLS" : format;
    export_data.lopenexcel = format == "XLSX";
    return export_data.export_data();
}

bool qr_labels(const Call& call) {
    bool is_number = false;
    const int count = call.arguments["COUNT"].toInt(&is_number);
    // Tested before issue_qr_codes is reached, since that call issues new codes: "0", "1001" and
    // "ten" are refused with none issued.
    if (!is_number || count < 1 || count > 1000)
        throw UsageError("COUNT is the number of labels, from 1 to 1000");
    const DataWorkspace workspace(call.oapp);
    NoDevices devices;
    // The codes are an argument of the print call, so they are all issued before the printing
    // starts.
    return print_qr_labels(workspace, devices, issue_qr_codes(workspace, count),
                           call.arguments["FILE"]);
}

bool command_sheet(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    // Printing takes a device object; NoDevices fills that place, as the sheet goes to the file
    // FILE.
    NoDevices devices;
    return print_command_sheet(workspace, devices, call.arguments["FILE"]);
}

}  // namespace

Verbs print_verbs() {
    return {
        {"print", "--company FOLDER REPORT ORDER FILE",
         "Print one order's report, such as V_PRIJZAK, into the PDF file FILE.", print},
        {"qr-labels", "--company FOLDER COUNT FILE",
         "Issue COUNT new codes of QR labels and print their labels into the PDF file FILE.",
         qr_labels},
        {"command-sheet", "--company FOLDER FILE",
         "Print the sheet of the scanner's commands of a logistics shop into the PDF file FILE.",
         command_sheet},
        {"export", "[--company FOLDER] TABLE FILE",
         "Export a table to XLSX, XLS, XML, DBF or CSV, by the file's extension.", export_table},
    };
}

}  // namespace ravik
