#include "apps/ravik/verb.h"
#include "frame/data_workspace.h"
#include "frame/opendbf.h"
#include "print/dataexcel.h"
#include "print/printing.h"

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
    Cursor& table = opendbf(workspace, call.arguments["TABLE"]);
    Dataexcel export_data(workspace);
    export_data.ctablealias = table.alias();
    export_data.cmenosub = file;
    export_data.ctypexportu = format == "XLSX" ? "XLS" : format;
    export_data.lopenexcel = format == "XLSX";
    return export_data.export_data();
}

}  // namespace

Verbs print_verbs() {
    return {
        {"print", "--company FOLDER REPORT ORDER FILE",
         "Print one order's report, such as V_PRIJZAK, into the PDF file FILE.", print},
        {"export", "[--company FOLDER] TABLE FILE",
         "Export a table to XLSX, XLS, XML, DBF or CSV, by the file's extension.", export_table},
    };
}

}  // namespace ravik
